// The configuration request and its reply, against a loopback server: review mode, the list
// flag, the content-update switch and the newest content version.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "CoreGameDataWorld.h"
#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"
#include "engine/Node.h"
#include "engine/NotificationCenter.h"
#include "servers/HttpTestServer.h"

namespace {

// The leading slash belongs to the server's route. The client's file name has none, because
// configServer already ends in one.
const char* const kConfigFile = "/KRB_ListServerConfig.json";

// Runs GameData's configuration request against a local server. A test sets the reply with
// serveReply, launches, and lets deliverPendingReplies advance frames until the reply has been
// handled; only then do the checks on GameData, the store and the log mean anything. Launching and
// delivering are separate steps, so a test can also look at the state before the reply.
// jsonCompletePosts counts the "onJsonComplete" notifications and adds up across launches.
class ConfigGameDataTest : public GameDataWorld {
protected:
    void SetUp() override {
        GameDataWorld::SetUp();
        setAssetRoot(std::string(RHYTHM_FIXTURES) + "/state/config");
        ASSERT_TRUE(server.start());
        // Set after start(), which must have run for the address to be usable, and before any
        // relaunch(), whose request goes to it.
        AppSettings::getInstance()->configServer = server.baseUrl() + "/";
        observer = engine::Node::create();
        // The node exists just to identify the observer. The retain keeps it alive through all
        // frames a test advances, and TearDown's release balances it.
        observer->retain();
        engine::NotificationCenter::getInstance()->addObserver(
            observer, [this](engine::Ref*) { ++jsonCompletePosts; }, "onJsonComplete", nullptr);
    }

    void TearDown() override {
        // The callback captures this fixture, so it has to be unregistered before the fixture goes
        // away, and while the node pointer is still held.
        engine::NotificationCenter::getInstance()->removeAllObservers(observer);
        observer->release();
        GameDataWorld::TearDown();
        server.stop();
    }

    // Replaces the reply for the configuration path. It stays in force for later launches, so a
    // test wanting a different answer must call this again before launching.
    void serveReply(const std::string& body, int status = 200) {
        servers::HttpRoute route;
        route.status = status;
        route.body = body;
        route.contentType = "application/json";
        server.setRoute(kConfigFile, route);
    }

    // Requests go out one at a time and complete in send order, so once a marker request
    // sent after the configuration request has completed, the reply has been handled.
    void deliverPendingReplies() {
        bool done = false;
        engine::HttpRequest* marker = engine::HttpRequest::create();
        marker->setUrl(server.url("/marker"));
        // The marker path has no route of its own. The callback sets the flag whatever the
        // response says, so an error reply serves just as well.
        marker->setRequestType(engine::HttpRequest::Type::GET);
        marker->setResponseCallback([&done](engine::HttpClient*, engine::HttpResponse*) { done = true; });
        engine::HttpClient::getInstance()->send(marker);
        // The limit is in real time because the reply travels over a real socket, however many
        // frames are advanced meanwhile.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kRealWaitSeconds);
        while (!done && std::chrono::steady_clock::now() < deadline) advanceFrames(1);
        // A failed ASSERT leaves just this helper; the calling test carries on and its own checks
        // fail too.
        ASSERT_TRUE(done) << "no reply delivered";
    }

    // A launch whose configuration reply has been handled.
    GameData* launchWithReply() {
        GameData* gd = relaunch();
        deliverPendingReplies();
        return gd;
    }

    // The start-up values stand: review mode, the list shown, no content update, no
    // completion posted.
    void expectNoReplyApplied(GameData* gd) const {
        EXPECT_TRUE(gd->isHotOpenHide());
        EXPECT_TRUE(gd->getIsOpenList());
        EXPECT_FALSE(gd->getIsHotUpdate());
        EXPECT_EQ(gd->newMaxVersion, 0);
        // Tests that launch in a loop set the counter back to 0 before each round, or an earlier
        // post would fail this check.
        EXPECT_EQ(jsonCompletePosts, 0);
    }

    int catalogueLoads() const {
        int n = 0;
        // The empty check guards args[0]; the condition then adds 0 or 1.
        for (const auto& args : analyticsCalls("trackEventThinking_User")) n += !args.empty() && args[0] == "hot_update";
        return n;
    }

