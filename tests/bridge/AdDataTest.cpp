// Interstitial pacing: the ad-settings request against a loopback server, what a reply
// changes (and what a bad one leaves alone), and the answers of the three questions over
// settings and time.
#include <chrono>
#include <string>
#include <vector>

#include "AdFlowWorld.h"
#include "engine/Clock.h"
#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"
#include "engine/UserDefault.h"
#include "servers/HttpTestServer.h"

namespace {

const char* const kSettingsFile = "KRB_ServerConfig.json";
// Four strings in and nothing back, in JNI notation.
const char* const kModelsSignature =
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

// Wraps bare members in the object the reply is expected to have, so a case spells out just the
// members it cares about.
std::string settings(const std::string& members) { return "{\"ServerConfiguration\":{" + members + "}}"; }

// Offers two ways to bring settings in: requestAndWait goes through a real HTTP exchange with the
// loopback server, while deliver calls the completion directly and needs no waiting. Tests of the
// transfer itself use the first, tests of parsing and pacing the second.
class AdDataTest : public AdFlowWorld {
protected:
    AdData* pacing() { return AdData::getInstance(); }

    // A fresh process: the pacing object is created again on the same store.
    AdData* restart() {
        // The stored values stay in place, so whatever survives this call was saved and not just
        // held in memory. Pointers taken before the call must be replaced by the one returned.
        AdData::resetForTests();
        return AdData::getInstance();
    }

    // Hands a reply to the completion as the HTTP client would.
    void deliver(const std::string& body, bool succeed = true) {
        engine::HttpRequest* request = engine::HttpRequest::create();
        engine::HttpResponse* response = new engine::HttpResponse(request);
        response->setSucceed(succeed);
        response->setResponseData(std::vector<char>(body.begin(), body.end()));
        // The error text is set for a failed response alone, to match what the completion sees
        // after a real failure.
        if (!succeed) response->setErrorBuffer("HTTP status 500");
        pacing()->onHttpRequestCompletedPrice(engine::HttpClient::getInstance(), response);
        // Gives up the reference that came with new; the response is not needed once the
        // completion has returned.
        response->release();
    }

    int completions() const {
        int n = 0;
        // The completion's own log line serves as the signal that it has run. The whole text is
        // compared, so the lines that begin alike but end in 0 or 2 are not counted.
        for (const auto& line : logLines()) n += line.tag == "ads" && line.text == "AdData--------1";
        return n;
    }

    // Sends the settings request and polls the main loop until its completion has run.
    void requestAndWait() {
        // The count is taken before sending, so an earlier completion in the same test cannot end
        // the wait.
        const int before = completions();
        pacing()->onServerConfiguration(kSettingsFile, "", "");
        // The deadline uses real time, because the server answers in real time however the test
        // moves the game's clock.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kRealWaitSeconds);
        while (completions() == before && std::chrono::steady_clock::now() < deadline) advanceFrames(1);
        // A fatal assertion leaves just this helper, not the test that called it, so the checks
        // after the call still run.
        ASSERT_GT(completions(), before) << "no reply delivered";
    }

    // The values that hold when no reply has changed anything: 15 seconds, every game, the main
    // tab off and the new-user answer from the second request on.
    void expectDefaults(AdData* ad) {
        EXPECT_FLOAT_EQ(ad->getServerAdTime(), 15.0f);
        EXPECT_EQ(ad->getServerPlayCount(), 1);
        EXPECT_EQ(ad->getServerMainTab(), 0);
        EXPECT_EQ(ad->getServerMainTabLimit(), 0);
        EXPECT_EQ(ad->getServerNuPlayCount(), 2);
        EXPECT_EQ(ad->getDisableModelsAll(), "");
        EXPECT_EQ(ad->getDisableModelsReward(), "");
    }

    bool adsLogged(const std::string& fragment, engine::log::Level atLeast) const {
        for (const auto& line : logLines()) {
            // The level is a lower bound, so a search for a warning is not satisfied by an
            // information line with the same words.
            if (line.tag == "ads" && line.level >= atLeast && line.text.find(fragment) != std::string::npos) return true;
        }
        return false;
    }

