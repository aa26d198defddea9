// The splash scene on the virtual clock: the first launch into the tutorial song, later
// launches home, the content update against the loopback content server (both passes,
// failure, skip, background and foreground), and the start-up loading that runs once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StartupWorld.h"
#include "engine/Director.h"
#include "engine/HttpClient.h"
#include "engine/NotificationCenter.h"
#include "engine/UserDefault.h"
#include "home/HomeScene.h"
#include "kit/MySprite.h"
#include "startup/SplashScene.h"

namespace {

// Drives a splash scene from launch() to the end of its update phase and checks GameData, the
// stored settings, the written files, the analytics events and the requests the server recorded.
// Time moves in two ways: advanceSeconds() runs game time, for timeouts, taps and the skip button,
// while pumpUntil() runs frames of zero length until real network traffic has arrived. The
// server's content has to be in place before launch(), since the requests start there. Stored
// settings, files and recorded requests outlive a launch, so a test can launch twice and compare.
const char* const kTable = "index,version,path,android,ios,win32\n"
                           "1,2,data/songlist.csv,1.0.5,,\n"
                           "2,2,song/icon/song_9.png,1.0.5,,\n";

// Holds one splash at a time along with the notification counts. Observers registered here stay in
// place across a second launch(), so a test sets the count back to 0 rather than observing again.
class SplashSceneTest : public StartupWorld {
protected:
    void SetUp() override {
        StartupWorld::SetUp();
        setPlatformVersions(kVersionName, kVersionName);
        // Registered before any launch, so a phase that ends early is counted too.
        observeCount("onHotUpdateClose");
    }

    // Gives back the reference taken in launch(). A test that ends before launching leaves splash
    // null, and one that relaunches has already released the earlier scene itself.
    void TearDown() override {
        if (splash) splash->release();
        StartupWorld::TearDown();
    }

    // A launch that is not the first one, outside review mode.
    void notFirstLaunch() {
        store()->setBoolForKey("mFirstGame", false);
        // The key ends in the same version name that SetUp() passes to setPlatformVersions();
        // under another name the flag would be stored where this launch does not look.
        store()->setBoolForKey(std::string("GoogleSHVersionCode_") + kVersionName, false);
    }

    // The newest version announced has to agree with the version column of kTable, which is 2 in
    // both rows. Tests that need a failing, held or altered file change it after this call,
    // because this call sets the routes afresh.
    void serveUpdate(int newest = 2) {
        server.setFile("KRB_ListServerConfig.json",
                       "{\"ServerConfiguration\":{\"NewMaxVersion\":" + std::to_string(newest) + "}}");
        server.setFile("resources/data/hotUpateList.csv", kTable);
        // The bundled table is served back unchanged, so the song list has the same content
        // whether or not the update replaced it.
        server.setFile("resources/data/songlist.csv",
                       engine::FileUtils::getInstance()->getStringFromFile("data/songlist.csv"));
        server.setFile("resources/song/icon/song_9.png", "png");
    }

    // Starts the scene as a fresh process would: pending requests and GameData go first, then the
    // scene is created, while stored settings and downloaded files remain. The pointer is
    // overwritten, so a caller launching again must release the old splash beforehand.
    SplashScene* launch() {
        // A new process: nothing of the last launch is still in flight.
        engine::HttpClient::getInstance()->resetForTests();
        engine::Downloader::resetForTests();
        GameData::resetForTests();
        splash = SplashScene::create();
        // Keeps the splash readable after another scene, such as home, has replaced it.
        splash->retain();
        runScene(splash);
        return splash;
    }

    // Lets replies and downloads arrive without moving the virtual clock.
    bool pumpUntil(const std::function<bool()>& done, double seconds = kRealWaitSeconds) {
        // The limit is in real time, because game time stands still in this loop and could not end
        // it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            // A zero step lets replies through without using up the splash's own time limits, so a
            // slow machine cannot turn an update into a timeout.
            engine::Director::getInstance()->mainLoop(0.0f);
            std::this_thread::yield();
        }
        return true;
    }

