// Judging real taps on the virtual clock: the windows at their edges, the first note of a lane
// winning, health, fever and score, and judging that does not depend on the frame rate.
#include <cmath>

#include "PlayWorld.h"

namespace {

class JudgingTest : public PlayWorld {};

// A single note on lane 1, due at 2.2 s of song clock (chart 2.0 s + the title time 0.2 s),
// tapped at a chosen offset from its time.
TEST_F(JudgingTest, TapsAroundTheWindowEdges) {
    struct Case {
        float offset;  // seconds from the note's time
        int perfect, good, misses, score;
    };
    const Case cases[] = {
        {-0.25f, 0, 0, 2, 0},  // nothing in reach: an empty tap, and the note passes later
        {-0.19f, 0, 1, 0, 80}, {-0.11f, 0, 1, 0, 80}, {-0.09f, 1, 0, 0, 100}, {0.0f, 1, 0, 0, 100},
        {0.09f, 1, 0, 0, 100}, {0.11f, 0, 1, 0, 80},  {0.19f, 0, 1, 0, 80},
        {0.21f, 0, 0, 2, 0},  // the note has passed: a passed note and an empty tap
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        // A later note keeps the song going after this one.
        setChart(kSong, {{2.0f, 1}, {10.0f, 3}});
        ASSERT_TRUE(enter());
        recordJudgements();
        const float due = 2.2f;
        runUntilClock(due + c.offset);
        tapLane(1);
        runUntilClock(due + 0.5f);
        EXPECT_EQ(scene->perfectCount, c.perfect);
        EXPECT_EQ(scene->goodCount, c.good);
        EXPECT_EQ(scene->missCount, c.misses);
        EXPECT_EQ(scene->score, c.score);
        if (c.perfect + c.good == 1) {
            ASSERT_FALSE(judgements.empty());
            // Judged within half a frame of the tap's true offset.
            EXPECT_NEAR(judgements.front().offsetMs, c.offset * 1000.0f, kFrame * 500.0f + 0.01f);
        }
    }
}

// Exact edges: both comparisons are strict, so 0.1 s is good and 0.2 s is no hit at all.
TEST_F(JudgingTest, WindowEdgesAreStrict) {
    gd->setTitleTime(0.0f);
    // Lanes 0 and 2 at 0.1 s, lanes 1 and 3 at 0.2 s.
    setChart(kSong, {{0.1f, 0}, {0.2f, 1}, {0.1f, 2}, {0.2f, 3}, {4.0f, 0}});
    ASSERT_TRUE(enter());
    step(kFrame);  // the rows spawn
    scene->songClock = 0.2f;
    tapLane(0);  // d = +0.1: good
    EXPECT_EQ(scene->goodCount, 1);
    scene->songClock = 0.4f;
    tapLane(1);  // d = +0.2: out of reach, an empty tap
    EXPECT_EQ(scene->missCount, 1);
    scene->songClock = 0.0f;
    tapLane(2);  // d = -0.1: good
    EXPECT_EQ(scene->goodCount, 2);
    tapLane(3);  // d = -0.2: an empty tap
    EXPECT_EQ(scene->missCount, 2);
    EXPECT_EQ(scene->perfectCount, 0);
}

TEST_F(JudgingTest, TheEarliestNoteOfTheLaneWins) {
    // Two notes 0.15 s apart on lane 2 (due at 2.2 and 2.35).
    setChart(kSong, {{2.0f, 2}, {2.15f, 2}});
    ASSERT_TRUE(enter());
    recordJudgements();
    runUntilClock(2.2f + 0.12f);
    tapLane(2);  // closer to the second, but the first is still in reach: good on the first
    ASSERT_EQ(judgements.size(), 1u);
    EXPECT_EQ(judgements[0].kind, GameScene::kGood);
    EXPECT_NEAR(judgements[0].offsetMs, 120.0f, 9.0f);
    runUntilClock(2.35f);
    tapLane(2);
    ASSERT_EQ(judgements.size(), 2u);
    EXPECT_EQ(judgements[1].kind, GameScene::kPerfect);
    EXPECT_EQ(scene->maxCombo, 2);
}

TEST_F(JudgingTest, HealthAfterAMiss) {
    struct Case {
        int song;
        int startedSongs;  // before this song is counted
        int hp;
        int after;
        bool dead;
    };
    const Case cases[] = {
        {kSong, 5, 7, 2, false}, {kSong, 5, 2, 1, false}, {kSong, 5, 1, 0, true},
        {kSong, 0, 1, 1, false},  // the first song ever forgives
        {GameScene::kTutorialSongId, 5, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.song) + " hp " + std::to_string(c.hp));
        gd->setStartGameNum(c.startedSongs);
        setChart(c.song, {{30.0f, 0}});
        ASSERT_TRUE(enter(c.song));
        scene->hp = c.hp;
        tapLane(3);  // nothing on lane 3: an empty tap is a miss
        EXPECT_EQ(scene->hp, c.after);
        EXPECT_EQ(scene->missCount, 1);
        EXPECT_EQ(scene->combo, 0);
        EXPECT_EQ(scene->isOver, c.dead);
    }
}

