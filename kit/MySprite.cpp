/*
 * Turns touches on a sprite into clicks. onEnter registers a touch listener and onExit removes it;
 * in between, a press runs from onTouchBegan, which saves the scale and shows the effect, to a
 * lift, a drag or a system cancel, which undoes it. m_pressing blocks a new press until the look
 * is restored, and m_cancelled marks a press that can no longer click. A click reaches the
 * callback through activate, mostly after a short timer. The free functions at the end choose the
 * picture for a button.
 */
#include "kit/MySprite.h"

#include <cmath>

#include "engine/Actions.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Scale9Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Touch.h"

namespace {

const char* const kClickKey = "MySpriteClick";
const char* const kCalledBeginKey = "MySpriteCalledBegin";

bool isScaleEffect(EClickEffect effect) {
    return effect == kClickEffectScale || effect == kClickEffectScale2;
}

}  // namespace

MySprite* MySprite::create(const std::string& file, const MySpriteCallback& callback,
                           EClickEffect effect) {
    auto* sprite = new (std::nothrow) MySprite();
    if (!sprite || !sprite->initWithFile(file)) {
        delete sprite;
        return nullptr;
    }
    sprite->finishCreate(callback, effect);
    return sprite;
}

MySprite* MySprite::createWithSpriteFrameName(const std::string& frame,
                                              const MySpriteCallback& callback,
                                              EClickEffect effect) {
    auto* sprite = new (std::nothrow) MySprite();
    if (!sprite || !sprite->initFrameName(frame)) {
        delete sprite;
        return nullptr;
    }
    sprite->finishCreate(callback, effect);
    return sprite;
}

MySprite* MySprite::createEmpty(const engine::Size& size, const MySpriteCallback& callback,
                                EClickEffect effect) {
    auto* sprite = new (std::nothrow) MySprite();
    if (!sprite || !sprite->init()) {
        delete sprite;
        return nullptr;
    }
    sprite->setContentSize(size);
    // The picture loaders take the touch area from the picture; here there is none, so it is set
    // by hand.
    sprite->m_touchAreaSize = size;
    sprite->finishCreate(callback, effect);
    return sprite;
}

void MySprite::finishCreate(const MySpriteCallback& callback, EClickEffect effect) {
    // From here the autorelease pool holds the creation reference, so the caller has to add the
    // button to a parent or retain it.
    autorelease();
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_clickCallback = callback;
    m_enabled = true;
    m_selected = false;
    m_clickEffect = effect;
}

bool MySprite::initWithFile(const std::string& file) {
    if (!engine::Sprite::initWithFile(file)) return false;
    // This is a copy of the size at loading time; a later setContentSize does not change the touch
    // area.
    m_touchAreaSize = getContentSize();
    m_audioShowForcibly = false;
    m_audioHideForcibly = false;
    m_swallowTouches = true;
    return true;
}

bool MySprite::initFrameName(const std::string& frame) {
    if (!engine::Sprite::initWithSpriteFrameName(frame)) return false;
    m_touchAreaSize = getContentSize();
    m_audioShowForcibly = false;
    m_audioHideForcibly = false;
    m_swallowTouches = true;
    return true;
}

void MySprite::initWithCallback(const MySpriteCallback& callback) {
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_clickCallback = callback;
    m_enabled = true;
}

void MySprite::activate(float) {
    // Checked again when a delayed click fires, so a button hidden or disabled during the delay
    // does not click.
    if (!m_enabled || !m_clickCallback) return;
    // The callback may remove this button or replace its own callback.
    engine::RefPtr<MySprite> keep(this);
    MySpriteCallback callback = m_clickCallback;
    callback(this);
}

void MySprite::activateForPadGame(float) {
    if (!m_enabled || !m_padGameCallback) return;
    engine::RefPtr<MySprite> keep(this);
    MySpriteCallback callback = m_padGameCallback;
    callback(this);
}

void MySprite::setVisible(bool visible) {
    engine::Sprite::setVisible(visible);
    // Showing a button also enables it, so setEnabled(false) has to come after setVisible(true) to
    // last.
    m_enabled = visible;
}

void MySprite::setIsSwallowTouch(bool swallow) {
    // The value is kept as well, because onEnter creates a new listener and takes the setting from
    // here.
    m_swallowTouches = swallow;
    if (m_touchListener) m_touchListener->setSwallowTouches(swallow);
}

void MySprite::setTouchAreaSizeScale(float k) {
    setTouchAreaSizeScale(k, k);
}

