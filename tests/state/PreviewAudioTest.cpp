// Song previews on the music channel (the windowed loop as the audio log shows it), the music
// volume, the audio reset after a video, and the preview-download bookkeeping, including the
// song downloader against a local server.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "CurrencyServicesWorld.h"
#include "engine/Downloader.h"
#include "engine/FileUtils.h"
#include "engine/UserDefault.h"
#include "kit/AppSettings.h"
#include "servers/HttpTestServer.h"
#include "startup/HttpDownLoadingHelper.h"
#include "state/CCDownLoadSongForProgress.h"

// Drives song previews through GameData and compares the exact audio calls they cause with the
// expected ones. Each read of the audio log returns what was added since the previous read, so a
// test reads once to drop the calls of its setup and again after the step it checks. Preview
// timers fire only as the tests advance time. The download tests watch the state kept per song and
// the posted progress reports, first with direct calls and then with transfers from a local HTTP
// server.
class PreviewAudioTest : public ServicesWorld {
protected:
    void SetUp() override {
        ServicesWorld::SetUp();
        gd();  // the start-up load first, so the log below holds only the preview's calls
        engine::AudioEngine::getInstance()->clearLog();
        // The asset root is what remains of a known fixture's full path once its relative part is
        // cut off. It keeps the trailing slash, which is why the short forms in newCalls() end in
        // one too.
        assetRoot = engine::FileUtils::getInstance()->fullPathForFilename("data/songlist.csv");
        assetRoot = assetRoot.substr(0, assetRoot.size() - std::string("data/songlist.csv").size());
    }

    void TearDown() override {
        // Downloads are dropped first, while the game data and the server still exist, so that no
        // transfer reports into a world already torn down.
        engine::Downloader::resetForTests();
        ServicesWorld::TearDown();
        server.stop();
    }

    // The audio calls since the last read, with the asset and writable roots shortened.
    std::vector<std::string> newCalls() {
        // Reading starts at the index where the last read ended. Clearing the audio log after a
        // first read would leave that index past the end, and new calls would go unnoticed until
        // the log outgrew it.
        std::vector<std::string> out;
        const auto& log = audioLog();
        for (size_t i = seen; i < log.size(); ++i) {
            std::string call = log[i].str();
            for (const auto& root : {assetRoot, writableRoot()}) {
                const size_t at = call.find(root);
                // Only the first occurrence of each root is replaced, which is enough for calls
                // that carry one path.
                if (at != std::string::npos) call.replace(at, root.size(), root == assetRoot ? "<assets>/" : "<writable>/");
            }
            out.push_back(call);
        }
        seen = log.size();
        return out;
    }

    void observeProgress() {
        engine::NotificationCenter::getInstance()->addObserver(
            &observer,
            [this](engine::Ref* object) {
                // The failed assertion leaves just this callback, not the test; it keeps a post
                // with another kind of object from being dereferenced.
                auto* report = dynamic_cast<CCDownLoadSongForProgress*>(object);
                ASSERT_NE(report, nullptr);
                progress.emplace_back(report->songId, report->progress);
            },
            "onShiTingProgress", nullptr);
    }

    std::string assetRoot;
    size_t seen = 0;
    // Song id and progress of each report, in the order they were posted.
    std::vector<std::pair<int, float>> progress;
    servers::HttpTestServer server;
};

using Calls = std::vector<std::string>;

