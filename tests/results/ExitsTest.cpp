// The ways out of the results page: the next song, mod or story song (behind a video while
// locked), replay and home, the pending pass experience credited on next and replay only, the
// challenge buttons, and the rating prompt after a completed song.
#include <gtest/gtest.h>

#include <string>

#include "ResultsWorld.h"
#include "engine/Director.h"
#include "home/HomeScene.h"
#include "kit/MySprite.h"
#include "songs/NewStoryChallengeDialog.h"
#include "state/models/ModModel.h"
#include "state/models/SongModel.h"

using engine::testing::seedStore;

namespace {

// Brings a result to the row of exit buttons, taps one, and checks which scene follows and what
// the game state and store then hold. toExitRow does the waiting, tapNode the tapping, and started
// looks for a song start in the log. The next button carries the lock of what it offers in its
// tag, where 0 means open. A tap on a locked offer asks for a video, whose outcome the tests post
// with setVideoCallbackNum and the page picks up a little later. Leaving also takes a moment, so
// virtual time has to pass before the next scene is looked for.
class ExitsTest : public ResultsWorld {
protected:
    void SetUp() override {
        ResultsWorld::SetUp();
        launch();
        // The rating prompt has its own test; elsewhere it would cover the exit row.
        gd()->setEvaluation(true);
    }

    // Runs a result to its exit row. In free play firstSong stands for the song list's first
    // song (0: the list offers none).
    GameOver* toExitRow(const Result& r, int firstSong = 0) {
        GameOver* scene = enter(r);
        // Free play reaches the row in two stages, and the song list's first song is put in
        // between them, in time for the second; other modes skip this. Both waits are bounded at
        // 15 s, so a row that never comes fails the checks instead of hanging the test.
        for (int frame = 0; frame < 60 * 15 && scene->exitsReached < 1 && r.mode == 0; ++frame) advanceFrames(1);
        if (r.mode == 0) gd()->setOverListFirstSongId(firstSong > 0 ? firstSong : -1);
        for (int frame = 0; frame < 60 * 15 && scene->exitsReached < 2; ++frame) advanceFrames(1);
        advanceSeconds(0.3f);
        return scene;
    }

    void tapNode(engine::Node* node) {
        // The assertion ends this helper alone; the calling test carries on after a missing node.
        ASSERT_NE(node, nullptr);
        tap(node);
        advanceFrames(2);
    }
    bool started(int song, int mode) const {
        return logContains("go to game scene: song " + std::to_string(song) + ", mode " + std::to_string(mode));
    }
    // Follows the button's child without a check, so the row must have an mNextSong button.
    static engine::Node* mark(GameOver* scene) { return scene->getChildByName("mNextSong")->getChildByName("sp"); }
};

TEST_F(ExitsTest, FreePlayNextSongStartsAtOnceWhenOpen) {
    GameOver* scene = toExitRow(Result{}, 502);
    engine::Node* next = findNode(scene, "mNextSong");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getTag(), 0);
    EXPECT_FLOAT_EQ(mark(scene)->getScale(), 1.0f);
    // With three buttons, home and replay stand 250 to either side of the centre at 360; with two
    // they move in to 122.
    EXPECT_FLOAT_EQ(findNode(scene, "mHomeBtn")->getPositionX(), 360 - 250);
    EXPECT_FLOAT_EQ(findNode(scene, "mReplayBtn")->getPositionX(), 360 + 250);
    tapNode(next);
    EXPECT_EQ(gd()->getPlayGameStr(), "normal");
    advanceSeconds(0.3f);
    EXPECT_TRUE(started(502, 0));
    EXPECT_EQ(gd()->getCurSong(), 502);
}

