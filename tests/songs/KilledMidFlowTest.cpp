// Every flow of the song pages, the weekly story and the daily challenge that moves money or
// progress, cut after each of its store commits as a kill would cut it: the next launch finds
// it wholly undone or wholly done. A play paid before its song enters play is wholly undone
// when the next launch has given its payment back: a kill between the payment and the song
// entering play must find the price back, once (that launch runs twice, so a payment given
// back twice shows). And with each of its commits refused, as a full disk refuses them: the
// game holds what the store holds, nothing is shown as paid or started, and a later reward
// stores the right balances.
#include <functional>
#include <string>
#include <vector>

#include "../home/HomeWorld.h"
#include "challenges/DailyChallengeDialog.h"
#include "engine/ScrollView.h"
#include "kit/CollectRewardDialog.h"
#include "shop/ShopRewardDialog.h"
#include "engine/testing/CommitPoints.h"
#include "play/GameScene.h"
#include "songs/NewStoryChallengeDialog.h"
#include "songs/ModLayer.h"
#include "songs/NewStoryLayer.h"
#include "songs/SongLayer.h"
#include "songs/StoryLayer.h"
#include "songs/StoryPageKit.h"
#include "state/models/ModModel.h"
#include "state/models/SongModel.h"

using engine::testing::seedStore;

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
    // fixture (week 2 level 1 plays built-in song 3 for a ticket or 500 coins; week 3 level 1
    // song 11, whose files must be fetched), the pop-up open. The search path stays for the
    // rest of the test, so these rows come last.
    void openWeeklyLevel(int week = 2) {
        setAssetRoot(std::string(RHYTHM_FIXTURES) + "/services");
        engine::FileUtils::getInstance()->addSearchPath(std::string(RHYTHM_FIXTURES) + "/songs/weekly");
        GameData* data = relaunch();
        seedStore([&] {
            data->setIsGoogleSH(false);
            data->setFirstGame(false);
            data->setIsShowSignDialog(false);
            data->setIsFirstOpenStory(true);
            data->setLastGetTicketTime(now());
        });
        openHome();
        NewStoryChallengeDialog::open(week, 1, NewStoryChallengeDialog::kFromPage, NewStoryChallengeDialog::kPageZOrder);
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
        seedStore([&] {
            data->setIsFirstOpenDailyChallenge(true);
            data->setDailyChallengeStartTime(now() - ago);
            data->setDailyChallengeCnt(plays);
        });
        const int slots[] = {1002, 1004, 1007};
        for (int slot = 0; slot < 3; ++slot) data->setDailyChallengeSongList(slot, slots[slot]);
    }

    // The next launch, twice, on the tables of the launch before.
    static void nextLaunch() {
        for (int launch = 0; launch < 2; ++launch) {
            store()->reopen();
            GameData* data = relaunch();
            data->setIsGoogleSH(false);
            data->addOtherList();
            data->addSongList();
        }
    }

    static std::string modLocks(GameData* data) {
        std::string text;
        for (int i = 0; i < data->getModModelCount(); ++i) text += " " + std::to_string(data->getModModel(i)->getModUnlock());
        return text;
    }

    // What the game holds for balances (with what a paid play owes back, which the next launch
    // gives back), the pass, the daily plays, the story and the song's unlock marks.
    static std::string held(int song) {
        GameData* data = GameData::getInstance();
        const SongModel* record = data->getSongByID(song);
        const GameData::OwedPlay owed = data->getOwedPlay();
        return std::to_string(data->getCurMoney() + owed.coins) + " coins, " +
               std::to_string(data->getCurDiamond()) + " diamonds, " +
               std::to_string(data->getCurrentTicket() + owed.tickets) + " tickets, " +
               std::to_string(data->pendingPassExp) + " mics waiting, pass " +
               std::to_string(data->getBattlePassLevel()) + "/" + std::to_string(data->getBattlePassExp()) + ", " +
               std::to_string(data->getDailyChallengeCnt() + owed.dailyPlays) + " daily plays, week 3 gift " +
               std::to_string(data->getWeekGiftStatus(3, 1)) +
               (data->getStoryModeCompensation() ? ", compensated" : "") + ", mods" + modLocks(data) + ", song " +
               std::to_string(song) +
               (record ? " unlock " + std::to_string(record->getSongIsUnlock()) + "/" +
                             std::to_string(record->getSongStoryIsUnlock())
                       : " not in the tables");
    }

    // A later reward of 5 coins and 5 diamonds, stored from the balances the game holds.
    static void laterReward() {
        GameData* data = GameData::getInstance();
        seedStore([&] {
            data->setCurMoney(data->getCurMoney() + 5);
            data->setCurDiamond(data->getCurDiamond() + 5);
        });
    }

    int events(const char* name) const {
        int count = 0;
        for (const auto& args : analyticsCalls("trackEventThinking_String")) count += !args.empty() && args[0] == name;
        return count;
    }

    template <typename T>
    bool onScene() const {
        engine::Scene* running = runningScene();
        if (!running) return false;
        for (engine::Node* child : running->getChildren()) {
            if (dynamic_cast<T*>(child)) return true;
        }
        return false;
    }

    // A flow with the checks of a refused save: `song` names the song whose marks it changes;
    // its success steps show in `succeeded`.
    static StoreFlow refusable(StoreFlow flow, int song, std::function<bool()> succeeded) {
        flow.memory = [song] { return held(song); };
        flow.succeeded = std::move(succeeded);
        flow.afterwards = laterReward;
        return flow;
    }
    // ... or in the analytics event it sends.
    StoreFlow refusable(StoreFlow flow, int song, const char* event) {
        const std::function<void()> setUp = flow.setUp;
        flow.setUp = [this, setUp, event] {
            setUp();
            sentBefore = events(event);
        };
        return refusable(std::move(flow), song, [this, event] { return events(event) > sentBefore; });
    }
    // ... or in the posts of a notification.
    StoreFlow refusableByPost(StoreFlow flow, int song, const char* notification) {
        const std::function<void()> setUp = flow.setUp;
        flow.setUp = [this, setUp, notification] {
            setUp();
            postCounts[notification] = 0;
            countPosts(notification);
        };
        return refusable(std::move(flow), song, [this, notification] { return postCounts[notification] > 0; });
    }
    // A paid play: it succeeds when its song has entered play. Its entry not stored starts no
    // play, and the payment comes back.
    StoreFlow refusablePlay(StoreFlow flow, int song) {
        return refusable(std::move(flow), song, [this] { return inPlay(); });
    }
    // A paid play whose song's files fail: it succeeds when the payment has come back. Its
    // refund not stored comes back with the next save that works (the later reward's).
    StoreFlow refusableRefund(StoreFlow flow, int song) {
        const std::function<void()> setUp = flow.setUp;
        flow.setUp = [this, setUp] {
            setUp();
            sentBefore = givenBackLines();
        };
        return refusable(std::move(flow), song, [this] { return !inPlay() && givenBackLines() > sentBefore; });
    }
    int givenBackLines() const {
        int count = 0;
        for (const LogLine& line : logLines()) count += line.text.find("payment is given back") != std::string::npos;
        return count;
    }

    int sentBefore = 0;

    // The song of the play has entered play.
    bool inPlay() const { return dynamic_cast<GameScene*>(runningScene()) != nullptr; }
};

