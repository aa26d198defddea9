// The download screen in song mode: files already present are passed over, missing ones are
// fetched from the content server into the writable folder, and the screen ends in exactly one
// of its callbacks or its close button.
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "engine/Downloader.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/testing/World.h"
#include "kit/AppSettings.h"
#include "kit/GCCsvHelper.h"
#include "kit/MySprite.h"
#include "servers/HttpTestServer.h"
#include "startup/DownLoadLayer.h"
#include "startup/DownloadBounds.h"
#include "state/GameData.h"

namespace {

// The fixture joins a real DownLoadLayer to a local HTTP server and counts its two callbacks. A
// test sets its routes, calls start(), then runs frames until successes + failures moves. start()
// does not zero the counters, so a test that starts several screens either resets them by hand or
// waits for the higher total.
class DownLoadLayerTest : public engine::testing::World {
protected:
    void SetUp() override {
        World::SetUp();
        AppSettings::resetForTests();
        GameData::resetForTests();
        setAssetRoot(RHYTHM_ASSETS);
        // The start-up load's configuration request goes nowhere.
        GameData::getInstance();
        // The server starts and its address is set after GameData has been created, which keeps
        // the start-up request out of server.requests(). Several tests compare that list with
        // exact counts.
        ASSERT_TRUE(server.start());
        // The slash is needed because list entries are relative: "data/78.mp3" has to reach the
        // server as "/data/78.mp3".
        AppSettings::getInstance()->configServer = server.baseUrl() + "/";
        scene = runScene(engine::Scene::create());
    }
    void TearDown() override {
        // Stopping the server first ends requests that a test left on hold. The shared objects are
        // then reset while the engine world still stands, so World::TearDown comes last.
        server.stop();
        engine::Downloader::resetForTests();
        GameData::resetForTests();
        AppSettings::resetForTests();
        World::TearDown();
    }

    // Builds the screen on the current scene and starts it. The list and both callbacks are set
    // before initView because initView can finish within the call. After autorelease the scene is
    // the owner, so the returned pointer holds no reference of its own: a test that reads the
    // layer after it may have ended must retain it first.
    DownLoadLayer* start(std::vector<std::string> files, bool hotUpdateMode = false) {
        auto* layer = new DownLoadLayer();
        layer->init();
        layer->autorelease();
        scene->addChild(layer, 99999);
        layer->downloadList = std::move(files);
        layer->setSuccessCallback([this](engine::Ref*) { ++successes; });
        layer->setFailureCallback([this](engine::Ref*) { ++failures; });
        layer->initView(hotUpdateMode);
        return layer;
    }

    // The scene starts empty, so a child on it means a download screen is still up. It does not
    // tell which one when a test opens two.
    bool onScene() const { return scene->getChildrenCount() > 0; }
    // Looks at the full path under the writable folder, so a built-in asset of the same relative
    // name does not count as downloaded.
    static bool present(const std::string& relative) {
        auto* files = engine::FileUtils::getInstance();
        return files->isReadable(files->getWritablePath() + relative);
    }
    // Creates the parent folder first, by cutting the path at its last slash: "data/77.mp3" needs
    // "data". The content is the same three bytes whatever the extension, as these tests check
    // presence and not content. A failed ASSERT here leaves this helper but not the calling test.
    void writeWritable(const std::string& relative) {
        const std::string full = writableRoot() + relative;
        engine::FileUtils::getInstance()->createDirectory(full.substr(0, full.rfind('/')));
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile("ID3", full));
    }

    servers::HttpTestServer server;
    engine::Scene* scene = nullptr;
    int successes = 0;
    int failures = 0;
};

