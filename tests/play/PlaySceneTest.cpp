// The play scene: the song set-up, the spawn rule and scroll formula, lane centres and the
// lane keys' touch zones, the song clock against the audio, the back button and the pause
// notification.
#include "PlayWorld.h"
#include "engine/AudioEngine.h"
#include "engine/NotificationCenter.h"
#include "engine/UserDefault.h"
#include "engine/testing/StoreFaults.h"
#include "home/HomeScene.h"

namespace {

class PlaySceneTest : public PlayWorld {};

TEST_F(PlaySceneTest, TheTimingOffsetShiftsEveryRow) {
    struct Case {
        float titleTime;
        int checkTime;
        float offset;
    };
    for (const Case& c : {Case{0.2f, -50, 0.15f}, Case{0.2f, 300, 0.4f}, Case{0.2f, 0, 0.2f}}) {
        SCOPED_TRACE(c.checkTime);
        gd->setTitleTime(c.titleTime);
        gd->setCheckTime(c.checkTime);
        setChart(kSong, {{1.0f, 0}});
        ASSERT_TRUE(enter());
        EXPECT_FLOAT_EQ(scene->songOffset, c.offset);
        step(kFrame);
        ASSERT_EQ(scene->noteSprites.size(), 1u);
        EXPECT_FLOAT_EQ(scene->noteSprites[0]->getBlockTime(), 1.0f + c.offset);
    }
}

// The entry counts the start and the statistics' play in one transaction: refused (a full
// disk), both read back as stored and the song still plays; saved, both are stored.
TEST_F(PlaySceneTest, TheEntryStoresTheStartAndThePlayOrNeither) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    InformationManager* info = InformationManager::getInstance();
    info->init();
    info->setPlaySongNum(7);
    info->onSave();
    setChart(kSong, {{1.0f, 0}});
    for (bool refused : {true, false}) {
        SCOPED_TRACE(refused);
        engine::testing::StoreFaults::failCommits(refused ? store->getCommitCount() : -1, -1);
        const int started = gd->getStartGameNum();
        const int plays = info->getPlaySongNum();
        ASSERT_TRUE(enter());
        EXPECT_EQ(gd->getStartGameNum(), refused ? started : started + 1);
        EXPECT_EQ(info->getPlaySongNum(), refused ? plays : plays + 1);
        EXPECT_EQ(store->getIntegerForKey("mStartGameNum", 0), gd->getStartGameNum());
        EXPECT_NE(store->getStringForKey("mInformationStr2", "").find("_play:" + std::to_string(info->getPlaySongNum()) + "_"),
                  std::string::npos);
    }
}

TEST_F(PlaySceneTest, MaximumScoreTempoAndSongEnd) {
    setStartHp(kSong, 20);
    std::vector<Row> rows;
    rows.push_back({0.5f, 1, 0, 0, 1.0f, 128.0f});  // the first row's tempo is the song's
    for (int i = 1; i < 50; ++i) rows.push_back({0.5f + 0.1f * static_cast<float>(i), i % 4});
    rows.push_back({9.0f, -1});    // an impossible lane: skipped
    rows.push_back({9.5f, 2, 1});  // sung by the opponent: not the player's
    rows.push_back({10.0f, 5});    // an event lane
    setChart(kSong, rows);
    ASSERT_TRUE(enter());
    EXPECT_EQ(scene->maxScoreNotes, 50);
    EXPECT_EQ(scene->maxScore, 38 * 100 + 12 * 200);
    EXPECT_FLOAT_EQ(scene->bpm, 128.0f);
    EXPECT_FLOAT_EQ(scene->songEndTime, 10.0f);
    EXPECT_EQ(scene->chartRows.size(), 52u);
    EXPECT_TRUE(logContains("1 rows on a negative lane skipped"));
}

TEST_F(PlaySceneTest, RowsSpawnFiveSecondsAheadAndScrollToTheHitLine) {
    // Due at 6.0 (5.8 + 0.2): exactly 5 s ahead at clock 1.0, so it spawns only after it.
    setChart(kSong, {{5.8f, 0}, {5.8f, 1}, {5.8f, 2}, {5.8f, 3}});
    ASSERT_TRUE(enter());
    scene->songClock = 1.0 - static_cast<double>(kFrame);
    step(kFrame);
    EXPECT_TRUE(scene->noteSprites.empty()) << "clock + 5 = t does not spawn";
    step(kFrame);
    ASSERT_EQ(scene->noteSprites.size(), 4u) << "every row in the window spawns in one frame";
    const float xs[] = {90, 270, 450, 630};
    for (int lane = 0; lane < 4; ++lane) {
        const BlockSprite* note = scene->noteSprites[static_cast<size_t>(lane)];
        EXPECT_FLOAT_EQ(note->getPositionX(), xs[lane]);
        EXPECT_NEAR(note->getPositionY(), 192.0f + 1280.0f * (6.0f - scene->songClock), 0.01f);
        EXPECT_FLOAT_EQ(note->getBlockSpeed(), 1280.0f);
    }
    scene->songClock = 5.5f - kFrame;
    step(kFrame);
    EXPECT_NEAR(scene->noteSprites[0]->getPositionY(), 192.0f + 1280.0f * 0.5f, 0.05f);
}