void MySprite::setTouchAreaSizeScale(float kx, float ky) {
    const engine::Size& content = getContentSize();
    // The factors apply to the content size, not to the current area, so repeated calls do not add
    // up.
    m_touchAreaSize = engine::Size(content.width * kx, content.height * ky);
}

engine::Rect MySprite::rect() const {
    return getBoundingBox();
}

bool MySprite::getAllParent(const engine::Node* node) {
    if (!node) return true;
    // Only the ancestors are looked at. The node's own visibility is covered elsewhere:
    // setVisible(false) also clears m_enabled.
    for (engine::Node* p = node->getParent(); p; p = p->getParent()) {
        if (!p->isVisible()) return false;
    }
    return true;
}

engine::Rect MySprite::touchArea() const {
    const engine::Size& content = getContentSize();
    // A larger area starts at negative coordinates: content of 100 x 40 with an area of 150 x 80
    // gives the origin (-25, -20) and reaches to (125, 60).
    return engine::Rect((content.width - m_touchAreaSize.width) / 2,
                        (content.height - m_touchAreaSize.height) / 2, m_touchAreaSize.width,
                        m_touchAreaSize.height);
}

void MySprite::onEnter() {
    engine::Sprite::onEnter();
    // A listener that is still held is kept, so the button never answers one touch twice.
    if (m_touchListener) return;
    m_touchListener = engine::EventListenerTouchOneByOne::create();
    m_touchListener->setSwallowTouches(m_swallowTouches);
    m_touchListener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) {
        return onTouchBegan(t, e);
    };
    m_touchListener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    m_touchListener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    m_touchListener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) {
        onTouchCancelled(t, e);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_touchListener, this);
}

void MySprite::onExit() {
    stopAllActions();
    // A click still waiting for its delay is dropped with the rest.
    unscheduleAllCallbacks();
    // The stopped restore would leave the press pending for ever, and the button would
    // refuse every press once back on stage (a reused list cell, say): end the press here.
    if (m_pressing) {
        if (m_clickEffect == kClickEffectGrey) {
            setColor(engine::Color3B::WHITE);
        } else if (isScaleEffect(m_clickEffect)) {
            setScale(m_savedScaleX, m_savedScaleY);
        }
        m_pressing = false;
        // Later moves of the same touch are then ignored, and its end cannot click.
        m_cancelled = true;
    }
    if (m_touchListener) {
        getEventDispatcher()->removeEventListener(m_touchListener);
        // Cleared so that the next onEnter creates a new listener and setIsSwallowTouch does not
        // reach for the removed one.
        m_touchListener = nullptr;
    }
    engine::Sprite::onExit();
}

bool MySprite::takesTouchAt(const engine::Vec2& world) const {
    if (!getAllParent(this)) return false;
    if (!m_enabled) return false;
    if (!m_clickCallback) return false;
    // In once-only mode the button stays shut after its first counted click;
    // setCallbackActiveTimes(0) opens it again.
    if (m_isOnlyOnceClick && m_callbackActiveTimes >= 1) return false;
    // The restore of the previous press has not finished yet.
    if (m_pressing) return false;
    // The world point is converted to the sprite's own space, so the area follows the sprite's
    // position, scale and rotation.
    return touchArea().containsPoint(convertToNodeSpace(world));
}

bool MySprite::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // Returning false leaves the touch to other listeners, and this button gets no further events
    // for it.
    if (!takesTouchAt(touch->getLocation())) return false;
    m_touchBeginPoint = convertToNodeSpace(touch->getLocation());

    m_cancelled = false;
    m_pressing = true;
    if (m_touchOnCallback) m_touchOnCallback(touch->getLocation());
    if (isScaleEffect(m_clickEffect)) {
        // takesTouchAt refuses a press while the last one is being restored, so the scale saved
        // here is not a half-restored one.
        m_savedScaleX = getScaleX();
        m_savedScaleY = getScaleY();
        // This stops every action on the button, including those started by other code.
        stopAllActions();
        setScale(1.0f);
        // A saved scale of 1 shrinks to 0.95; each axis keeps its own factor, so a stretched
        // button keeps its proportions.
        runAction(engine::ScaleTo::create(kPressDuration, m_savedScaleX * kPressScale,
                                          m_savedScaleY * kPressScale));
    } else if (m_clickEffect == kClickEffectGrey) {
        setColor(engine::Color3B::GRAY);
    }
    if (m_beganCallback) m_beganCallback(this);
    if (m_calledBegin) {
        // In this mode the click comes 0.05 seconds after the touch begins and does not wait for
        // the lift; onTouchEnded then adds no second one.
        scheduleOnce([this](float) { activate(); }, kCalledBeginDelay, kCalledBeginKey);
    }
    return true;
}

