// The boss bot table as the ranking page grows it: any table, for both bosses, at points
// across the play window.
#include <cstdint>
#include <string>

#include "challenges/BossChallenge.h"
#include "engine/Clock.h"
#include "engine/FileUtils.h"
#include "fuzz/FuzzSupport.h"
#include "state/GameData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    engine::FileUtils::getInstance()->createDirectory(fuzz::folder() + "data");
    // The table has to be on disk before the lists are asked for below; the private folder is also
    // the asset root, so this is the copy that gets read.
    fuzz::writeInput(data, size, "data/challengbotlist.csv");
    engine::clock::setFixed(1772366400.0);
    GameData::resetForTests();
    GameData* game = GameData::getInstance();
    const std::int64_t now = engine::clock::nowSeconds();
    for (int boss = 1; boss <= 2; ++boss) {
        game->getChallengeTypeListAndMax(boss);
        const int bots = game->getChallengeTypeBotCount();
        // Bots are zeroed once per boss, not once per elapsed time, so the five passes below share
        // whatever bot state the earlier ones left.
        for (int k = 0; k < bots; ++k) {
            game->setChallengeBotScore(k, 0);
            game->setChallengeBotAddScoreCnt(k, 0);
        }
        game->setMyChallengeBossType(boss);
        game->setIsBossChallengeOpen(true);
        for (std::int64_t elapsed : {0, 150, 201, 401, 1200}) {
            // The stored time is the end of the cycle, not its start. With elapsed 150 it lies
            // kCycleSeconds - 150 ahead of now, which makes the cycle 150 seconds old.
            game->setBossChallengeLastTime(static_cast<int>(now - elapsed + BossChallenge::kCycleSeconds));
            BossChallenge::RankList list = BossChallenge::buildRankList(bots, 0);
            bool logged = false;
            BossChallenge::growBots(list, now, logged);
            BossChallenge::doSort(list);
            // The place is only meaningful after doSort, and the + 1 makes it count from 1.
            BossChallenge::diamondsForPlace(BossChallenge::positionOf(list, BossChallenge::kPlayerId) + 1);
        }
    }
    return 0;
}