TEST_F(ExitsTest, ALockedNextSongIsUnlockedForGoodByTheVideo) {
    // Stored before a second launch, which reads the lock into the song list; the rating prompt is
    // then put out of the way again.
    seedStore([&] { store()->setIntegerForKey("mSongIsUnlock_503", 3); });  // priced in coins
    launch();
    gd()->setEvaluation(true);
    GameOver* scene = toExitRow(Result{}, 503);
    ASSERT_EQ(findNode(scene, "mNextSong")->getTag(), 3);
    EXPECT_FLOAT_EQ(mark(scene)->getScale(), 1.75f) << "the video mark";

    // A failed or closed video leaves the offer as it was.
    tapNode(findNode(scene, "mNextSong"));
    EXPECT_TRUE(scene->isScheduled("updateNextSongCallback"));
    // 4 posts the failed or closed video, 3 further down the one that unlocks.
    gd()->setVideoCallbackNum(4, false);
    advanceSeconds(0.6f);
    EXPECT_FALSE(scene->isScheduled("updateNextSongCallback"));
    EXPECT_EQ(findNode(scene, "mVideoMcSp"), nullptr);
    EXPECT_NE(store()->getIntegerForKey("mSongIsUnlock_503", -7), 0);
    EXPECT_FALSE(logContains("go to game scene"));

    // The first request's spinner still covers the window: the button is clicked from code.
    dynamic_cast<MySprite*>(findNode(scene, "mNextSong"))->activate();
    EXPECT_TRUE(scene->isScheduled("updateNextSongCallback"));
    gd()->setVideoCallbackNum(3, false);
    advanceSeconds(0.6f);
    // The default of -7 tells a stored 0 from a missing key, which a default of 0 would let pass
    // as unlocked.
    EXPECT_EQ(store()->getIntegerForKey("mSongIsUnlock_503", -7), 0);
    EXPECT_EQ(gd()->getSongByID(503)->getSongIsUnlock(), 0);
    EXPECT_EQ(findNode(scene, "mNextSong")->getTag(), 0);
    EXPECT_FLOAT_EQ(mark(scene)->getScale(), 1.0f);
    // The start is marked "ad" here, against "normal" for an open song and "replay" for the replay
    // button.
    EXPECT_EQ(gd()->getPlayGameStr(), "ad");
    advanceSeconds(0.3f);
    EXPECT_TRUE(started(503, 0));
}

TEST_F(ExitsTest, ASongUnlockedMeanwhileAsksForNoVideo) {
    seedStore([&] { store()->setIntegerForKey("mSongIsUnlock_503", 1); });
    launch();
    gd()->setEvaluation(true);
    GameOver* scene = toExitRow(Result{}, 503);
    ASSERT_EQ(findNode(scene, "mNextSong")->getTag(), 1);
    // Bought on the song list of this very page.
    gd()->getSongByID(503)->setSongIsUnlock(0);
    // The tag was set when the row was built and still says locked; the tap has to go by the
    // song's present state.
    tapNode(findNode(scene, "mNextSong"));
    EXPECT_FALSE(scene->isScheduled("updateNextSongCallback"));
    advanceSeconds(0.3f);
    EXPECT_TRUE(started(503, 0));
}

TEST_F(ExitsTest, PendingExperienceIsCreditedOnNextAndReplayOnly) {
    // 14 on top of 10 makes 24: 15 pay for level 3 and 9 remain. 40 from level 1 buys one level
    // and leaves 25, though that would cover another. Home credits nothing and leaves the 5
    // pending.
    struct Case {
        const char* exit;
        int pending, exp, level;
        int expAfter, levelAfter, pendingAfter;
    };
    // Every level needs 15 here (no pass table); one level at most per credit.
    const Case cases[] = {
        {"mNextSong", 5, 3, 2, 8, 2, 0},
        {"mReplayBtn", 14, 10, 2, 9, 3, 0},
        {"mReplayBtn", 40, 0, 1, 25, 2, 0},
        {"mHomeBtn", 5, 3, 2, 3, 2, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exit);
        seedStore([&] {
            gd()->setBattlePassExp(c.exp);
            gd()->setBattlePassLevel(c.level);
        });
        GameOver* scene = toExitRow(Result{}, 502);
        // What the result added waits beside what the case sets.
        seedStore([&] { gd()->pendingPassExp = c.pending; });
        tapNode(findNode(scene, c.exit));
        EXPECT_EQ(gd()->getBattlePassExp(), c.expAfter);
        EXPECT_EQ(gd()->getBattlePassLevel(), c.levelAfter);
        EXPECT_EQ(static_cast<int>(gd()->pendingPassExp), c.pendingAfter);
        advanceSeconds(0.5f);
        // The home case leaves its experience pending; cleared so that it cannot reach whatever
        // runs next.
        gd()->pendingPassExp = 0;
        releaseScene();
    }
}