    // False both when the layer does not exist yet and when it exists but is hidden.
    bool tapScreenShown() const {
        engine::Node* layer = splash->getChildByName("mVideoMcSp");
        return layer && layer->isVisible();
    }

    void observeCount(const std::string& name) {
        // The observer keeps a pointer into the map. Adding further names does not move a std::map
        // element, but erasing or clearing would leave the pointer dangling, so tests assign 0
        // instead.
        int* count = &counts[name];
        engine::NotificationCenter::getInstance()->addObserver(
            &observer, [count](engine::Ref*) { ++*count; }, name, nullptr);
    }

    // Compares the whole target, so the leading slash belongs in the argument although setFile()
    // is given names without one. Counts run from the start of the test, across launches.
    size_t asked(const std::string& target) const {
        size_t n = 0;
        for (const auto& request : server.requests()) n += request.target == target;
        return n;
    }

    int thinkingEvents(const std::string& event) const {
        int n = 0;
        // The event's name is the first argument of the call; the emptiness check has to come
        // before args[0].
        for (const auto& args : analyticsCalls("trackEventThinking")) n += !args.empty() && args[0] == event;
        return n;
    }

    SplashScene* splash = nullptr;
    std::map<std::string, int> counts;
};

TEST_F(SplashSceneTest, TheFirstLaunchGoesStraightIntoTheTutorialSong) {
    launch();
    EXPECT_FALSE(gd()->getIsHotUpdate()) << "no content update on the first launch";
    advanceSeconds(0.3f);
    EXPECT_EQ(splash->getTapState(), 0);
    advanceSeconds(2.0f);  // the configuration never answers: the timeout ends the phase
    EXPECT_EQ(splash->getStartupLoads(), 1);
    EXPECT_EQ(counts["onHotUpdateClose"], 1);
    ASSERT_TRUE(tapScreenShown());
    // Brings game time to 6.3 s, past the 5.1 s at which a later launch with a running update
    // shows its skip button.
    advanceSeconds(4.0f);
    EXPECT_FALSE(splash->getChildByName("mSkipBtn")->isVisible()) << "no skip on the first launch";

    tap(splash->getChildByName("mVideoMcSp"));
    advanceFrames(2);
    EXPECT_EQ(splash->getTapState(), 2);
    // This tap comes two frames after the first, with the tap state already 2, so the values below
    // must hold after two taps and not just one.
    tap(splash->getChildByName("mVideoMcSp"));
    advanceSeconds(1.5f);
    EXPECT_TRUE(splash->isStarted());
    EXPECT_FALSE(gd()->getFirstGame());
    EXPECT_TRUE(gd()->getFirstGamePlay());
    EXPECT_EQ(gd()->getCurSong(), 1001);
    EXPECT_EQ(gd()->getCurModel(), 0);
    EXPECT_EQ(gd()->getCurrentTicket(), 1);
    EXPECT_EQ(gd()->getCurDiamond(), 10);
    EXPECT_EQ(gd()->getBossChallengeLastTime(), 0);
    EXPECT_FALSE(gd()->getIsBossChallengeOpen());
    // The default is true, so a key that was never written fails here instead of passing as false.
    EXPECT_FALSE(store()->getBoolForKey("mFirstGame", true)) << "stored";
}

TEST_F(SplashSceneTest, ALaterLaunchGoesHomeAndTheBackKeyDoesNothing) {
    notFirstLaunch();
    launch();
    // Nothing is served, so the phase ends by its timeout, which lies within these 2.1 s.
    advanceSeconds(2.1f);
    typeKey(engine::KeyCode::KEY_BACK);
    ASSERT_TRUE(tapScreenShown());
    tap(splash->getChildByName("mVideoMcSp"));
    advanceSeconds(1.4f);
    EXPECT_NE(dynamic_cast<HomeScene*>(runningScene()), nullptr);
}