TEST_F(PreviewAudioTest, WindowedPreviewPlaysItsWindowOverAndOver) {
    gd()->setCurShiTingId(1);  // window 30 .. 45
    EXPECT_EQ(newCalls(), (Calls{"stopBackgroundMusic(false)", "playBackgroundMusic(<assets>/data/1.mp3, false)",
                                 "setBackgroundMusicVolume(0.8)", "setBackgroundMusicVolume(0)"}))
        << "the file starts muted";
    EXPECT_EQ(gd()->getBgmNum(), 1);
    EXPECT_TRUE(gd()->getIsClickStSong());
    // 11 frames are 0.18 s and 13 are 0.22 s, so the two checks enclose the jump at 0.2 s.
    advanceFrames(11);
    EXPECT_EQ(newCalls(), Calls{});
    advanceFrames(2);
    EXPECT_EQ(newCalls(), (Calls{"setBackgroundMusicPosition(30)", "setBackgroundMusicVolume(0.8)"}))
        << "0.2 s later it jumps to the window at the music volume";
    // The 15 s of the window count from the jump, not from the start of the file: this step ends
    // at about 15.02 s, and the restart comes at about 15.2 s, inside the next step.
    advanceSeconds(14.8f);
    EXPECT_EQ(newCalls(), Calls{}) << "the window plays once";
    advanceSeconds(0.3f);
    EXPECT_EQ(newCalls(), (Calls{"stopBackgroundMusic(false)", "playBackgroundMusic(<assets>/data/1.mp3, false)",
                                 "setBackgroundMusicVolume(0.8)", "setBackgroundMusicVolume(0)"}))
        << "and the cycle starts over";
    advanceSeconds(0.2f);
    EXPECT_EQ(newCalls(), (Calls{"setBackgroundMusicPosition(30)", "setBackgroundMusicVolume(0.8)"}));
}

TEST_F(PreviewAudioTest, WithoutAWindowTheWholeFileLoops) {
    struct Case {
        const char* name;
        int songId;
    };
    for (const Case& c : {Case{"window end 0", 2}, Case{"no window", 3}}) {
        SCOPED_TRACE(c.name);
        // The volume is set before the log is drained, so a volume call made by the setter is not
        // mistaken for part of the preview.
        gd()->setBgmVolume(0.5f);
        newCalls();
        gd()->setCurShiTingId(c.songId);
        const std::string file = "<assets>/data/" + std::to_string(c.songId) + ".mp3";
        EXPECT_EQ(newCalls(), (Calls{"stopBackgroundMusic(false)", "playBackgroundMusic(" + file + ", true)",
                                     "setBackgroundMusicVolume(0.5)"}));
        // With the loop left to the audio engine there is no timer to restart the file, so a long
        // wait adds no call.
        advanceSeconds(30.0f);
        EXPECT_EQ(newCalls(), Calls{});
    }
}

TEST_F(PreviewAudioTest, StoppingAndThePlayingFlagKeepTheChannelQuiet) {
    gd()->setCurShiTingId(1);
    newCalls();
    // The stop comes before the 0.2 s jump is due; the 20 s wait below is long enough to expose
    // both a leftover jump and a leftover restart of the window.
    gd()->setCurShiTingId(-1);
    EXPECT_EQ(newCalls(), Calls{"stopBackgroundMusic(false)"});
    EXPECT_EQ(gd()->getBgmNum(), -1);
    advanceSeconds(20.0f);
    EXPECT_EQ(newCalls(), Calls{}) << "both timers are cancelled";

    gd()->setIsGamePlay(true);
    gd()->setCurShiTingId(1);
    // During play a request still stops the channel and becomes the current preview, but no file
    // is started. The 1 s wait shows that no delayed jump was scheduled either.
    EXPECT_EQ(newCalls(), Calls{"stopBackgroundMusic(false)"});
    EXPECT_EQ(gd()->getCurShiTingId(), 1);
    advanceSeconds(1.0f);
    EXPECT_EQ(newCalls(), Calls{});
}

TEST_F(PreviewAudioTest, MissingAudioPlaysNothingAndLogs) {
    for (int songId : {4, 11, 999}) {
        SCOPED_TRACE(songId);
        gd()->setCurShiTingId(songId);
        // The running music is stopped before the lookup fails, so a missing file leaves silence
        // rather than the previous song.
        EXPECT_EQ(newCalls(), Calls{"stopBackgroundMusic(false)"});
        EXPECT_EQ(gd()->getBgmNum(), -1);
        EXPECT_TRUE(logContains("no audio for the preview of song " + std::to_string(songId)));
        advanceSeconds(1.0f);
        EXPECT_EQ(newCalls(), Calls{});
    }
    // A downloaded song plays from the writable folder.
    writeWritable("data/11.mp3", "ID3");
    gd()->setCurShiTingId(11);
    EXPECT_EQ(newCalls(), (Calls{"stopBackgroundMusic(false)", "playBackgroundMusic(<writable>/data/11.mp3, false)",
                                 "setBackgroundMusicVolume(0.8)", "setBackgroundMusicVolume(0)"}));
}