void MySprite::onTouchMoved(engine::Touch* touch, engine::Event*) {
    // A cancelled press stays cancelled, even if the finger slides back into the area.
    if (m_cancelled) return;
    engine::Vec2 point = convertToNodeSpace(touch->getLocation());
    if (!touchArea().containsPoint(point)) {
        cancelPress();
        return;
    }
    // Inside a scrolling list a drag along the list scrolls instead of pressing.
    if (!m_swallowTouches) {
        // Only one axis is watched. With the vertical one, a press begun at y 20 survives at y 30
        // and is cancelled at y 31, while sideways movement counts for nothing until the finger
        // leaves the area.
        float distance = m_isSwallowVertical ? std::fabs(point.y - m_touchBeginPoint.y)
                                             : std::fabs(point.x - m_touchBeginPoint.x);
        if (distance > kCancelDragDistance) cancelPress();
    }
}

void MySprite::onTouchEnded(engine::Touch* touch, engine::Event*) {
    // Runs for cancelled presses too, so it reports the lift of the finger and not a click.
    if (m_endCallback) m_endCallback(this);
    if (m_cancelled) return;
    restoreOrigin();
    engine::Vec2 point = convertToNodeSpace(touch->getLocation());
    if (!touchArea().containsPoint(point) || m_calledBegin) return;
    // Counted at the lift and not when the callback runs, so a once-only button already refuses a
    // second press during the delay.
    ++m_callbackActiveTimes;
    if (m_clickEffect == kClickEffectGrey) {
        activate();
    } else {
        scheduleOnce([this](float) { activate(); }, kClickDelay, kClickKey);
    }
}

void MySprite::onTouchCancelled(engine::Touch*, engine::Event*) {
    // A system cancel restores the look at once, without an action, and runs neither the end
    // callback nor a click.
    stopAllActions();
    if (m_clickEffect == kClickEffectGrey) {
        setColor(engine::Color3B::WHITE);
    } else if (isScaleEffect(m_clickEffect)) {
        setScale(m_savedScaleX, m_savedScaleY);
    }
    m_cancelled = true;
    m_pressing = false;
}

void MySprite::cancelPress() {
    m_cancelled = true;
    restoreOrigin();
}

void MySprite::restoreOrigin() {
    if (m_clickEffect == kClickEffectGrey) {
        setColor(engine::Color3B::WHITE);
        m_pressing = false;
    } else if (isScaleEffect(m_clickEffect)) {
        stopAllActions();
        // m_pressing is cleared only after the scale is back. If a new press were let in earlier,
        // it would save the shrunken scale as the original and the button would get smaller with
        // each quick tap.
        runAction(engine::Sequence::create(
            engine::ScaleTo::create(kRestoreDuration, m_savedScaleX, m_savedScaleY),
            engine::CallFunc::create([this]() { m_pressing = false; })));
    } else {
        m_pressing = false;
    }
}

MySprite* xal_CreateMySprite(const std::string& name, const MySpriteCallback& callback,
                             EClickEffect effect) {
    MySprite* sprite = nullptr;
    // A sprite-sheet frame wins over an image file of the same name; an empty name without a frame
    // skips the file attempt.
    if (engine::SpriteFrameCache::getInstance()->hasSpriteFrame(name)) {
        sprite = MySprite::createWithSpriteFrameName(name, callback, effect);
    } else if (!name.empty()) {
        sprite = MySprite::create(name, callback, effect);
    }
    // A missing picture still gives a button: invisible, but it takes taps.
    if (!sprite) sprite = MySprite::createEmpty(engine::Size(100.0f, 100.0f), callback, effect);
    sprite->setName(name);
    return sprite;
}

MySprite* xal_Create9ScaleMySprite(const engine::Size& size, engine::Scale9Sprite* sprite,
                                   const MySpriteCallback& callback, EClickEffect effect,
                                   const engine::Color3B& color) {
    MySprite* button = MySprite::createEmpty(size, callback, effect);
    // Without a nine-slice sprite the result is a plain empty button that still takes taps.
    if (button && sprite) {
        sprite->setPreferredSize(size);
        // The position is in the button's own coordinates: a 200 x 80 button puts the picture at
        // (100, 40).
        sprite->setPosition(size.width / 2, size.height / 2);
        sprite->setColor(color);
        // As a child the picture moves and scales with the button, so the scale press effect shows
        // on it.
        button->addChild(sprite);
    }
    return button;
}