TEST_F(SplashSceneTest, AnUpdateLaunchFetchesTheListAndThePackagesThenLoadsOnce) {
    notFirstLaunch();
    serveUpdate();
    // The shown percent of each report, by pass (the bar starts again for the second pass).
    std::vector<std::pair<int, float>> shown;
    launch();
    // After the splash's own observer, so each report reads the value it has just shown.
    engine::NotificationCenter::getInstance()->addObserver(
        &observer, [&](engine::Ref*) { shown.emplace_back(splash->getFileCount(), splash->getShownPercent()); },
        "onProgressCallBack", nullptr);
    ASSERT_TRUE(pumpUntil([&] { return counts["onHotUpdateClose"] > 0; }));
    EXPECT_EQ(gd()->getCurrentVersion(), 2);
    EXPECT_TRUE(gd()->getIsHotUpdate()) << "the switch stays on after a successful update";
    EXPECT_TRUE(writableHas("resources/data/hotUpateList.csv"));
    EXPECT_TRUE(writableHas("resources/song/icon/song_9.png"));
    EXPECT_EQ(splash->getStartupLoads(), 1);
    EXPECT_EQ(thinkingEvents("hotupdate_success"), 1);
    EXPECT_TRUE(tapScreenShown());
    ASSERT_FALSE(shown.empty());
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_LE(shown[i].second, 100.0f);
        // Reports are compared within a pass. A step from 100 in one pass to 5 in the next is
        // accepted, but 5 followed by 3 in the same pass is not.
        if (i > 0 && shown[i].first == shown[i - 1].first) {
            EXPECT_GE(shown[i].second, shown[i - 1].second) << "at report " << i;
        }
    }

    // The next launch has it all: only the list is fetched again.
    const size_t packages = asked("/resources/song/icon/song_9.png");
    splash->release();
    splash = nullptr;
    counts["onHotUpdateClose"] = 0;
    launch();
    ASSERT_TRUE(pumpUntil([&] { return counts["onHotUpdateClose"] > 0; }));
    EXPECT_EQ(asked("/resources/song/icon/song_9.png"), packages);
    // One request from each launch: the list is asked for again even when the device is up to
    // date.
    EXPECT_EQ(asked("/resources/data/hotUpateList.csv"), 2u);
}

TEST_F(SplashSceneTest, AFailedPackageKeepsTheVersionAndTheNextLaunchFetchesOnlyWhatIsMissing) {
    notFirstLaunch();
    serveUpdate();
    // The song list still arrives, so the update ends half done: one package complete, one
    // missing.
    server.failFile("resources/song/icon/song_9.png", 500);
    launch();
    ASSERT_TRUE(pumpUntil([&] { return counts["onHotUpdateClose"] > 0; }));
    EXPECT_EQ(gd()->getCurrentVersion(), 0);
    EXPECT_FALSE(gd()->getIsHotUpdate());
    EXPECT_EQ(thinkingEvents("hotupdate_fail"), 1);
    EXPECT_EQ(splash->getStartupLoads(), 1);
    EXPECT_FALSE(writableHas("resources/song/icon/song_9.png"));

    server.setFile("resources/song/icon/song_9.png", "png");
    // Taken before the second launch, so any new request for the completed package would show as a
    // difference.
    const size_t lists = asked("/resources/data/songlist.csv");
    splash->release();
    splash = nullptr;
    counts["onHotUpdateClose"] = 0;
    launch();
    ASSERT_TRUE(pumpUntil([&] { return counts["onHotUpdateClose"] > 0; }));
    EXPECT_EQ(gd()->getCurrentVersion(), 2);
    EXPECT_EQ(asked("/resources/data/songlist.csv"), lists) << "a completed package is not fetched again";
}