TEST_F(DownLoadLayerTest, FilesAlreadyPresentEndAtOnceWithoutTheNetwork) {
    writeWritable("data/77.mp3");
    // The chart of a built-in song resolves in the assets, so its package path is usable.
    start({"resources/data/1001.csv", "data/77.mp3"});
    // No frame has run since start(), so the success callback must have come from inside initView.
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);
    EXPECT_FALSE(onScene()) << "the screen removes itself in the same call";
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(DownLoadLayerTest, MissingFilesAreFetchedOneAfterTheOtherThenSuccess) {
    server.setRoute("/data/78.mp3", servers::HttpRoute{200, std::string(2048, 'a')});
    server.setRoute("/data/test/82.mp3", servers::HttpRoute{200, "ID3"});
    // The list is deliberately not in number order: 82 before 78 shows that requests follow the
    // list.
    DownLoadLayer* layer = start({"data/test/82.mp3", "data/78.mp3"});
    EXPECT_EQ(successes, 0);
    ASSERT_TRUE(layer->getChildByName("bar"));
    // Waiting on the sum ends the wait on either outcome, so a failure shows up in the counts
    // below instead of as a timeout.
    ASSERT_TRUE(framesUntil([this] { return successes + failures > 0; }));
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);
    EXPECT_TRUE(present("data/78.mp3"));
    EXPECT_TRUE(present("data/82.mp3")) << "a \"test\" folder is left out of the local path";
    EXPECT_FALSE(onScene());
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].target, "/data/test/82.mp3");
    EXPECT_EQ(requests[1].target, "/data/78.mp3");
}

// Tries the bound itself and one byte more, with and without a length header, since the two
// refusals happen at different moments: one before the body, one while it arrives.
TEST_F(DownLoadLayerTest, ATableIsNeverTakenPastTheTableBound) {
    struct Case {
        size_t size;
        bool announced;
        bool arrives;
    };
    const Case cases[] = {
        {GCCsvHelper::kMaxTableBytes, true, true},
        {GCCsvHelper::kMaxTableBytes + 1, true, false},   // refused before the body
        {GCCsvHelper::kMaxTableBytes, false, true},
        {GCCsvHelper::kMaxTableBytes + 1, false, false},  // cut off at the bound
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + (c.announced ? " announced" : " unannounced"));
        successes = failures = 0;
        clearLog();
        servers::HttpRoute route{200, std::string(c.size, '1')};
        // When false, the reply carries no length and the size can be known only by counting what
        // arrives.
        route.contentLength = c.announced;
        server.setRoute("/resources/data/9001.csv", route);
        // Update mode: the built-in tables do not stand in for it.
        start({"resources/data/9001.csv"}, true);
        ASSERT_TRUE(framesUntil([this] { return successes + failures > 0; }));
        EXPECT_EQ(successes, c.arrives ? 1 : 0);
        EXPECT_EQ(present("resources/data/9001.csv"), c.arrives);
        EXPECT_EQ(logContains("download larger than " + std::to_string(GCCsvHelper::kMaxTableBytes) + " bytes"),
                  !c.arrives);
        // Without this, the file from a round that arrives would still be there in the next round,
        // where present() must be false.
        engine::FileUtils::getInstance()->removeFile(writableRoot() + "resources/data/9001.csv");
    }
    // Other files keep bounds of their own.
    server.setRoute("/data/81.mp3", servers::HttpRoute{200, std::string(GCCsvHelper::kMaxTableBytes + 1, 'a')});
    // This file is one byte over the table bound and still has to arrive.
    successes = failures = 0;
    start({"data/81.mp3"});
    ASSERT_TRUE(framesUntil([this] { return successes + failures > 0; }));
    EXPECT_EQ(successes, 1);
}

