// The daily challenge: the period and its rollover, the draw, the two rounds with the video in
// front of the second, and what the page shows of them.
//
// The fixture's songs: 1001 (the tutorial), 1002 normal, 1003 hard, 1004 normal, 1005 hard,
// 1006 never offered, 1007 easy (the last in table order).
#include <set>
#include <string>
#include <vector>

#include "BossWorld.h"
#include "challenges/DailyChallengeDialog.h"
#include "engine/NotificationCenter.h"
#include "engine/Random.h"
#include "engine/testing/StoreFaults.h"
#include "home/HomeScene.h"
#include "kit/MySprite.h"
#include "state/models/SongModel.h"

using engine::testing::seedStore;

namespace {

// The helpers prepare the stored state first and open the page afterwards. Slots and rounds count
// from 0, as in the page's own methods, while the cards in node names count from 1.
class DailyChallengeTest : public BossWorld {
protected:
    void SetUp() override {
        BossWorld::SetUp();
        // Replaces the tables BossWorld loaded from "basic". A launch drops the GameData instance,
        // so the flags and song lists below have to be set after it.
        launch("pass");
        gd()->setIsGoogleSH(false);  // not the review catalogue
        gd()->addOtherList();
        gd()->addSongList();
        // True stands for a page that was opened before, which keeps the guide bubbles out of the
        // tests; the first-opening test turns it back to false.
        gd()->setIsFirstOpenDailyChallenge(true);
    }