TEST_F(PreviewAudioTest, SongFilesAndPresence) {
    // The result is true when the song's audio is absent, so song 1, which ships with the
    // fixtures, gives false.
    EXPECT_FALSE(gd()->isDownLoaDingSongString(1));
    EXPECT_TRUE(gd()->isDownLoaDingSongString(11));
    EXPECT_TRUE(gd()->isDownLoaDingSongString(999));
    EXPECT_FALSE(gd()->isHaveFileData("11.mp3", true));
    writeWritable("data/11.mp3", "ID3");
    EXPECT_TRUE(gd()->isHaveFileData("11.mp3", false));
    EXPECT_EQ(newCalls(), Calls{});
    // The second argument asks for a preload, which happens only if the file is found: the same
    // request above, before the file existed, left the log empty.
    EXPECT_TRUE(gd()->isHaveFileData("11.mp3", true));
    EXPECT_EQ(newCalls(), Calls{"preloadBackgroundMusic(<writable>/data/11.mp3)"});
}

TEST_F(PreviewAudioTest, MusicVolumeIsClampedAndStored) {
    const std::pair<float, float> cases[] = {{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.3f, 0.3f}};
    for (const auto& c : cases) {
        gd()->setBgmVolume(c.first);
        EXPECT_FLOAT_EQ(gd()->getBgmVolume(), c.second);
        // The fallback of -1 lies outside the clamped range, so a key that was never written
        // cannot pass for a stored 0.
        EXPECT_FLOAT_EQ(store()->getFloatForKey("mBgmVolume", -1), c.second);
    }
    store()->setFloatForKey("mBgmVolume", 3.0f);
    EXPECT_FLOAT_EQ(relaunch()->getBgmVolume(), 1.0f) << "a stored value out of range is clamped on read";
    gd()->setBgmVolume(0.5f);
    newCalls();
    // The volume passed in scales the music volume: 0.5 x 0.5 gives the 0.25 below.
    gd()->play2d("menu.mp3", true, 0.5f);
    EXPECT_EQ(newCalls(), (Calls{"playBackgroundMusic(menu.mp3, true)", "setBackgroundMusicVolume(0.25)"}));
}

TEST_F(PreviewAudioTest, AudioResetOnlyAfterAVideoWasShown) {
    gd()->setCurShiTingId(1);
    newCalls();
    gd()->audioReset();
    EXPECT_EQ(newCalls(), Calls{});
    EXPECT_EQ(gd()->getCurShiTingId(), 1);

    gd()->videoPlayedMark = true;
    gd()->audioReset();
    // The reset also clears the current preview and the mark, so a second call would do nothing
    // until another video is shown.
    EXPECT_EQ(newCalls(), (Calls{"end()", "stopBackgroundMusic(false)"}));
    EXPECT_EQ(gd()->getCurShiTingId(), -1);
    EXPECT_FALSE(gd()->videoPlayedMark);
    advanceSeconds(20.0f);
    EXPECT_EQ(newCalls(), Calls{});
}

TEST_F(PreviewAudioTest, APreviewIsHeldOnlyWhileAnAdFlowWaits) {
    FullAdsHandler::getInstance()->setFullCancelCallback([] {});
    EXPECT_FALSE(gd()->isShiting()) << "no preview current";
    gd()->setCurShiTingId(1);
    EXPECT_TRUE(gd()->isShiting());
    FullAdsHandler::getInstance()->setFullCancelCallback(nullptr);
    EXPECT_FALSE(gd()->isShiting());
    // Either ad callback is enough on its own; the full-screen one was cleared just above.
    VideoAdsHandler::getInstance()->setVideoRewardedCallback([](engine::Ref*) {});
    EXPECT_TRUE(gd()->isShiting());
}

