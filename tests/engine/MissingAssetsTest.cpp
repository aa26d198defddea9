#include <gtest/gtest.h>

#include <string>

#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/SkeletonFactory.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/testing/World.h"

namespace {

class MissingAssetsTest : public engine::testing::World {
protected:
    void SetUp() override {
        World::SetUp();
        setAssetRoot(std::string(RHYTHM_FIXTURES) + "/engine/visual");
    }

    // The lookups of a screen built twice: the same missing files asked for again.
    void buildAScreenTwice() {
        auto* textures = engine::TextureCache::getInstance();
        for (int i = 0; i < 2; ++i) {
            textures->addImage("gone.png");
            textures->addImage("photo.jpg");
            textures->addImageAsync("later.png", [](engine::Texture2D*) {});
            engine::Label::createWithTTF("x", "fonts/gone.ttf", 20);
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheets/gone.plist");
            for (const char* skeleton : {"one", "two"}) {
                engine::SkeletonFactory::getInstance()->loadTextureAtlasData(std::string(skeleton) + "_tex.json");
            }
        }
        textures->waitForWorkerForTests();
        advanceFrames(1);
    }

    // Warn lines: the lookups' own debug lines show with --verbose only.
    int linesAbout(const std::string& name) const {
        int count = 0;
        for (const LogLine& line : logLines()) {
            count += line.level == engine::log::Level::Warn && line.text.find(name) != std::string::npos;
        }
        return count;
    }
};

// Named (the default, and the tests' view): every lookup that misses is a warn line.
TEST_F(MissingAssetsTest, EveryMissIsNamedByDefault) {
    buildAScreenTwice();
    EXPECT_EQ(linesAbout("gone.png"), 2);
    EXPECT_EQ(linesAbout("later.png"), 2);
    EXPECT_EQ(linesAbout("fonts/gone.ttf"), 2);
    EXPECT_EQ(linesAbout("photo.jpg"), 0);
}

// Named once (the host's --verbose): the first miss of each file is a warn line, the repeats only
// count.
TEST_F(MissingAssetsTest, NamedOnceNamesEachFileAtItsFirstMiss) {
    engine::log::setMissingAssetsNamedOnce(true);
    buildAScreenTwice();
    for (const char* name : {"gone.png", "later.png", "fonts/gone.ttf", "sheets/gone.plist", "one_tex.json"}) {
        EXPECT_EQ(linesAbout(name), 1) << name;
    }
    EXPECT_EQ(engine::log::missingAssetSummary(), "2 pictures, 2 texture atlases, 1 font, 1 sprite sheet missing");
}

// Not named: nothing is written, and one line counts each missing file once, by kind.
TEST_F(MissingAssetsTest, UnnamedMissesAreCountedOnceAFile) {
    engine::log::setMissingAssetsNamed(false);
    buildAScreenTwice();
    for (const char* name : {"gone.png", "later.png", "fonts/gone.ttf", "sheets/gone.plist", "one_tex.json"}) {
        EXPECT_EQ(linesAbout(name), 0) << name;
    }
    EXPECT_EQ(engine::log::missingAssetSummary(), "2 pictures, 2 texture atlases, 1 font, 1 sprite sheet missing");

    engine::log::resetMissingAssets();
    EXPECT_EQ(engine::log::missingAssetSummary(), "");
    engine::TextureCache::getInstance()->addImage("gone.png");
    EXPECT_EQ(linesAbout("gone.png"), 1) << "named again after the reset";
}

}  // namespace