TEST_F(PlaySceneTest, AKeyOwnsItsWholeColumn) {
    setChart(kSong, {{30.0f, 0}});
    ASSERT_TRUE(enter());
    struct Case {
        engine::Vec2 point;
        int lane;  // -1: no key claims it
    };
    const Case cases[] = {{{90, 192}, 0}, {{179, 1000}, 0}, {{181, 5}, 1}, {{450, 1000}, 2}, {{719, 640}, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point.x);
        const int misses = scene->missCount;
        scene->hp = scene->startHp;  // these misses must not end the song
        press(c.point);
        engine::Node* highlight = scene->getChildByName("mKey_" + std::to_string(c.lane))->getChildByName("onKeysTouchAction");
        ASSERT_TRUE(highlight);
        EXPECT_TRUE(highlight->isVisible());
        EXPECT_EQ(scene->missCount, misses + 1) << "an empty tap";
        release();
        EXPECT_FALSE(highlight->isVisible());
    }
}

TEST_F(PlaySceneTest, TheClockStartsAfterTheCountdownAndTheAudioFollowsIt) {
    setChart(kSong, {{30.0f, 0}});
    ASSERT_TRUE(enterCountdown());
    auto* audio = engine::AudioEngine::getInstance();
    EXPECT_EQ(audio->getBackgroundMusicPath(), "data/1002.mp3");
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.0f) << "muted until the countdown ends";
    steps(107);
    EXPECT_FLOAT_EQ(scene->songClock, 0.0f);
    EXPECT_TRUE(scene->getChildByName("mReadyMc"));
    steps(2);
    EXPECT_FALSE(scene->getChildByName("mReadyMc"));
    steps(60);
    // The countdown ended in one of the two frames before: 60 or 61 frames of clock.
    EXPECT_NEAR(scene->songClock, 1.0 + kFrame / 2, kFrame / 2 + 1e-6);
    // 0.2 s after the countdown the audio was seeked to the clock, and then made audible.
    EXPECT_GT(audio->getBackgroundMusicVolume(), 0.0f);
    EXPECT_NEAR(audio->getBackgroundMusicPosition(), scene->songClock, 2 * kFrame);
}

// The song clock is the director's time since the countdown ended: a float grown frame by
// frame is over half a second off after ten minutes at 144 fps.
TEST_F(PlaySceneTest, TheSongClockKeepsTrueTimeOverATenMinuteSong) {
    engine::Director* director = engine::Director::getInstance();
    for (const FramePace& pace : kFramePaces) {
        SCOPED_TRACE(pace.name);
        setChart(kSong, {{700.0f, 0}});
        ASSERT_TRUE(enter(kSong, pace.first()));
        bool checked = false;
        for (int i = 0; scene->songClock < 600.0 && i < 200000; ++i) {
            step(pace.length(i));
            if (!checked && scene->songClock >= 180.0) {
                checked = true;
                EXPECT_NEAR(scene->songClock, director->getTotalTime() - clockStart, 0.001) << "at 180 s";
            }
        }
        EXPECT_NEAR(scene->songClock, director->getTotalTime() - clockStart, 0.001) << "at 600 s";
    }
}

TEST_F(PlaySceneTest, ComingBackWhileStoppedPausesTheMusicAgainThenSeeksIt) {
    setChart(kSong, {{30.0f, 0}});
    ASSERT_TRUE(enter());
    steps(30);
    auto* audio = engine::AudioEngine::getInstance();
    scene->isOver = true;
    audio->resumeBackgroundMusic();
    engine::NotificationCenter::getInstance()->postNotification("StopGame");
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(scene->isScheduled("onStopGame"));
}

TEST_F(PlaySceneTest, TheBackButtonLeavesForHomeOnceAndNotWhileStopped) {
    setChart(kSong, {{30.0f, 0}});
    ASSERT_TRUE(enter());
    engine::Node* back = scene->getChildByName("mStopMyGameBtn");
    ASSERT_TRUE(back);
    scene->isOver = true;
    scene->onBackButton(nullptr);
    EXPECT_FALSE(scene->isLeaving) << "nothing while stopped";
    scene->isOver = false;
    scene->onBackButton(nullptr);
    EXPECT_TRUE(scene->isLeaving);
    const float clock = scene->songClock;
    steps(10);
    EXPECT_FLOAT_EQ(scene->songClock, clock) << "the clock stands still";
    scene->onBackButton(nullptr);
    steps(10);
    EXPECT_NE(dynamic_cast<HomeScene*>(runningScene()), nullptr);
}

TEST_F(PlaySceneTest, TheSongTimeBarFollowsTheClock) {
    setChart(kSong, {{10.0f, 0}});
    ASSERT_TRUE(enter());
    runUntilClock(5.0f);
    auto* bar = dynamic_cast<xalUIProgressBar*>(scene->getChildByName("mCurSongTimeBar"));
    ASSERT_TRUE(bar);
    EXPECT_NEAR(bar->getPercentage(), 50.0f, 0.5f);
    runUntilClock(10.3f);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100.0f);
}

}  // namespace