TEST_F(DownLoadLayerTest, PicturesSkeletonsAndAudioAreNeverTakenPastTheirBounds) {
    struct Case {
        const char* path;
        int64_t bound;
    };
    const Case cases[] = {
        {"resources/home/BF_tex.png", DownloadBounds::kPictureBytes},
        {"resources/home/BF_ske.json", DownloadBounds::kDescriptionBytes},
        {"resources/data/83.mp3", DownloadBounds::kAudioBytes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A length above the bound is refused before any of the body is taken.
        successes = failures = 0;
        clearLog();
        servers::HttpRoute announced{200, "x"};
        // The real body is one byte. The announced length alone has to cause the refusal, so no
        // body of that size is needed.
        announced.announcedLength = c.bound + 1;
        server.setRoute(std::string("/") + c.path, announced);
        start({c.path}, true);
        ASSERT_TRUE(framesUntil([this] { return successes + failures > 0; }));
        EXPECT_EQ(failures, 1);
        EXPECT_FALSE(present(c.path));
        EXPECT_TRUE(logContains("download larger than " + std::to_string(c.bound) + " bytes"));
    }
    // Without a length the body is cut off at the bound (the skeleton's, the smallest).
    successes = failures = 0;
    clearLog();
    servers::HttpRoute endless{200, std::string(64 * 1024, '{')};
    endless.contentLength = false;
    // Twice the bound makes sure the body runs past it, while the reply still has an end.
    endless.repeatUpTo = 2 * DownloadBounds::kDescriptionBytes;
    server.setRoute("/resources/home/GF_ske.json", endless);
    start({"resources/home/GF_ske.json"}, true);
    ASSERT_TRUE(framesUntil([this] { return successes + failures > 0; }));
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(present("resources/home/GF_ske.json"));
    EXPECT_TRUE(logContains("download larger than " + std::to_string(DownloadBounds::kDescriptionBytes) + " bytes"));
}

TEST_F(DownLoadLayerTest, ACopySetAsideAsTooLargeGoesOnceAGoodCopyReplacesIt) {
    const std::string aside = std::string("resources/data/9002.csv") + GameData::kSetAsideSuffix;
    writeWritable(aside);
    // A failed download replaces nothing: the set-aside copy stays.
    server.setRoute("/resources/data/9002.csv", servers::HttpRoute{503, "busy"});
    start({"resources/data/9002.csv"}, true);
    ASSERT_TRUE(framesUntil([this] { return successes + failures > 0; }));
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(present(aside));

    server.setRoute("/resources/data/9002.csv", servers::HttpRoute{200, "id\n1\n"});
    start({"resources/data/9002.csv"}, true);
    // Waits on successes alone: failures is already 1 from the first half, so the sum would be
    // above zero before the second download had finished.
    ASSERT_TRUE(framesUntil([this] { return successes > 0; }));
    EXPECT_TRUE(present("resources/data/9002.csv"));
    EXPECT_FALSE(present(aside));
}

TEST_F(DownLoadLayerTest, AFailedDownloadRunsTheFailureCallbackOnceAndAbandonsTheRest) {
    server.setRoute("/data/79.mp3", servers::HttpRoute{404, "gone"});
    start({"data/79.mp3", "data/80.mp3"});
    ASSERT_TRUE(framesUntil([this] { return successes + failures > 0; }));
    // The extra frames give a second callback, or a request for 80.mp3, time to show itself before
    // the counts are checked.
    advanceFrames(5);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(successes, 0);
    EXPECT_FALSE(present("data/79.mp3"));
    EXPECT_FALSE(onScene());
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(DownLoadLayerTest, ClosingAfterFifteenSecondsRunsNeitherCallback) {
    // Held until the server stops: the file never comes, however slowly the frames run.
    server.setRoute("/data/81.mp3", servers::HttpRoute{200, "late"});
    server.hold("/data/81.mp3");
    DownLoadLayer* layer = start({"data/81.mp3"});
    MySprite* close = nullptr;
    for (engine::Node* child : layer->getChildren()) {
        if (auto* button = dynamic_cast<MySprite*>(child)) close = button;
    }
    ASSERT_NE(close, nullptr);
    advanceSeconds(15.0f);
    EXPECT_FALSE(close->isVisible());
    // The button is still hidden at 15 seconds and visible at 16, so it appears somewhere between
    // the two.
    advanceSeconds(1.0f);
    ASSERT_TRUE(close->isVisible());
    tap(close);
    advanceFrames(2);
    EXPECT_FALSE(onScene());
    // Ends the held request after the screen has gone; the frames that follow let its late result
    // come through, and it must reach neither callback.
    server.stop();
    advanceFrames(10);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(failures, 0);
}

TEST_F(DownLoadLayerTest, APathLeavingTheWritableFolderIsRefused) {
    // The first ".." cancels "resources" and the second climbs out of the writable folder. The
    // failure is counted with no frame run, before a request is made.
    start({"resources/../../outside/evil.png"}, true);
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(DownLoadLayerTest, NothingToFetchReportsSuccessAtOnceAndLeavesNoScreen) {
    start({});
    EXPECT_EQ(successes, 1);
    EXPECT_FALSE(onScene()) << "an empty screen would swallow every touch";
}

TEST_F(DownLoadLayerTest, AClosedScreensDownloadNeverTouchesTheNextScreen) {
    // The closed screen's file comes while the next screen waits; the next one's never comes.
    server.setRoute("/resources/data/a.csv", servers::HttpRoute{200, "a"});
    server.setRoute("/resources/data/b.csv", servers::HttpRoute{200, "b"});
    server.hold("/resources/data/a.csv");
    server.hold("/resources/data/b.csv");
    DownLoadLayer* first = start({"resources/data/a.csv"}, true);
    // Called directly because the close button does not show until more than 15 seconds have
    // passed.
    first->onClose(nullptr);
    start({"resources/data/b.csv"}, true);
    server.release("/resources/data/a.csv");
    // Closing the screen does not stop its download: a.csv still lands on disk.
    ASSERT_TRUE(framesUntil([] { return present("resources/data/a.csv"); }));
    advanceFrames(5);
    // Both screens share these counters, so zero covers the closed one and the waiting one.
    EXPECT_EQ(successes + failures, 0);
    EXPECT_FALSE(GameData::getInstance()->checkHasHotUpdate("resources/data/b.csv"))
        << "b.csv has not arrived";
    EXPECT_TRUE(onScene()) << "the second screen still waits for its file";
}

// The web time retry keeps the screen alive through its request; when the screen's scene goes
// meanwhile, a failed reply runs no callback (the failure callback here reads the old scene).
TEST_F(DownLoadLayerTest, AWebTimeReplyAfterTheScenesEndRunsNoCallback) {
    AppSettings::getInstance()->webTimeService = server.url("/time");
    server.hold("/time");
    server.hold("/data/85.mp3");
    DownLoadLayer* layer = start({"data/85.mp3"});
    engine::Scene* old = scene;
    // Replaces the callback that start() set, which is in time because the file is on hold. The
    // added 1 makes a call count even when the old scene has no children.
    layer->setFailureCallback([this, old](engine::Ref*) { failures += static_cast<int>(old->getChildrenCount()) + 1; });
    engine::NotificationCenter::getInstance()->postNotification("onHttpRequest", layer);
    // Both the mp3 and the time request must have reached the server before the scene changes, or
    // the reply would not be a late one.
    ASSERT_TRUE(framesUntil([this] { return server.requests().size() == 2; }));
    scene = runScene(engine::Scene::create());
    // The route is changed while the request is held, so the release answers it with 500.
    server.setRoute("/time", servers::HttpRoute{500, "busy"});
    server.release("/time");
    ASSERT_TRUE(framesUntil([] { return engine::HttpClient::getInstance()->pendingRequestCount() == 0; }));
    advanceFrames(3);
    EXPECT_EQ(failures + successes, 0);
}

TEST_F(DownLoadLayerTest, TheUpdateListIsFetchedAnewOnlyInUpdateMode) {
    writeWritable("resources/data/hotUpateList.csv");
    start({"resources/data/hotUpateList.csv"});
    EXPECT_EQ(successes, 1) << "passed over in song mode";
    EXPECT_TRUE(server.requests().empty());

    server.setRoute("/resources/data/hotUpateList.csv", servers::HttpRoute{200, "index,version\n"});
    GameData::getInstance()->pendingDownloadList = {"resources/data/hotUpateList.csv"};
    start({"resources/data/hotUpateList.csv"}, true);
    // The count is already 1 from the song mode start, so the update's success makes it 2.
    ASSERT_TRUE(framesUntil([this] { return successes == 2; }));
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_TRUE(GameData::getInstance()->pendingDownloadList.empty());
}

TEST_F(DownLoadLayerTest, TheShownPercentRisesToFortyNineAndNeverFalls) {
    server.setRoute("/data/83.mp3", servers::HttpRoute{200, std::string(512 * 1024, 'a')});
    server.setRoute("/data/84.mp3", servers::HttpRoute{200, std::string(512 * 1024, 'b')});
    DownLoadLayer* layer = start({"data/83.mp3", "data/84.mp3"});
    // The screen removes itself on success, yet its percent is read in that same frame, so the
    // test keeps a reference until the release below.
    layer->retain();
    float last = 0;
    bool fell = false;
    ASSERT_TRUE(framesUntil([&] {
        // Compared before last is updated, and once true it stays true, so a single drop in any
        // frame is remembered.
        fell = fell || layer->getShownPercent() < last;
        last = layer->getShownPercent();
        return successes > 0;
    }));
    EXPECT_FALSE(fell);
    EXPECT_LE(last, DownLoadLayer::kPercentCap);
    layer->release();
}

}  // namespace