TEST_F(ExitsTest, HomeAndReplay) {
    GameOver* scene = toExitRow(Result{});
    EXPECT_EQ(findNode(scene, "mNextSong"), nullptr) << "the list offers no song";
    EXPECT_FLOAT_EQ(findNode(scene, "mHomeBtn")->getPositionX(), 360 - 122);
    EXPECT_FLOAT_EQ(findNode(scene, "mReplayBtn")->getPositionX(), 360 + 122);
    tapNode(findNode(scene, "mHomeBtn"));
    EXPECT_TRUE(scene->isLeaving);
    // Leaving has begun, so neither this tap nor the direct call after it may change the exit:
    // home comes up and the replay flag stays false.
    tapNode(findNode(scene, "mReplayBtn"));
    scene->onHomeBtnCallback();
    advanceSeconds(0.3f);
    EXPECT_NE(dynamic_cast<HomeScene*>(runningScene()), nullptr);
    EXPECT_FALSE(gd()->getIsReplay()) << "the home tap had already left";

    scene = toExitRow(Result{});
    tapNode(findNode(scene, "mReplayBtn"));
    EXPECT_TRUE(gd()->getIsReplay());
    EXPECT_EQ(gd()->getPlayGameStr(), "replay");
    advanceSeconds(0.3f);
    EXPECT_TRUE(started(501, 0));
}

TEST_F(ExitsTest, ModNextSong) {
    // Passing 501 opens 502 inside the mod at once, and failing it gives no next button. 503 is
    // the last song of mod 0, so the next is the first of mod 1, offered even after a failure but
    // behind a video. 504 ends the last mod and has nothing after it.
    struct Case {
        int index, song;
        bool complete;
        int nextSong, tag;  // nextSong 0: no next button
    };
    // Mod 0 holds 501, 502 (locked in the mod until 501 is passed), 503; mod 1 (locked) 504.
    const Case cases[] = {
        {0, 501, true, 502, 0},
        {0, 501, false, 0, 0},
        {2, 503, false, 504, 1},
        {0, 504, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.song) + (c.complete ? " passed" : " failed"));
        wipeStore();
        launch();
        gd()->setEvaluation(true);
        gd()->setCurCoverNum(c.song == 504 ? 1 : 0);
        gd()->setCurModModelIndex(c.index);
        Result r;
        r.mode = 1;
        r.song = c.song;
        r.complete = c.complete;
        GameOver* scene = toExitRow(r);
        engine::Node* next = findNode(scene, "mNextSong");
        if (c.nextSong == 0) {
            EXPECT_EQ(next, nullptr);
            EXPECT_FLOAT_EQ(findNode(scene, "mHomeBtn")->getPositionX(), 360 - 122);
            continue;
        }
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->getTag(), c.tag);
        tapNode(next);
        if (c.tag != 0) {
            // The video opens the whole mod, moves the cover to it and starts its first song,
            // hence cover 1 and song index 0 below.
            gd()->setVideoCallbackNum(3, false);
            advanceSeconds(0.6f);
            EXPECT_EQ(gd()->getCurCoverNum(), 1);
            EXPECT_EQ(gd()->getModModel(1)->getModUnlock(), 0);
            EXPECT_EQ(store()->getIntegerForKey("mModUnlock_1", -7), 0);
            EXPECT_EQ(gd()->getCurModModelIndex(), 0);
            EXPECT_EQ(gd()->getCurScenarioModel(), 4);
        } else {
            EXPECT_EQ(gd()->getCurModModelIndex(), 1);
            EXPECT_EQ(gd()->getCurScenarioModel(), 2);
        }
        advanceSeconds(0.3f);
        EXPECT_TRUE(started(c.nextSong, 1));
    }
}

TEST_F(ExitsTest, StoryNextSongBehindItsLock) {
    Result r;
    r.mode = 2;
    r.song = 502;
    GameOver* scene = toExitRow(r);
    ASSERT_EQ(scene->nextSongId, 503);
    engine::Node* next = findNode(scene, "mNextSong");
    ASSERT_NE(next, nullptr);
    ASSERT_EQ(next->getTag(), 1) << "503 is still locked in its story";
    tapNode(next);
    EXPECT_TRUE(scene->isScheduled("updateNextStoryCallback"));
    gd()->setVideoCallbackNum(3, false);
    advanceSeconds(0.6f);
    // The story lock has its own key, separate from the mSongIsUnlock_ lock of the song list.
    EXPECT_EQ(store()->getIntegerForKey("mStoryUnlock_503", -7), 0);
    EXPECT_EQ(gd()->getCurScenarioModel(), 3);
    advanceSeconds(0.3f);
    EXPECT_TRUE(started(503, 2));
}

