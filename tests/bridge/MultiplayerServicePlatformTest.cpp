/*
 * Checks the bridge between the game and the Java multiplayer service. Requests become static Java
 * calls that the tests read from the call log. In the other direction the exported natives copy
 * their strings and queue a notice, and the next frame hands it to the service, which updates the
 * opponent's data and runs the matching callback. Incoming messages take one more step: their JSON
 * is parsed and the type decides which callback gets them. Some callbacks fire once and others
 * stay installed, and the tests pin down which is which.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "bridge/MultiplayerGameServiceNatives.h"
#include "bridge/MultiplayerServicePlatform.h"
#include "engine/Director.h"
#include "engine/NativeBridge.h"
#include "engine/Scheduler.h"
#include "engine/testing/World.h"
#include "tests/bridge/BridgeTestSupport.h"

namespace {

using engine::NativeBridge;

const char* const kClass = "cn/kavona/toolkit/MultiplayerGameService";

class MultiplayerServicePlatformTest : public ServiceWorld<MultiplayerServicePlatform> {
protected:
    MultiplayerServicePlatform* service() { return MultiplayerServicePlatform::getInstance(); }
};

using Operation = JavaOperation<MultiplayerServicePlatform>;

TEST_F(MultiplayerServicePlatformTest, EveryRequestCallsItsJavaMethod) {
    // A row names the Java method, JNI signature and arguments a request must produce. The names
    // mostly match, but getPlayerAvatarUrl calls getPlayerAvatar, so the Java name cannot be
    // derived from the C++ one.
    const Operation table[] = {
        {"getPlayerAvatarUrl", [](MultiplayerServicePlatform* s) { s->getPlayerAvatarUrl(); }, "getPlayerAvatar", "()Ljava/lang/String;", {}},
        {"getPlayerName", [](MultiplayerServicePlatform* s) { s->getPlayerName(); }, "getPlayerName", "()Ljava/lang/String;", {}},
        {"isGooglePlayServicesAvailable", [](MultiplayerServicePlatform* s) { s->isGooglePlayServicesAvailable(); }, "isGooglePlayServicesAvailable", "()Z", {}},
        {"isBattleAvailable", [](MultiplayerServicePlatform* s) { s->isBattleAvailable(); }, "isBattleAvailable", "()Z", {}},
        {"connectGameService", [](MultiplayerServicePlatform* s) { s->connectGameService(); }, "connectGameService", "()V", {}},
        {"connectGameServiceForcely", [](MultiplayerServicePlatform* s) { s->connectGameServiceForcely(); }, "connectGameServiceForcely", "()V", {}},
        {"startBattle", [](MultiplayerServicePlatform* s) { s->startBattle(); }, "startBattle", "()V", {}},
        {"exitRoom", [](MultiplayerServicePlatform* s) { s->exitRoom(); }, "exitRoom", "()V", {}},
        {"syncBattleLeaderboard", [](MultiplayerServicePlatform* s) { s->syncBattleLeaderboard("a|b"); }, "syncBattleLeaderboard", "(Ljava/lang/String;)V", {"a|b"}},
        {"sendMessage",
         [](MultiplayerServicePlatform* s) {
             // A local message, so sendMessage has to be done with it by the time the call
             // returns. What reaches Java is its JSON text, in which the quotes around 3 are
             // escaped.
             MultiplayerMessage message;
             message.setType(static_cast<MULTIPLAYER_TYPE>(1));
             message.setValue("hit \"3\"");
             s->sendMessage(&message);
         },
         "sendMessage", "(Ljava/lang/String;)V", {R"({"type":1,"value":"hit \"3\""})"}},
    };
    // A fatal failure inside a helper only leaves that helper. This wrapper ends the test too, so
    // the null check below does not run after a broken table.
    ASSERT_NO_FATAL_FAILURE(expectEachMakesItsJavaCall(table, service(), kClass));
    // Empties the log so that the check after the null message speaks for that call alone.
    NativeBridge::clearCallLog();
    service()->sendMessage(nullptr);
    EXPECT_TRUE(NativeBridge::getCallLog().empty());
}

TEST_F(MultiplayerServicePlatformTest, MissingMethodsGiveTheirDefaultsAndTheNetworkCountsAsUp) {
    EXPECT_EQ(service()->getPlayerName(), "");
    EXPECT_EQ(service()->getPlayerAvatarUrl(), "");
    EXPECT_FALSE(service()->isGooglePlayServicesAvailable());
    EXPECT_FALSE(service()->isBattleAvailable());
    // Unlike the other tests for availability, this one answers true when Java is missing, so a
    // missing method is not taken for a lost connection.
    EXPECT_TRUE(service()->isNetworkConnected());

    // With Java answering false the result must follow it, which shows that true is a fallback and
    // not a fixed answer.
    NativeBridge::registerStaticMethod(kClass, "isNetworkConnected", "()Z",
                                       [](const NativeBridge::Args&) { return NativeBridge::Value(false); });
    NativeBridge::clearCallLog();
    EXPECT_FALSE(service()->isNetworkConnected());
    ASSERT_EQ(NativeBridge::getCallLog().size(), 1u);
    EXPECT_EQ(NativeBridge::getCallLog()[0].methodName, "isNetworkConnected");
    EXPECT_EQ(NativeBridge::getCallLog()[0].signature, "()Z");
}

// What a screen would see of the messages: every callback installed and recorded.
class MessageDispatchTest : public MultiplayerServicePlatformTest {
protected:
    // The base set-up comes first, and the recorders are then put on the service the test will
    // use. They write to the fixture's list, which the tests compare as a whole.
    void SetUp() override {
        MultiplayerServicePlatformTest::SetUp();
        service()->mGameStartCallback = [this](int n) { events.push_back("start " + std::to_string(n)); };
        service()->mOpponentLeftCallback = [this] { events.push_back("left"); };
        service()->mMessageReceivedCallback = [this](MultiplayerMessage* m) {
            events.push_back("message " + std::to_string(m->getType()) + " " + m->getValue());
        };
    }
    std::vector<std::string> events;
};

TEST_F(MessageDispatchTest, MessagesGoToTheirCallbackByType) {
    // Type 0 starts the game with the number at the front of its value: "12abc" gives 12, "abc"
    // gives 0, and a number too large for an int is held at 2147483647. An empty or absent value
    // starts nothing. Type 2 reports that the opponent left, and the other types shown go to the
    // general callback with their text. JSON that cannot be read reaches no callback.
    struct Case {
        const char* json;
        std::vector<std::string> events;
    } cases[] = {
        {R"({"type":0,"value":"12"})", {"start 12"}},
        {R"({"type":0,"value":""})", {}},
        {R"({"type":0})", {}},
        {R"({"type":0,"value":"12abc"})", {"start 12"}},
        {R"({"type":0,"value":"abc"})", {"start 0"}},
        {R"({"type":0,"value":"99999999999"})", {"start 2147483647"}},
        {R"({"type":2,"value":"bye"})", {"left"}},
        {R"({"type":1,"value":"combo 4"})", {"message 1 combo 4"}},
        {R"({"type":7})", {"message 7 "}},
        {R"({"type":"0","value":"12"})", {}},
        {R"({"type":1,"value":5})", {}},
        {"{\"type\":1,", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        events.clear();
        // Raised before each case, so a false afterwards can only come from the message just
        // handled.
        service()->setIsOpponentInRoom(true);
        service()->MessageReceived(c.json);
        EXPECT_EQ(events, c.events);
        // The right-hand side is false just for the row that expects "left", so this one line
        // checks both that leaving clears the flag and that the other messages keep it.
        EXPECT_EQ(service()->getIsOpponentInRoom(), c.events != std::vector<std::string>{"left"});
    }
    // Null text must be tolerated; the call only has to return.
    service()->MessageReceived(nullptr);
}

TEST_F(MessageDispatchTest, AKeptMessageOutlivesTheDispatch) {
    MultiplayerMessage* kept = nullptr;
    service()->mMessageReceivedCallback = [&](MultiplayerMessage* m) {
        // The service gives up its own reference after the callback, so a receiver that wants to
        // keep the message has to retain it. The count of 1 below is the reference taken here, and
        // the test releases it at the end.
        m->retain();
        kept = m;
    };
    service()->MessageReceived(R"({"type":3,"value":"x"})");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    EXPECT_EQ(kept->getValue(), "x");
    kept->release();
}

// Calling an empty std::function throws, so the service has to test each callback before using it.
// The opponent's name, picture and presence are kept up to date even when nobody is listening.
TEST_F(MultiplayerServicePlatformTest, WithoutCallbacksNoticesOnlyUpdateTheOpponent) {
    service()->OpponentJoined("Rival", "https://a.test/p.png");
    EXPECT_EQ(service()->getOpponentName(), "Rival");
    EXPECT_EQ(service()->getOpponentAvatar(), "https://a.test/p.png");
    EXPECT_TRUE(service()->getIsOpponentInRoom());
    service()->MessageReceived(R"({"type":1,"value":"x"})");
    service()->MessageReceived(R"({"type":0,"value":"3"})");
    service()->GameStart(1);
    service()->OnGameServiceConnected(true);
    service()->OnRoomCreatonFinished(true);
    service()->MyLeft();
    service()->BattleLeaderboardSynced("d", 1, 2);
    // Leaving by message clears the flag although no callback is installed, so the state does not
    // depend on a screen being open.
    service()->MessageReceived(R"({"type":2})");
    EXPECT_FALSE(service()->getIsOpponentInRoom());
}

TEST_F(MultiplayerServicePlatformTest, RoomResultsAreOneShotAndTheOthersStayInstalled) {
    std::vector<std::string> events;
    service()->mRoomCreationFinishedCallback = [&](bool ok) { events.push_back(ok ? "created" : "not created"); };
    service()->mRoomLeaveFinishedCallback = [&](bool ok) { events.push_back(ok ? "left room" : "still in"); };
    service()->mGameServiceConnectedCallback = [&](bool ok) { events.push_back(ok ? "up" : "down"); };
    service()->mMyLeftCallback = [&] { events.push_back("me"); };
    // Each room result is sent twice with opposite values, and only the first may be recorded:
    // "created" and "still in". A screen that makes a second attempt has to install its callback
    // again.
    service()->OnRoomCreatonFinished(true);
    service()->OnRoomCreatonFinished(false);
    service()->OnRoomLeaveFinished(false);
    service()->OnRoomLeaveFinished(true);
    // These two callbacks stay installed, because the connection can go up and down repeatedly
    // while a screen is open.
    service()->OnGameServiceConnected(true);
    service()->OnGameServiceConnected(false);
    service()->MyLeft();
    service()->MyLeft();
    EXPECT_EQ(events, (std::vector<std::string>{"created", "still in", "up", "down", "me", "me"}));
}

TEST_F(MultiplayerServicePlatformTest, ResettingCallbacksKeepsOnlyTheLeaderboardOne) {
    int synced = 0;
    int other = 0;
    // The checks sit inside the callback, so they count only if it runs; the synced counter proves
    // that it did.
    service()->mBattleLeaderboardSyncedCallback = [&](const std::string& d, int a, int b) {
        EXPECT_EQ(d, "rows");
        EXPECT_EQ(a, 4);
        EXPECT_EQ(b, 9);
        ++synced;
    };
    service()->mGameStartCallback = [&](int) { ++other; };
    service()->mOpponentJoinedCallback = [&](const std::string&, const std::string&) { ++other; };
    // Clears the per-screen callbacks but leaves the leaderboard one, so a sync that finishes
    // after a reset is still delivered.
    service()->resetCallbacks();
    service()->GameStart(1);
    service()->OpponentJoined("a", "b");
    service()->BattleLeaderboardSynced("rows", 4, 9);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(synced, 1);
}

TEST_F(MultiplayerServicePlatformTest, TheTestConnectionStepRunsOnceAndCancelsItself) {
    int connected = 0;
    // The sum tells the outcomes apart: one successful run gives 1, a second one would give 2, and
    // a run reporting failure would add 100.
    service()->mGameServiceConnectedCallback = [&](bool ok) { connected += ok ? 1 : 100; };
    // An interval of 0 asks for a call in every frame, so without cancelling itself the step would
    // run five times in the five frames below.
    engine::Director::getInstance()->getScheduler()->schedule(
        ENGINE_SCHEDULE_SELECTOR(MultiplayerServicePlatform::onTestDelayServiceConnected), service(), 0.0f, false);
    advanceFrames(5);
    EXPECT_EQ(connected, 1);
}

TEST_F(MultiplayerServicePlatformTest, NativesApplyOnTheMainThreadAndDropNullStrings) {
    std::vector<std::string> events;
    auto* s = service();
    s->mGameServiceConnectedCallback = [&](bool ok) { events.push_back(std::string("connected ") + (ok ? "1" : "0")); };
    s->mRoomCreationFinishedCallback = [&](bool ok) { events.push_back(std::string("room ") + (ok ? "1" : "0")); };
    s->mRoomLeaveFinishedCallback = [&](bool ok) { events.push_back(std::string("leave ") + (ok ? "1" : "0")); };
    s->mOpponentJoinedCallback = [&](const std::string& n, const std::string& a) { events.push_back("joined " + n + " " + a); };
    s->mGameStartCallback = [&](int n) { events.push_back("start " + std::to_string(n)); };
    s->mOpponentLeftCallback = [&] { events.push_back("opponent left"); };
    s->mMyLeftCallback = [&] { events.push_back("my left"); };
    s->mMessageReceivedCallback = [&](MultiplayerMessage* m) { events.push_back("message " + m->getValue()); };
    s->mBattleLeaderboardSyncedCallback = [&](const std::string& d, int a, int b) {
        events.push_back("board " + d + " " + std::to_string(a) + " " + std::to_string(b));
    };

    // Kept in variables instead of literals so that their contents can be overwritten once the
    // natives have returned.
    std::string name = "Ann";
    std::string message = R"({"type":1,"value":"hi"})";
    Java_cn_kavona_toolkit_MultiplayerGameService_onGameServiceConnected(nullptr, nullptr, JNI_TRUE);
    Java_cn_kavona_toolkit_MultiplayerGameService_onRoomCreationFinished(nullptr, nullptr, JNI_TRUE);
    Java_cn_kavona_toolkit_MultiplayerGameService_onOpponentJoined(nullptr, nullptr, name.c_str(), "pic");
    // A null name or a null picture drops the whole notice; it must not announce an opponent with
    // half of the details missing.
    Java_cn_kavona_toolkit_MultiplayerGameService_onOpponentJoined(nullptr, nullptr, nullptr, "pic");
    Java_cn_kavona_toolkit_MultiplayerGameService_onOpponentJoined(nullptr, nullptr, "x", nullptr);
    Java_cn_kavona_toolkit_MultiplayerGameService_onGameStarted(nullptr, nullptr, 3);
    Java_cn_kavona_toolkit_MultiplayerGameService_onGameMessageReceived(nullptr, nullptr, message.c_str());
    // The same rule holds for a null message and for null leaderboard data further down.
    Java_cn_kavona_toolkit_MultiplayerGameService_onGameMessageReceived(nullptr, nullptr, nullptr);
    Java_cn_kavona_toolkit_MultiplayerGameService_onBattleLeaderboardSynced(nullptr, nullptr, "rows", 1, 2);
    Java_cn_kavona_toolkit_MultiplayerGameService_onBattleLeaderboardSynced(nullptr, nullptr, nullptr, 1, 2);
    Java_cn_kavona_toolkit_MultiplayerGameService_onOpponentLeft(nullptr, nullptr);
    Java_cn_kavona_toolkit_MultiplayerGameService_onMyLeft(nullptr, nullptr);
    Java_cn_kavona_toolkit_MultiplayerGameService_onRoomLeaveFinished(nullptr, nullptr, JNI_FALSE);
    // The Java strings are gone once the natives return.
    name.assign("Bob");
    // The natives must have copied the text by now. Had one kept the pointer, the frame below
    // would deliver "Bob" or fail to parse "garbage".
    message.assign("garbage");
    EXPECT_TRUE(events.empty());

    advanceFrames(1);
    // Thirteen natives were called and four of them carried a null string, which leaves nine
    // events in the order of the calls.
    EXPECT_EQ(events, (std::vector<std::string>{"connected 1", "room 1", "joined Ann pic", "start 3", "message hi",
                                                "board rows 1 2", "opponent left", "my left", "leave 0"}));
    // The name is still there after the opponent has left; leaving clears the presence flag and
    // not the stored details.
    EXPECT_EQ(s->getOpponentName(), "Ann");
    EXPECT_FALSE(s->getIsOpponentInRoom());
}

TEST_F(MultiplayerServicePlatformTest, NativesBuildTheServiceWhenNoneExistsYet) {
    // Takes the existing service away, so the notice has to create it. Java may report something
    // before the game has asked for the service.
    MultiplayerServicePlatform::resetForTests();
    Java_cn_kavona_toolkit_MultiplayerGameService_onOpponentJoined(nullptr, nullptr, "Ann", "pic");
    advanceFrames(1);
    EXPECT_EQ(service()->getOpponentName(), "Ann");
    EXPECT_TRUE(service()->getIsOpponentInRoom());
}

TEST_F(MultiplayerServicePlatformTest, TwoThreadsRacingLoseNothingAndKeepTheirOwnOrder) {
    std::vector<int> starts;
    // This callback stays installed, so one slot can record the starts from both threads. It runs
    // on the main thread, which is why the vector needs no lock.
    service()->mGameStartCallback = [&](int n) { starts.push_back(n); };
    const int perThread = 500;
    // perThread is a constant known at compile time, so the lambda can use it without capturing
    // it.
    auto send = [](int first) {
        for (int i = 0; i < perThread; ++i) {
            Java_cn_kavona_toolkit_MultiplayerGameService_onGameStarted(nullptr, nullptr, first + i);
        }
    };
    std::thread a(send, 0);
    // The offset keeps the two number ranges apart: the first thread sends 0 to 499 and the second
    // 100000 to 100499, so a value alone tells which thread sent it.
    std::thread b(send, 100000);
    a.join();
    b.join();
    advanceFrames(1);
    // A fatal check, because with notices missing the comparison below would only add a long run
    // of follow-up failures.
    ASSERT_EQ(starts.size(), 2u * perThread);
    int nextA = 0;
    int nextB = 100000;
    for (int n : starts) {
        // The two threads may be interleaved in any way, so the order is checked for each on its
        // own: its numbers must come up one by one without a gap or a swap.
        if (n < 100000) {
            EXPECT_EQ(n, nextA++);
        } else {
            EXPECT_EQ(n, nextB++);
        }
    }
}

TEST_F(MultiplayerServicePlatformTest, NoPlayerOrOpponentNameReachesTheLogAboveDebug) {
    // Makes Java return a recognisable name, so that the request path is covered as well as the
    // incoming notices.
    NativeBridge::registerStaticMethod(kClass, "getPlayerName", "()Ljava/lang/String;", [](const NativeBridge::Args&) {
        return NativeBridge::Value(std::string("SecretPlayerName"));
    });
    EXPECT_EQ(service()->getPlayerName(), "SecretPlayerName");
    service()->OpponentJoined("SecretRivalName", "https://a.test/SecretAvatar.png");
    // This text and the next are both rejected, which produces warnings, so they test that a
    // warning does not quote what it refused.
    service()->MessageReceived(R"({"type":"SecretRivalName"})");
    service()->MessageReceived("SecretRivalName");
    for (const auto& line : logLines()) {
        if (line.level == engine::log::Level::Debug) continue;
        // Searching for the shared beginning finds the player's name, the rival's name and the
        // picture address in one go.
        EXPECT_EQ(line.text.find("Secret"), std::string::npos) << line.text;
    }
}

}  // namespace
