#include "kit/XalUtils.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Log.h"
#include "engine/Scale9Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

int32_t mCurPhoneMomoryMax = 5;

namespace {

std::vector<MySpriteTextureInfo> s_textureUse;

const char* const kMaskPicture = "mask9.png";
const uint8_t kMaskOpacity = 204;

engine::TextureCache* textureCache() {
    return engine::Director::getInstance()->getTextureCache();
}

}  // namespace

engine::Sprite* xal_CreateSprite(const std::string& name, bool countUse) {
    if (countUse) _pushToMySpriteVector(name);
    engine::Sprite* sprite = nullptr;
    if (engine::SpriteFrameCache::getInstance()->hasSpriteFrame(name)) {
        sprite = engine::Sprite::createWithSpriteFrameName(name);
    } else if (!name.empty()) {
        sprite = engine::Sprite::create(name);
    } else {
        sprite = engine::Sprite::create();
    }
    if (!sprite) return engine::Sprite::create();
    sprite->setName(name);
    return sprite;
}

engine::SpriteFrame* xal_CreateSpriteFrame(const std::string& name) {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    if (frames->hasSpriteFrame(name)) return frames->getSpriteFrameByName(name);
    if (name.empty()) return nullptr;
    // As a sprite made from the file takes it: the whole picture, named by the file.
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(name);
    if (!texture) return nullptr;
    engine::SpriteFrame* frame =
        engine::SpriteFrame::createWithTexture(texture, engine::Rect(engine::Vec2::ZERO, texture->getContentSize()));
    if (frame) frame->setName(name);
    return frame;
}

void xal_SetSpritePicture(engine::Node* node, const std::string& name) {
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    if (!sprite || name.empty()) return;
    engine::Sprite* made = xal_CreateSprite(name);
    if (made->getSpriteFrame() && made->isFromSpriteFrame()) {
        sprite->setSpriteFrame(made->getSpriteFrame());
    } else if (made->getTexture()) {
        sprite->setTexture(name);
    }
}

engine::Scale9Sprite* xal_CreateScale9Sprite(const std::string& name, const engine::Size& size) {
    engine::Scale9Sprite* sprite = nullptr;
    if (engine::SpriteFrameCache::getInstance()->hasSpriteFrame(name)) {
        sprite = engine::Scale9Sprite::createWithSpriteFrameName(name);
    } else {
        sprite = engine::Scale9Sprite::create(name);
    }
    if (!sprite) return nullptr;
    if (size.width > 0 && size.height > 0) sprite->setPreferredSize(size);
    return sprite;
}

void xal_RemoveTexture(const std::string& name, bool removeFrame) {
    if (removeFrame) engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName(name);
    textureCache()->removeTextureForKey(name);
}

engine::Scale9Sprite* create_9scale_mask(engine::Node* parent) {
    if (!parent) {
        engine::log::error("kit", "create_9scale_mask: no parent");
        return nullptr;
    }
    auto* mask = engine::Scale9Sprite::create(kMaskPicture, engine::Rect(2, 2, 2, 2));
    if (!mask) {
        engine::log::warn("kit", "create_9scale_mask: picture missing");
        return nullptr;
    }
    engine::Size win = engine::Director::getInstance()->getWinSize();
    mask->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    mask->setContentSize(win);
    mask->setPosition(win.width / 2, win.height / 2);
    mask->setOpacity(kMaskOpacity);
    parent->addChild(mask, -1);
    return mask;
}

engine::Scale9Sprite* xal_AddWindowMask(engine::Node* parent, const std::string& name, uint8_t opacity, int z,
                                        std::function<bool()> claims, std::function<void()> ended) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Scale9Sprite* mask = engine::Scale9Sprite::create(kMaskPicture, engine::Rect(2, 2, 2, 2));
    if (!mask) mask = engine::Scale9Sprite::create();
    mask->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    mask->setContentSize(win);
    mask->setPosition(win.width / 2, win.height / 2);
    mask->setOpacity(opacity);
    if (!name.empty()) mask->setName(name);
    if (parent) parent->addChild(mask, z);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [claims](engine::Touch*, engine::Event*) { return claims ? claims() : true; };
    if (ended) listener->onTouchEnded = [ended](engine::Touch*, engine::Event*) { ended(); };
    mask->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, mask);
    return mask;
}

void _pushToMySpriteVector(const std::string& name) {
    if (name.empty()) return;
    for (auto& entry : s_textureUse) {
        if (entry.name == name) {
            ++entry.count;
            return;
        }
    }
    if (static_cast<int32_t>(s_textureUse.size()) < mCurPhoneMomoryMax) {
        s_textureUse.push_back({name, 1});
        return;
    }
    _sortByCount();
    if (!s_textureUse.empty()) {
        textureCache()->removeTextureForKey(s_textureUse.front().name);
        s_textureUse.erase(s_textureUse.begin());
    }
    s_textureUse.push_back({name, 1});
}

void _clearMySpriteVector() {
    for (const auto& entry : s_textureUse) textureCache()->removeTextureForKey(entry.name);
    s_textureUse.clear();
}

void _setPhoneMomoryMax(int megabytes) {
    if (megabytes <= 512) {
        mCurPhoneMomoryMax = 5;
    } else if (megabytes <= 2048) {
        mCurPhoneMomoryMax = 10;
    } else {
        mCurPhoneMomoryMax = 15;
    }
}

void _sortByCount() {
    std::stable_sort(s_textureUse.begin(), s_textureUse.end(),
                     [](const MySpriteTextureInfo& a, const MySpriteTextureInfo& b) {
                         return a.count < b.count;
                     });
}

void _quicksort() {
    _sortByCount();
}

const std::vector<MySpriteTextureInfo>& _getMySpriteVector() {
    return s_textureUse;
}

void _clearMySpriteStringVector() {}

void _addMySpriteStringVector(const std::string&) {}