TEST_F(ExitsTest, WeeklyChallengeButtons) {
    // Level 0 asks for grade S: a bar of 95 passes it, 70 does not.
    for (float bar : {95.0f, 70.0f}) {
        SCOPED_TRACE(bar);
        gd()->setLastStoryChallengeIndex(0);
        Result r;
        r.mode = 4;
        r.bar = bar;
        GameOver* scene = enter(r);
        runToEnd();
        tapNode(findNode(scene, "nextBtn"));
        auto* dialog = dynamic_cast<NewStoryChallengeDialog*>(findNode("NewStoryChallengeDialog"));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getLocalZOrder(), NewStoryChallengeDialog::kResultsZOrder);
        // A pass opens the dialog on level 2, the one after index 0, and a miss on level 1 again;
        // the from value tells the two apart.
        EXPECT_EQ(dialog->getFrom(), bar > 90 ? 2 : 3);
        EXPECT_EQ(dialog->getLevel(), bar > 90 ? 2 : 1);
        releaseScene();
    }

    // A ticket play from the results: the results scene flies the ticket, and its landing
    // starts the next level's song in mode 4.
    seedStore([&] {
        store()->setIntegerForKey("curTicket", 1);
        gd()->setLastStoryChallengeIndex(0);
    });
    Result passed;
    passed.mode = 4;
    passed.bar = 95;
    GameOver* scene = enter(passed);
    runToEnd();
    tapNode(findNode(scene, "nextBtn"));
    advanceSeconds(0.3f);
    tapNode(findNode("NewStoryChallengeDialog/mNewStoryChallengeLayer/mNewStoryChallengeBottom/mBuyMoneyBtn"));
    // The ticket is spent on the tap, before its flight; the song start and the move to level
    // index 1 wait for the landing.
    EXPECT_EQ(gd()->getCurrentTicket(), 0);
    EXPECT_FALSE(logContains("go to game scene"));
    advanceSeconds(1.4f);
    EXPECT_EQ(gd()->getLastStoryChallengeIndex(), 1);
    EXPECT_TRUE(started(502, 4));
    releaseScene();

    Result r;
    r.mode = 4;
    scene = enter(r);
    runToEnd();
    tapNode(findNode(scene, "giveUpBtn"));
    tapNode(findNode(scene, "giveUpBtn"));
    advanceSeconds(0.3f);
    EXPECT_NE(dynamic_cast<HomeScene*>(runningScene()), nullptr);
}

TEST_F(ExitsTest, RatingPromptOnceAfterACompletedSong) {
    gd()->setEvaluation(false);
    Result failed;
    failed.complete = false;
    GameOver* scene = toExitRow(failed);
    EXPECT_EQ(findNode(scene, "mNextSong"), nullptr);
    // A failed song neither asks for a rating nor marks the prompt as shown.
    EXPECT_FALSE(gd()->getEvaluation());
    EXPECT_FALSE(gd()->getSendIOSMassageTime());
    releaseScene();

    toExitRow(Result{});
    EXPECT_TRUE(gd()->getEvaluation()) << "shown, so never again";
    EXPECT_FALSE(gd()->getSendIOSMassageTime()) << "no reminder beside the prompt";
    releaseScene();
    // With the prompt already used up, the next completed song brings the reminder instead.
    toExitRow(Result{});
    EXPECT_TRUE(gd()->getSendIOSMassageTime()) << "the reminder, once per run";
    releaseScene();

    // The first-launch song shows neither.
    gd()->setEvaluation(false);
    gd()->setFirstGamePlay(true);
    toExitRow(Result{});
    // The reminder flag is still true from the step above, so the evaluation flag is the one that
    // can show that nothing came up.
    EXPECT_FALSE(gd()->getEvaluation());
}

}  // namespace
