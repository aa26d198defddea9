/*
 * Drives the bridge that stands in for static Java calls: handlers are registered under a class
 * name, a method name and a signature, then called through typed functions that share one call
 * log. Registration, calls and log are all reached through static functions, so several tests
 * count entries exactly and rely on starting with an empty log. A call without a matching handler
 * still returns, with the default of its type, and is logged with found set to false. Work posted
 * from another thread waits in a queue until the test advances a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/NativeBridge.h"
#include "engine/testing/World.h"

using engine::NativeBridge;

namespace {

// Class names take JNI's slash form and signatures JNI's descriptor form: "(I)V" takes an int and
// returns nothing. Lookup compares these strings, so a call must spell them as the registration
// did.
const char* const kFunctions = "cn/kavona/toolkit/FunctionLibrary";

class NativeBridgeTest : public engine::testing::World {};

TEST_F(NativeBridgeTest, ARegisteredMethodGetsItsArgumentsAndEveryCallIsLogged) {
    // The handler copies its arguments here through a reference capture, so it may only be called
    // while this test body runs.
    NativeBridge::Args seen;
    NativeBridge::registerStaticMethod(kFunctions, "addNoticeOnce", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;",
                                       [&](const NativeBridge::Args& args) {
                                           seen = args;
                                           return NativeBridge::Value(std::string("id-1"));
                                       });
    NativeBridge::registerStaticMethod(kFunctions, "doShake", "(I)V", [](const NativeBridge::Args&) {
        // A void method still has to return a Value; an empty one stands for no result.
        return NativeBridge::Value{};
    });

    EXPECT_EQ(NativeBridge::callStaticStringMethod(kFunctions, "addNoticeOnce",
                                                   "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;", "title",
                                                   std::string("body")),
              "id-1");
    // ASSERT rather than EXPECT, because the next line indexes the vector. The literal and the
    // std::string both arrive as strings.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(std::get<std::string>(seen[0]), "title");
    NativeBridge::callStaticVoidMethod(kFunctions, "doShake", "(I)V", 50);
    // Nothing is registered for this class, so this covers logging a miss. The four arguments
    // match Z, J, F and D; 1 << 40 is 1099511627776, which a 32-bit conversion would cut, and 0.5
    // and 2.25 are exact in binary, so their text has no rounding noise.
    NativeBridge::callStaticVoidMethod("cn/kavona/toolkit/FirebaseAnalyticsLibrary", "trackEvent", "(ZJFD)V", true,
                                       int64_t{1} << 40, 0.5f, 2.25);

    std::vector<NativeBridge::Call> log = NativeBridge::getCallLog();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].methodName, "addNoticeOnce");
    EXPECT_EQ(log[0].args, (std::vector<std::string>{"title", "body"}));
    EXPECT_TRUE(log[0].found);
    EXPECT_EQ(log[1].className, kFunctions);
    EXPECT_EQ(log[1].signature, "(I)V");
    EXPECT_EQ(log[1].args, (std::vector<std::string>{"50"}));
    EXPECT_FALSE(log[2].found);
    EXPECT_EQ(log[2].args, (std::vector<std::string>{"true", "1099511627776", "0.5", "2.25"}));

    NativeBridge::clearCallLog();
    EXPECT_TRUE(NativeBridge::getCallLog().empty());
}

// A game left running calls the bridge every frame: the log keeps the latest calls only.
TEST_F(NativeBridgeTest, TheCallLogStaysBoundedAndKeepsTheLatestCalls) {
    // Overfills the log three times and ends seven past a multiple of the limit, so the final size
    // does not depend on stopping right after a trim.
    const int calls = static_cast<int>(NativeBridge::kCallLogLimit) * 3 + 7;
    for (int i = 0; i < calls; ++i) NativeBridge::callStaticVoidMethod(kFunctions, "doShake", "(I)V", i);
    const std::vector<NativeBridge::Call> log = NativeBridge::getCallLog();
    EXPECT_LE(log.size(), NativeBridge::kCallLogLimit);
    // The lower bound leaves room for dropping old entries in blocks, yet fails if a trim throws
    // away more than half. The newest entry must survive, and its argument is calls - 1 because i
    // starts at 0.
    EXPECT_GE(log.size(), NativeBridge::kCallLogLimit / 2);
    EXPECT_EQ(log.back().args, (std::vector<std::string>{std::to_string(calls - 1)}));
}

TEST_F(NativeBridgeTest, AMissingMethodIsANoOpWithTheDefaultAndOneLogLine) {
    // Registered under another signature: the lookup is by all three parts.
    NativeBridge::registerStaticMethod(kFunctions, "isNetworkConnected", "(I)Z",
                                       [](const NativeBridge::Args&) { return NativeBridge::Value(true); });

    // Repeating the round separates the two records: the call log grows with each call, while the
    // text log names a missing method once.
    for (int round = 0; round < 3; ++round) {
        EXPECT_FALSE(NativeBridge::callStaticBoolMethod(kFunctions, "isNetworkConnected", "()Z"));
        EXPECT_EQ(NativeBridge::callStaticIntMethod(kFunctions, "getCount", "()I"), 0);
        EXPECT_EQ(NativeBridge::callStaticLongMethod("cn/kavona/toolkit/DeviceLibrary", "getTotalMemory", "()J"), 0);
        EXPECT_EQ(NativeBridge::callStaticFloatMethod(kFunctions, "getBannerHeight", "()F"), 0.0f);
        EXPECT_EQ(NativeBridge::callStaticDoubleMethod(kFunctions, "getDouble", "(Ljava/lang/String;)D", "k"), 0.0);
        EXPECT_EQ(NativeBridge::callStaticStringMethod(kFunctions, "getCurVersionName", "()Ljava/lang/String;"), "");
        NativeBridge::callStaticVoidMethod(kFunctions, "doRate", "()V");
    }
    // Seven calls in each of three rounds.
    EXPECT_EQ(NativeBridge::getCallLog().size(), 21u);
    EXPECT_FALSE(NativeBridge::getCallLog()[0].found);

    // Counts text lines that contain the given fragment. Passing the name joined to "()Z" checks
    // that the line names the signature that was asked for, not the registered "(I)Z".
    auto missingLines = [&](const std::string& method) {
        size_t n = 0;
        for (const LogLine& line : logLines()) {
            if (line.text.find(method) != std::string::npos) ++n;
        }
        return n;
    };
    EXPECT_EQ(missingLines("isNetworkConnected()Z"), 1u);
    EXPECT_EQ(missingLines("getTotalMemory"), 1u);
    EXPECT_EQ(missingLines("doRate"), 1u);
}

TEST_F(NativeBridgeTest, LookupIsReportedApartFromTheCall) {
    NativeBridge::registerStaticMethod("cn/kavona/toolkit/RemoteConfigLibrary", "getLong", "(Ljava/lang/String;)J",
                                       [](const NativeBridge::Args&) { return NativeBridge::Value(int64_t{42}); });
    EXPECT_TRUE(NativeBridge::getStaticMethodInfo("cn/kavona/toolkit/RemoteConfigLibrary", "getLong",
                                                  "(Ljava/lang/String;)J"));
    EXPECT_FALSE(NativeBridge::getStaticMethodInfo("cn/kavona/toolkit/RemoteConfigLibrary", "getDouble",
                                                   "(Ljava/lang/String;)D"));
    // Asking whether a method exists must not look like a call, so both lookups above leave the
    // log empty.
    EXPECT_TRUE(NativeBridge::getCallLog().empty());
    EXPECT_EQ(NativeBridge::callStaticLongMethod("cn/kavona/toolkit/RemoteConfigLibrary", "getLong",
                                                 "(Ljava/lang/String;)J", "key"),
              42);

    // A handler answering with the wrong type gives the call's default and says so.
    NativeBridge::registerStaticMethod(kFunctions, "getCount", "()I",
                                       [](const NativeBridge::Args&) { return NativeBridge::Value(std::string("7")); });
    // The string "7" is not converted to a number; the caller gets int's default, 0.
    EXPECT_EQ(NativeBridge::callStaticIntMethod(kFunctions, "getCount", "()I"), 0);
    EXPECT_TRUE(logContains("another type"));
}

TEST_F(NativeBridgeTest, CallbacksPostedFromAnotherThreadRunOnTheMainThreadInOrder) {
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    std::thread platform([&] {
        for (int i = 0; i < 20; ++i) {
            // i is captured by value because the callback runs long after the loop has moved on.
            // The vectors are captured by reference and are touched only when the callbacks run.
            NativeBridge::postToMainThread([&order, &threads, i] {
                order.push_back(i);
                threads.push_back(std::this_thread::get_id());
            });
        }
    });
    // Joining first means all twenty posts are queued before the emptiness check, and no lock is
    // needed around the vectors.
    platform.join();
    EXPECT_TRUE(order.empty()) << "nothing runs before the next frame";
    advanceFrames(1);
    ASSERT_EQ(order.size(), 20u);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(order[i], i);
        // The ids match the test's own thread, which is the one that advances the frame.
        EXPECT_EQ(threads[i], std::this_thread::get_id());
    }
}

TEST_F(NativeBridgeTest, CallsFromSeveralThreadsAreAllLogged) {
    NativeBridge::registerStaticMethod(kFunctions, "doShake", "(I)V",
                                       [](const NativeBridge::Args&) { return NativeBridge::Value{}; });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // t is captured by value, since the loop changes it while earlier threads may still be
        // starting.
        threads.emplace_back([t] {
            for (int i = 0; i < 50; ++i) {
                // Odd threads reach the registered handler and even ones miss, so both paths write
                // to the log at the same time.
                NativeBridge::callStaticVoidMethod(kFunctions, t % 2 ? "doShake" : "missing", "(I)V", i);
            }
        });
    }
    for (std::thread& t : threads) t.join();
    // Four threads of 50 calls. The count is exact only while the log limit leaves room for 200
    // entries, so lowering kCallLogLimit can break this test too.
    EXPECT_EQ(NativeBridge::getCallLog().size(), 200u);
}

}  // namespace
