// The end of a song and the hand-over of its result to the results scene: an automatic play
// of the sample chart, a song missed to death, the fault of a death undone by a chord, the
// percentage in whole numbers, and the auto-pass switch.
#include "PlayWorld.h"

namespace {

class HandOverTest : public PlayWorld {};

TEST_F(HandOverTest, AnAutomaticPlayOfTheSampleChartIsPerfect) {
    gd->devAutoPlay = true;
    ASSERT_TRUE(enter(GameScene::kTutorialSongId));
    const int notes = scene->maxScoreNotes;
    const int maxScore = scene->maxScore;
    ASSERT_GT(notes, 100);
    GameOver* results = runToResults();
    ASSERT_NE(results, nullptr);
    // What the results scene is built from.
    EXPECT_EQ(gd->getCurSong(), GameScene::kTutorialSongId);
    EXPECT_TRUE(gd->getCurSongComplete());
    EXPECT_EQ(gd->getCurSongPerfect(), notes);
    EXPECT_EQ(gd->getCurSongGood(), 0);
    EXPECT_EQ(gd->getCurSongMisses(), 0);
    EXPECT_EQ(gd->getCurSongCombo(), notes);
    EXPECT_EQ(gd->getCurSongScore(), maxScore);
    EXPECT_FLOAT_EQ(gd->getCurSongBar(), 100.0f);
    EXPECT_EQ(gd->getCurSongRating(), "S+");
}

TEST_F(HandOverTest, MissingEveryNoteEndsInDeathAtTheRulesTime) {
    setStartHp(kSong, 20);
    std::vector<Row> rows;
    for (int i = 0; i < 10; ++i) rows.push_back({1.0f + static_cast<float>(i), i % 4});
    setChart(kSong, rows);
    ASSERT_TRUE(enter());
    ASSERT_EQ(scene->startHp, 20);
    recordJudgements();
    // 20 -> 15 -> 10 -> 5 -> 1 -> 0: the fifth passed note, 0.2 s after its time (5.2 s).
    runUntilClock(5.5f);
    EXPECT_EQ(scene->hp, 0);
    EXPECT_TRUE(scene->isOver);
    ASSERT_EQ(judgements.size(), 5u);
    EXPECT_NEAR(judgements.back().clock, 5.2f + 0.2f, kFrame);
    GameOver* results = runToResults();
    ASSERT_NE(results, nullptr);
    EXPECT_FALSE(gd->getCurSongComplete());
    EXPECT_EQ(gd->getCurSongMisses(), 5);
}

// At 1 health a chord passes unhit: the first note kills; the second must neither revive the
// player (max(0 - 5, 1) = 1) nor start a second end of play.
TEST_F(HandOverTest, ADeathIsFinalForTheSong) {
    setChart(kSong, {{1.0f, 0}, {1.0f, 1}, {1.0f, 2}});
    ASSERT_TRUE(enter());
    scene->hp = 1;
    runUntilClock(1.5f);
    EXPECT_EQ(scene->hp, 0);
    EXPECT_EQ(scene->missCount, 1) << "nothing is judged after the death";
    tapLane(3);
    EXPECT_EQ(scene->missCount, 1);
    int replaced = 0;
    engine::Scene* last = runningScene();
    for (int i = 0; i < 600; ++i) {
        step(kFrame);
        if (runningScene() != last) {
            last = runningScene();
            ++replaced;
        }
    }
    EXPECT_EQ(replaced, 1);
    ASSERT_NE(dynamic_cast<GameOver*>(runningScene()), nullptr);
    EXPECT_FALSE(gd->getCurSongComplete());
}

TEST_F(HandOverTest, PercentageIsAWholeNumberWorkedOutExactly) {
    struct Case {
        int score, maxScore;
        float percent;
        const char* rating;
    };
    // Thresholds of the sample song: 60, 70, 80, 90.
    const Case cases[] = {{999, 1000, 99, "S+"}, {5300, 10000, 53, "C"}, {0, 0, 0, "C"}, {7000, 10000, 70, "A"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        setChart(kSong, {{30.0f, 0}});
        ASSERT_TRUE(enter());
        scene->score = c.score;
        scene->maxScore = c.maxScore;
        scene->onOverGameLayer();
        EXPECT_FLOAT_EQ(gd->getCurSongBar(), c.percent);
        EXPECT_EQ(gd->getCurSongScore(), c.score);
        EXPECT_EQ(gd->getCurSongRating(), gd->getHeroRating(scene->ratingThresholds, c.percent));
        EXPECT_TRUE(gd->getCurSongComplete());
    }
}

TEST_F(HandOverTest, AutoPassRecordsFullMarksEvenAfterADeath) {
    gd->devAutoPass = true;
    setChart(kSong, {{1.0f, 0}});
    ASSERT_TRUE(enter());
    scene->hp = 1;
    GameOver* results = runToResults();
    ASSERT_NE(results, nullptr);
    EXPECT_TRUE(gd->getCurSongComplete());
    EXPECT_EQ(gd->getCurSongScore(), 88888888);
    EXPECT_FLOAT_EQ(gd->getCurSongBar(), 100.0f);
}

TEST_F(HandOverTest, TheResultsSceneSeesTheReplayAndFirstGameFlagsAgain) {
    gd->setIsReplay(true);
    setChart(kSong, {{1.0f, 0}});
    ASSERT_TRUE(enter());
    EXPECT_FALSE(gd->getIsReplay()) << "cleared while the song plays";
    GameOver* results = runToResults();
    ASSERT_NE(results, nullptr);
    EXPECT_TRUE(results->getShownResult().isReplay);
    EXPECT_FALSE(gd->getIsReplay()) << "the results page reports a replay once and clears the flag";
}

}  // namespace
