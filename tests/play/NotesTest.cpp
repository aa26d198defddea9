// Notes: hold tails and how they are consumed, sung notes and event rows, automatic play, and
// charts that are broken in every way the tables can be.
#include <cmath>

#include "PlayWorld.h"

namespace {

class NotesTest : public PlayWorld {};

// A hold of length 3 at 1280 points a second: segments of 160 points overlapping by 5, so the
// entries reach the line at t, t + 0.121, t + 0.242 and the end at t + 0.363 s.
TEST_F(NotesTest, AHeldTailIsConsumedEntryByEntryAtItsTimes) {
    setChart(kSong, {{2.0f, 1, 0, 3}, {10.0f, 3}});
    ASSERT_TRUE(enter());
    step(kFrame);
    ASSERT_EQ(scene->noteSprites.size(), 1u);
    engine::RefPtr<BlockSprite> note(scene->noteSprites[0]);
    const float t = 2.2f;
    const std::vector<float> expected = {t, t + 155.0f / 1280, t + 310.0f / 1280, t + 465.0f / 1280};
    ASSERT_EQ(note->tailTimes.size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(note->tailTimes[i], expected[i], 1e-5f);
    EXPECT_TRUE(note->getChildByName("mBlockLengthSp_3"));

    runUntilClock(t);
    pressLane(1);  // hits the head and keeps the key down
    EXPECT_EQ(scene->perfectCount, 1);
    runUntilClock(expected[2] + kFrame);
    EXPECT_EQ(note->tailTimes.size(), 1u) << "entries consumed on time while held";
    release();
    runUntilClock(expected[3] + 0.15f);
    EXPECT_EQ(note->tailTimes.size(), 1u) << "released: the rest goes 0.2 s after its time";
    runUntilClock(expected[3] + 0.2f + kFrame);
    EXPECT_TRUE(note->tailTimes.empty());
    EXPECT_EQ(note->getParent(), nullptr) << "gone with its last entry";
    EXPECT_EQ(scene->missCount, 0) << "a tail gives no misses";
    EXPECT_EQ(scene->combo, 1) << "nor combo";
}

// Twenty segments at ten window heights a second: entries 12 ms apart, closer than a frame.
// Held, the tail goes by its times at any frame rate, and the song ends with its last entry.
TEST_F(NotesTest, AHeldTailEndsOnTimeAtEveryFrameRate) {
    for (const FramePace& pace : kFramePaces) {
        SCOPED_TRACE(pace.name);
        setChart(kSong, {{2.0f, 1, 0, 20, 10.0f}});
        ASSERT_TRUE(enter(kSong, pace.first()));
        int i = 0;
        step(pace.length(i++));
        ASSERT_EQ(scene->noteSprites.size(), 1u);
        const BlockSprite* note = scene->noteSprites[0];
        ASSERT_EQ(note->tailTimes.size(), 21u);
        const float head = note->getBlockTime();
        const float end = note->tailTimes.back();
        ASSERT_LT(end - head, 0.25f);
        for (; scene->songClock + 0.001 < head; ++i) step(pace.length(i));
        pressLane(1);
        for (; !scene->isOver && i < 10000; ++i) step(pace.length(i));
        release();
        EXPECT_TRUE(scene->isOver) << "the song ended";
        EXPECT_LT(scene->songClock, end + 0.051) << "within a frame of the tail's end";
        EXPECT_EQ(scene->perfectCount, 1);
        EXPECT_EQ(scene->missCount, 0);
    }
}

// A tail of the longest length a chart may give, taken in steps of many entries at once: each
// step takes exactly the entries whose time (plus the lateness) has come, with their pictures,
// and leaves the rest, pictures paired as before.
TEST_F(NotesTest, ANoteTakesEveryDueEntryOfItsTailInOneStep) {
    engine::RefPtr<BlockSprite> note(BlockSprite::create());
    note->setBlockTime(1.0f);
    note->setBlockSpeed(1280.0f);
    note->setBlockLength(1000);
    note->setPng("home/Block/block/left%d_%d.png", "home/Block/block/left%d_%d.png");
    const std::vector<float> times = note->tailTimes;
    const std::vector<engine::RefPtr<engine::Sprite>> sprites(note->tailSprites.begin(), note->tailSprites.end());
    ASSERT_EQ(times.size(), 1001u);
    ASSERT_EQ(sprites.size(), 1001u);
    struct Step {
        double clock;
        float lateness;
        size_t taken;
    };
    const float late = GameScene::kGoodWindow;
    const Step steps[] = {
        {times[399], 0.0f, 400},         // held: up to the entry due now
        {times[899] + late, late, 500},  // let go: 0.2 s after their times
        {times[900] - 0.001, 0.0f, 0},   // nothing due yet
        {1e9, 0.0f, 101},                // the rest, the tail end with it
    };
    size_t gone = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.clock);
        EXPECT_EQ(note->onRemoveDueBlockLengthSp(s.clock, s.lateness), s.taken);
        gone += s.taken;
        ASSERT_EQ(note->tailTimes.size(), times.size() - gone);
        ASSERT_EQ(note->tailSprites.size(), times.size() - gone);
        for (size_t k = 0; k < times.size(); ++k) {
            const bool kept = k >= gone;
            if (kept) {
                EXPECT_EQ(note->tailTimes[k - gone], times[k]);
                EXPECT_EQ(note->tailSprites[k - gone], sprites[k].get());
            }
            EXPECT_EQ(sprites[k]->getParent() == note.get(), kept) << "entry " << k;
            EXPECT_EQ(sprites[k]->isVisible(), kept) << "entry " << k;
        }
    }
    EXPECT_EQ(note->getChildByName("mBlockLengthSp_1000"), nullptr);
}

