#pragma once
// A scrolling window of a fixed view size onto a container node. The container's position IS
// the content offset: (0, 0) puts the container's bottom-left corner at the view's
// bottom-left corner; the top of a vertical list is (0, viewHeight - contentHeight).
//
// The content size of a scroll view is the container's content size (setContentSize sizes
// the container). Nothing is drawn, so nothing is clipped; the view rectangle only decides
// which touches start a drag. Values (README): a new scroll view shows the top-left of its
// content, animated offsets take kAnimatedOffsetDuration, a drag starts after kDragThreshold.
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/ScrollViewDelegate.h"

namespace engine {

class ActionInterval;
class Event;

class ScrollView : public Node {
public:
    enum class Direction { NONE = -1, HORIZONTAL = 0, VERTICAL = 1, BOTH = 2 };

    static constexpr float kAnimatedOffsetDuration = 0.15f;  // seconds
    static constexpr float kDragThreshold = 10.0f;           // world points from the touch start
    static constexpr int kOffsetActionTag = 0x5C0;

    // container null: an empty node. The container is placed at the top-left (see above).
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);

    const Size& getViewSize() const { return _viewSize; }
    Node* getContainer() const { return _container; }
    // Sizes the container. Until the offset has been set or dragged, the view stays at the top.
    void setContentSize(const Size& size) override;

    void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }
    // Bounce on (default): drags may pull the content past its ends and it eases back on
    // release. Off: drags and set offsets are kept within min..max.
    void setBounceable(bool bounceable) { _bounceable = bounceable; }
    bool isBounceable() const { return _bounceable; }
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    // True from the moment a claimed touch has moved beyond kDragThreshold until it ends.
    bool isDragging() const { return _dragging; }

    // Not retained: the delegate must outlive the view or be cleared.
    void setDelegate(ScrollViewDelegate* delegate) { _delegate = delegate; }
    ScrollViewDelegate* getDelegate() const { return _delegate; }

    void setContentOffset(const Vec2& offset, bool animated = false);
    // Moves the container to offset over `duration` seconds (0: at once).
    void setContentOffsetInDuration(const Vec2& offset, float duration);
    // Runs a caller-built animation of the offset (e.g. an eased MoveTo) on the container, in
    // place of any running offset animation. Null is ignored.
    void runOffsetAnimation(ActionInterval* action);
    void stopOffsetAnimation();
    Vec2 getContentOffset() const;

    // The range a non-bouncing view keeps to. y: from viewHeight - contentHeight (top) up to
    // 0 (bottom); a content lower than the view has one offset, its top at the view's top.
    // x: from viewWidth - contentWidth (right end) to 0 (left end); narrower content stays
    // left.
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;

    // The view rectangle in world space.
    Rect getViewRect() const;

    void update(float dt) override;
    void onExit() override;

protected:
    ScrollView() = default;
    ~ScrollView() override;
    bool initWithViewSize(const Size& viewSize, Node* container);

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    // Called after every offset change, before the delegate hears of it.
    virtual void onContentOffsetChanged() {}

    Vec2 topOffset() const;
    Vec2 clampOffset(const Vec2& offset) const;
    void notifyIfMoved();
    void endDrag();
    bool isVisibleOnScreen() const;

    Size _viewSize;
    Node* _container = nullptr;  // a child
    Direction _direction = Direction::BOTH;
    bool _bounceable = true;
    bool _touchEnabled = true;
    bool _dragging = false;
    bool _offsetChosen = false;  // set once the offset is set or dragged
    ScrollViewDelegate* _delegate = nullptr;
    RefPtr<EventListenerTouchOneByOne> _listener;
    int _touchId = -1;  // the touch that is scrolling, -1 for none
    Vec2 _touchStart;   // in this node's space
    Vec2 _offsetAtTouch;
    Vec2 _lastNotified;
};

}  // namespace engine