TEST_F(KilledMidFlowTest, EveryFlowIsWholeAfterAKillAndUnchangedWhenNotSaved) {
    const auto playDailySlot = [this](int slot) {
        return [this, slot] {
            openDaily()->onPlayBtn(slot);
            advanceSeconds(0.5f);
        };
    };
    const std::vector<StoreFlow> flows = {
        refusable({"song bought with coins",
                   {"mCurMoney", "mSongIsUnlock_1002"},
                   [&] {
                       GameData* data = launchOn("/songs");
                       seedStore([&] {
                           data->setIsFirstSong(true);
                           data->setGuideSong(false);
                           data->setCurMoney(500);
                       });
                       openSongList();
                   },
                   [&] { tapSongCell(1002, "Buy"); },
                   nextLaunch},
                  1002, "unlock_song"),
        refusable({"song bought with diamonds",
                   {"mCurDiamond", "mSongIsUnlock_1003"},
                   [&] {
                       GameData* data = launchOn("/songs");
                       seedStore([&] {
                           data->setIsFirstSong(true);
                           data->setGuideSong(false);
                           data->setCurDiamond(100);
                       });
                       openSongList();
                   },
                   [&] { tapSongCell(1003, "Dia"); },
                   nextLaunch},
                  1003, "unlock_song"),
        refusable({"story song unlocked with coins",
                   {"mCurMoney", "mStoryUnlock_1002"},
                   [&] {
                       GameData* data = launchOn("/story");
                       seedStore([&] {
                           data->setStoryModeCompensation(true);
                           data->setCurMoney(100);
                       });
                       storypage::addTabPage<StoryLayer>(runningScene());
                   },
                   [&] { tapStorySong(1002, "mStoryMoneyBtn"); },
                   nextLaunch},
                  1002, "click_start_song"),
        refusable({"story compensation",
                   {"mCurMoney", "mStoryModeCompensation"},
                   [&] {
                       seedStore([&] { launchOn("/story")->setCurMoney(100); });
                       storypage::addTabPage<StoryLayer>(runningScene());
                   },
                   [&] {
                       tap(engine::Vec2(30, 30));
                       advanceFrames(2);
                   },
                   nextLaunch},
                  0, [this] { return onScene<CollectRewardDialog>(); }),
        refusable({"story compensation with nothing to pay, marked settled",
                   {"mStoryModeCompensation"},
                   [&] {
                       GameData* data = launchOn("/story");
                       // The table's one open mod closed: no mod opened before the story mode.
                       data->getModModel(2)->setModUnlock(1);
                   },
                   [&] { storypage::addTabPage<StoryLayer>(runningScene()); },
                   nextLaunch},
                  0, std::function<bool()>()),
        refusable({"mod unlocked by a video",
                   {"mModUnlock_1"},
                   [&] {
                       launchOn("/story")->setCurCoverNum(1);
                       storypage::addTabPage<ModLayer>(runningScene());
                       advanceSeconds(0.2f);
                       tapPath("mModLayer/mVideoBtn");
                   },
                   [&] {
                       gd()->setVideoCallbackNum(3, false);
                       advanceSeconds(0.5f);
                   },
                   nextLaunch},
                  0, [this] { return findNode("mModSongLayer") != nullptr; }),
        refusable({"weekly gift claimed",
                   {"week3Gift1Status", "mCurDiamond"},
                   [&] {
                       GameData* data = launchOn("/story");
                       seedStore([&] {
                           data->setWeekBarrierStatus(3, 1, 1);
                           data->setIsFirstOpenStory(true);
                       });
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
                  0, [this] { return onScene<ShopRewardDialog>(); }),
        refusablePlay({"daily challenge round paid, then its song enters play",
                       withOwed({"dailyChallengeCnt", "mStartGameNum"}),
                       [&] { dailyPeriod(100, 2); },
                       playDailySlot(0),
                       nextLaunch},
                      1002),
        // No content server: the files of 1004 fail at once.
        refusableRefund({"daily challenge round paid, then its song's files fail",
                         withOwed({"dailyChallengeCnt", "dailyChallengeSongId0"}),
                         [&] { dailyPeriod(100, 2); },
                         playDailySlot(1),
                         nextLaunch},
                        1004),
        refusable({"daily challenge period rolled over",
                   {"dailyChallengeStartTime", "dailyChallengeCnt", "dailyChallengeSongEarn0", "dailyChallengeSongEarn1"},
                   [&] {
                       dailyPeriod(DailyChallengeDialog::kPeriodSeconds + 100, 0);
                       gd()->setDailyChallengeSongEarn(0, 30);
                       gd()->setDailyChallengeSongEarn(1, 45);
                   },
                   [&] { openDaily(); },
                   nextLaunch},
                  0, std::function<bool()>()),
        refusableByPost({"daily page flies the pending mics into the pass",
                         {"mPendingPassExp", "battlePassExp4", "battlePassLevel4"},
                         [&] {
                             dailyPeriod(100, 2);
                             seedStore([&] {
                                 gd()->setBattlePassLevel(3);
                                 gd()->setBattlePassExp(5);
                                 gd()->pendingPassExp = 40;
                             });
                         },
                         [&] {
                             openDaily();
                             advanceSeconds(2.0f);
                         },
                         nextLaunch},
                        0, "refreshBattlePassIntro"),
        // The search path of the weekly level rows stays: they come last.
        refusablePlay({"weekly level paid with coins, then its song enters play",
                       withOwed({"mCurMoney", "curTicket", "mStartGameNum"}),
                       [&] {
                           openWeeklyLevel();
                           seedStore([] { gd()->setCurMoney(800); });
                       },
                       [&] {
                           tapPath("NewStoryChallengeDialog/mNewStoryChallengeLayer/mNewStoryChallengeBottom/mBuyDiamondBtn");
                           advanceSeconds(0.5f);
                       },
                       nextLaunch},
                      3),
        refusablePlay({"weekly level paid with a ticket, then its song enters play",
                       withOwed({"mCurMoney", "curTicket", "mStartGameNum"}),
                       [&] {
                           openWeeklyLevel();
                           seedStore([] { gd()->setCurrentTicket(2); });
                       },
                       [&] {
                           tapPath("NewStoryChallengeDialog/mNewStoryChallengeLayer/mNewStoryChallengeBottom/mBuyMoneyBtn");
                           advanceSeconds(1.6f);
                       },
                       nextLaunch},
                      3),
        refusableRefund({"weekly level paid with coins, then its song's files fail",
                         withOwed({"mCurMoney", "lastStoryChallengeIndex"}),
                         [&] {
                             openWeeklyLevel(3);
                             seedStore([] { gd()->setCurMoney(800); });
                         },
                         [&] {
                             tapPath("NewStoryChallengeDialog/mNewStoryChallengeLayer/mNewStoryChallengeBottom/mBuyDiamondBtn");
                             advanceSeconds(1.0f);
                         },
                         nextLaunch},
                        11),
    };
    for (const StoreFlow& flow : flows) {
        SCOPED_TRACE(flow.name);
        engine::testing::expectWholeAtEveryCommit(flow);
        engine::testing::expectUnchangedWhenCommitFails(flow);
    }
}

}  // namespace
