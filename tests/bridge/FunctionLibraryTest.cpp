/*
 * Tests the wrapper around a static Java helper class: the calls it makes, the values it returns
 * with and without an answer from Java, and the two things it settles on its own, the window shape
 * and the shake switch. A test either leaves the Java class unregistered and reads the call log,
 * or registers handlers and checks that their answers come back. The call log and the log lines
 * are separate records: the first holds each attempted call, the second the messages written about
 * them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bridge/FunctionLibrary.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/NativeBridge.h"
#include "engine/UserDefault.h"
#include "engine/testing/World.h"
#include "tests/bridge/BridgeTestSupport.h"

namespace {

using engine::NativeBridge;

// The class the wrapper must address as long as nobody has called setJavaClassName.
const char* const kClass = "cn/kavona/toolkit/FunctionLibrary";

class FunctionLibraryTest : public ServiceWorld<FunctionLibrary> {
protected:
    // Looked up on each use, so no test keeps a pointer taken before the fixture's reset.
    FunctionLibrary* lib() { return FunctionLibrary::getInstance(); }
};

using Operation = JavaOperation<FunctionLibrary>;

// Java names do not always follow the C++ ones: doAlert calls "alert", getVersionName calls
// "getCurVersionName", getReleaseVersion calls "GetReleaseVersion" with a capital G, and addNotice
// calls "addNoticeOnce". The descriptor includes the return type, so it must be right even where
// the row ignores the result. The table is built once, on first use, and its lambdas capture
// nothing, so it does not depend on the test that built it.
const std::vector<Operation>& operations() {
    static const std::vector<Operation> table = {
        {"doRate", [](FunctionLibrary* f) { f->doRate(); }, "doRate", "()V", {}},
        {"doShake", [](FunctionLibrary* f) { f->doShake(50); }, "doShake", "(I)V", {"50"}},
        {"doSendEmail", [](FunctionLibrary* f) { f->doSendEmail(3, "body"); }, "doSendEmail", "()V", {}},
        {"doAlert", [](FunctionLibrary* f) { f->doAlert("No video"); }, "alert",
         "(Ljava/lang/String;)V", {"No video"}},
        {"openWebUrl", [](FunctionLibrary* f) { f->openWebUrl("https://example.test/p"); },
         "openWebUrl", "(Ljava/lang/String;)V", {"https://example.test/p"}},
        {"getVersionName", [](FunctionLibrary* f) { f->getVersionName(); }, "getCurVersionName",
         "()Ljava/lang/String;", {}},
        {"getThinkingDeviceId", [](FunctionLibrary* f) { f->getThinkingDeviceId(); },
         "getThinkingDeviceId", "()Ljava/lang/String;", {}},
        {"getReleaseVersion", [](FunctionLibrary* f) { f->getReleaseVersion(); }, "GetReleaseVersion",
         "()Ljava/lang/String;", {}},
        {"getCurrentCountry", [](FunctionLibrary* f) { f->getCurrentCountry(); }, "getCurrentCountry",
         "()Ljava/lang/String;", {}},
        {"getAppPageInfo", [](FunctionLibrary* f) { f->getAppPageInfo(); }, "getAppPageInfo",
         "()Ljava/lang/String;", {}},
        {"copyToPhoto", [](FunctionLibrary* f) { f->copyToPhoto("/tmp/a.png", "a"); }, "copyToPhoto",
         "(Ljava/lang/String;Ljava/lang/String;)Z", {"/tmp/a.png", "a"}},
        {"doShareImage", [](FunctionLibrary* f) { f->doShareImage("/tmp/a.png", "t", "x"); },
         "doShareImage", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
         {"/tmp/a.png", "t", "x"}},
        {"doOpenStoreUrl", [](FunctionLibrary* f) { f->doOpenStoreUrl("market://x"); }, "doOpenStoreUrl",
         "(Ljava/lang/String;)V", {"market://x"}},
        {"isNetworkConnected", [](FunctionLibrary* f) { f->isNetworkConnected(); }, "isNetworkConnected",
         "()Z", {}},
        {"getIsADMOBScreenOut", [](FunctionLibrary* f) { f->getIsADMOBScreenOut(); },
         "getIsADMOBScreenOut", "()Z", {}},
        {"addNoticfy", [](FunctionLibrary* f) { f->addNoticfy(4); }, "addNoticfy", "(I)V", {"4"}},
        {"addNotice", [](FunctionLibrary* f) { f->addNotice("Title", "Text"); }, "addNoticeOnce",
         "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;", {"Title", "Text"}},
    };
    return table;
}

// No Java method is registered here, so each logged call must also be marked as not found. That
// shows the log records attempts, not only calls that reached a handler.
TEST_F(FunctionLibraryTest, EveryOperationCallsItsJavaMethodOnce) {
    expectEachMakesItsJavaCall(operations(), lib(), kClass,
                               [](const NativeBridge::Call& call) { EXPECT_FALSE(call.found); });
}

// Texts fall back to empty and flags to false. A caller cannot tell such a default from a real
// answer: isNetworkConnected gives false both when offline and when the method is missing.
TEST_F(FunctionLibraryTest, WithoutTheJavaClassEverythingYieldsItsDefault) {
    EXPECT_EQ(lib()->getVersionName(), "");
    EXPECT_EQ(lib()->getThinkingDeviceId(), "");
    EXPECT_EQ(lib()->getReleaseVersion(), "");
    EXPECT_EQ(lib()->getCurrentCountry(), "");
    EXPECT_EQ(lib()->getAppPageInfo(), "");
    EXPECT_FALSE(lib()->copyToPhoto("a", "b"));
    EXPECT_FALSE(lib()->isNetworkConnected());
    EXPECT_FALSE(lib()->getIsADMOBScreenOut());
}

// Handlers are registered under the Java name and full descriptor, the same pair as in the table
// above. With a slip in either, the wrapper would not find the handler and would return its
// default, which the checks below would catch.
TEST_F(FunctionLibraryTest, AnswersOfTheJavaSideComeBackUnchanged) {
    NativeBridge::registerStaticMethod(kClass, "getCurVersionName", "()Ljava/lang/String;",
                                       [](const NativeBridge::Args&) { return NativeBridge::Value(std::string("2.4.1")); });
    NativeBridge::registerStaticMethod(kClass, "GetReleaseVersion", "()Ljava/lang/String;",
                                       [](const NativeBridge::Args&) { return NativeBridge::Value(std::string("241")); });
    // The three escaped bytes form a single UTF-8 character, so this also covers text outside
    // ASCII on its way back from Java. The hyphen ends the last escape.
    NativeBridge::registerStaticMethod(kClass, "getThinkingDeviceId", "()Ljava/lang/String;",
                                       [](const NativeBridge::Args&) { return NativeBridge::Value(std::string("\xe6\x97\xa5-id")); });
    NativeBridge::registerStaticMethod(kClass, "copyToPhoto", "(Ljava/lang/String;Ljava/lang/String;)Z",
                                       [](const NativeBridge::Args&) { return NativeBridge::Value(true); });
    NativeBridge::registerStaticMethod(kClass, "isNetworkConnected", "()Z",
                                       [](const NativeBridge::Args&) { return NativeBridge::Value(true); });
    // Starts at a value that the call below does not pass, so a handler that never ran is told
    // apart from one that received 50.
    int shakeDuration = -1;
    NativeBridge::registerStaticMethod(kClass, "doShake", "(I)V", [&](const NativeBridge::Args& args) {
        // Reading the argument as int throws if it was passed as any other type. The call log
        // could not show that, since it would hold the text "50" either way.
        shakeDuration = std::get<int>(args.at(0));
        return NativeBridge::Value();
    });

    EXPECT_EQ(lib()->getVersionName(), "2.4.1");
    EXPECT_EQ(lib()->getReleaseVersion(), "241");
    EXPECT_EQ(lib()->getThinkingDeviceId(), "\xe6\x97\xa5-id");
    EXPECT_TRUE(lib()->copyToPhoto("a", "b"));
    EXPECT_TRUE(lib()->isNetworkConnected());
    lib()->doShake(50);
    EXPECT_EQ(shakeDuration, 50);
}

// Two calls of the same missing method leave one log line between them, while the call log still
// counts all three attempts. Only the message is held back, not the call, so a method is tried
// again each time.
TEST_F(FunctionLibraryTest, AMissingMethodIsLoggedOnceAndNeverStopsTheGame) {
    const auto before = logLines().size();
    lib()->getVersionName();
    lib()->getVersionName();
    lib()->doRate();
    EXPECT_EQ(logTextsSince(logLines(), before, "getCurVersionName").size(), 1u);
    EXPECT_EQ(NativeBridge::getCallLog().size(), 3u);
}

// The new path must hold from the next call on. It is used in the bridge call itself and not
// merely returned by the getter, which is why the logged class name is checked too.
TEST_F(FunctionLibraryTest, TheClassPathCanBeReplaced) {
    lib()->setJavaClassName("org/example/Other");
    EXPECT_EQ(lib()->getJavaClassName(), "org/example/Other");
    lib()->doRate();
    ASSERT_EQ(NativeBridge::getCallLog().size(), 1u);
    EXPECT_EQ(NativeBridge::getCallLog()[0].className, "org/example/Other");
}

// The limit is inclusive: 720 by 1440 is exactly twice as high and counts as tall, 720 by 1439
// does not. At 1080 by 2340 the limit is 2160, so it is tall. A wide window of 1440 by 720 is not
// turned round first, so it is not tall.
TEST_F(FunctionLibraryTest, TallWindowsAreAtLeastTwiceAsHighAsWide) {
    struct Case {
        float width, height;
        bool tall;
    } cases[] = {{720, 1440, true}, {720, 1280, false}, {720, 1439, false}, {1080, 2340, true},
                 {1440, 720, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine::GLView* view = engine::GLView::create("test");
        view->setFrameSize(c.width, c.height);
        // isDeviceIPhoneX takes no size, so each case installs a view of its own in the Director
        // before asking.
        engine::Director::getInstance()->setOpenGLView(view);
        EXPECT_EQ(lib()->isDeviceIPhoneX(), c.tall);
    }
    // The shape is worked out from the view alone; after all five cases no Java call may have been
    // made.
    EXPECT_TRUE(NativeBridge::getCallLog().empty());
}

// With nothing stored yet the switch reads as on, so a new player gets vibration until it is
// turned off.
TEST_F(FunctionLibraryTest, TheShakeSwitchLivesInTheStore) {
    EXPECT_TRUE(lib()->getEnableShake());
    lib()->setEnableShake(false);
    EXPECT_FALSE(lib()->getEnableShake());
    // The default passed here is true, so false can only come from a value that was really stored
    // under this key. Renaming the key would lose the choice players have already saved.
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("EnableShake", true));
    // Read from the store on every call, so a change made elsewhere is seen.
    engine::UserDefault::getInstance()->setBoolForKey("EnableShake", true);
    EXPECT_TRUE(lib()->getEnableShake());
    // The switch is not consulted by the vibration call itself.
    lib()->setEnableShake(false);
    // The log has not been cleared during this test, so the single entry also shows that reading
    // and setting the switch make no Java call.
    lib()->doShake(20);
    ASSERT_EQ(NativeBridge::getCallLog().size(), 1u);
}

}  // namespace
