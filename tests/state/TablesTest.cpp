// The event and progression tables: columns, point and icon rules, lookups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CatalogueFixture.h"
#include "state/models/BattlePassModel.h"
#include "state/models/ChallengeBotModel.h"
#include "state/models/ChristmasReward.h"
#include "state/models/GemModel.h"
#include "state/models/HeroModel.h"
#include "state/models/MoneyModel.h"
#include "state/models/PumpkinModel.h"
#include "state/models/ScenarioModel.h"
#include "state/models/SceneModel.h"
#include "state/models/SevenSignModel.h"
#include "state/models/SplashTipListModel.h"
#include "state/models/TaskModel.h"

namespace {

using Texts = std::vector<std::string>;

// Groups the table tests and adds nothing to CatalogueWorld. A test calls load with the name of a
// catalogue folder and reads the tables through the GameData pointer it gets back, so the expected
// values here must change together with the rows in that folder.
class Tables : public CatalogueWorld {};

TEST_F(Tables, SceneLayoutsReadTheirListsAndPoints) {
    GameData* data = load("catalogue");
    const SceneModel* scene = data->getSceneModel(4);
    ASSERT_NE(scene, nullptr);
    // Two rows share id 4: the first wins.
    EXPECT_EQ(scene, data->getSceneModel(4));
    EXPECT_EQ(scene->StagePictures, (Texts{"stage/bg.png", "stage/front.png"}));
    EXPECT_EQ(scene->CharacterPaths, (Texts{"home/GF", "home/Aster", "home/BF"}));
    // The vectors are compared exactly, so the parser must give the very float that the literal
    // 0.8f stands for.
    EXPECT_EQ(scene->CharacterScales, (std::vector<float>{1.0f, 1.5f, 0.8f}));
    // "a10/20:30:40/50": the leading "a" goes, the piece without "/" adds nothing.
    ASSERT_EQ(scene->CharacterPositions.size(), 2u);
    // The string splits at ":" into three pieces and "30" drops out, so "40/50" moves up to index
    // 1. Positions can therefore be fewer than characters, here two against three, and an index
    // into one list need not fit the other.
    EXPECT_FLOAT_EQ(scene->CharacterPositions[0].x, 10.0f);
    EXPECT_FLOAT_EQ(scene->CharacterPositions[0].y, 20.0f);
    EXPECT_FLOAT_EQ(scene->CharacterPositions[1].x, 40.0f);
    EXPECT_FLOAT_EQ(scene->CharacterPositions[1].y, 50.0f);
    ASSERT_EQ(scene->CameraPoints.size(), 2u);
    EXPECT_FLOAT_EQ(scene->CameraPoints[1].x, -50.0f);
    EXPECT_FLOAT_EQ(scene->CameraPoints[1].y, 25.0f);
    EXPECT_EQ(scene->CharacterOrder, (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(scene->Reserved, (Texts{"p", "q"}));
    // An empty picture name holds its slot, unlike a bad piece in the position list, so "ok.png"
    // stays at index 1.
    EXPECT_EQ(data->getSceneModel(5)->StagePictures, (Texts{"", "ok.png"}));
    EXPECT_EQ(data->getSceneModel(6), nullptr);
}

TEST_F(Tables, ScenarioLinesSkipEmptyCells) {
    GameData* data = load("catalogue");
    const ScenarioModel* first = data->getScenarioModel(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getSongId(), 1001);
    EXPECT_EQ(first->Lines, (Texts{"x", "y"}));
    // Lookups by song id and by scenario id must end at the same object, which is why pointers are
    // compared: song 102 leads to scenario 2 and song 1001 to scenario 1.
    EXPECT_EQ(data->getScenarioModelForSongId(102), data->getScenarioModel(2));
    EXPECT_EQ(data->getScenarioModelForSongId(1001), first);
    EXPECT_EQ(data->getScenarioModel(3), nullptr);
    EXPECT_EQ(data->getCurScenarioModel(), 1);
}

// A kept line reads speaker, picture, text, joined by colons. A missing picture leaves its place
// empty, as in "GF::Text:more", and a colon inside the text stays, so a reader must split at the
// first two colons and no further.
TEST_F(Tables, DialogueLinesKeepTheirVoiceAndPortraitNamesBelowTheirFolders) {
    GameData* data = load("catalogue");
    const ScenarioModel* scenario = data->getScenarioModel(5);
    ASSERT_NE(scenario, nullptr);
    // An unsafe speaker drops the line; an unsafe picture only the picture.
    EXPECT_EQ(scenario->Lines, (Texts{"GF::Text:more", "BF::Yo", "Mira:ok_pic:Fine"}));
    EXPECT_TRUE(logContains("../../x"));
    EXPECT_TRUE(logContains("../p"));
}

TEST_F(Tables, BattlePassPremiumIconsLineUpWithTheirReward) {
    GameData* data = load("catalogue");
    ASSERT_EQ(data->getBattlePassModelCount(), 4);
    const BattlePassModel* one = data->getBattlePassModel(1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->getBattlePassLevel(), 1);
    EXPECT_EQ(one->getBattlePassScore(), 15);
    EXPECT_EQ(one->getBattlePassFree_type(), (Texts{"0"}));
    EXPECT_EQ(one->getBattlePassFree_num(), (Texts{"100"}));
    EXPECT_EQ(one->getBattlePassPremium_num(), (Texts{"50", "103"}));
    EXPECT_EQ(one->getBattlePassPass_diamond(), 20);
    struct Case {
        int level;
        Texts premiumIcons, freeIcons;
    };
    // Coins are type 0. Before another reward they leave an empty text, so level 1 keeps
    // "p/song.png" at index 1, beside its type 3. After another reward they add nothing, so level
    // 2 has one icon for two types and index 1 does not exist there.
    const Case cases[] = {
        {1, {"", "p/song.png"}, {"f/one.png"}},           // types 0_3: coins carry no icon
        {2, {"p/song.png"}, {"f/a.png", "f/b.png"}},      // types 3_0
        {3, {"p/coin.png"}, {"f/c.png"}},                 // a single type
        {4, {"p/d.png", "p/n.png"}, {"f/h.png"}},         // two icons for two rewards
    };
    for (const Case& c : cases) {
        const BattlePassModel* level = data->getBattlePassModel(c.level);
        ASSERT_NE(level, nullptr) << c.level;
        EXPECT_EQ(level->getBattlePassPremium_icon(), c.premiumIcons) << c.level;
        EXPECT_EQ(level->getBattlePassFree_icon(), c.freeIcons) << c.level;
    }
    // Positions count from 0 and levels from 1, so level 1 is found at position 0.
    EXPECT_EQ(data->getBattlePassModelAt(0), one);
    EXPECT_EQ(data->getBattlePassModel(9), nullptr);
}

// getChallengeTypeListAndMax does two jobs: it builds the list for the boss it is given and
// returns a maximum. getChallengeTypeBotModelById searches that list and not the whole table, so
// the order of the calls matters.
TEST_F(Tables, ChallengeTypeListKeepsTheBotsOfOneBoss) {
    GameData* data = load("catalogue");
    EXPECT_EQ(data->getChallengeTypeBotModelById(1), nullptr);  // before the first build
    EXPECT_EQ(data->getChallengeTypeListAndMax(1), 52000);
    const ChallengeBotModel* orrin = data->getChallengeTypeBotModelById(2);
    ASSERT_NE(orrin, nullptr);
    EXPECT_EQ(orrin->getChallengeBotName(), "Orrin");
    EXPECT_EQ(orrin->getChallengeBotPic(), "pic/o.png");
    EXPECT_EQ(orrin->getChallengeBotBanner(), "ban/o.png");
    EXPECT_EQ(orrin->getmChallenge1_time(), (Texts{"0", "1800"}));
    EXPECT_EQ(orrin->getmChallenge1_score(), (Texts{"5", "30"}));
    // Times and scores pair up by index. The first stretch ends at 1800 with 30 and the second
    // begins with the same pair, so the two join without a jump on the way to 7200 and 80.
    EXPECT_EQ(orrin->getmChallenge2_time(), (Texts{"1800", "7200"}));
    EXPECT_EQ(orrin->getmChallenge2_score(), (Texts{"30", "80"}));
    EXPECT_EQ(data->getChallengeTypeBotModelById(3), nullptr);  // another boss

    EXPECT_EQ(data->getChallengeTypeListAndMax(7), 0);
    EXPECT_EQ(data->getChallengeTypeBotModelById(1), nullptr);
    // The full table does not depend on the boss chosen last and still counts three bots.
    EXPECT_EQ(data->getChallengeBotModelCount(), 3);
    EXPECT_EQ(data->getChallengeBotModel(2)->getChallengeBotType(), 2);
}

TEST_F(Tables, EventAndShopTablesReadTheirColumns) {
    GameData* data = load("catalogue");

    ASSERT_EQ(data->getTaskModelCount(), 2);
    const TaskModel* task = data->getTaskModel(1);
    EXPECT_EQ(task->getIndex(), 1);
    EXPECT_EQ(task->getTaskStr(), "Rate");
    EXPECT_EQ(task->getTypeStr(), "rating");
    EXPECT_EQ(task->getNumber(), 2);
    EXPECT_EQ(task->getReward(), 15);
    EXPECT_EQ(task->getRating(), 3);
    EXPECT_EQ(task->getTaskIcon(), "t/r.png");
    EXPECT_EQ(data->getTaskModel(2), nullptr);

    ASSERT_EQ(data->getChristmasRewardCount(), 1);
    const ChristmasReward* step = data->getChristmasReward(0);
    EXPECT_EQ(step->getNumber(), 10);
    EXPECT_EQ(step->getChristmasMoney(), 100);
    EXPECT_EQ(step->getChristmasSongId(), 101);
    EXPECT_EQ(step->getChristmasNoteId(), 30);
    EXPECT_EQ(step->getChristmasHeroId(), 10);
    EXPECT_EQ(step->getChristmasGFId(), 20);
    EXPECT_EQ(step->getChristmasHomePng(), "x/s1.png");
    // Both sides of the single row are tried, since a check of the upper end alone would let -1
    // through.
    EXPECT_EQ(data->getChristmasReward(-1), nullptr);
    EXPECT_EQ(data->getChristmasReward(1), nullptr);

    EXPECT_EQ(data->getHeroPath("home/Bryn")->getIndex(), 1);
    // Paths match by exact case.
    EXPECT_EQ(data->getHeroPath("home/bryn"), nullptr);

    ASSERT_EQ(data->getPumpkinModelCount(), 2);
    const PumpkinModel* pumpkin = data->getPumpkinModel(0);
    EXPECT_EQ(pumpkin->getPumpkinNum(), 5);
    EXPECT_EQ(pumpkin->getPumpkinMoney(), 50);
    EXPECT_EQ(pumpkin->getPumpkinSongId(), 102);
    EXPECT_EQ(pumpkin->getPumpkinNoteId(), 31);
    EXPECT_EQ(pumpkin->getPumpkinHeroId(), 11);
    EXPECT_EQ(pumpkin->getPumpkinGFId(), 20);
    EXPECT_EQ(pumpkin->getPumpkinHomePng(), "p/s1.png");
    EXPECT_EQ(data->getPumpkinModel(1)->getPumpkinMoney(), 0);
    EXPECT_EQ(data->getPumpkinModel(2), nullptr);

    const MoneyModel* pack = data->getMoneyModel(1);
    ASSERT_NE(pack, nullptr);
    // The argument is a position from 0 and the id a column of the row, so position 1 holds id 2.
    EXPECT_EQ(pack->getMoneyModelId(), 2);
    EXPECT_EQ(pack->getMoneyModelUseNum(), 25);
    EXPECT_EQ(pack->getMoneyModelGetNum(), 1400);
    EXPECT_EQ(pack->getMoneyModelIcon(), "s/m2.png");
    EXPECT_EQ(data->getMoneyModel(2), nullptr);

    const GemModel* gem = data->getGemModel(0);
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(gem->getGemModelName(), "Free Gems");
    EXPECT_EQ(gem->getGemModelUseType(), 1);
    // The price is a text because the column holds a number with a fraction in one row, "240.5",
    // and a word in another, "Watch". An int could carry neither.
    EXPECT_EQ(gem->getGemModelUseNum(), "240.5");
    EXPECT_EQ(gem->getGemModelGetNum(), 5);
    EXPECT_EQ(data->getGemModel(1)->getGemModelUseNum(), "Watch");

    ASSERT_EQ(data->getSevenSignModelCount(), 7);
    // Days start at 1 and positions at 0, so day 7 sits at position 6.
    const SevenSignModel* day = data->getSevenSignModel(6);
    EXPECT_EQ(day->getSevenSignModelDay(), 7);
    EXPECT_EQ(day->getSevenSignModelRewardType(), 0);
    EXPECT_EQ(day->getSevenSignModelRewardNum(), 70);
    EXPECT_EQ(day->getSevenSignModelRewardIcon(), "sign/6.png");
    EXPECT_EQ(data->getSevenSignModel(7), nullptr);

    // A table holding only its header row is empty.
    EXPECT_EQ(data->getSplashTipListModelCount(), 0);
    EXPECT_EQ(data->getSplashTipListModel(0), nullptr);
}

TEST_F(Tables, ManyRowsAndMissingFiles) {
    GameData* data = load("many");
    // Position 199 answers and 200 does not, which fixes the table at 200 rows, and the text "Tip
    // 199" shows that the row order was kept.
    EXPECT_EQ(data->getSplashTipListModel(199)->getSplashTipListModelDes(), "Tip 199");
    EXPECT_EQ(data->getSplashTipListModel(200), nullptr);

    // A folder that does not exist must give empty tables and not a failure: counts and the
    // maximum are 0 and lookups are null. The pointer is taken again because load hands back the
    // GameData to use from here on.
    data = load("no-such-folder");
    EXPECT_EQ(data->getSceneModel(1), nullptr);
    EXPECT_EQ(data->getBattlePassModelCount(), 0);
    EXPECT_EQ(data->getChallengeTypeListAndMax(1), 0);
    EXPECT_EQ(data->getSevenSignModelCount(), 0);
    EXPECT_EQ(data->getTaskModel(0), nullptr);
}

}  // namespace