TEST_F(SplashSceneTest, AConfigurationReplyAfterTheUpdatePhaseLeavesItsSwitchAsThePhaseLeftIt) {
    notFirstLaunch();
    serveUpdate();
    server.failFile("resources/song/icon/song_9.png", 500);
    observeCount("onJsonComplete");
    launch();
    // The start-up load and the splash each asked; whichever reply comes second, a failed
    // update leaves the switch off.
    ASSERT_TRUE(pumpUntil([&] { return counts["onHotUpdateClose"] > 0 && counts["onJsonComplete"] == 2; }));
    EXPECT_FALSE(gd()->getIsHotUpdate());
    // A reply that a slow network delivers well after the phase ended.
    gd()->onServerConfiguration("KRB_ListServerConfig.json", "", "");
    ASSERT_TRUE(pumpUntil([&] { return counts["onJsonComplete"] == 3; }));
    // The reply still announces version 2 while the device holds 0, and even so it must not switch
    // the update back on.
    EXPECT_FALSE(gd()->getIsHotUpdate());
    EXPECT_EQ(gd()->getCurrentVersion(), 0);
}

TEST_F(SplashSceneTest, ARetryAfterTheUpdatePhaseDoesNotLoadTwice) {
    notFirstLaunch();
    launch();
    advanceSeconds(2.1f);
    EXPECT_EQ(splash->getStartupLoads(), 1);
    EXPECT_EQ(thinkingEvents("enter_firstpage"), 1);
    sendToBackground();
    bringToForeground();
    engine::NotificationCenter::getInstance()->postNotification("onHotUpdateRetry");
    // Gives anything the retry might have started a second to show itself before the counts are
    // checked.
    advanceSeconds(1.0f);
    EXPECT_EQ(splash->getStartupLoads(), 1);
    EXPECT_EQ(thinkingEvents("enter_firstpage"), 1);
    EXPECT_EQ(asked("/resources/data/hotUpateList.csv"), 0u);
}

TEST_F(SplashSceneTest, ThePassDroppedInTheBackgroundStartsAgainAndSkipEndsIt) {
    notFirstLaunch();
    serveUpdate();
    // With its reply held, the list download cannot finish, so the pass is still running when it
    // is dropped.
    server.holdFile("resources/data/hotUpateList.csv");
    launch();
    ASSERT_TRUE(pumpUntil([&] { return splash->getChildByName("downloadLayer") != nullptr; }));
    engine::NotificationCenter::getInstance()->postNotification("onHotUpdateClean");
    // Checked with no frame in between: the layer has to be gone by the time the notification
    // returns. The restart below is held to the same.
    EXPECT_EQ(splash->getChildByName("downloadLayer"), nullptr);
    engine::NotificationCenter::getInstance()->postNotification("onHotUpdateRetry");
    EXPECT_NE(splash->getChildByName("downloadLayer"), nullptr) << "the dropped pass starts again";
    ASSERT_TRUE(pumpUntil([&] { return asked("/resources/data/hotUpateList.csv") == 2; }));

    // The skip button needs game time, none of which passed in pumpUntil(); 5.1 s is also well
    // short of the update deadline.
    advanceSeconds(5.1f);
    MySprite* skip = dynamic_cast<MySprite*>(splash->getChildByName("mSkipBtn"));
    ASSERT_TRUE(skip && skip->isVisible());
    tap(skip);
    advanceFrames(3);
    EXPECT_TRUE(tapScreenShown());
    EXPECT_FALSE(gd()->getIsHotUpdate());
    EXPECT_EQ(thinkingEvents("hotupdate_skip"), 1);
    EXPECT_EQ(splash->getStartupLoads(), 1);
    EXPECT_EQ(splash->getChildByName("downloadLayer"), nullptr);
    engine::NotificationCenter::getInstance()->postNotification("onHotUpdateRetry");
    EXPECT_EQ(splash->getChildByName("downloadLayer"), nullptr) << "a skipped update stays ended";
}

