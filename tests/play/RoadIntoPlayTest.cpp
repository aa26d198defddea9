// The road into play: built-in songs enter play at once, others through the download screen,
// and only when the completeness check passes.
#include <chrono>
#include <thread>

#include "engine/Downloader.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "kit/MultiLanguageManagerLabel.h"
#include "servers/HttpTestServer.h"
#include "startup/DownLoadLayer.h"
#include "PlayWorld.h"

namespace {

// The fixture puts an empty page scene and a local HTTP server under the play world, so that
// downloads come from routes the tests set. The tests make a song current, call onGoToGameScene,
// and then watch two places: the running scene, which becomes a GameScene when play starts, and
// the page's children, where a DownLoadLayer stands while files are fetched. Where a callback is
// passed, it counts the attempts that did not lead to play. Routes are set before the call, since
// the download follows from it.
class RoadIntoPlayTest : public PlayWorld {
protected:
    static constexpr int kDownloadSong = 1003;

    void SetUp() override {
        PlayWorld::SetUp();
        MultiLanguageManagerLabel::getInstance()->init("data/language.json");
        // Has to be the running scene: the download screen is looked up among its children, and
        // tests of a refused start compare it with runningScene().
        page = runScene(engine::Scene::create());
        ASSERT_TRUE(server.start());
        // Read after start(), once the server is listening. The slash joins the base to relative
        // names, so "data/1003.mp3" is asked for as the route "/data/1003.mp3".
        AppSettings::getInstance()->configServer = server.baseUrl() + "/";
    }
    void TearDown() override {
        // Taken down in the reverse of the set-up order, with the base class last.
        server.stop();
        engine::Downloader::resetForTests();
        MultiLanguageManagerLabel::resetForTests();
        PlayWorld::TearDown();
    }

    // Looks at direct children only. Null means the screen was not opened or has gone again, and
    // the tests use it for both.
    DownLoadLayer* downloadScreen() const {
        for (engine::Node* child : page->getChildren()) {
            if (auto* screen = dynamic_cast<DownLoadLayer*>(child)) return screen;
        }
        return nullptr;
    }
    // Frames (with a wall-clock allowance for the download thread) until done.
    template <typename Done>
    bool framesUntil(Done done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kRealWaitSeconds);
        // The condition is tested before the deadline, so one that already holds takes no frame,
        // and one met by the last frame still counts.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            step(kFrame);
            std::this_thread::yield();
        }
        return true;
    }

    engine::Scene* page = nullptr;
    servers::HttpTestServer server;
};

TEST_F(RoadIntoPlayTest, ABuiltInSongEntersPlayAtOnce) {
    // A real id is set first, so the -1 below shows that going to play cleared it.
    gd->setShowDownLoadSongId(kSong);
    gd->setCurSong(kSong);
    gd->onGoToGameScene();
    EXPECT_EQ(gd->getShowDownLoadSongId(), -1) << "no preview starts later";
    EXPECT_EQ(downloadScreen(), nullptr);
    // The new scene takes over with the next frame, not inside the call.
    step(kFrame);
    EXPECT_NE(dynamic_cast<GameScene*>(runningScene()), nullptr);
    EXPECT_TRUE(gd->getIsGamePlay());
}

TEST_F(RoadIntoPlayTest, ADownloadableSongFetchesItsAudioThenPlays) {
    server.setRoute("/data/1003.mp3", servers::HttpRoute{200, std::string(1024, 'a')});
    int notStarted = 0;
    gd->setCurSong(kDownloadSong);
    gd->onGoToGameScene([&notStarted] { ++notStarted; });
    DownLoadLayer* screen = downloadScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getLocalZOrder(), 99999);
    // The whole list is compared, so an extra file would fail as well as a missing one.
    EXPECT_EQ(screen->downloadList, std::vector<std::string>{"data/1003.mp3"}) << "updates off: the audio only";
    ASSERT_TRUE(framesUntil([this] { return dynamic_cast<GameScene*>(runningScene()) != nullptr; }));
    EXPECT_TRUE(logContains("Success"));
    EXPECT_TRUE(engine::FileUtils::getInstance()->isReadable(writableRoot() + "data/1003.mp3"));
    EXPECT_EQ(notStarted, 0);
}

