// Every flow of the song pages, the weekly story and the daily challenge that moves money or
// progress, cut after each of its store commits as a kill would cut it: the next launch finds
// it wholly undone or wholly done. A play paid before its song enters play is wholly undone
// when the next launch has given its payment back: a kill between the payment and the song
// entering play must find the price back, once (that launch runs twice, so a payment given
// back twice shows).
#include <functional>
#include <string>
#include <vector>

#include "../home/HomeWorld.h"
#include "challenges/DailyChallengeDialog.h"
#include "engine/ScrollView.h"
#include "engine/testing/CommitPoints.h"
#include "play/GameScene.h"
#include "songs/NewStoryChallengeDialog.h"
#include "songs/NewStoryLayer.h"
#include "songs/SongLayer.h"
#include "songs/StoryLayer.h"
#include "songs/StoryPageKit.h"

namespace {

using engine::testing::StoreFlow;

const char* const kOwedKeys[] = {"owedPlaySong", "owedPlayCoins", "owedPlayTickets", "owedPlayDailyPlays",
                                 "owedPlayDailyPeriod"};

std::vector<std::string> withOwed(std::vector<std::string> keys) {
    keys.insert(keys.end(), std::begin(kOwedKeys), std::end(kOwedKeys));
    return keys;
}

class KilledMidFlowTest : public HomeWorld {
protected:
    // A launch on the tables of a fixture folder, outside review mode, on an empty scene.
    GameData* launchOn(const std::string& fixture) {
        setAssetRoot(std::string(RHYTHM_FIXTURES) + fixture);
        InformationManager::resetForTests();
        GameData* data = relaunch();
        InformationManager::getInstance()->init();
        data->setIsGoogleSH(false);
        data->setFirstGame(false);
        data->setIsShowSignDialog(false);
        data->addOtherList();
        data->addSongList();
        runScene(engine::Scene::create());
        advanceFrames(1);
        return data;
    }

    // The home scene on the services tables with the weekly levels of the level pop-up's
    // fixture (week 2 level 1 plays built-in song 3 for a ticket or 500 coins), the pop-up open.
    // The search path stays for the rest of the test, so these rows come last.
    void openWeeklyLevel() {
        setAssetRoot(std::string(RHYTHM_FIXTURES) + "/services");
        engine::FileUtils::getInstance()->addSearchPath(std::string(RHYTHM_FIXTURES) + "/songs/weekly");
        GameData* data = relaunch();
        data->setIsGoogleSH(false);
        data->setFirstGame(false);
        data->setIsShowSignDialog(false);
        data->setIsFirstOpenStory(true);
        data->setLastGetTicketTime(now());
        openHome();
        NewStoryChallengeDialog::open(2, 1, NewStoryChallengeDialog::kFromPage, NewStoryChallengeDialog::kPageZOrder);
        advanceSeconds(0.3f);
    }

    void tapPath(const std::string& path) {
        engine::Node* node = findNode(path);
        ASSERT_NE(node, nullptr) << path;
        tap(node);
        advanceFrames(2);
    }

    void tapSongCell(int songId, const char* button) {
        auto* page = dynamic_cast<SongLayer*>(findNode(SongLayer::kNodeName));
        ASSERT_NE(page, nullptr);
        engine::Node* cell = page->liveCellOf(songId);
        ASSERT_NE(cell, nullptr) << songId;
        page->onUnlockClick(cell->getChildByName(button));
        advanceFrames(2);
    }

    void tapStorySong(int songId, const char* button) {
        engine::Node* songs = findNode("mModLayer/mStoryScrollView/mStoryModelNode");
        ASSERT_NE(songs, nullptr);
        for (engine::Node* node : songs->getChildren()) {
            engine::Node* picture = node->getChildByName("mStorySp");
            if (!picture || picture->getTag() != songId) continue;
            tap(node->getChildByName(button));
            advanceFrames(2);
            return;
        }
        FAIL() << "no story song " << songId;
    }

    void openSongList() {
        SongLayer* page = SongLayer::create();
        page->setName(SongLayer::kNodeName);
        runningScene()->addChild(page, 1);
        page->initView(true, 2200.0f, 0.0f);
        GameData::getInstance()->setSongType(0);
        page->initLevelItems();
    }

    DailyChallengeDialog* openDaily() {
        DailyChallengeDialog* page = DailyChallengeDialog::create();
        runningScene()->addChild(page, DailyChallengeDialog::kZOrder, DailyChallengeDialog::kNodeName);
        page->initView();
        return page;
    }

    // The daily challenge fixture, in a period that started `ago` seconds ago with `plays` left.
    void dailyPeriod(int ago, int plays) {
        GameData* data = launchOn("/challenges/pass");
        data->setIsFirstOpenDailyChallenge(true);
        data->setDailyChallengeStartTime(now() - ago);
        data->setDailyChallengeCnt(plays);
        const int slots[] = {1002, 1004, 1007};
        for (int slot = 0; slot < 3; ++slot) data->setDailyChallengeSongList(slot, slots[slot]);
    }

    // The next launch, twice.
    static void nextLaunch() {
        for (int launch = 0; launch < 2; ++launch) {
            store()->reopen();
            relaunch();
        }
    }

