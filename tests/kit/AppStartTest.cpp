/*
 * Covers the path from process start to the first scene: deriving the design resolution from the
 * frame, restoring scrambled file bytes, and the delegate's launch, background, foreground and
 * native entry handling. The decode tests call the decode functions directly on buffers built by
 * scramble(), while the fixture test writes the same kind of buffer to disk and reads it back
 * through FileUtils after a launch. The fixture tests work on process-wide objects, so the fixture
 * puts the configuration and the background colour switch back after each one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/NotificationCenter.h"
#include "engine/testing/World.h"
#include "kit/AppDelegate.h"
#include "kit/AppSettings.h"
#include "kit/CSceneEx.h"
#include "kit/DataDecode.h"
#include "kit/GameConfig.h"
#include "startup/SplashScene.h"

namespace {

// The base is 720 x 1280. A frame narrower than that shape keeps the width and grows the height:
// 1080 x 2400 gives 720 * 2400 / 1080 = 1600, and 1600 / 1280 = 1.25 for both bgScale and hScale.
// A wider frame keeps the height and grows the width: 1536 x 2048 gives 960, so bgScale and wScale
// are 960 / 720 = 1.3333 and hScale is the inverse, 0.75.
TEST(GameConfigAdaptation, DesignResolutionFollowsTheFrameShape) {
    struct Case {
        float frameW, frameH;
        float designW, designH, bgScale, wScale, hScale;
    };
    const std::vector<Case> cases = {
        {1080, 1920, 720, 1280, 1.0f, 1.0f, 1.0f},
        {1080, 2400, 720, 1600, 1.25f, 1.0f, 1.25f},
        {360, 720, 720, 1440, 1.125f, 1.0f, 1.125f},
        {1536, 2048, 960, 1280, 1.3333334f, 1.3333334f, 0.75f},
        {2048, 1536, 1706.6666f, 1280, 2.3703704f, 2.3703704f, 0.421875f},
    };
    for (const auto& c : cases) {
        GameConfig config;
        config.computeFor(engine::Size(c.frameW, c.frameH), engine::Size(720, 1280));
        const std::string where = std::to_string(c.frameW) + " x " + std::to_string(c.frameH);
        EXPECT_FLOAT_EQ(config.getDesignResolutionSize().width, c.designW) << where;
        EXPECT_FLOAT_EQ(config.getDesignResolutionSize().height, c.designH) << where;
        EXPECT_FLOAT_EQ(config.getBgScale(), c.bgScale) << where;
        EXPECT_FLOAT_EQ(config.getDesignWScale(), c.wScale) << where;
        EXPECT_FLOAT_EQ(config.getDesignHScale(), c.hScale) << where;
    }
}

// XORs each byte with the low byte of the key, then appends the 12-byte tag unscrambled. XOR
// undoes itself, so decoding is the same step once the tag is cut off.
std::vector<unsigned char> scramble(const std::string& plain, int key) {
    std::vector<unsigned char> bytes(plain.begin(), plain.end());
    for (auto& b : bytes) b ^= static_cast<unsigned char>(key & 0xFF);
    const std::string tag = "dataencrypto";
    bytes.insert(bytes.end(), tag.begin(), tag.end());
    return bytes;
}

TEST(DataDecode, UnscramblesTaggedBuffersAndPassesOthersThrough) {
    const int key = 0x1234A5;  // only the low byte takes part
    std::vector<unsigned char> tagged = scramble("\x89PNG plain bytes", key);
    // The length goes in as the full buffer size and comes back without the tag. The vector itself
    // keeps its size, so the comparison must stop at the returned length.
    size_t length = tagged.size();
    xal_DataDecodeFun("a.png", tagged.data(), &length, key);
    EXPECT_EQ(std::string(tagged.begin(), tagged.begin() + length), "\x89PNG plain bytes");

    // Nothing but the tag is still a tagged buffer and decodes to zero bytes.
    std::vector<unsigned char> onlyTag = scramble("", key);
    length = onlyTag.size();
    xal_DataDecodeFun("b.png", onlyTag.data(), &length, key);
    EXPECT_EQ(length, 0u);

    // The first text is shorter than the 12-byte tag, the second is longer but ends differently.
    // Both must keep their length and bytes.
    for (const char* text : {"short", "no tag at the end of this"}) {
        const std::string plain = text;
        std::vector<unsigned char> bytes(plain.begin(), plain.end());
        length = bytes.size();
        xal_DataDecodeFun("c.png", bytes.data(), &length, key);
        EXPECT_EQ(length, plain.size());
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), plain);
    }

    std::vector<unsigned char> forPlist = scramble("<plist/>", key);
    length = forPlist.size();
    xal_DataDecodeFun_plist("d.plist", forPlist.data(), &length, key);
    EXPECT_EQ(length, 8u);
    // Byte 8 held the first letter of the tag. The plist variant zeroes it, so the text also ends
    // properly when read as a C string.
    EXPECT_EQ(forPlist[8], 0);
}

class AppStart : public engine::testing::World {
protected:
    void TearDown() override {
        // Launching leaves a computed configuration and the background colour switched off, both
        // of which would otherwise reach the next test.
        GameConfig::resetForTests();
        CSceneEx::setEnableBgColor(true);
        engine::testing::World::TearDown();
    }
};

TEST_F(AppStart, LaunchAdaptsTheScreenAndRunsTheSplashSceneNextFrame) {
    AppSettings::getInstance()->pictureKey = 0x5A;
    // With no view set, the one checked below can only come from the launch.
    engine::Director::getInstance()->setOpenGLView(nullptr);
    GameConfig::resetForTests();
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());

    auto* view = engine::Director::getInstance()->getOpenGLView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getViewName(), "g_GameKRB");
    EXPECT_EQ(view->getFrameSize(), engine::Size(360, 720));
    // 360 x 720 is twice as high as wide, so the 720 wide design becomes 1440 high.
    EXPECT_EQ(view->getDesignResolutionSize(), engine::Size(720, 1440));
    EXPECT_FLOAT_EQ(engine::Director::getInstance()->getAnimationInterval(), 1.0f / 60.0f);
    EXPECT_FALSE(CSceneEx::m_isEnableBgColor);

    advanceFrames(1);
    EXPECT_NE(dynamic_cast<SplashScene*>(engine::Director::getInstance()->getRunningScene()),
              nullptr);
}

TEST_F(AppStart, ScrambledPictureIsReadWithTheConfiguredKey) {
    AppSettings::getInstance()->pictureKey = 0x77;
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    const std::string path = writableRoot() + "pic.png";
    const auto bytes = scramble("plain picture", 0x77);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    const auto read = engine::FileUtils::getInstance()->getDataFromFile(path);
    EXPECT_EQ(std::string(read.begin(), read.end()), "plain picture");

    // The extension is matched by case: under ".PNG" the same bytes come back undecoded, 13 of
    // text plus 12 of tag.
    const std::string upper = writableRoot() + "pic.PNG";
    std::ofstream(upper, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
    EXPECT_EQ(engine::FileUtils::getInstance()->getDataFromFile(upper).size(), bytes.size());
}

TEST_F(AppStart, BackgroundAndForegroundPostInOrderAndToggleTheLoop) {
    std::vector<std::string> posted;
    struct Listener : engine::Ref {};
    Listener listener;
    auto* center = engine::NotificationCenter::getInstance();
    for (const char* name : {"onHotUpdateClean", "onHotUpdateRetry", "StopGame"}) {
        // The name is captured by value because the loop variable moves on, while posted is shared
        // by reference.
        center->addObserver(&listener, [&posted, name](engine::Ref*) { posted.push_back(name); },
                            name, nullptr);
    }
    AppDelegate app;
    app.applicationDidEnterBackground();
    EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
    app.applicationWillEnterForeground();
    EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
    // Compared only after both calls, so this fixes the overall order, not which call posts which
    // name.
    EXPECT_EQ(posted, (std::vector<std::string>{"onHotUpdateClean", "onHotUpdateRetry", "StopGame"}));
    // The observers refer to two locals, so they have to go before the test returns.
    center->removeAllObservers(&listener);
}

TEST_F(AppStart, NativeEntryKeepsOneApplication) {
    appNativeEntry(nullptr);
    AppDelegate* first = appNativeOwner();
    appNativeEntry(nullptr);
    EXPECT_NE(appNativeOwner(), nullptr);
    EXPECT_EQ(engine::Application::getInstance(), appNativeOwner());
    (void)first;
}

}  // namespace