    servers::HttpTestServer server;
    engine::Node* observer = nullptr;
    int jsonCompletePosts = 0;
};

// Inserts the members as raw JSON text, so callers supply quotes and commas themselves:
// "NewMaxVersion":3 becomes {"ServerConfiguration":{"NewMaxVersion":3}}.
std::string config(const std::string& members) { return "{\"ServerConfiguration\":{" + members + "}}"; }

TEST_F(ConfigGameDataTest, RequestIsAGetOfBasePlusFile) {
    serveReply("{}");
    launchWithReply();
    const auto requests = server.requests();
    // At least one, not exactly one, since the marker request reaches the same server. The
    // configuration request was sent first and so is requests[0].
    ASSERT_GE(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, kConfigFile);
}

TEST_F(ConfigGameDataTest, BadRepliesChangeNothing) {
    struct Case {
        const char* name;
        std::string body;
        int status;
    };
    // This member would switch review mode off if it were applied. In the 500 and 404 cases the
    // body is well formed, so the status alone must cause the rejection.
    const std::string reviewOff = std::string("\"GoogleSHVersionCode_") + kVersionName + "\":false";
    const Case cases[] = {
        {"server error", config(reviewOff), 500},
        {"not found", config(reviewOff), 404},
        {"empty body", "", 200},
        {"not JSON", "<html>ServerConfiguration</html>", 200},
        {"truncated JSON", "{\"ServerConfiguration\":{\"NewMaxVersion\":3", 200},
        {"an array", "[" + config(reviewOff) + "]", 200},
        {"no ServerConfiguration", "{\"NewMaxVersion\":3}", 200},
        {"ServerConfiguration not an object", "{\"ServerConfiguration\":\"" + reviewOff + "\"}", 200},
        // Nesting this deep would overflow the stack of a recursive parser.
        {"nested far too deep", std::string(200000, '['), 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        jsonCompletePosts = 0;
        serveReply(c.body, c.status);
        GameData* gd = launchWithReply();
        expectNoReplyApplied(gd);
        // Review mode must come from the default for a missing key, not from a value stored by the
        // failed reply.
        EXPECT_FALSE(store()->hasKey(std::string("GoogleSHVersionCode_") + kVersionName));
        // Song 1002 is absent from the normal tables, so finding it shows that the catalogue was
        // not re-read.
        EXPECT_NE(gd->getSongByID(1002), nullptr) << "review tables stay loaded";
    }
}

// A reply past the request's bound fails like any other failed request; one within it is
// applied, and its body reaches the log only as a short prefix at debug level.
TEST_F(ConfigGameDataTest, LargeRepliesAreBoundedAndNeverLoggedWhole) {
    const std::string reviewOff = std::string("\"GoogleSHVersionCode_") + kVersionName + "\":false";
    auto padded = [&](size_t bytes) { return config(reviewOff + ",\"pad\":\"" + std::string(bytes, 'p') + "\""); };

    // 5 MiB of padding is 5242880 bytes, above the limit of 4194304; the later 200 KiB reply is
    // well within it.
    serveReply(padded(5 * 1024 * 1024));
    GameData* gd = launchWithReply();
    expectNoReplyApplied(gd);
    EXPECT_TRUE(logContains("failed: reply larger than 4194304 bytes"));

    serveReply(padded(200 * 1024));
    gd = launchWithReply();
    EXPECT_FALSE(gd->isHotOpenHide());
    bool prefixLogged = false;
    for (const auto& line : logLines()) {
        EXPECT_LT(line.text.size(), 400u) << line.tag;
        // The padding marks lines that quote the body; just these must be at debug level.
        if (line.text.find("pppp") == std::string::npos) continue;
        EXPECT_EQ(line.level, engine::log::Level::Debug) << line.text;
        prefixLogged = true;
    }
    // Without this check the loop would also pass if no line quoted the body at all.
    EXPECT_TRUE(prefixLogged);
}

TEST_F(ConfigGameDataTest, NoServerAnswering) {
    // Changed before the launch, so the request goes to a port where nothing listens. The
    // fixture's own server keeps running and still answers the marker.
    AppSettings::getInstance()->configServer =
        "http://127.0.0.1:" + std::to_string(servers::HttpTestServer::unusedPort()) + "/";
    GameData* gd = launchWithReply();
    expectNoReplyApplied(gd);
}

TEST_F(ConfigGameDataTest, ReviewModeOffOnFreshInstallation) {
    serveReply(config(std::string("\"GoogleSHVersionCode_") + kVersionName + "\":false"));
    // Launches without delivering, so that the review tables can be seen in use before the reply
    // changes them.
    GameData* gd = relaunch();
    ASSERT_NE(gd->getSongByID(1002), nullptr) << "starts on the review tables";
    deliverPendingReplies();

    EXPECT_FALSE(gd->isHotOpenHide());
    EXPECT_FALSE(gd->getIsGoogleSH());
    // The fallback is true, so reading false proves that the reply stored the flag. This is what
    // carries the change into the next launch.
    EXPECT_FALSE(store()->getBoolForKey(std::string("GoogleSHVersionCode_") + kVersionName, true));
    EXPECT_NE(gd->getSongByID(1001), nullptr) << "catalogue re-read from the normal tables";
    EXPECT_EQ(gd->getSongByID(1002), nullptr);
    EXPECT_EQ(gd->getRookieguidetest(), 2) << "the guide rule replaces only group 0";
    EXPECT_FALSE(gd->getIsHotUpdate()) << "switch computed from the flag before the change";
    EXPECT_EQ(jsonCompletePosts, 0);

    // The next launch starts outside review mode and now opens content updates.
    gd = launchWithReply();
    EXPECT_FALSE(gd->isHotOpenHide());
    EXPECT_NE(gd->getSongByID(1001), nullptr);
}

TEST_F(ConfigGameDataTest, MembersOfTheWrongTypeCountAsAbsent) {
    const std::string v = kVersionName;
    // Neither the string "false", 0, null nor [false] may stand for false. 2.5 is not a whole
    // number, and 99999999999 is beyond a 32-bit int, whose maximum is 2147483647.
    const std::string bodies[] = {
        config("\"VersionCode_" + v + "\":\"false\",\"GoogleSHVersionCode_" + v + "\":\"false\""),
        config("\"VersionCode_" + v + "\":0,\"GoogleSHVersionCode_" + v + "\":0"),
        config("\"VersionCode_" + v + "\":null,\"GoogleSHVersionCode_" + v + "\":[false]"),
        config("\"NewMaxVersion\":\"5\""),
        config("\"NewMaxVersion\":2.5"),
        config("\"NewMaxVersion\":99999999999"),
    };
    for (const std::string& body : bodies) {
        SCOPED_TRACE(body);
        jsonCompletePosts = 0;
        serveReply(body);
        GameData* gd = launchWithReply();
        EXPECT_TRUE(gd->isHotOpenHide());
        EXPECT_TRUE(gd->getIsOpenList());
        EXPECT_EQ(gd->newMaxVersion, 0);
        EXPECT_EQ(jsonCompletePosts, 0);
        EXPECT_TRUE(logContains("ignored"));
        // Otherwise one body's "ignored" line would satisfy the check for the next.
        clearLog();
    }
}

TEST_F(ConfigGameDataTest, ListFlagOffReReadsTheCatalogue) {
    serveReply(config(std::string("\"VersionCode_") + kVersionName + "\":false"));
    GameData* gd = relaunch();
    // Taken after the launch but before its reply, so the difference of 1 is the read that the
    // reply causes.
    const int loadsAtStart = catalogueLoads();
    deliverPendingReplies();
    EXPECT_FALSE(gd->getIsOpenList());
    EXPECT_EQ(catalogueLoads(), loadsAtStart + 1);

    // The list flag is not stored: the next launch starts with it on again.
    serveReply("{}");
    EXPECT_TRUE(launchWithReply()->getIsOpenList());
}

TEST_F(ConfigGameDataTest, OtherVersionsAreIgnoredButTheNewestVersionIsTaken) {
    // Flag names end in the version they apply to. 9.9.9 is not the running one, so both flags are
    // passed over, while NewMaxVersion carries no version suffix and is taken.
    serveReply(config("\"VersionCode_9.9.9\":false,\"GoogleSHVersionCode_9.9.9\":false,\"NewMaxVersion\":4"));
    GameData* gd = launchWithReply();
    EXPECT_TRUE(gd->isHotOpenHide());
    EXPECT_TRUE(gd->getIsOpenList());
    EXPECT_EQ(gd->newMaxVersion, 4);
    EXPECT_EQ(jsonCompletePosts, 1);

    // The second request of a launch (the splash scene's) is handled alike: nothing re-read.
    const int loads = catalogueLoads();
    gd->onServerConfiguration("KRB_ListServerConfig.json", "", "");
    deliverPendingReplies();
    // The same version number arrives again and is still announced; the post does not depend on a
    // change.
    EXPECT_EQ(jsonCompletePosts, 2);
    EXPECT_EQ(catalogueLoads(), loads);
}

TEST_F(ConfigGameDataTest, ContentUpdateSwitchNeedsNeitherReviewNorFirstGame) {
    struct Case {
        bool review;
        bool firstGame;
        bool switchOn;
    };
    const Case cases[] = {{true, false, false}, {false, true, false}, {false, false, true}};
    serveReply(config("\"NewMaxVersion\":3"));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.review ? "review" : "normal") + (c.firstGame ? ", first game" : ""));
        // Both flags go into the store before the launch because the switch is computed from them
        // at start-up. The reply carries neither, so the stored values alone decide.
        store()->setBoolForKey(std::string("GoogleSHVersionCode_") + kVersionName, c.review);
        store()->setBoolForKey("mFirstGame", c.firstGame);
        GameData* gd = launchWithReply();
        EXPECT_EQ(gd->getIsHotUpdate(), c.switchOn);
        // The newest version is recorded even when the switch stays off.
        EXPECT_EQ(gd->newMaxVersion, 3);
    }
}

TEST_F(ConfigGameDataTest, FixedStartValues) {
    GameData* gd = GameData::getInstance();
    EXPECT_TRUE(gd->getShutDownPumpkin());
    EXPECT_TRUE(gd->getShutDownChristmas());
    EXPECT_EQ(gd->getStoryModel(), 1);
    EXPECT_EQ(gd->getIosDelayenter(), 0);
    EXPECT_FALSE(gd->getIsGamePlay());
    EXPECT_EQ(gd->getTopDropHeight(), 0);
    EXPECT_EQ(gd->getTopDropHeight(), 0);
    EXPECT_EQ(gd->getBottomDropHeight(), 0);
    // The setter changes the running answer but leaves the store alone, unlike the server's reply,
    // which writes the key as well.
    gd->setIsGoogleSH(false);
    EXPECT_FALSE(gd->isHotOpenHide());
    EXPECT_TRUE(store()->getBoolForKey(std::string("GoogleSHVersionCode_") + kVersionName, true))
        << "the virtual setter changes memory only";
}

}  // namespace