    DailyChallengeDialog* open() {
        runningScene()->removeChildByName(DailyChallengeDialog::kNodeName);
        DailyChallengeDialog* page = DailyChallengeDialog::create();
        runningScene()->addChild(page, DailyChallengeDialog::kZOrder, DailyChallengeDialog::kNodeName);
        page->initView();
        return page;
    }
    // A period that started `ago` seconds ago with `plays` left and slots holding songs.
    void period(std::int64_t ago, int plays, std::vector<int> slots = {1002, 1004, 1007}) {
        // The start is counted back from the fixed clock: period(100, 2) leaves 86300 s of the day
        // and both plays.
        seedStore([&] {
            gd()->setDailyChallengeStartTime(static_cast<int>(now() - ago));
            gd()->setDailyChallengeCnt(plays);
        });
        // Reads three entries whatever was passed, so a caller's own list needs at least three
        // songs.
        for (int k = 0; k < 3; ++k) gd()->setDailyChallengeSongList(k, slots[static_cast<size_t>(k)]);
    }
    std::vector<int> slots() const {
        return {gd()->getDailyChallengeSongList(0), gd()->getDailyChallengeSongList(1),
                gd()->getDailyChallengeSongList(2)};
    }
    // A wrong path or a node that is no label gives "<no label>", so the comparison fails with a
    // readable value and nothing is dereferenced.
    std::string shown(const char* path) const { return text(findNode(std::string("mDailyChallengeLayer/") + path)); }
    // Card 2 shows slot 1. The result is null when the node is missing or is not a MySprite.
    MySprite* cardButton(int card, const char* name) const {
        return dynamic_cast<MySprite*>(
            findNode("mDailyChallengeLayer/mDailyChallengeSongBg" + std::to_string(card) + "/" + name));
    }
    // Arguments are joined with "|" before the comparison, so a call that carries more than the
    // event name is not counted.
    int events(const std::string& name) const {
        int n = 0;
        for (const std::string& call : analytics("trackEventThinking")) n += call == name;
        return n;
    }
    // Every other song becomes one the draw never offers.
    static void keepOnly(std::initializer_list<int> ids) {
        // Changes the songs in memory of the current GameData, so it needs the lists built in
        // SetUp.
        SongModel** songs = gd()->getSongList();
        for (int i = 0; i < gd()->getSongCount(); ++i) {
            bool keep = false;
            for (int id : ids) keep |= songs[i]->getSongId() == id;
            if (!keep && songs[i]->getSongIsUnlock() != DailyChallengeDialog::kNeverOffered) {
                songs[i]->setSongIsUnlock(DailyChallengeDialog::kNeverOffered);
            }
        }
    }
};

TEST_F(DailyChallengeTest, ThePeriodLastsADayToTheSecond) {
    struct Case {
        bool started;
        std::int64_t ago;
        bool valid;
    };
    // A start of 0 means no period at all. Second 86400 still belongs to the period and 86401 does
    // not; a start one second in the future is refused too.
    const Case cases[] = {{false, 0, false}, {true, 0, true}, {true, 86400, true}, {true, 86401, false},
                          {true, -1, false}};
    for (const Case& c : cases) {
        gd()->setDailyChallengeStartTime(c.started ? static_cast<int>(now() - c.ago) : 0);
        EXPECT_EQ(DailyChallengeDialog::isPeriodValid(now()), c.valid) << c.started << " " << c.ago;
    }
}

TEST_F(DailyChallengeTest, TheDrawOffersEveryCandidateAndAtMostOneHardSong) {
    DailyChallengeDialog* page = open();
    std::set<int> seen;
    // Three of five candidates come up in a draw, so over 200 draws a song that can be drawn is
    // practically certain to appear.
    for (int round = 0; round < 200; ++round) {
        const std::vector<SongModel*> drawn = page->refreshSongList({}, false);
        ASSERT_EQ(drawn.size(), 3u);
        int hard = 0;
        for (SongModel* song : drawn) {
            seen.insert(song->getSongCsvId());
            hard += song->getSongDifficulty() == DailyChallengeDialog::kHardDifficulty;
        }
        // The fixture has two hard songs, 1003 and 1005, so a draw without the limit could hold
        // both.
        EXPECT_LE(hard, 1);
    }
    // The set also proves what stays out: the tutorial song 1001 and 1006, which is never offered.
    EXPECT_EQ(seen, (std::set<int>{1002, 1003, 1004, 1005, 1007})) << "the last song in the table is drawn too";
}

TEST_F(DailyChallengeTest, SmallCataloguesStillDraw) {
    DailyChallengeDialog* page = open();
    // Narrowed after the page is open, so only the explicit draws below see the small catalogue.
    // With one candidate the draw repeats it until three places are filled.
    keepOnly({1004});
    const std::vector<SongModel*> one = page->refreshSongList({}, false);
    ASSERT_EQ(one.size(), 3u);
    for (SongModel* song : one) EXPECT_EQ(song->getSongId(), 1004);

    // Nothing to draw: the slots read the tutorial song and nothing breaks.
    gd()->getSongByID(1004)->setSongIsUnlock(DailyChallengeDialog::kNeverOffered);
    // drawSongs also fills the stored slots, which is why they can be checked here, whereas the
    // draws above are judged by their returned list.
    page->drawSongs();
    EXPECT_TRUE(page->getDrawnSongs().empty());
    EXPECT_EQ(slots(), (std::vector<int>{1001, 1001, 1001}));
    EXPECT_TRUE(logContains("only 0 songs could be drawn"));
}

TEST_F(DailyChallengeTest, TheFirstOpeningStartsAPeriodWithADraw) {
    // Brings back the state of a player who has never opened the page, which the guide depends on.
    gd()->setIsFirstOpenDailyChallenge(false);
    open();
    EXPECT_TRUE(DailyChallengeDialog::isPeriodValid(now()));
    EXPECT_EQ(gd()->getDailyChallengeCnt(), 2);
    for (int id : slots()) EXPECT_NE(id, 0);
    EXPECT_FALSE(gd()->dailySongsFresh) << "the page has started the fade-in";
    EXPECT_EQ(shown("mDailyChallengeMid/mDailyChallengeLeft"), "LUCKY SONGS (2/2)");
    EXPECT_EQ(shown("mDailyChallengeMid/mDailyChallengeRight"), "24h");

    // The guide: the first bubble for 3 s, the second for 3 s more, then gone.
    engine::Node* second = findNode("mDailyChallengeLayer/mDailyChallengeTipBtn/mDailyChallengeTipBg2");
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->isVisible());
    // Each wait is 0.1 s longer than a bubble's 3 s, so the checks do not sit on the frame of the
    // change.
    advanceSeconds(3.1f);
    EXPECT_TRUE(second->isVisible());
    advanceSeconds(3.1f);
    EXPECT_EQ(findNode("mDailyChallengeLayer/mDailyChallengeTipBtn"), nullptr);
    // The first opening has used up the guide, so a page built anew comes without the button.
    open();
    EXPECT_EQ(findNode("mDailyChallengeLayer/mDailyChallengeTipBtn"), nullptr);
}

