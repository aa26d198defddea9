/*
 * Checks two wrappers over the Java bridge, one reading typed remote-config values and one reading
 * device memory, with handlers registered in NativeBridge standing in for Java. A test registers a
 * handler under class, method and JNI signature, calls the wrapper, then reads the call log to see
 * what reached the bridge. A memory read without a handler is still logged and gives 0. Handlers
 * and log belong to NativeBridge, not to the wrapper objects, so a test that runs several cases
 * has to reset them between cases.
 */
#include <gtest/gtest.h>

#include <string>

#include "bridge/DeviceManager.h"
#include "bridge/RemoteConfigLibrary.h"
#include "engine/NativeBridge.h"
#include "engine/testing/World.h"

namespace {

using engine::NativeBridge;

const char* const kConfigClass = "cn/kavona/toolkit/RemoteConfigLibrary";
const char* const kDeviceClass = "cn/kavona/toolkit/DeviceLibrary";

class RemoteConfigAndDeviceTest : public engine::testing::World {
protected:
    // The handler ignores its arguments, so only the call log can prove which key was passed.
    static NativeBridge::Handler answer(NativeBridge::Value value) {
        return [value](const NativeBridge::Args&) { return value; };
    }
};

TEST_F(RemoteConfigAndDeviceTest, WithoutTheJavaClassEveryReadGivesTheCallersDefault) {
    RemoteConfigLibrary config;
    EXPECT_EQ(config.getString("ad_gap", "fallback"), "fallback");
    EXPECT_TRUE(config.getBoolean("ad_on", true));
    EXPECT_FALSE(config.getBoolean("ad_on", false));
    EXPECT_EQ(config.getLong("limit", 42L), 42L);
    EXPECT_EQ(config.getDouble("ratio", 0.25), 0.25);
}

TEST_F(RemoteConfigAndDeviceTest, ThePresentJavaSideIsAskedWithTheKeyAndItsAnswerWins) {
    NativeBridge::registerStaticMethod(kConfigClass, "getString", "(Ljava/lang/String;)Ljava/lang/String;",
                                       answer(std::string("")));
    NativeBridge::registerStaticMethod(kConfigClass, "getBoolean", "(Ljava/lang/String;)Z", answer(false));
    // 5000000000 does not fit in 32 bits; cut down to them it would read 705032704, so a narrowing
    // on the way shows.
    NativeBridge::registerStaticMethod(kConfigClass, "getLong", "(Ljava/lang/String;)J",
                                       answer(static_cast<int64_t>(5000000000LL)));
    NativeBridge::registerStaticMethod(kConfigClass, "getDouble", "(Ljava/lang/String;)D", answer(0.75));
    RemoteConfigLibrary config;

    // Rows stand in the order of the four reads below, because row i is compared with log entry i.
    struct Case {
        const char* method;
        const char* signature;
        const char* key;
    } expected[] = {
        {"getString", "(Ljava/lang/String;)Ljava/lang/String;", "s_key"},
        {"getBoolean", "(Ljava/lang/String;)Z", "b_key"},
        {"getLong", "(Ljava/lang/String;)J", "l_key"},
        {"getDouble", "(Ljava/lang/String;)D", "d_key"},
    };
    // The defaults differ from the answers, so a default leaking through shows.
    EXPECT_EQ(config.getString("s_key", "fallback"), "");
    EXPECT_FALSE(config.getBoolean("b_key", true));
    EXPECT_EQ(config.getLong("l_key", 1L), 5000000000L);
    EXPECT_EQ(config.getDouble("d_key", 0.0), 0.75);

    const auto log = NativeBridge::getCallLog();
    // Fatal on purpose: the loop below indexes four entries.
    ASSERT_EQ(log.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(expected[i].method);
        EXPECT_EQ(log[i].className, kConfigClass);
        EXPECT_EQ(log[i].methodName, expected[i].method);
        EXPECT_EQ(log[i].signature, expected[i].signature);
        EXPECT_EQ(log[i].args, std::vector<std::string>{expected[i].key});
    }
}

TEST_F(RemoteConfigAndDeviceTest, MemoryReadsCallTheDeviceClass) {
    DeviceManager device;
    EXPECT_EQ(device.getTotalMemory(), 0);
    EXPECT_EQ(device.getMemoryFree(), 0);
    EXPECT_TRUE(device.isNetworkConnected());
    const auto log = NativeBridge::getCallLog();
    // Three reads but two entries: the network check makes no logged bridge call.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].className, kDeviceClass);
    EXPECT_EQ(log[0].methodName, "getTotalMemory");
    EXPECT_EQ(log[0].signature, "()J");
    EXPECT_EQ(log[1].methodName, "getMemoryFree");
    EXPECT_EQ(log[1].signature, "()J");

    NativeBridge::registerStaticMethod(kDeviceClass, "getMemoryFree", "()J",
                                       answer(static_cast<int64_t>(3000000000LL)));
    // The same object sees a handler registered after its first read, so free memory is not
    // cached.
    EXPECT_EQ(device.getMemoryFree(), 3000000000LL);
}

TEST_F(RemoteConfigAndDeviceTest, LowMemoryIsAtMost1024OrNoAnswerAndIsAskedOnce) {
    struct Case {
        bool present;
        int64_t total;
        bool low;
    } cases[] = {{true, 1024, true}, {true, 1025, false}, {true, 0, true}, {false, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.total) + (c.present ? "" : " (missing)"));
        // Drops the previous case's handler and log; the missing case needs no handler, and the
        // limit of one call counts per case.
        NativeBridge::resetForTests();
        int64_t total = c.total;
        if (c.present) {
            // Captured by reference, so the change to total below also changes what Java would
            // answer.
            NativeBridge::registerStaticMethod(kDeviceClass, "getTotalMemory", "()J",
                                               [&total](const NativeBridge::Args&) { return NativeBridge::Value(total); });
        }
        DeviceManager device;
        EXPECT_EQ(device.isLowMemoryDevice(), c.low);
        // Flips the answer across the 1024 limit: asking again would turn low into not low with
        // 4096, and the reverse with 512.
        total = c.low ? 4096 : 512;
        EXPECT_EQ(device.isLowMemoryDevice(), c.low) << "the first answer is kept";
        EXPECT_LE(NativeBridge::getCallLog().size(), 1u);
    }
}

}  // namespace