    servers::HttpTestServer server;
};

TEST_F(AdDataTest, TheSettingsRequestIsAGetAndItsReplySetsEveryMember) {
    ASSERT_TRUE(server.start());
    // The file name is appended straight to this address, so the slash has to be part of it.
    AppSettings::getInstance()->configServer = server.baseUrl() + "/";
    servers::HttpRoute route;
    route.contentType = "application/json";
    route.body = settings(
        "\"mServerAdTime\":\"7.5\",\"mServerPlayCount\":\"2\",\"mServerMainTab\":\"1\","
        "\"mServerMainTabLimit\":\"3\",\"mServerNuPlayCount\":\"4\",\"mDisableModels_All\":\"a1;a2\","
        "\"mDisableModels_Banner\":\"b\",\"mDisableModels_Full\":\"f\",\"mDisableModels_Reward\":\"r\"");
    server.setRoute(std::string("/") + kSettingsFile, route);

    requestAndWait();

    const auto requests = server.requests();
    // One call must lead to one request; a retry or a duplicate would show up here.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, std::string("/") + kSettingsFile);
    AdData* ad = pacing();
    EXPECT_FLOAT_EQ(ad->getServerAdTime(), 7.5f);
    EXPECT_EQ(ad->getServerPlayCount(), 2);
    EXPECT_EQ(ad->getServerMainTab(), 1);
    EXPECT_EQ(ad->getServerMainTabLimit(), 3);
    EXPECT_EQ(ad->getServerNuPlayCount(), 4);
    const auto models = calls("setDisableModelsStr");
    ASSERT_EQ(models.size(), 1u);
    // The lists are passed in the order all, banner, full, reward, which is the order of the four
    // strings in the signature. Distinct values make a swap visible.
    EXPECT_EQ(models[0], (std::vector<std::string>{"a1;a2", "b", "f", "r"}));
    for (const auto& call : bridgeLog()) {
        if (call.methodName == "setDisableModelsStr") {
            EXPECT_EQ(call.signature, kModelsSignature);
        }
    }
    // The server address is a deployment setting: it names the file only.
    EXPECT_TRUE(adsLogged("AdData--------0: KRB_ServerConfig.json", engine::log::Level::Info));
    // The loopback address is what the configured server resolves to in this test, so finding it
    // in an ads line would mean the address was logged.
    for (const auto& line : logLines()) {
        if (line.tag == "ads") {
            EXPECT_EQ(line.text.find("127.0.0.1"), std::string::npos) << line.text;
        }
    }
}

TEST_F(AdDataTest, AFailedRequestChangesNothingAndPassesNoModels) {
    ASSERT_TRUE(server.start());
    AppSettings::getInstance()->configServer = server.baseUrl() + "/";
    servers::HttpRoute route;
    route.status = 500;
    // The body is a valid settings reply whose 1 differs from the default 15, so the check below
    // proves that the content of a failed response is not applied.
    route.body = settings("\"mServerAdTime\":\"1\"");
    server.setRoute(std::string("/") + kSettingsFile, route);

    requestAndWait();
    expectDefaults(pacing());
    EXPECT_TRUE(calls("setDisableModelsStr").empty());
    EXPECT_TRUE(adsLogged("AdData--------2: ", engine::log::Level::Warn));

    // Nothing listening at all fails the same way.
    AppSettings::getInstance()->configServer =
        "http://127.0.0.1:" + std::to_string(servers::HttpTestServer::unusedPort()) + "/";
    requestAndWait();
    expectDefaults(pacing());
    EXPECT_TRUE(calls("setDisableModelsStr").empty());
}

TEST_F(AdDataTest, WithoutAServerSettingNothingIsRequested) {
    pacing()->onServerConfiguration(kSettingsFile, "", "");
    // A few frames are run so that a request sent by mistake would have a chance to complete.
    advanceFrames(3);
    EXPECT_EQ(completions(), 0);
    EXPECT_TRUE(adsLogged("ad settings not requested", engine::log::Level::Info));
}

TEST_F(AdDataTest, BadRepliesKeepTheDefaultsAndLog) {
    struct Case {
        const char* label;
        std::string body;
        const char* logged;  // a warning that must appear; null when none is due
    };
    // In the case with numbers for texts the values 3 and 0 differ from the defaults 15 and 1, so
    // a reader that converted them would fail the check for defaults.
    const Case cases[] = {
        {"empty body", "", "reply is empty"},
        {"not JSON", "<html>oops</html>", "not a JSON object"},
        {"truncated JSON", "{\"ServerConfiguration\":{\"mServerAdTime\":\"3", "not a JSON object"},
        {"an array", "[1,2]", "not a JSON object"},
        {"settings not an object", "{\"ServerConfiguration\":\"5\"}", "ServerConfiguration is not an object"},
        {"numbers instead of texts",
         settings("\"mServerAdTime\":3,\"mServerPlayCount\":0,\"mServerNuPlayCount\":true,"
                  "\"mDisableModels_All\":[\"x\"]"),
         "mServerAdTime is not a text"},
        {"null values", settings("\"mServerPlayCount\":null,\"mServerMainTab\":{}"), "mServerPlayCount is not a text"},
        {"not a finite interval", settings("\"mServerAdTime\":\"inf\""), "not a finite number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Both logs are emptied and the object is made anew for each case, so a warning or a
        // bridge call found below belongs to this reply.
        clearLog();
        engine::NativeBridge::clearCallLog();
        AdData* ad = restart();
        deliver(c.body);
        expectDefaults(ad);
        if (c.logged) {
            EXPECT_TRUE(adsLogged(c.logged, engine::log::Level::Warn));
        }
        // A successful response passes the (unchanged) model lists on all the same.
        EXPECT_EQ(calls("setDisableModelsStr"), (std::vector<std::vector<std::string>>{{"", "", "", ""}}));
    }
}

TEST_F(AdDataTest, AReplyChangesOnlyWhatItNamesAndReadsTextsAsPlainNumbers) {
    AdData* ad = pacing();
    // The replies build on one another. The play count 3 comes from the first and is not named
    // again, the new-user count goes from 5 to 0 because "none" has no digits, and "2.5s" and
    // "12abc" are read up to their first letter.
    deliver(settings("\"mServerPlayCount\":\"3\",\"mServerNuPlayCount\":\"5\""));
    deliver(settings("\"mServerAdTime\":\"2.5s\",\"mServerNuPlayCount\":\"none\",\"mServerMainTabLimit\":\"12abc\""));
    deliver("{\"other\":1}");
    EXPECT_FLOAT_EQ(ad->getServerAdTime(), 2.5f);
    EXPECT_EQ(ad->getServerPlayCount(), 3);  // kept from the earlier reply
    EXPECT_EQ(ad->getServerNuPlayCount(), 0);  // a text without digits
    EXPECT_EQ(ad->getServerMainTabLimit(), 12);
    EXPECT_EQ(ad->getServerMainTab(), 0);
}

// A large reply reaches the log only as a short prefix, at debug level.
TEST_F(AdDataTest, ALargeReplyIsLoggedOnlyAsAShortPrefix) {
    AdData* ad = pacing();
    // The padding follows a normal member, which shows that a large reply is still read in full
    // even though little of it is logged.
    deliver(settings("\"mServerPlayCount\":\"3\",\"pad\":\"" + std::string(100 * 1024, 'p') + "\""));
    EXPECT_EQ(ad->getServerPlayCount(), 3);
    bool prefixLogged = false;
    for (const auto& line : logLines()) {
        EXPECT_LT(line.text.size(), 400u) << line.tag;
        if (line.text.find("pppp") == std::string::npos) continue;
        EXPECT_EQ(line.level, engine::log::Level::Debug);
        prefixLogged = true;
    }
    // Without this check the loop would also pass if no part of the reply had been logged at all.
    EXPECT_TRUE(prefixLogged);
}

// One step of a pacing scenario: let time run, then ask one question.
struct Ask {
    float afterSeconds;  // time run before the question, from the previous step
    char question;       // 'G' game, 'T' main tab, 'N' new user
    bool expected;
};

// One scenario on a freshly made pacing object. Its steps share the running time and the counters,
// so their order matters.
struct PacingCase {
    const char* label;
    std::string members;  // of "ServerConfiguration"; empty = defaults
    std::vector<Ask> steps;
    int gameCountAfter;  // -1: not checked
};

TEST_F(AdDataTest, PacingAnswersOverSettingsAndTime) {
    // Times stay half a tick away from the 1 s timer ticks.
    const PacingCase cases[] = {
        {"defaults: 15 s between game interstitials", "",
         {{14.5f, 'G', false}, {1.0f, 'G', true}, {0.0f, 'G', false}, {14.0f, 'G', false}, {1.0f, 'G', true}}, 0},
        {"interval 0: ready at the first tick", "\"mServerAdTime\":\"0\"",
         {{0.5f, 'G', false}, {1.0f, 'G', true}, {0.0f, 'G', false}, {1.0f, 'G', true}}, 0},
        {"interval with a fraction", "\"mServerAdTime\":\"2.5\"", {{2.5f, 'G', false}, {1.0f, 'G', true}}, 0},
        {"play count 0: never, while the count grows", "\"mServerPlayCount\":\"0\"",
         {{20.0f, 'G', false}, {0.0f, 'G', false}, {30.0f, 'G', false}}, 3},
        {"every third game", "\"mServerPlayCount\":\"3\",\"mServerAdTime\":\"0\"",
         {{1.5f, 'G', false}, {0.0f, 'G', false}, {0.0f, 'G', true}, {1.0f, 'G', false}}, 1},
        {"a request refused for time still counts", "\"mServerPlayCount\":\"2\"",
         {{5.5f, 'G', false}, {5.0f, 'G', false}, {5.0f, 'G', true}}, 0},
        {"main tab off by default", "", {{20.5f, 'T', false}}, -1},
        {"main tab on, three a day", "\"mServerMainTab\":\"1\",\"mServerMainTabLimit\":\"3\",\"mServerAdTime\":\"0\"",
         {{1.5f, 'T', true}, {0.0f, 'T', false}, {1.0f, 'T', true}, {1.0f, 'T', true}, {1.0f, 'T', false}}, -1},
        {"main tab value other than 1 is off", "\"mServerMainTab\":\"2\",\"mServerMainTabLimit\":\"3\"",
         {{20.5f, 'T', false}}, -1},
        {"a tab interstitial resets the timer, not the game count",
         "\"mServerMainTab\":\"1\",\"mServerMainTabLimit\":\"5\",\"mServerAdTime\":\"10\",\"mServerPlayCount\":\"2\"",
         {{5.5f, 'G', false}, {5.0f, 'T', true}, {0.0f, 'G', false}, {10.0f, 'G', true}}, 0},
        {"new user: second request, timer not consulted", "",
         {{0.0f, 'N', false}, {0.0f, 'N', true}, {0.0f, 'N', true}}, 0},
        {"new user with count 1", "\"mServerNuPlayCount\":\"1\"", {{0.0f, 'N', true}}, -1},
        {"new-user rule leaves the game timer running", "\"mServerNuPlayCount\":\"1\"",
         {{15.5f, 'N', true}, {0.0f, 'G', true}}, 0},
    };
    // The game count rises with each game question, refused or not, and a yes sets it back to 0.
    // With a play count of 3 the questions count 1, 2, 3, the third is granted, and the fourth
    // leaves the count at 1.
    for (const PacingCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The daily tab count is kept in the store and would survive the restart, so a case that
        // used up its three would spoil the later ones.
        engine::UserDefault::getInstance()->deleteValueForKey("mCurMainTabLimit");
        AdData* ad = restart();
        // Without members no reply is delivered at all, so the case runs on the built-in defaults.
        if (!c.members.empty()) deliver(settings(c.members));
        int step = 0;
        for (const Ask& ask : c.steps) {
            SCOPED_TRACE("step " + std::to_string(step++));
            // The time is added to that of the earlier steps: 5.5, 5 and 5 seconds put the third
            // question at 15.5, past the default interval of 15.
            advanceSeconds(ask.afterSeconds);
            bool answer = false;
            switch (ask.question) {
                case 'G': answer = ad->onShowAdsGame(); break;
                case 'T': answer = ad->onShowAdsTab(); break;
                default: answer = ad->onShowAdsNewUser(); break;
            }
            EXPECT_EQ(answer, ask.expected);
        }
        if (c.gameCountAfter >= 0) {
            // The count is compared once, after the last step, and shows whether that step granted
            // a game interstitial or merely counted.
            EXPECT_EQ(ad->getCurPlayCount(), c.gameCountAfter);
        }
    }
}

TEST_F(AdDataTest, TheDailyTabCountSurvivesRestartsUntilAnotherDay) {
    const std::string tabSettings =
        settings("\"mServerMainTab\":\"1\",\"mServerMainTabLimit\":\"3\",\"mServerAdTime\":\"0\"");
    AdData* ad = pacing();
    // Days are counted from 0 at the start of the year: 31 in January and 28 in February come
    // before this one.
    EXPECT_EQ(ad->getCurDay(), 59);  // 1 March 2026
    deliver(tabSettings);
    for (int i = 0; i < 3; ++i) {
        // Even with an interval of 0 a timer tick has to pass after each yes, and 1.5 seconds
        // contain at least one.
        advanceSeconds(1.5f);
        EXPECT_TRUE(ad->onShowAdsTab()) << i;
    }
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("mCurMainTabLimit", -1), 3);

    struct Start {
        const char* label;
        double clock;
        bool tabAllowed;
    };
    const double day = 86400.0;
    // The day is known by its number within the year alone. There is no leap day in the 365 days
    // after this date, so they lead to day 59 again and the used-up count still holds; 366 days
    // lead to day 60, which starts a new count.
    const Start starts[] = {
        {"later the same day", kFixedClock + 6 * 3600, false},
        {"the same day of the next year", kFixedClock + 365 * day, false},
        {"another day", kFixedClock + 366 * day, true},
    };
    for (const Start& s : starts) {
        SCOPED_TRACE(s.label);
        engine::clock::setFixed(s.clock);
        ad = restart();
        // The settings are not stored, so each restart needs them again; without the reply the tab
        // would be off and refuse for the wrong reason.
        deliver(tabSettings);
        advanceSeconds(1.5f);
        EXPECT_EQ(ad->onShowAdsTab(), s.tabAllowed);
    }
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("mCurDay", -1), 60);
    // The new day dropped the old count of 3, and the one interstitial granted in the last round
    // made it 1.
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("mCurMainTabLimit", -1), 1);
}

TEST_F(AdDataTest, CountersAndSettingsStartAfreshAtEachStart) {
    AdData* ad = pacing();
    deliver(settings("\"mServerAdTime\":\"0\",\"mServerPlayCount\":\"5\""));
    advanceSeconds(1.5f);
    // The play count of 5 refuses this question, so it leaves a count behind without restarting
    // the timer, which stays ready for the check below.
    ad->onShowAdsGame();
    ad->setCurNuPlayCount();
    // Makes sure the state differs from a fresh one before the restart; otherwise the checks after
    // it would prove nothing.
    ASSERT_TRUE(ad->getIsAdTimeReady());
    ad = restart();
    expectDefaults(ad);
    EXPECT_EQ(ad->getCurPlayCount(), 0);
    EXPECT_EQ(ad->getCurNuPlayCount(), 0);
    EXPECT_FALSE(ad->getIsAdTimeReady());
    EXPECT_FLOAT_EQ(ad->getCurAdTime(), 0.0f);
}

}  // namespace