TEST_F(DailyChallengeTest, RoundsSpendTheirPlaysAndTheSecondNeedsItsVideo) {
    period(100, 2);
    DailyChallengeDialog* page = open();
    // Only visibility is read from the buttons; the rounds are started by calling the page's
    // handlers directly.
    MySprite* play = cardButton(2, "mDailyChallengePlayBtn");
    ASSERT_NE(play, nullptr);
    EXPECT_TRUE(play->isVisible());
    EXPECT_FALSE(cardButton(2, "mVideoBtn")->isVisible());

    // A built-in song: no download whose failure would give the play back.
    page->onPlayBtn(0);
    // The mode changes at the press, but the play is spent only when the song starts, here within
    // the next 0.3 s.
    EXPECT_EQ(gd()->getCurModel(), DailyChallengeDialog::kDailyMode);
    EXPECT_EQ(gd()->getDailyChallengeCnt(), 2) << "spent when the song starts";
    advanceSeconds(0.3f);
    EXPECT_EQ(gd()->getDailyChallengeCnt(), 1);
    // The index is the round, not the slot. Starting also redraws the slots, so the song played
    // has to be stored apart from them.
    EXPECT_EQ(gd()->getDailyChallengeSongId(0), 1002) << "the slot's song, not the new draw's";
    EXPECT_TRUE(gd()->getIsDailyChallenge());
    EXPECT_TRUE(gd()->dailySongsFresh);
    for (int id : slots()) EXPECT_NE(id, 0);

    // The second round: PLAY (hidden) does nothing, a failed video costs nothing. Its songs
    // are built in too, so no failed download gives its play back.
    for (int slot = 0; slot < 3; ++slot) gd()->setDailyChallengeSongList(slot, 1002);
    // The started round has left the test's scene, so a fresh one is needed to open the page on.
    runScene(engine::Scene::create());
    page = open();
    EXPECT_FALSE(cardButton(1, "mDailyChallengePlayBtn")->isVisible());
    EXPECT_TRUE(cardButton(1, "mVideoBtn")->isVisible());
    // Kept because the slots are drawn again when the round starts; the last check of this round
    // compares with what was on offer before.
    const std::vector<int> offered = slots();
    page->onPlayBtn(0);
    advanceSeconds(0.3f);
    EXPECT_EQ(gd()->getDailyChallengeCnt(), 1);

    page->onVideoBtn(2);
    // In this test 4 is the answer of a video that failed and 3, further down, that of one that
    // was watched.
    gd()->setVideoCallbackNum(4, false);
    advanceSeconds(1.0f);
    EXPECT_EQ(gd()->getDailyChallengeCnt(), 1);
    EXPECT_EQ(slots(), offered);

    // The failed video ended the wait, so the button has to be pressed again before a good answer
    // can start the round.
    page->onVideoBtn(2);
    advanceSeconds(1.0f);
    EXPECT_EQ(gd()->getDailyChallengeCnt(), 1) << "still waiting for the video";
    gd()->setVideoCallbackNum(3, false);
    advanceSeconds(1.0f);
    EXPECT_EQ(gd()->getDailyChallengeCnt(), 0);
    // Round 1 was played from slot 2, so the two indexes differ on purpose.
    EXPECT_EQ(gd()->getDailyChallengeSongId(1), offered[2]);

    // No play left: neither button starts anything.
    runScene(engine::Scene::create());
    page = open();
    page->onPlayBtn(0);
    page->onVideoBtn(0);
    // A good video answer that no round waits for must not take the count below 0.
    gd()->setVideoCallbackNum(3, false);
    advanceSeconds(1.0f);
    EXPECT_EQ(gd()->getDailyChallengeCnt(), 0);
}

TEST_F(DailyChallengeTest, ARoundWhoseSongNeverEntersPlayIsGivenBackOnce) {
    // No content server: the files of 1004 cannot come, and nothing is asked for them.
    period(100, 2);
    // Slot 1 holds 1004 by the default of period(), a song whose files are not built in.
    open()->onPlayBtn(1);
    advanceSeconds(0.3f);
    EXPECT_EQ(gd()->getDailyChallengeCnt(), 2) << "given back at once";
    EXPECT_TRUE(logContains("the daily challenge round did not start"));
    EXPECT_EQ(shown("mDailyChallengeMid/mDailyChallengeLeft"), "LUCKY SONGS (2/2)");
    // Reads the same store again: 2 shows that the returned play was saved, and that the start of
    // the app does not hand it back a second time, which would give 3.
    launch("pass");
    EXPECT_EQ(gd()->getDailyChallengeCnt(), 2) << "nothing is owed any more";
}

