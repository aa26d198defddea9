// The flow around play through the play scene: preloading, the story dialogue, the guide and
// the automatic start, guide pauses, death with the revive offer and its three outcomes.
#include <algorithm>

#include "engine/SkeletonDisplay.h"
#include "play/GameReliveDialog.h"
#include "play/ScenarioDialog.h"
#include "PlayWorld.h"

namespace {

// The fixture drives the play scene and records the names of its flow steps in steps_, through the
// scene's flowListener. Tests of the opening go in through open(), which attaches the listener
// before the first frame; tests of pauses and death use enter(), and die() attaches the listener
// and starts a fresh record. Results are read from the counts of steps, from named children of the
// scene, and from whether onGameUpdate is scheduled. The helpers use scene without a null test, so
// a test first asserts that the song was entered.
class SongFlowTest : public PlayWorld {
protected:
    // Enters the song and follows its flow steps from the first one.
    GameScene* open(int songId = kSong) {
        steps_.clear();
        gd->setCurSong(songId);
        gd->onGoToGameScene();
        // The scene is already created but not yet running. Attached after the frame below, the
        // listener would miss the steps reported in that frame.
        if (auto* next = dynamic_cast<GameScene*>(engine::Director::getInstance()->getNextScene())) {
            next->flowListener = [this](const std::string& step) { steps_.push_back(step); };
        }
        step(kFrame);
        // Null when something other than the play scene is running, which the callers assert on.
        scene = dynamic_cast<GameScene*>(runningScene());
        return scene;
    }
    int count(const std::string& step) const { return static_cast<int>(std::count(steps_.begin(), steps_.end(), step)); }
    // Tells whether the update is scheduled, not whether the song clock has moved.
    bool playing() const { return scene->isScheduled(static_cast<engine::SEL_SCHEDULE>(&GameScene::onGameUpdate)); }
    GameReliveDialog* offer() const {
        for (engine::Node* child : scene->getChildren()) {
            if (auto* found = dynamic_cast<GameReliveDialog*>(child)) return found;
        }
        return nullptr;
    }
    // Searches the whole tree below the node, depth first, where getChildByName is used for direct
    // children. The node itself is not compared, and it must not be null.
    static engine::Node* findNamed(engine::Node* node, const std::string& name) {
        for (engine::Node* child : node->getChildren()) {
            if (child->getName() == name) return child;
            if (engine::Node* found = findNamed(child, name)) return found;
        }
        return nullptr;
    }
    // Kills the player at the present clock, and follows the flow from there.
    void die() {
        // Counts taken after this cover only what follows the death, so each round of a table test
        // starts from zero.
        steps_.clear();
        scene->flowListener = [this](const std::string& step) { steps_.push_back(step); };
        // Health goes to 0 by hand and the end is called directly, so no notes have to be missed
        // first.
        scene->hp = 0;
        scene->onOverGame();
    }

