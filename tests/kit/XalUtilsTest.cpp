// The sprite helpers: never-null sprites, nine-slice sizes, the dialog backdrop, texture
// release and the texture-use list.
#include <algorithm>
#include <string>

#include "engine/Director.h"
#include "engine/Scale9Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "kit/XalUtils.h"
#include "tests/kit/KitWorld.h"

namespace {

class XalUtilsTest : public KitWorld {
protected:
    // A frame named like an existing file, cut from another picture.
    void addFrameNamed(const std::string& name) {
        // The picture is 210 x 24 and the frame cut from it 20 x 10, so a sprite's size tells
        // whether it came from the frame or from a file. The call also leaves the texture in the
        // cache, which the removal test relies on.
        engine::Texture2D* texture = engine::Director::getInstance()->getTextureCache()->addImage("bar.png");
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, 20, 10)), name);
    }

    std::vector<std::string> listedNames() const {
        std::vector<std::string> names;
        for (const auto& entry : _getMySpriteVector()) names.push_back(entry.name);
        return names;
    }
};

TEST_F(XalUtilsTest, CreateSpriteIsNeverNull) {
    engine::Sprite* fromFile = xal_CreateSprite("btn.png");
    EXPECT_EQ(fromFile->getName(), "btn.png");
    EXPECT_EQ(fromFile->getContentSize(), engine::Size(80, 40));

    engine::Sprite* missing = xal_CreateSprite("no/such.png");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getName(), "");
    EXPECT_EQ(missing->getContentSize(), engine::Size::ZERO);
    EXPECT_EQ(missing->getTexture(), nullptr);

    engine::Sprite* empty = xal_CreateSprite("");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getName(), "");
    EXPECT_EQ(empty->getContentSize(), engine::Size::ZERO);
}

TEST_F(XalUtilsTest, CreateSpriteFrameGivesTheFrameASpriteWouldShow) {
    addFrameNamed("cut.png");
    // One name for each way to resolve it: a plain file, a cached frame, a missing file and the
    // empty name.
    for (const char* name : {"btn.png", "cut.png", "no/such.png", ""}) {
        engine::SpriteFrame* shown = xal_CreateSprite(name)->getSpriteFrame();
        engine::SpriteFrame* frame = xal_CreateSpriteFrame(name);
        // Both must be null or neither; the loop then skips the null pair, which has nothing more
        // to compare.
        ASSERT_EQ(frame == nullptr, shown == nullptr) << name;
        if (!frame) continue;
        EXPECT_EQ(frame->getTexture(), shown->getTexture()) << name;
        EXPECT_EQ(frame->getRect(), shown->getRect()) << name;
        EXPECT_EQ(frame->getName(), shown->getName()) << name;
    }
    // A pointer comparison: the cached frame itself is handed out, not an equal copy.
    EXPECT_EQ(xal_CreateSpriteFrame("cut.png"), engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("cut.png"));
}

TEST_F(XalUtilsTest, FrameCacheIsAskedFirst) {
    // Now the name stands for both an 80 x 40 file and a 20 x 10 frame, and the size checked below
    // shows which one won.
    addFrameNamed("btn.png");
    engine::Sprite* sprite = xal_CreateSprite("btn.png");
    EXPECT_TRUE(sprite->isFromSpriteFrame());
    EXPECT_EQ(sprite->getContentSize(), engine::Size(20, 10));
    EXPECT_EQ(sprite->getName(), "btn.png");

    MySprite* button = xal_CreateMySprite("btn.png", [](engine::Ref*) {}, kClickEffectScale);
    EXPECT_TRUE(button->isFromSpriteFrame());
    // The touch area follows the frame too, so a button does not take taps over the larger area of
    // the file of that name.
    EXPECT_EQ(button->getTouchAreaSize(), engine::Size(20, 10));
}

TEST_F(XalUtilsTest, Scale9SpriteSizes) {
    struct Case {
        engine::Size asked;
        engine::Size result;
    };
    // The asked size counts only when both sides are above zero. {300, 0} gives the picture's own
    // 210 x 24 and not a width of 300.
    const Case cases[] = {
        {{0, 0}, {210, 24}},
        {{300, 0}, {210, 24}},
        {{0, 50}, {210, 24}},
        {{-5, 50}, {210, 24}},
        {{300, 50}, {300, 50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.asked.width) + " x " + std::to_string(c.asked.height));
        engine::Scale9Sprite* sprite = xal_CreateScale9Sprite("bar_bg.png", c.asked);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getContentSize(), c.result);
        // Unlike xal_CreateSprite, this helper leaves the name empty even when the picture loads.
        EXPECT_EQ(sprite->getName(), "");
    }
    // It also returns null for a missing picture where xal_CreateSprite gives an empty sprite, so
    // callers have to check.
    EXPECT_EQ(xal_CreateScale9Sprite("no/such.png", engine::Size(300, 50)), nullptr);
}