TEST_F(DailyChallengeTest, ARoundWhoseEntryIsNotSavedDoesNotStartAndGivesItsPlayBack) {
    period(100, 2);
    open()->onPlayBtn(0);
    // The save after the play is spent, the song's entry into play, is refused.
    engine::UserDefault* store = engine::UserDefault::getInstance();
    // Armed after the press, so that the commit count is current, and before the frames in which
    // the song starts. The last argument limits the fault to one commit, so the saves that give
    // the play back succeed.
    engine::testing::StoreFaults::failCommits(store->getCommitCount() + 1, 1);
    advanceSeconds(0.5f);
    EXPECT_TRUE(logContains("go to game scene: song 1002"));
    EXPECT_TRUE(logContains("into play was not saved"));
    // The failed entry builds a home scene in place of the test's empty one, so the page is looked
    // up again from the running scene.
    EXPECT_NE(dynamic_cast<HomeScene*>(runningScene()), nullptr);
    ASSERT_NE(dynamic_cast<DailyChallengeDialog*>(findNode(DailyChallengeDialog::kNodeName)), nullptr)
        << "back on the page it was started from";
    EXPECT_EQ(gd()->getSaveFailedCount(), 1);
    EXPECT_EQ(gd()->getDailyChallengeCnt(), 2) << "given back";
    // With nothing owed, a later launch cannot return the same play twice.
    EXPECT_FALSE(gd()->getOwedPlay().any());
    EXPECT_EQ(shown("mDailyChallengeMid/mDailyChallengeLeft"), "LUCKY SONGS (2/2)");
}

TEST_F(DailyChallengeTest, AfterBothRoundsThePageShowsTheSongsAndTheirMics) {
    period(100, 0);
    // With no plays left the cards show the songs played, by round, and not the slots: card 2
    // names 1005 although slot 1 holds 1004.
    gd()->setDailyChallengeSongId(0, 1002);
    gd()->setDailyChallengeSongId(1, 1005);
    gd()->setDailyChallengeSongEarn(0, 30);
    gd()->setDailyChallengeSongEarn(1, 45);
    open();
    EXPECT_EQ(shown("mDailyChallengeLabelTitle2"), "DAILY EVENTS COMPELETE");
    // The sum of both rounds, 30 + 45.
    EXPECT_EQ(shown("mDailyChallengeMacEarnImg/mDailyChallengeMacEarnLabel"), "75 earned");
    EXPECT_EQ(shown("mDailyChallengeSongBg2/mDailyChallengeSongName"), "Iron Tempest");
    EXPECT_FALSE(findNode("mDailyChallengeLayer/mDailyChallengeSongBg3")->isVisible());
    EXPECT_FALSE(cardButton(1, "mDailyChallengePlayBtn")->isVisible());
    EXPECT_EQ(events("finish_dailyevent"), 1);
    open();
    // Opening the finished page again reports the visit but not the finish, hence one finish and
    // two entries.
    EXPECT_EQ(events("finish_dailyevent"), 1);
    EXPECT_EQ(events("enter_dailyevent"), 2);

    // The period ends while the page is open: a new one with new songs.
    moveClock(86400 - 100 + 2);
    advanceFrames(2);
    EXPECT_EQ(gd()->getDailyChallengeCnt(), 2);
    EXPECT_EQ(shown("mDailyChallengeLabelTitle2"), "CHOOSE A SONG TO PLAY");
    // The third card was hidden for the two played songs, so the rollover has to show it again.
    EXPECT_TRUE(findNode("mDailyChallengeLayer/mDailyChallengeSongBg3")->isVisible());
    EXPECT_TRUE(cardButton(3, "mDailyChallengePlayBtn")->isVisible());
}

TEST_F(DailyChallengeTest, TheBarShowsThePassAndOpensIt) {
    period(100, 2);
    seedStore([&] {
        // Level 9 with 16 points: one step costs 15, which leaves level 10 with 1 point. The bar
        // shows 1/15 and, as its level, the next one, 11.
        gd()->setBattlePassLevel(9);
        gd()->setBattlePassExp(16);
    });
    std::vector<std::string> closed;
    engine::NotificationCenter::getInstance()->addObserver(
        runningScene(), [&closed](engine::Ref*) { closed.push_back("closed"); }, "close_daily_challenge", nullptr);
    open();
    // Past the table a level needs 15; the page made one level-up step.
    EXPECT_EQ(gd()->getBattlePassLevel(), 10);
    EXPECT_EQ(shown("mDailyChallengeProgressBg/mDailyChallengeProgressLabel"), "1/15");
    EXPECT_EQ(shown("mDailyChallengeProgressBg/mDailyChallengeLevelLabel"), "11");
    tap(findNode("mDailyChallengeLayer/mDailyChallengeProgressBg"));
    advanceFrames(2);
    EXPECT_EQ(runningScene()->getChildByName("mDailyChallengeLayer"), nullptr);
    EXPECT_NE(runningScene()->getChildByName("mBattlePassLayer"), nullptr);
    // Going on to the pass removes the page without the close notification, so observers do not
    // take it for an ordinary close.
    EXPECT_TRUE(closed.empty());
    // The observer holds a reference to the local list, so it has to go before the list does.
    engine::NotificationCenter::getInstance()->removeAllObservers(runningScene());
}

}  // namespace