TEST_F(JudgingTest, HealthCapFeedsFeverAndFeverDoublesPoints) {
    setStartHp(kSong, 20);
    std::vector<Row> rows;
    for (int i = 0; i < 4; ++i) rows.push_back({2.0f + 0.5f * static_cast<float>(i), 0});
    setChart(kSong, rows);
    ASSERT_TRUE(enter());
    auto meter = [this] {
        return dynamic_cast<engine::ProgressTimer*>(scene->getChildByName("mHpDi")->getChildByName("mHpEffect"));
    };

    scene->hp = 39;
    runUntilClock(2.2f);
    tapLane(0);  // perfect: 40, at the cap, meter 5
    EXPECT_EQ(scene->hp, 40);
    EXPECT_FLOAT_EQ(meter()->getPercentage(), 5.0f);

    runUntilClock(2.7f + 0.15f);
    tapLane(0);  // a good at the cap changes neither health nor the meter
    EXPECT_EQ(scene->hp, 40);
    EXPECT_FLOAT_EQ(meter()->getPercentage(), 5.0f);

    meter()->setPercentage(95.0f);
    runUntilClock(3.2f);
    const int before = scene->score;
    tapLane(0);  // fills the meter: fever, and this hit already counts double
    EXPECT_EQ(scene->feverOn, 1);
    EXPECT_EQ(scene->score - before, 200);
    auto* label = dynamic_cast<engine::Label*>(scene->getChildByName("mHpDi")->getChildByName("mScoreLabel"));
    EXPECT_EQ(label->getString(), "Score x2: " + std::to_string(scene->score));

    tapLane(2);  // a miss at the cap: health 35, fever over, meter empty
    EXPECT_EQ(scene->hp, 35);
    EXPECT_EQ(scene->feverOn, 0);
    EXPECT_FLOAT_EQ(meter()->getPercentage(), 0.0f);
    auto* misses = dynamic_cast<engine::Label*>(scene->getChildByName("mHpDi")->getChildByName("mMissesLabel"));
    EXPECT_EQ(misses->getString(), "Misses: 1");
}

// A song record without health would divide the health bar by zero: it plays with 20.
TEST_F(JudgingTest, ASongWithoutHealthPlaysWithTheDefault) {
    setStartHp(kSong, 0);
    setChart(kSong, {{2.0f, 0}, {10.0f, 1}});
    ASSERT_TRUE(enter());
    EXPECT_EQ(scene->startHp, GameScene::kDefaultStartHp);
    runUntilClock(2.2f);
    tapLane(0);
    EXPECT_EQ(scene->hp, GameScene::kDefaultStartHp + 1);
    engine::Node* icon = scene->getChildByName("mHpDi")->getChildByName("mHpBf");
    EXPECT_TRUE(std::isfinite(icon->getPositionX()));
    EXPECT_FALSE(scene->isOver);
}

// The same scripted taps at 30, 60 and 120 frames a second give the same verdicts and score,
// and each judged offset lies within half a frame of the tap's true offset.
TEST_F(JudgingTest, JudgingDoesNotDependOnTheFrameRate) {
    struct Tap {
        float at;  // song-clock time
        int lane;
    };
    const std::vector<Row> rows = {{1.0f, 0}, {1.5f, 1}, {2.0f, 2}, {2.5f, 3}, {3.0f, 0}, {3.5f, 1}, {4.0f, 2}, {9.0f, 0}};
    // True offsets -150, -50, 0, +30, +120, +180 ms, one empty tap, one note left to pass.
    const std::vector<Tap> taps = {{1.05f, 0}, {1.65f, 1}, {2.2f, 2}, {2.73f, 3}, {3.32f, 0}, {3.88f, 1}, {4.9f, 3}};
    struct Outcome {
        std::vector<int> kinds;
        int score;
    };
    std::vector<Outcome> outcomes;
    for (float fps : {30.0f, 60.0f, 120.0f}) {
        SCOPED_TRACE(fps);
        const float frame = 1.0f / fps;
        judgements.clear();
        setChart(kSong, rows);
        ASSERT_TRUE(enter(kSong, frame));
        recordJudgements();
        for (const Tap& t : taps) {
            runUntilClock(t.at, frame);
            const float clock = scene->songClock;
            const size_t seen = judgements.size();
            tapLane(t.lane);
            ASSERT_GT(judgements.size(), seen);
            const auto& j = judgements.back();
            if (j.kind == GameScene::kPerfect || j.kind == GameScene::kGood) {
                const float trueOffset = (t.at - (j.clock - j.offsetMs / 1000.0f)) * 1000.0f;
                EXPECT_NEAR(j.offsetMs, trueOffset, frame * 500.0f + 0.05f) << "tapped at clock " << clock;
            }
        }
        runUntilClock(5.0f, frame);
        Outcome outcome{{}, scene->score};
        for (const auto& j : judgements) outcome.kinds.push_back(j.kind);
        outcomes.push_back(outcome);
    }
    ASSERT_EQ(outcomes.size(), 3u);
    const std::vector<int> expected = {GameScene::kGood,    GameScene::kPerfect, GameScene::kPerfect,
                                       GameScene::kPerfect, GameScene::kGood,    GameScene::kGood,
                                       GameScene::kPassed,  GameScene::kEmptyTap};
    for (const Outcome& o : outcomes) {
        EXPECT_EQ(o.kinds, expected);
        EXPECT_EQ(o.score, outcomes.front().score);
    }
}

}  // namespace