TEST_F(RoadIntoPlayTest, ASongStillIncompleteAfterItsDownloadsStaysWithATip) {
    // Outside review mode the song table has the song; a scene the scene table does not know
    // keeps the completeness check from passing.
    gd->setIsGoogleSH(false);
    gd->addSongList();
    ASSERT_NE(gd->getSongByID(kDownloadSong), nullptr);
    gd->getSongByID(kDownloadSong)->SongSceneIds.push_back(999);
    // The download itself succeeds with 200, which leaves the completeness check as what stops the
    // song.
    server.setRoute("/data/1003.mp3", servers::HttpRoute{200, "ID3"});
    int notStarted = 0;
    gd->setCurSong(kDownloadSong);
    gd->onGoToGameScene([&notStarted] { ++notStarted; });
    ASSERT_TRUE(framesUntil([this] { return downloadScreen() == nullptr; }));
    // A few more frames would bring out a late scene change or a second call of the callback.
    steps(5);
    EXPECT_EQ(notStarted, 1);
    EXPECT_EQ(runningScene(), page);
    EXPECT_FALSE(logContains("road: Success"));
    EXPECT_TRUE(logContains("incomplete after its downloads"));
    bool tip = false;
    for (engine::Node* child : page->getChildren()) {
        // Either the translated text or its language key is accepted as the tip.
        const std::string shown = child->describe();
        tip = tip || shown.find("Song files incomplete") != std::string::npos ||
              shown.find("song_files_incomplete") != std::string::npos;
    }
    EXPECT_TRUE(tip) << dumpTree(page);
}

TEST_F(RoadIntoPlayTest, AFailedDownloadOrAClosedScreenLeavesThePage) {
    // A caller that paid for the play is told, once, that the song did not start.
    int notStarted = 0;
    const auto told = [&notStarted] { ++notStarted; };
    server.setRoute("/data/1003.mp3", servers::HttpRoute{500, "down"});
    gd->setCurSong(kDownloadSong);
    gd->onGoToGameScene(told);
    ASSERT_TRUE(framesUntil([this] { return downloadScreen() == nullptr; }));
    EXPECT_TRUE(logContains("Failure"));
    EXPECT_EQ(notStarted, 1);

    // Held: the file is still on its way when the screen is closed.
    server.setRoute("/data/1003.mp3", servers::HttpRoute{200, "late"});
    server.hold("/data/1003.mp3");
    gd->onGoToGameScene(told);
    DownLoadLayer* screen = downloadScreen();
    ASSERT_NE(screen, nullptr);
    screen->onClose(nullptr);
    // The screen leaves the page on closing, so the pointer is not used again.
    screen = nullptr;
    steps(30);
    EXPECT_EQ(runningScene(), page);
    EXPECT_EQ(downloadScreen(), nullptr);
    // One call for each attempt: the failed download made 1, the closed screen makes 2.
    EXPECT_EQ(notStarted, 2);
}

TEST_F(RoadIntoPlayTest, ASongInNoTableStaysOnThePage) {
    int notStarted = 0;
    gd->setCurSong(4242);
    gd->onGoToGameScene([&notStarted] { ++notStarted; });
    // Checked before any frame runs, so the callback has to come from within onGoToGameScene.
    EXPECT_EQ(notStarted, 1);
    steps(2);
    EXPECT_EQ(runningScene(), page);
    EXPECT_EQ(downloadScreen(), nullptr);
    EXPECT_TRUE(logContains("song 4242 is in no table"));
}

TEST_F(RoadIntoPlayTest, ClickPlaySongReportsTheStart) {
    gd->setPlayGameModStr("freeplay");
    gd->setPlayGamePageStr("songlist");
    gd->onClickPlaySong("Paper Lanterns", "list");
    bool sent = false;
    for (const auto& call : bridgeLog()) {
        // The size is tested first because args[2] is read below. The values stand in the order of
        // the names, both joined by semicolons.
        if (call.methodName == "trackEventThinking_String" && call.args.size() >= 3 && call.args[0] == "click_start_song") {
            EXPECT_EQ(call.args[1], "songname;enter_type;game_mode;placement");
            EXPECT_EQ(call.args[2], "Paper Lanterns;list;freeplay;songlist");
            sent = true;
        }
    }
    EXPECT_TRUE(sent);
}

}  // namespace