TEST_F(PreviewAudioTest, DownloadMapMatchesTheWholeFileName) {
    observeProgress();
    // 22 marks a download as running. A finished one holds the song's own id, and a failed or
    // unknown one holds -1.
    gd()->setShiTingId(1, 22);
    gd()->setShiTingId(11, 22);
    gd()->setShiTingId(111, 22);
    EXPECT_EQ(gd()->getShiTingId(5), -1) << "a song never set";

    // The name 1.mp3 is also the tail of 11.mp3 and 111.mp3, so a match on the end of the text
    // would credit the wrong song. Both a bare name and a full path are accepted.
    gd()->updateDownLoadSongForProgress("11.mp3", 40.0f);
    gd()->updateDownLoadSongForProgress(writableRoot() + "data/1.mp3", 55.0f);
    EXPECT_EQ(progress, (std::vector<std::pair<int, float>>{{11, 40.0f}, {1, 55.0f}}))
        << "the file of song 11 is not that of song 1 or 111";

    gd()->updateDownLoadSongForMap(writableRoot() + "data/11.mp3");
    EXPECT_EQ(gd()->getShiTingId(11), 11);
    EXPECT_EQ(gd()->getShiTingId(1), 22);
    EXPECT_EQ(gd()->getShiTingId(111), 22);

    progress.clear();
    // A progress of -1 reports the failure and ends the download of song 111. Song 11 has already
    // finished, so its late 70 is dropped.
    gd()->updateDownLoadSongForProgress("111.mp3", -1.0f);
    gd()->updateDownLoadSongForProgress("11.mp3", 70.0f);
    EXPECT_EQ(progress, (std::vector<std::pair<int, float>>{{111, -1.0f}})) << "only running downloads report";
    EXPECT_EQ(gd()->getShiTingId(111), -1);
    EXPECT_EQ(gd()->getShiTingId(1), 22);
}

TEST_F(PreviewAudioTest, SongDownloaderFetchesTheAudioAndStartsTheShownPreview) {
    ASSERT_TRUE(server.start());
    // The path has two slashes because the configured server address ends in one and the
    // downloader's path begins with another.
    server.setRoute("//data/11.mp3", servers::HttpRoute{200, std::string(4096, 'a')});
    server.setRoute("//data/12.mp3", servers::HttpRoute{404, "not here"});
    AppSettings::getInstance()->configServer = server.baseUrl() + "/";
    observeProgress();
    int* started = countPosts("onShiTingAc");

    gd()->setShiTingId(11, 22);
    // Marks song 11 as the one on show, so its preview starts once the file has arrived; the mark
    // then returns to -1.
    gd()->setShowDownLoadSongId(11);
    HttpDownLoadingHelper::DownloadMusicToSandBox("11.mp3");
    // The transfer runs outside the test's control, so frames are run until the state leaves 22,
    // whichever way the download ends.
    ASSERT_TRUE(framesUntil([] { return GameData::getInstance()->getShiTingId(11) != 22; }));
    EXPECT_EQ(gd()->getShiTingId(11), 11);
    EXPECT_TRUE(engine::FileUtils::getInstance()->isReadable(writableRoot() + "data/11.mp3"));
    ASSERT_FALSE(progress.empty());
    for (const auto& report : progress) {
        EXPECT_EQ(report.first, 11);
        EXPECT_GE(report.second, 0.0f);
        EXPECT_LE(report.second, 100.0f);
    }
    EXPECT_EQ(gd()->getShowDownLoadSongId(), -1);
    EXPECT_EQ(gd()->getCurShiTingId(), 11);
    EXPECT_EQ(engine::AudioEngine::getInstance()->getBackgroundMusicPath(), writableRoot() + "data/11.mp3");
    EXPECT_EQ(*started, 1);

    progress.clear();
    gd()->setShiTingId(12, 22);
    HttpDownLoadingHelper::DownloadMusicToSandBox("12.mp3");
    ASSERT_TRUE(framesUntil([] { return GameData::getInstance()->getShiTingId(12) != 22; }));
    EXPECT_EQ(gd()->getShiTingId(12), -1);
    // Failure arrives as a last report of -1, with no file left behind and no further post that a
    // preview started.
    EXPECT_EQ(progress.back(), std::make_pair(12, -1.0f));
    EXPECT_FALSE(engine::FileUtils::getInstance()->isReadable(writableRoot() + "data/12.mp3"));
    EXPECT_EQ(*started, 1);
    EXPECT_FALSE(logContains(server.baseUrl())) << "the server address is a setting";
}
