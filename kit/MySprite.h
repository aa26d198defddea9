#pragma once
// The game's button: a sprite that takes taps inside a touch area, shows a press effect and
// runs its click callback shortly after the finger is lifted inside the area. It registers
// its own touch listener while it is on stage.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Sprite.h"
#include "engine/Types.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Scale9Sprite;
class Touch;
}  // namespace engine

// The press effect. Screens pass the plain numbers (0 or 2), so it is an integer.
using EClickEffect = int32_t;
enum : int32_t {
    kClickEffectNone = 0,
    kClickEffectGrey = 1,    // tinted grey while pressed
    kClickEffectScale = 2,   // shrinks to 0.95 while pressed
    kClickEffectScale2 = 3,  // the same as kClickEffectScale
};

using MySpriteCallback = std::function<void(engine::Ref*)>;
using MySpriteTouchOnCallback = std::function<void(engine::Vec2)>;

class MySprite : public engine::Sprite {
public:
    // A drag of more than this along the watched axis cancels a non-swallowing press.
    static constexpr float kCancelDragDistance = 10.0f;
    static constexpr float kPressScale = 0.95f;
    static constexpr float kPressDuration = 0.05f;
    static constexpr float kRestoreDuration = 0.01f;
    static constexpr float kClickDelay = 0.01f;
    static constexpr float kCalledBeginDelay = 0.05f;

    // Null when the picture cannot be loaded.
    static MySprite* create(const std::string& file, const MySpriteCallback& callback,
                            EClickEffect effect);
    static MySprite* createWithSpriteFrameName(const std::string& frame,
                                               const MySpriteCallback& callback,
                                               EClickEffect effect);
    // A button without picture whose content and touch area are `size`.
    static MySprite* createEmpty(const engine::Size& size, const MySpriteCallback& callback,
                                 EClickEffect effect);

    bool initWithFile(const std::string& file) override;
    bool initFrameName(const std::string& frame);
    void initWithCallback(const MySpriteCallback& callback);

    virtual EClickEffect getClickEffect() const { return m_clickEffect; }
    virtual void setClickEffect(EClickEffect effect) { m_clickEffect = effect; }
    virtual bool getIsClickFinished() const { return m_isClickFinished; }
    virtual void setIsClickFinished(bool finished) { m_isClickFinished = finished; }
    virtual engine::Size getTouchAreaSize() const { return m_touchAreaSize; }
    virtual void setTouchAreaSize(const engine::Size& size) { m_touchAreaSize = size; }
    virtual std::string getState() const { return m_state; }
    virtual void setState(const std::string& state) { m_state = state; }
    virtual bool getIsSwallowVertical() const { return m_isSwallowVertical; }
    virtual void setIsSwallowVertical(bool vertical) { m_isSwallowVertical = vertical; }
    virtual bool getIsOnlyOnceClick() const { return m_isOnlyOnceClick; }
    virtual void setIsOnlyOnceClick(bool once) { m_isOnlyOnceClick = once; }
    virtual int32_t getCallbackActiveTimes() const { return m_callbackActiveTimes; }
    virtual void setCallbackActiveTimes(int32_t times) { m_callbackActiveTimes = times; }

    // Runs the click callback when enabled; screens call it to click from code.
    void activate(float unused = 0.0f);
    void activateForPadGame(float unused = 0.0f);

    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    // Visibility and enabled go together.
    void setVisible(bool visible) override;

    // Applies at once to a listener that already exists.
    void setIsSwallowTouch(bool swallow);
    bool getIsSwallowTouch() const { return m_swallowTouches; }
    void setTouchAreaSizeScale(float k);
    void setTouchAreaSizeScale(float kx, float ky);

    void setCallback(const MySpriteCallback& callback) { m_clickCallback = callback; }
    void setBeganCallback(const MySpriteCallback& callback) { m_beganCallback = callback; }
    void setEndCallback(const MySpriteCallback& callback) { m_endCallback = callback; }
    void setPadGameCallback(const MySpriteCallback& callback) { m_padGameCallback = callback; }
    void setTouchOnCallback(const MySpriteTouchOnCallback& callback) { m_touchOnCallback = callback; }
    void setCalledBegin(bool calledBegin) { m_calledBegin = calledBegin; }

    void selected() { m_selected = true; }
    void unselected() { m_selected = false; }
    bool isSelected() const { return m_selected; }
    void setAudioShowForcily(bool v) { m_audioShowForcibly = v; }
    void setAudioHideForcily(bool v) { m_audioHideForcibly = v; }

    // The sprite's rectangle in its parent's space.
    engine::Rect rect() const;
    // True when every ancestor of `node` is visible.
    static bool getAllParent(const engine::Node* node);
    // Whether a touch beginning at the world point would press the button now (the checks of
    // its touch listener), without pressing it.
    bool takesTouchAt(const engine::Vec2& world) const;

    bool isPressing() const { return m_pressing; }

    void onEnter() override;
    void onExit() override;

protected:
    MySprite() = default;
    ~MySprite() override = default;

private:
    // The touch area, centred on the content, in the sprite's own coordinates.
    engine::Rect touchArea() const;
    void finishCreate(const MySpriteCallback& callback, EClickEffect effect);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onTouchCancelled(engine::Touch* touch, engine::Event* event);
    void cancelPress();
    void restoreOrigin();

    EClickEffect m_clickEffect = kClickEffectNone;
    bool m_isClickFinished = false;
    engine::Size m_touchAreaSize;
    std::string m_state;
    bool m_isSwallowVertical = true;
    bool m_isOnlyOnceClick = false;
    int32_t m_callbackActiveTimes = 0;
    bool m_selected = false;
    bool m_enabled = true;
    bool m_calledBegin = false;
    bool m_audioShowForcibly = false;
    bool m_audioHideForcibly = false;
    bool m_cancelled = false;
    bool m_pressing = false;
    float m_savedScaleX = 0.0f;
    float m_savedScaleY = 0.0f;
    engine::Vec2 m_touchBeginPoint;
    bool m_swallowTouches = true;
    MySpriteCallback m_clickCallback;
    MySpriteCallback m_beganCallback;
    MySpriteCallback m_endCallback;
    MySpriteCallback m_padGameCallback;
    MySpriteTouchOnCallback m_touchOnCallback;
    engine::EventListenerTouchOneByOne* m_touchListener = nullptr;
};

// The button of a sprite-sheet frame or an image file; never null: without a picture it is
// an invisible 100 x 100 button that still takes taps. Its node name is `name`.
MySprite* xal_CreateMySprite(const std::string& name, const MySpriteCallback& callback,
                             EClickEffect effect);
// An empty button of `size` carrying the nine-slice sprite, resized, centred and tinted.
MySprite* xal_Create9ScaleMySprite(const engine::Size& size, engine::Scale9Sprite* sprite,
                                   const MySpriteCallback& callback, EClickEffect effect,
                                   const engine::Color3B& color);