    // The song of the play has entered play.
    bool inPlay() const { return dynamic_cast<GameScene*>(runningScene()) != nullptr; }
};

TEST_F(KilledMidFlowTest, EveryFlowIsWholeAfterAKillAtAnyCommit) {
    const std::vector<StoreFlow> flows = {
        {"song bought with coins",
         {"mCurMoney", "mSongIsUnlock_1002"},
         [&] {
             GameData* data = launchOn("/songs");
             data->setIsFirstSong(true);
             data->setGuideSong(false);
             data->setCurMoney(500);
             openSongList();
         },
         [&] { tapSongCell(1002, "Buy"); },
         nextLaunch},
        {"song bought with diamonds",
         {"mCurDiamond", "mSongIsUnlock_1003"},
         [&] {
             GameData* data = launchOn("/songs");
             data->setIsFirstSong(true);
             data->setGuideSong(false);
             data->setCurDiamond(100);
             openSongList();
         },
         [&] { tapSongCell(1003, "Dia"); },
         nextLaunch},
        {"story song unlocked with coins",
         {"mCurMoney", "mStoryUnlock_1002"},
         [&] {
             GameData* data = launchOn("/story");
             data->setStoryModeCompensation(true);
             data->setCurMoney(100);
             storypage::addTabPage<StoryLayer>(runningScene());
         },
         [&] { tapStorySong(1002, "mStoryMoneyBtn"); },
         nextLaunch},
        {"story compensation",
         {"mCurMoney", "mStoryModeCompensation"},
         [&] {
             launchOn("/story")->setCurMoney(100);
             storypage::addTabPage<StoryLayer>(runningScene());
         },
         [&] {
             tap(engine::Vec2(30, 30));
             advanceFrames(2);
         },
         nextLaunch},
        {"weekly gift claimed",
         {"week3Gift1Status", "mCurDiamond"},
         [&] {
             GameData* data = launchOn("/story");
             data->setWeekBarrierStatus(3, 1, 1);
             data->setIsFirstOpenStory(true);
             storypage::addTabPage<NewStoryLayer>(runningScene());
         },
         [&] {
             auto* scroll = dynamic_cast<engine::ScrollView*>(findNode("mModLayer/mNewStoryScroll"));
             ASSERT_NE(scroll, nullptr);
             engine::Node* card = findNode(scroll->getContainer(), "mNewStoryItemBg2");
             ASSERT_NE(card, nullptr);
             tap(card->getChildByName("mNewStoryItemGift1"));
             advanceFrames(2);
         },
         nextLaunch},
        {"daily challenge round paid, then its song enters play",
         withOwed({"dailyChallengeCnt", "mStartGameNum"}),
         [&] { dailyPeriod(100, 2); },
         [&] {
             openDaily()->onPlayBtn(0);
             advanceSeconds(0.5f);
             EXPECT_TRUE(inPlay());
         },
         nextLaunch},
        {"daily challenge period rolled over",
         {"dailyChallengeStartTime", "dailyChallengeCnt", "dailyChallengeSongEarn0", "dailyChallengeSongEarn1"},
         [&] {
             dailyPeriod(DailyChallengeDialog::kPeriodSeconds + 100, 0);
             gd()->setDailyChallengeSongEarn(0, 30);
             gd()->setDailyChallengeSongEarn(1, 45);
         },
         [&] { openDaily(); },
         nextLaunch},
        {"daily page flies the pending mics into the pass",
         {"mPendingPassExp", "battlePassExp4", "battlePassLevel4"},
         [&] {
             dailyPeriod(100, 2);
             gd()->setBattlePassLevel(3);
             gd()->setBattlePassExp(5);
             gd()->pendingPassExp = 40;
         },
         [&] {
             openDaily();
             advanceSeconds(2.0f);
         },
         nextLaunch},
        // The search path of the weekly level rows stays: they come last.
        {"weekly level paid with coins, then its song enters play",
         withOwed({"mCurMoney", "curTicket", "mStartGameNum"}),
         [&] {
             openWeeklyLevel();
             gd()->setCurMoney(800);
         },
         [&] {
             tapPath("NewStoryChallengeDialog/mNewStoryChallengeLayer/mNewStoryChallengeBottom/mBuyDiamondBtn");
             advanceSeconds(0.5f);
             EXPECT_TRUE(inPlay());
         },
         nextLaunch},
        {"weekly level paid with a ticket, then its song enters play",
         withOwed({"mCurMoney", "curTicket", "mStartGameNum"}),
         [&] {
             openWeeklyLevel();
             gd()->setCurrentTicket(2);
         },
         [&] {
             tapPath("NewStoryChallengeDialog/mNewStoryChallengeLayer/mNewStoryChallengeBottom/mBuyMoneyBtn");
             advanceSeconds(1.6f);
             EXPECT_TRUE(inPlay());
         },
         nextLaunch},
    };
    for (const StoreFlow& flow : flows) {
        SCOPED_TRACE(flow.name);
        engine::testing::expectWholeAtEveryCommit(flow);
    }
}

}  // namespace