TEST_F(NotesTest, ARowWithoutForwardSpeedHasNoTailAndTheSongStillEnds) {
    setChart(kSong, {{1.0f, 0, 0, 3, 0.0f}, {1.5f, 1, 0, 2, -1.0f}});
    ASSERT_TRUE(enter());
    gd->devAutoPlay = true;
    step(kFrame);
    for (const BlockSprite* note : scene->noteSprites) {
        EXPECT_EQ(note->getBlockLength(), 0);
        EXPECT_TRUE(note->tailTimes.empty());
    }
    ASSERT_NE(runToResults(), nullptr) << "the song ends";
    EXPECT_EQ(gd->getCurSongPerfect(), 2);
}

TEST_F(NotesTest, SungNotesAndEventRows) {
    gd->setRivalBlock(0);
    setChart(kSong, {{1.0f, 1, 0},
                     {1.2f, 3, 2},                      // sung by character 2
                     {1.4f, 1, 0, 0, 1.0f, 150.0f},     // a later tempo row: an event, faded
                     {1.6f, 5, 0, 0, 1.0f, 0.0f, 0}});  // lane 5 with a movie code: invisible
    ASSERT_TRUE(enter());
    gd->devAutoPlay = true;
    step(kFrame);
    ASSERT_EQ(scene->noteSprites.size(), 4u);
    EXPECT_EQ(scene->noteSprites[1]->getBlockMusthit(), 2);
    EXPECT_TRUE(scene->noteSprites[1]->isVisible());
    EXPECT_EQ(scene->noteSprites[2]->getBlockMusthit(), 1);
    EXPECT_FLOAT_EQ(scene->noteSprites[2]->getBlockBpm(), 150.0f);
    EXPECT_FALSE(scene->noteSprites[3]->isVisible());
    runUntilClock(2.0f);
    EXPECT_FLOAT_EQ(scene->bpm, 150.0f) << "the tempo row sets the tempo when it is consumed";
    EXPECT_TRUE(scene->movieMode);
    EXPECT_EQ(scene->perfectCount, 1) << "only the player's note is judged";
    EXPECT_EQ(scene->missCount, 0);
}

TEST_F(NotesTest, HiddenOpponentNotesStillSingOnTime) {
    gd->setRivalBlock(1);
    setChart(kSong, {{1.0f, 3, 1}});
    ASSERT_TRUE(enter());
    step(kFrame);
    ASSERT_EQ(scene->noteSprites.size(), 1u);
    EXPECT_FALSE(scene->noteSprites[0]->isVisible());
    EXPECT_TRUE(scene->noteSprites[0]->getIsRivalBlock());
    runUntilClock(1.2f + kFrame);
    EXPECT_TRUE(scene->noteSprites.empty());
    EXPECT_FALSE(scene->getChildByName("mKey_3")->getChildByName("onKeysHitAction")) << "no key flashes for them";
}

TEST_F(NotesTest, BrokenChartsPlayWhatTheyCan) {
    struct Case {
        const char* name;
        std::vector<Row> rows;
        int playerNotes;
    };
    const Case cases[] = {
        {"unsorted and duplicate times", {{3.0f, 0}, {1.0f, 1}, {1.0f, 1}, {2.0f, 2}}, 4},
        {"negative times", {{-2.0f, 0}, {-0.1f, 1}, {1.0f, 2}}, 3},
        {"impossible lanes", {{1.0f, -3}, {1.5f, 0}, {2.0f, -1}}, 1},
        {"a huge tail", {{1.0f, 0, 0, 2000000000}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setChart(kSong, c.rows);
        ASSERT_TRUE(enter());
        gd->devAutoPlay = true;
        ASSERT_NE(runToResults(), nullptr) << "the song ends";
        EXPECT_EQ(gd->getCurSongPerfect(), c.playerNotes);
        gd->devAutoPlay = false;
    }
}

TEST_F(NotesTest, AMissingChartEndsTheSongAtOnce) {
    gd->setBlockAttributeMap("1002", {});
    setAssetRoot(std::string(RHYTHM_FIXTURES) + "/state/empty");
    GameScene* playing = enter();
    ASSERT_TRUE(playing);
    EXPECT_TRUE(playing->chartRows.empty());
    ASSERT_NE(runToResults(), nullptr);
    EXPECT_FLOAT_EQ(gd->getCurSongBar(), 0.0f);
}

}  // namespace
