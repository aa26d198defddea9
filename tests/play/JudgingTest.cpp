// Judging real taps on the virtual clock: the windows at their edges, the first note of a lane
// winning, health, fever and score, and judging that does not depend on the frame rate.
#include <algorithm>
#include <cmath>
#include <limits>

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

// A stamp is taken as it is while it can be true: from a frame before the last update to the
// end of the coming frame. Any other is taken as the moment the tap is given, so a stamp cannot
// reach a note seconds away, nor lose one that is due.
TEST_F(JudgingTest, AStampThatCannotBeTrueIsTakenAsTheMomentItIsGiven) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* label;
        float given;   // song clock when the tap is given, from the note's time
        double stamp;  // from the moment it is given, in frames (not a number, infinite or as it is)
        bool true_;    // the stamp is taken as it is
        int kind;      // the first judgement
    };
    const Case cases[] = {
        {"a second ahead", -1.0f, 60.0, false, GameScene::kEmptyTap},
        {"two frames ahead, out of reach when given", -0.215f, 2.0, false, GameScene::kEmptyTap},
        {"not a number", 0.0f, nan, false, GameScene::kPerfect},
        {"infinitely ahead", 0.0f, inf, false, GameScene::kPerfect},
        {"infinitely behind", 0.0f, -inf, false, GameScene::kPerfect},
        {"nine frames behind", 0.15f, -9.0, false, GameScene::kGood},
        {"within the coming frame", -0.15f, 1.0, true, GameScene::kGood},
        {"within the last frame", 0.105f, -1.0, true, GameScene::kPerfect},
    };
    engine::Director* director = engine::Director::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        setChart(kSong, {{2.0f, 1}, {10.0f, 3}});
        ASSERT_TRUE(enter());
        recordJudgements();
        const float due = 2.2f;
        runUntilClock(due + c.given);
        const double clock = scene->songClock;
        const double now = director->getTotalTime();
        tapLane(1, now + c.stamp * kFrame);
        ASSERT_FALSE(judgements.empty());
        EXPECT_EQ(judgements.front().kind, c.kind);
        if (c.kind == GameScene::kPerfect || c.kind == GameScene::kGood) {
            const double at = clock + (c.true_ ? c.stamp * kFrame : 0.0);
            EXPECT_NEAR(judgements.front().offsetMs, (at - due) * 1000.0, 0.01);
        }
    }
}

// The same chart and taps at every pace. Each tap is given between the two frames around its
// moment and stamped with it (as a phone does), so most land somewhere inside a frame, some late
// inside a spike. Every tap's verdict, score, combo and health are what its true offset gives.
TEST_F(JudgingTest, ATapIsJudgedAtItsMomentAtEveryFrameRate) {
    // True offsets from their notes, in ms, each more than 1 ms from a window's edge.
    const std::vector<double> offsets = {-230, -215, -202, -198, -185, -150, -102, -98, -60, -20, 0,
                                         20,   60,   98,   102,  150,  185,  198,  202,  215,  230};
    const size_t count = offsets.size();
    const double spacing = 0.7;  // a tap never reaches a neighbour's note
    std::vector<Row> rows;
    for (size_t k = 0; k < count; ++k) rows.push_back({1.0f + static_cast<float>(spacing * k), static_cast<int>(k % 4)});
    rows.push_back({60.0f, 0});  // the song goes on past the last tap

    // What each tap's true offset gives, one note after the other from 100 health.
    struct Outcome {
        std::vector<int> kinds;  // the note's judgements, sorted
        int score, combo, hp;
        bool operator==(const Outcome& o) const {
            return kinds == o.kinds && score == o.score && combo == o.combo && hp == o.hp;
        }
    };
    std::vector<Outcome> expected;
    int score = 0, combo = 0, hp = 100;
    for (double o : offsets) {
        if (std::fabs(o) < 100) {
            score += 100, ++combo, ++hp;
            expected.push_back({{GameScene::kPerfect}, score, combo, hp});
        } else if (std::fabs(o) < 200) {
            score += 80, ++combo;
            expected.push_back({{GameScene::kGood}, score, combo, hp});
        } else {
            // An empty tap and the note passing: two misses.
            combo = 0, hp -= 10;
            expected.push_back({{GameScene::kPassed, GameScene::kEmptyTap}, score, combo, hp});
        }
    }

    engine::Director* director = engine::Director::getInstance();
    for (const FramePace& pace : kFramePaces) {
        SCOPED_TRACE(pace.name);
        setStartHp(kSong, 100);  // neither death nor fever on the way
        setChart(kSong, rows);
        ASSERT_TRUE(enter(kSong, pace.first()));
        recordJudgements();
        auto due = [&](size_t k) { return scene->songOffset + rows[k].time; };
        auto tapAt = [&](size_t k) { return clockStart + due(k) + offsets[k] / 1000.0; };
        std::vector<Outcome> got;
        size_t nextTap = 0, seen = 0;
        for (int i = 0; got.size() < count && i < 100000; ++i) {
            const double untilTap = nextTap < count ? tapAt(nextTap) - director->getTotalTime() : -1.0;
            const float frame = pace.length(i, untilTap, nextTap);
            // The coming frame's length is known when its touches are given, as on a phone.
            director->setAnimationInterval(frame);
            for (; nextTap < count && tapAt(nextTap) < director->getTotalTime() + frame; ++nextTap) {
                tapLane(rows[nextTap].lane, tapAt(nextTap));
            }
            step(frame);
            // A note is settled 0.3 s after its time: its tap is judged and a missed note passed.
            while (got.size() < count && scene->songClock >= due(got.size()) + 0.3) {
                const size_t k = got.size();
                Outcome o{{}, scene->score, scene->combo, scene->hp};
                for (; seen < judgements.size(); ++seen) {
                    const GameScene::Judgement& j = judgements[seen];
                    EXPECT_EQ(j.lane, rows[k].lane);
                    o.kinds.push_back(j.kind);
                    if (j.kind == GameScene::kPerfect || j.kind == GameScene::kGood) {
                        EXPECT_NEAR(j.offsetMs, offsets[k], 0.5) << "note " << k;
                    }
                }
                std::sort(o.kinds.begin(), o.kinds.end());
                EXPECT_TRUE(o == expected[k]) << "note " << k << ", " << offsets[k] << " ms: score " << o.score
                                              << ", combo " << o.combo << ", health " << o.hp;
                got.push_back(o);
            }
        }
        ASSERT_EQ(got.size(), count);
    }
}

}  // namespace