TEST_F(XalUtilsTest, DialogBackdrop) {
    engine::Node* dialog = engine::Node::create();
    scene->addChild(dialog);
    // Added before the mask, so the mask can come first in the list only through its order of -1.
    dialog->addChild(engine::Node::create());
    engine::Scale9Sprite* mask = create_9scale_mask(dialog);
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->getParent(), dialog);
    EXPECT_EQ(mask->getLocalZOrder(), -1);
    EXPECT_EQ(dialog->getChildren().front(), mask) << "behind the dialog's other children";
    EXPECT_EQ(mask->getContentSize(), engine::Size(720, 1280));
    EXPECT_EQ(mask->getPosition(), engine::Vec2(360, 640));
    EXPECT_EQ(mask->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    // 204 of 255 is 80 % opaque.
    EXPECT_EQ(mask->getOpacity(), 204);
    EXPECT_EQ(mask->getCapInsets(), engine::Rect(2, 2, 2, 2));
    EXPECT_EQ(create_9scale_mask(nullptr), nullptr);
}

TEST_F(XalUtilsTest, RemoveTextureDropsFrameAndTexture) {
    auto* textures = engine::Director::getInstance()->getTextureCache();
    // Fills both caches under one name: the texture through addImage, and the frame cut from it.
    addFrameNamed("bar.png");
    ASSERT_NE(textures->getTextureForKey("bar.png"), nullptr);
    // With false just the texture is dropped; the frame stays listed until the second call, which
    // finds the texture already gone.
    xal_RemoveTexture("bar.png", false);
    EXPECT_EQ(textures->getTextureForKey("bar.png"), nullptr);
    EXPECT_TRUE(engine::SpriteFrameCache::getInstance()->hasSpriteFrame("bar.png"));
    xal_RemoveTexture("bar.png", true);
    EXPECT_FALSE(engine::SpriteFrameCache::getInstance()->hasSpriteFrame("bar.png"));
    xal_RemoveTexture("never/loaded.png", true);  // nothing to do
}

TEST_F(XalUtilsTest, TextureUseListEvictsTheLeastUsed) {
    auto* textures = engine::Director::getInstance()->getTextureCache();
    const std::pair<const char*, int> uses[] = {
        {"btn.png", 3}, {"icon.png", 1}, {"bar.png", 2}, {"mask9.png", 1}, {"bar_bg.png", 4}};
    for (const auto& use : uses) {
        for (int i = 0; i < use.second; ++i) xal_CreateSprite(use.first, true);
    }
    // Eleven uses of five names give five entries: a repeated use raises a count and adds no
    // entry.
    EXPECT_EQ(_getMySpriteVector().size(), 5u);
    xal_CreateSprite("", true);  // ignored
    EXPECT_EQ(_getMySpriteVector().size(), 5u);

    // A sixth name meets a list that is full at five, so one entry has to go to make room.
    xal_CreateSprite("mod/gst2_bt_1.png", true);
    const std::vector<std::string> names = listedNames();
    EXPECT_EQ(names.size(), 5u);
    // icon.png and mask9.png tie at one use each. The test accepts either as the one to go, but
    // not both and not neither.
    const bool iconGone = std::find(names.begin(), names.end(), "icon.png") == names.end();
    const bool maskGone = std::find(names.begin(), names.end(), "mask9.png") == names.end();
    EXPECT_TRUE(iconGone != maskGone) << "exactly one of the two least used names goes";
    // Eviction also frees the evicted picture's texture, so leaving the list has an effect outside
    // it.
    EXPECT_EQ(textures->getTextureForKey(iconGone ? "icon.png" : "mask9.png"), nullptr);
    EXPECT_NE(std::find(names.begin(), names.end(), "mod/gst2_bt_1.png"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "btn.png"), names.end());

    _clearMySpriteVector();
    EXPECT_TRUE(_getMySpriteVector().empty());
    // btn.png was still listed, so clearing the list must have released its texture as well.
    EXPECT_EQ(textures->getTextureForKey("btn.png"), nullptr);
}

TEST_F(XalUtilsTest, ListSizeByDeviceMemory) {
    // The pairs sit on both sides of each limit: 512 still gives 5 and 513 gives 10, 2048 still
    // gives 10 and 2049 gives 15.
    const std::pair<int, int> cases[] = {{256, 5}, {512, 5}, {513, 10}, {2048, 10}, {2049, 15}};
    for (const auto& c : cases) {
        _setPhoneMomoryMax(c.first);
        EXPECT_EQ(mCurPhoneMomoryMax, c.second) << c.first;
    }
}

}  // namespace