    std::vector<std::string> steps_;
};

TEST_F(SongFlowTest, AStorySongFromPreloadingThroughTheDialogueAndGuideToTheResults) {
    gd->setFirstGame(false);
    gd->setStartGameNum(1);  // the second song: the guide and the automatic start
    gd->setCurModel(2);
    gd->setCurScenarioModel(1001);
    gd->devAutoPlay = true;
    // Two notes, both hit by the automatic play, give the two perfects expected at the end.
    setChart(1001, {{1.0f, 0}, {1.5f, 1}});
    ASSERT_TRUE(open(1001));
    ASSERT_TRUE(scene->getChildByName("mLoadingDialog"));
    steps(3);
    EXPECT_EQ(count("preloaded"), 1);
    EXPECT_FALSE(scene->getChildByName("mLoadingDialog"));
    auto* dialogue = dynamic_cast<ScenarioDialog*>(scene->getChildByName("mScenarioDialog"));
    ASSERT_TRUE(dialogue);
    // The dialogue leaves the scene when it ends. This reference keeps it alive so that its parent
    // can still be read, and the release after that check balances it.
    dialogue->retain();
    EXPECT_EQ(dialogue->getLineIndex(), 1);
    EXPECT_EQ(dialogue->getSpeaker(), "Mira");
    // While a line is still being typed, a tap only completes it, so the index stays at 1. A tap
    // on a finished line moves on.
    tap(engine::Vec2(360, 640));  // finishes the typing
    steps(2);
    EXPECT_EQ(dialogue->getLineIndex(), 1);
    advanceSeconds(7.1f);  // moves on by itself
    EXPECT_EQ(dialogue->getLineIndex(), 2);
    EXPECT_EQ(dialogue->getSpeaker(), "BF");
    tap(engine::Vec2(360, 640));
    steps(2);
    tap(engine::Vec2(360, 640));  // the next line by a tap
    steps(2);
    EXPECT_EQ(dialogue->getLineIndex(), 3);
    advanceSeconds(2.0f);
    EXPECT_FALSE(playing()) << "nothing starts while the dialogue is up";
    tap(engine::Vec2(360, 640));  // the end
    steps(2);
    EXPECT_EQ(dialogue->getParent(), nullptr);
    dialogue->release();
    EXPECT_EQ(count("story dialogue ended"), 1);

    ASSERT_TRUE(scene->getChildByName("mNewbieGuideMc"));
    EXPECT_FALSE(findNamed(scene->getChildByName("mNewbieGuideMc"), "tap_to_start")) << "only on the first song";
    EXPECT_TRUE(scene->getChildByName("mAutomaticallyStartMc"));
    // The two waits bracket the 3 s delay: with the two frames after the last tap they end at
    // about 2.93 s and 3.13 s.
    advanceSeconds(2.9f);
    EXPECT_FALSE(scene->getChildByName("mReadyMc"));
    advanceSeconds(0.2f);
    EXPECT_TRUE(scene->getChildByName("mReadyMc")) << "started by itself 3 s after the layer";
    EXPECT_FALSE(scene->getChildByName("mNewbieGuideMc"));
    ASSERT_TRUE(runToResults());
    EXPECT_TRUE(gd->getCurSongComplete());
    EXPECT_EQ(gd->getCurSongPerfect(), 2);
    // Counted again after the whole song, to show that preloading ran once and not again on the
    // way.
    EXPECT_EQ(count("preloaded"), 1);
}

TEST_F(SongFlowTest, WhichSongsHaveAStoryDialogue) {
    struct Case {
        int mode, key;
        bool review, dialogue;
    };
    // Modes 1, 2 and 4 show a dialogue when their key is not 0. Modes 0, 3 and 5 show none even
    // with key 1001, and the last row shows that review mode does not suppress it.
    const Case cases[] = {{1, 0, false, false}, {1, 1, false, true},    {2, 1001, false, true}, {2, 0, false, false},
                          {4, 1, false, true},  {4, 0, false, false},   {0, 1001, false, false}, {3, 1001, false, false},
                          {5, 1001, false, false}, {2, 1001, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " / " + std::to_string(c.key) + (c.review ? " review" : ""));
        gd->setCurModel(c.mode);
        gd->setCurScenarioModel(c.key);
        gd->setIsGoogleSH(c.review);
        // The only note is 30 s in, so the few frames of a case never reach it.
        setChart(kSong, {{30.0f, 0}});
        ASSERT_TRUE(open());
        steps(3);
        EXPECT_EQ(scene->getChildByName("mScenarioDialog") != nullptr, c.dialogue);
    }
}

TEST_F(SongFlowTest, TheGuideComesOnTheFirstTwoSongsAndTheAutomaticStartFromTheSecond) {
    struct Case {
        int startedBefore;
        bool guide, tapToStart, automaticStart;
    };
    // With no song started before, the guide asks for a tap and nothing starts by itself. With
    // one, the guide and the automatic start come together; from two on, the guide is gone.
    const Case cases[] = {{0, true, true, false}, {1, true, false, true}, {2, false, false, true}, {9, false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startedBefore);
        gd->setStartGameNum(c.startedBefore);
        setChart(kSong, {{30.0f, 0}});
        // Below the count at which the layer opens its hero strip by itself (and sets it to 0).
        gd->setShowPrepareNum(0);
        // Read back after the reset and before entering, so the check below measures only what
        // this entry added.
        const int shownBefore = gd->getShowPrepareNum();
        ASSERT_TRUE(open());
        steps(3);
        engine::Node* guide = scene->getChildByName("mNewbieGuideMc");
        EXPECT_EQ(guide != nullptr, c.guide);
        // The lookup is skipped when there is no guide, since findNamed cannot take null.
        EXPECT_EQ(guide && findNamed(guide, "tap_to_start"), c.tapToStart);
        EXPECT_EQ(scene->getChildByName("mAutomaticallyStartMc") != nullptr, c.automaticStart);
        EXPECT_EQ(scene->getChildByName("mPrepareLayer") != nullptr, c.automaticStart);
        EXPECT_EQ(gd->getShowPrepareNum(), shownBefore + (c.automaticStart ? 1 : 0)) << "counted with each layer";
        // Just past the 3 s delay, so a start that was going to come by itself has come.
        advanceSeconds(3.1f);
        EXPECT_EQ(scene->getChildByName("mReadyMc") != nullptr, c.automaticStart);
        // Only the first row has a guide without an automatic start, so only there is the tap
        // needed.
        if (c.guide && !c.automaticStart) {
            tap(engine::Vec2(360, 900));
            steps(2);
            EXPECT_TRUE(scene->getChildByName("mReadyMc")) << "the first song starts by a tap on the guide";
        }
    }
}

TEST_F(SongFlowTest, ATouchCancelsTheAutomaticStartAndReachesThePreSongLayer) {
    gd->setStartGameNum(4);
    setChart(kSong, {{30.0f, 0}});
    ASSERT_TRUE(open());
    steps(3);
    ASSERT_TRUE(scene->getChildByName("mAutomaticallyStartMc"));
    ASSERT_TRUE(scene->getChildByName("mPrepareLayer"));
    // Press and release are sent apart: the press alone must cancel the automatic start, and the
    // release must then start the song through the layer.
    press(engine::Vec2(200, 900));
    steps(1);
    EXPECT_FALSE(scene->getChildByName("mAutomaticallyStartMc"));
    // Longer than the 3 s delay, so a start that was merely postponed by a few frames would show.
    advanceSeconds(3.5f);
    EXPECT_FALSE(scene->getChildByName("mReadyMc")) << "no automatic start once touched";
    release();
    steps(2);
    EXPECT_TRUE(scene->getChildByName("mReadyMc")) << "the touch went on to the layer, which starts the song";
    EXPECT_EQ(count("started by the pre-song layer"), 1);
}

TEST_F(SongFlowTest, AGuideNotePausesPlayUntilATapOnTheVeil) {
    gd->setStartGameNum(4);
    setChart(GameScene::kTutorialSongId, {{2.0f, 1}, {4.0f, 2}});
    ASSERT_TRUE(enter(GameScene::kTutorialSongId));
    recordJudgements();
    // Chart times become clock times by adding the song's offset.
    const float due = 2.0f + scene->songOffset;
    runUntilClock(due + 0.5f);
    ASSERT_TRUE(scene->isOver);
    EXPECT_FALSE(playing());
    // Play stops 0.05 s after the note is due, give or take one frame, and so well short of the
    // 0.5 s asked for above.
    EXPECT_NEAR(scene->songClock, due + 0.05f, kFrame);
    ASSERT_TRUE(scene->getChildByName("mGuideBlockBtn"));
    // The pointing hand stands on the guide note, which stands on its key.
    auto* hand = dynamic_cast<engine::SkeletonDisplay*>(scene->getChildByName("hand"));
    ASSERT_TRUE(hand);
    EXPECT_EQ(hand->getLocalZOrder(), 10000);
    EXPECT_FLOAT_EQ(hand->getScale(), 1.7f);
    EXPECT_EQ(hand->getAnimation()->getLastAnimationName(), "hand");
    EXPECT_FLOAT_EQ(scene->noteSprites.front()->getPositionY(), scene->getChildByName("mKey_1")->getPositionY());
    const float paused = scene->songClock;
    // Sixty frames, one second, during which the clock must not move.
    steps(60);
    EXPECT_FLOAT_EQ(scene->songClock, paused);
    tap(engine::Vec2(360, 640));
    steps(2);
    EXPECT_FALSE(scene->getChildByName("mGuideBlockBtn"));
    EXPECT_FALSE(scene->getChildByName("hand"));
    EXPECT_FALSE(scene->isOver);
    // Asserted, because front() on an empty list is undefined.
    ASSERT_FALSE(judgements.empty());
    EXPECT_EQ(judgements.front().lane, 1);
    EXPECT_EQ(judgements.front().kind, GameScene::kPerfect) << "the tap judges the guide note's lane";
    runUntilClock(4.5f + scene->songOffset);
    EXPECT_TRUE(scene->isOver) << "the second guide note pauses again";
}

TEST_F(SongFlowTest, DeathOffersTheReviveAndExactlyOneOutcomeRuns) {
    struct Case {
        const char* name;
        int action;  // 0 none, 1 give up, 2 revive
        bool results;
    };
    const Case cases[] = {{"the countdown runs out", 0, true}, {"give up", 1, true}, {"revive", 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The note lies beyond the time any case plays, so it cannot affect health or the outcome.
        setChart(kSong, {{60.0f, 0}});
        ASSERT_TRUE(enter());
        runUntilClock(3.0f);
        die();
        // 0.9 s and then 0.2 s more bracket the 1 s between the death and the offer.
        advanceSeconds(0.9f);
        EXPECT_FALSE(offer()) << "1 s after the death";
        advanceSeconds(0.2f);
        GameReliveDialog* shown = offer();
        ASSERT_TRUE(shown);
        advanceSeconds(0.3f);
        auto* hero = dynamic_cast<engine::SkeletonDisplay*>(findNamed(scene, "mHeroDeathAnimation"));
        ASSERT_TRUE(hero);
        EXPECT_EQ(hero->getAnimation()->getLastAnimationName(), "deathloop") << "after \"die\" has played";
        if (c.action == 1) {
            advanceSeconds(2.0f);
            tap(shown->getChildByName("topPNG")->getChildByName("noBtn"));
        } else if (c.action == 2) {
            tap(engine::Vec2(360, 540));
        }
        if (c.results) {
            GameOver* results = runToResults();
            ASSERT_TRUE(results);
            EXPECT_FALSE(gd->getCurSongComplete()) << "a song given up is not complete";
        } else {
            // A long wait, so that a second outcome arriving after the revive, such as the
            // results, would be noticed.
            advanceSeconds(10.0f);
            EXPECT_EQ(runningScene(), scene);
            EXPECT_FALSE(scene->isOver);
            EXPECT_TRUE(playing());
        }
        EXPECT_EQ(count("given up"), c.results ? 1 : 0);
        // The step's name carries a clock time. The run to 3 s may stop a frame to either side,
        // and a frame is 1/60 s, hence 2.983 and 3.017 beside 3.000; exactly one of them may
        // occur.
        EXPECT_EQ(count("revived at 3.000 s") + count("revived at 2.983 s") + count("revived at 3.017 s"), c.results ? 0 : 1);
    }
}

TEST_F(SongFlowTest, ARevivedSongRewindsOneIdlePeriodWithHealthBackAtTheStart) {
    setStartHp(kSong, 20);
    setChart(kSong, {{12.0f, 0, 0, 0, 1.0f, 100.0f}, {40.0f, 0}});
    ASSERT_TRUE(enter());
    ASSERT_FLOAT_EQ(scene->bpm, 100.0f);
    // Two beats: 2 x 60 / 100 = 1.2 s.
    EXPECT_FLOAT_EQ(scene->idlePeriod, 1.2f) << "one idle period of the characters at 100 bpm";
    runUntilClock(10.0f);
    // The run stops on a frame near 10 s. Setting the clock exactly makes the rewound value 10 -
    // 1.2 = 8.8.
    scene->songClock = 10.0f;
    die();
    // The hero falls on the stage, "die" then "deathloop".
    engine::Node* death = scene->getChildByName("mDeathLayer");
    ASSERT_TRUE(death);
    auto* hero = dynamic_cast<engine::SkeletonDisplay*>(death->getChildByName("mHeroDeathAnimation"));
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->getAnimation()->getLastAnimationName(), "die");
    advanceSeconds(1.1f);
    ASSERT_TRUE(offer());
    EXPECT_NEAR(death->getPositionX(), 360.0f, 1.0f) << "moved to the window centre";
    tap(engine::Vec2(360, 540));
    steps(1);
    EXPECT_FLOAT_EQ(scene->songClock, 8.8f);
    BlockSprite* note = scene->noteSprites.front();
    // Blocks are placed from the rewound clock at once: one due 3 s ahead stands three times its
    // speed from the hit line.
    EXPECT_NEAR(note->getPositionY(), scene->hitLineY + (note->getBlockTime() - 8.8f) * note->getBlockSpeed(), 0.01f);
    EXPECT_FALSE(scene->getChildByName("mDeathLayer"));
    advanceSeconds(1.9f);
    EXPECT_EQ(scene->hp, 20);
    EXPECT_TRUE(playing());
    // After 1.9 s the clock is at most 0.2 s past 8.8, so play resumes only after a pause and not
    // at the tap.
    EXPECT_NEAR(scene->songClock, 8.8f, 0.2f) << "play goes on from the rewound clock";
}

TEST_F(SongFlowTest, ARevivesAtTheStartOfTheSongDoesNotRewind) {
    setChart(kSong, {{30.0f, 0, 0, 0, 1.0f, 100.0f}});
    ASSERT_TRUE(enter());
    ASSERT_FLOAT_EQ(scene->idlePeriod, 1.2f);
    // Less than one idle period into the song: a rewind would give 1.0 - 1.2 = -0.2, so the clock
    // stays where it is.
    scene->songClock = 1.0f;
    die();
    advanceSeconds(1.1f);
    tap(engine::Vec2(360, 540));
    steps(1);
    EXPECT_FLOAT_EQ(scene->songClock, 1.0f);
}

}  // namespace
