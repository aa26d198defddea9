/*
 * Checks where a sprite's picture comes from and what size and description it then has. Sheets
 * fill the frame cache, sprites are made from cached frames, files or textures, and Animate swaps
 * a sprite's frame over time. A picture that cannot be found gives null on creation and changes
 * nothing on replacement. Many checks tell pictures apart by content size, so the fixture pictures
 * have to keep their different sizes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/testing/World.h"

using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::SpriteFrame;
using engine::SpriteFrameCache;
using engine::Vec2;

namespace {

class SpriteTest : public engine::testing::World {
protected:
    void SetUp() override {
        World::SetUp();
        // File names in the tests are relative to this folder, so it has to be set before anything
        // is loaded.
        setAssetRoot(std::string(RHYTHM_FIXTURES) + "/engine/visual");
        frames = SpriteFrameCache::getInstance();
    }

    SpriteFrameCache* frames = nullptr;
};

TEST_F(SpriteTest, SheetFramesOfFormatsTwoAndThree) {
    ASSERT_TRUE(frames->addSpriteFramesWithFile("sheets/sheet.plist"));
    ASSERT_TRUE(frames->addSpriteFramesWithFile("sheets/sheet3.plist"));
    EXPECT_TRUE(frames->isSpriteFramesWithFileLoaded("sheets/sheet.plist"));

    SpriteFrame* idle = frames->getSpriteFrameByName("hero/idle.png");
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->getRect(), Rect(0, 0, 16, 24));
    EXPECT_EQ(idle->getOffset(), Vec2(1, -1));
    // The cut-out is 16 x 24, but the frame remembers the 20 x 28 picture it was trimmed from.
    EXPECT_EQ(idle->getOriginalSize(), Size(20, 28));
    EXPECT_FALSE(idle->isRotated());
    ASSERT_NE(idle->getTexture(), nullptr);
    EXPECT_EQ(idle->getTexture()->getPixelsWide(), 64);

    SpriteFrame* run = frames->getSpriteFrameByName("hero/run.png");
    ASSERT_NE(run, nullptr);
    EXPECT_TRUE(run->isRotated());
    // The rect is 24 x 12 while the frame's original size, checked in a later test, is 12 x 24: a
    // rotated frame has its sides swapped in the sheet.
    EXPECT_EQ(run->getRect(), Rect(16, 0, 24, 12));

    // Format 3: realTextureFileName wins over textureFileName; aliases name the same frame.
    SpriteFrame* icon = frames->getSpriteFrameByName("icon.png");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getRect(), Rect(2, 40, 30, 10));
    EXPECT_EQ(icon->getOriginalSize(), Size(32, 12));
    // An alias gives the very same frame object, not an equal copy.
    EXPECT_EQ(frames->getSpriteFrameByName("icon_alias.png"), icon);
    // Both sheets draw on one picture, and it is loaded once and shared.
    EXPECT_EQ(icon->getTexture(), idle->getTexture());

    Sprite* sprite = Sprite::createWithSpriteFrameName("hero/idle.png");
    ASSERT_NE(sprite, nullptr);
    // The sprite takes the untrimmed size, so frames trimmed by different amounts still line up
    // when swapped.
    EXPECT_EQ(sprite->getContentSize(), Size(20, 28));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(sprite->getSpriteFrame(), idle);
    EXPECT_EQ(sprite->describe(), "frame hero/idle.png");
    EXPECT_EQ(Sprite::createWithSpriteFrameName("nothing.png"), nullptr);
}

TEST_F(SpriteTest, MalformedOrMissingSheetAddsNothing) {
    for (const char* sheet : {"sheets/badrect.plist", "sheets/notxml.plist",
                              "sheets/missingpicture.plist", "sheets/absent.plist"}) {
        EXPECT_FALSE(frames->addSpriteFramesWithFile(sheet)) << sheet;
        // The count stays 0 after each sheet: one that fails must not leave some of its frames
        // behind.
        EXPECT_EQ(frames->getSpriteFrameCount(), 0u) << sheet;
        std::string name = sheet;
        // Cuts off "sheets/" and looks for the bare file name, so the log has to say which sheet
        // failed.
        EXPECT_TRUE(logContains(name.substr(name.find('/') + 1))) << sheet;
    }
    EXPECT_EQ(frames->getSpriteFrameByName("good.png"), nullptr);
}

TEST_F(SpriteTest, RemovingAFrameLeavesSpritesThatShowIt) {
    ASSERT_TRUE(frames->addSpriteFramesWithFile("sheets/sheet.plist"));
    // The sprite has no parent, so this reference is what keeps it over the frame that runs below.
    engine::RefPtr<Sprite> sprite(Sprite::createWithSpriteFrameName("hero/run.png"));
    ASSERT_TRUE(sprite);
    frames->removeSpriteFrameByName("hero/run.png");
    // Removing a name that is not held does nothing.
    frames->removeSpriteFrameByName("never-there.png");
    EXPECT_EQ(frames->getSpriteFrameByName("hero/run.png"), nullptr);
    EXPECT_NE(frames->getSpriteFrameByName("hero/idle.png"), nullptr);
    // Drops the cache's hold on the texture as well, so from here on the picture lives only
    // through those who still use it.
    engine::TextureCache::getInstance()->removeAllTextures();
    advanceFrames(1);
    ASSERT_NE(sprite->getSpriteFrame(), nullptr);
    // The size is that of "hero/run.png", so the sprite still has its own frame although the cache
    // no longer knows the name.
    EXPECT_EQ(sprite->getSpriteFrame()->getOriginalSize(), Size(12, 24));
    EXPECT_EQ(sprite->getTexture()->getPixelsHigh(), 64);
}

TEST_F(SpriteTest, SpriteSourcesAndFrameReplacement) {
    EXPECT_EQ(Sprite::create("missing.png"), nullptr);
    EXPECT_TRUE(logContains("missing.png"));
    // A null source gives a null sprite, so the result of a failed lookup can be passed straight
    // in.
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);

    Sprite* empty = Sprite::create();
    ASSERT_NE(empty, nullptr);
    // A sprite without a picture is valid: size zero, no texture and an empty description.
    EXPECT_EQ(empty->getContentSize(), Size(0, 0));
    EXPECT_EQ(empty->getTexture(), nullptr);
    EXPECT_EQ(empty->describe(), "");

    Sprite* sprite = Sprite::create("wide.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(37, 21));
    EXPECT_EQ(sprite->describe(), "file wide.png");
    EXPECT_EQ(sprite->getResourceName(), "wide.png");

    ASSERT_TRUE(frames->addSpriteFramesWithFile("sheets/sheet.plist"));
    // Replacing the frame also replaces the size, the description and the resource name, which
    // would otherwise still speak of the file.
    sprite->setSpriteFrame("hero/idle.png");
    EXPECT_EQ(sprite->getContentSize(), Size(20, 28));
    EXPECT_EQ(sprite->describe(), "frame hero/idle.png");
    sprite->setSpriteFrame("unknown.png");  // ignored
    EXPECT_EQ(sprite->getResourceName(), "hero/idle.png");
    sprite->setTexture("photo.jpg");
    EXPECT_EQ(sprite->getContentSize(), Size(24, 16));
    EXPECT_EQ(sprite->describe(), "file photo.jpg");
    sprite->setTexture("missing.png");  // ignored
    EXPECT_EQ(sprite->getResourceName(), "photo.jpg");

    // Made from a texture alone, the sprite shows all of it, hence the full 24 x 16.
    Sprite* copy = Sprite::createWithTexture(sprite->getTexture());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getContentSize(), Size(24, 16));
    // Pages change a picture by handing over another sprite's frame.
    copy->setSpriteFrame(Sprite::create("wide.png")->getSpriteFrame());
    EXPECT_EQ(copy->getContentSize(), Size(37, 21));
    // The description travels with the frame: one taken from a file sprite still names its file.
    EXPECT_EQ(copy->describe(), "file wide.png");
    copy->setSpriteFrame(frames->getSpriteFrameByName("hero/run.png"));
    EXPECT_EQ(copy->describe(), "frame hero/run.png");
}

TEST_F(SpriteTest, NineSliceSpriteTakesItsPreferredSize) {
    using engine::Scale9Sprite;
    // Neither way of making one falls back to an empty sprite when the picture is unknown.
    EXPECT_EQ(Scale9Sprite::create("missing.png", Rect(2, 2, 2, 2)), nullptr);
    EXPECT_EQ(Scale9Sprite::createWithSpriteFrameName("missing.png", Rect(2, 2, 2, 2)), nullptr);

    Scale9Sprite* mask = Scale9Sprite::create("wide.png", Rect(2, 2, 2, 2));
    ASSERT_NE(mask, nullptr);
    // Until a size is asked for, the sprite is as large as its picture.
    EXPECT_EQ(mask->getContentSize(), Size(37, 21));
    EXPECT_EQ(mask->getCapInsets(), Rect(2, 2, 2, 2));
    mask->setPreferredSize(Size(720, 1280));
    EXPECT_EQ(mask->getContentSize(), Size(720, 1280));
    // Preferred size and content size are one value, whichever of the two is set. The original
    // size keeps telling the picture's own.
    mask->setContentSize(Size(100, 50));
    EXPECT_EQ(mask->getPreferredSize(), Size(100, 50));
    EXPECT_EQ(mask->getOriginalSize(), Size(37, 21));

    ASSERT_TRUE(frames->addSpriteFramesWithFile("sheets/sheet.plist"));
    Scale9Sprite* framed = Scale9Sprite::createWithSpriteFrameName("hero/idle.png", Rect(1, 1, 2, 2));
    ASSERT_NE(framed, nullptr);
    // As with a plain sprite, the untrimmed size of the frame is taken.
    EXPECT_EQ(framed->getContentSize(), Size(20, 28));
}

TEST_F(SpriteTest, AnimateShowsFramesByDelayAndRestoresTheOriginal) {
    ASSERT_TRUE(frames->addSpriteFramesWithFile("sheets/sheet.plist"));
    struct Case {
        bool restore;
        // What the sprite shows when the action is over: its own "frame1.png" at 10 x 10 if
        // restored, otherwise the animation's last frame.
        Size endSize;
        std::string endDescription;
    } cases[] = {{true, Size(10, 10), "file frame1.png"}, {false, Size(12, 24), "frame hero/run.png"}};
    for (const Case& c : cases) {
        // Each case gets a new scene and sprite, so the picture left by the one before cannot
        // affect it.
        auto* scene = engine::Scene::create();
        runScene(scene);
        Sprite* sprite = Sprite::create("frame1.png");
        ASSERT_NE(sprite, nullptr);
        scene->addChild(sprite);

        engine::Animation* animation = engine::Animation::create();
        animation->addSpriteFrameWithFile("frame2.png");
        animation->addSpriteFrameWithFile("missing.png");  // skipped
        animation->addSpriteFrame(frames->getSpriteFrameByName("hero/idle.png"));
        animation->addSpriteFrame(frames->getSpriteFrameByName("hero/run.png"));
        animation->setDelayPerUnit(0.1f);
        animation->setRestoreOriginalFrame(c.restore);
        // Four were added, but the missing file leaves no gap: three frames at 0.1 s each make the
        // 0.3 s below.
        ASSERT_EQ(animation->getFrames().size(), 3u);
        EXPECT_FLOAT_EQ(animation->getDuration(), 0.3f);
        sprite->runAction(engine::Animate::create(animation));

        // Frame i shows from i * 0.1 s; 6 frames of 1/60 s make 0.1 s.
        advanceFrames(1);
        // 20 x 20 is "frame2.png": the first frame shows from the start of the action, without
        // waiting for a delay.
        EXPECT_EQ(sprite->getContentSize(), Size(20, 20));
        // With these, 6 frames or 0.1 s have passed, exactly where the second picture takes over;
        // rounding must not hold it back by a frame.
        advanceFrames(5);
        EXPECT_EQ(sprite->getContentSize(), Size(20, 28));
        EXPECT_EQ(sprite->describe(), "frame hero/idle.png");
        advanceFrames(6);
        EXPECT_EQ(sprite->getContentSize(), Size(12, 24));
        // Brings the total to 20 frames, two more than the 18 the animation lasts, so the action
        // has ended and been removed.
        advanceFrames(8);
        EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(sprite->getContentSize(), c.endSize) << c.restore;
        EXPECT_EQ(sprite->describe(), c.endDescription);
    }
    // An animation without frames has nothing to show, so no action is made from it.
    EXPECT_EQ(engine::Animate::create(engine::Animation::create()), nullptr);
}

TEST_F(SpriteTest, AnimateStoppedEarlyRestoresTheOriginalFrame) {
    auto* scene = engine::Scene::create();
    runScene(scene);
    Sprite* sprite = Sprite::create("frame1.png");
    scene->addChild(sprite);
    engine::Animation* animation = engine::Animation::create();
    animation->addSpriteFrameWithFile("frame2.png");
    animation->setDelayPerUnit(0.5f);
    animation->setRestoreOriginalFrame(true);
    // Repeated without end, the action never finishes by itself, so only the stop can bring the
    // original frame back.
    sprite->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
    // 10 frames are about 0.17 s, well inside the single 0.5 s picture.
    advanceFrames(10);
    EXPECT_EQ(sprite->getContentSize(), Size(20, 20));
    sprite->stopAllActions();
    // Checked with no frame in between: the original is put back during the stop itself, not on
    // the next update.
    EXPECT_EQ(sprite->getContentSize(), Size(10, 10));
    EXPECT_EQ(sprite->describe(), "file frame1.png");
}

}  // namespace