TEST_F(SplashSceneTest, AListThatTricklesEndsTheUpdatePhaseAtItsDeadline) {
    notFirstLaunch();
    serveUpdate();
    // Two bytes a second of game time, no length announced: the server sends them as the test
    // runs its seconds, so the list keeps coming however fast or slow the machine is.
    const std::string list = "/resources/data/hotUpateList.csv";
    servers::HttpRoute trickle;
    trickle.body = "1,";
    trickle.contentLength = false;
    // The 1,048,576 byte limit is far above the 118 bytes that 59 cues send, so the body cannot
    // end by itself.
    trickle.repeatUpTo = 1 << 20;
    trickle.repeatOnCue = true;
    // Has to follow serveUpdate(), which puts a complete list at the same path.
    server.setRoute(list, trickle);
    launch();
    ASSERT_TRUE(pumpUntil([&] { return splash->getChildByName("downloadLayer") != nullptr; }));
    // With a deadline of 60 s the loop runs for 1 to 59, so 59 s have passed and the download must
    // still be going. The 1.1 s after it make 60.1 s, just over the deadline.
    for (int second = 1; second < static_cast<int>(SplashScene::kUpdateDeadline); ++second) {
        server.cue(list);
        advanceSeconds(1.0f);
    }
    EXPECT_NE(splash->getChildByName("downloadLayer"), nullptr);
    EXPECT_EQ(counts["onHotUpdateClose"], 0);

    advanceSeconds(1.1f);
    EXPECT_EQ(splash->getChildByName("downloadLayer"), nullptr);
    EXPECT_EQ(counts["onHotUpdateClose"], 1);
    EXPECT_TRUE(logContains("the content update has not ended after 60 s; the launch goes on without it"));
    EXPECT_EQ(thinkingEvents("hotupdate_fail"), 1);
    EXPECT_FALSE(gd()->getIsHotUpdate());
    EXPECT_EQ(splash->getStartupLoads(), 1);
    EXPECT_TRUE(tapScreenShown());
    engine::NotificationCenter::getInstance()->postNotification("onHotUpdateRetry");
    EXPECT_EQ(splash->getChildByName("downloadLayer"), nullptr) << "an update phase that has ended stays ended";
}

TEST_F(SplashSceneTest, BadContentNeverLeavesAPartialFileAndTheLaunchGoesOn) {
    notFirstLaunch();
    serveUpdate();
    // A package cut off half-way, and a table row naming a file outside the content folder.
    server.cutFile("resources/song/icon/song_9.png", std::string(4096, 'p'), 1000);
    server.setFile("resources/data/hotUpateList.csv",
                   std::string(kTable) + "3,2,../../UserDefault.sqlite,1.0.5,,\n");
    launch();
    ASSERT_TRUE(pumpUntil([&] { return counts["onHotUpdateClose"] > 0; }));
    EXPECT_EQ(thinkingEvents("hotupdate_fail"), 1);
    EXPECT_FALSE(writableHas("resources/song/icon/song_9.png"));
    EXPECT_FALSE(writableHas("resources/song/icon/song_9.png.tmp"));
    EXPECT_EQ(gd()->getCurrentVersion(), 0);
    // The row has to be refused before a request is made, not just before the file is written.
    for (const auto& request : server.requests()) EXPECT_EQ(request.target.find(".."), std::string::npos);
    // pumpUntil() moved no game time, and the tap screen may need some to appear.
    advanceSeconds(0.6f);
    EXPECT_TRUE(tapScreenShown()) << "the launch reaches its tap screen with what is present";

    // A list that is not a table at all: nothing to fetch, the launch goes on.
    const char garbage[] = "\x00\x01 not a table";
    // The length is passed because the text begins with a zero byte; built from the pointer alone,
    // the string would be empty. The 1 taken off is the closing zero.
    server.setFile("resources/data/hotUpateList.csv", std::string(garbage, sizeof garbage - 1));
    splash->release();
    splash = nullptr;
    counts["onHotUpdateClose"] = 0;
    launch();
    ASSERT_TRUE(pumpUntil([&] { return counts["onHotUpdateClose"] > 0; }));
    EXPECT_EQ(splash->getStartupLoads(), 1);
}

}  // namespace
