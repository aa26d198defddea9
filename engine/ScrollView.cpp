/*
 * Scrolls a container by moving its position, which is itself the offset. Direct sets, drags and
 * animations on the container all write that position, and notifyIfMoved compares it with the last
 * reported one, so callbacks follow whichever way it changed. The touch handlers follow one touch
 * through _touchId, from the claim in onTouchBegan to endDrag, which eases an out-of-range offset
 * back. Once _offsetChosen is set, resizing the content no longer returns it to the top.
 */
#include "engine/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/Actions.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Touch.h"

namespace engine {

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    auto* view = new (std::nothrow) ScrollView();
    if (view && view->initWithViewSize(viewSize, container)) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

ScrollView::~ScrollView() = default;

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!Node::init()) return false;
    _viewSize = viewSize;
    _container = container ? container : Node::create();
    if (!_container) return false;
    // Offsets are the container's bottom-left corner.
    _container->setAnchorPoint(Vec2::ZERO);
    addChild(_container);
    // The qualified call skips this class's override, which would write the size back to the
    // container; here the size goes from the container to the view.
    Node::setContentSize(_container->getContentSize());
    _container->setPosition(topOffset());
    // Counts the starting position as already reported, so the first update announces no move.
    _lastNotified = _container->getPosition();

    _listener = EventListenerTouchOneByOne::create();
    // Not swallowing: buttons inside the content still get the touch.
    _listener->setSwallowTouches(false);
    _listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    _listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    _listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    _listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener.get(), this);
    // Offset changes made by actions on the container are noticed here, once per frame.
    scheduleUpdate();
    return true;
}

void ScrollView::setContentSize(const Size& size) {
    Node::setContentSize(size);
    if (!_container) return;
    _container->setContentSize(size);
    // Keeping the top in place takes a new position: with a view 100 high, unscaled content
    // growing from 300 to 500 moves y from -200 to -400. After a set or drag the position is kept
    // as it is.
    if (!_offsetChosen) {
        _container->setPosition(topOffset());
        notifyIfMoved();
    }
}

void ScrollView::setTouchEnabled(bool enabled) {
    _touchEnabled = enabled;
    // Ends the drag as lifting the finger would, so overscrolled content still eases back.
    if (!enabled && _touchId != -1) endDrag();
}

Vec2 ScrollView::getContentOffset() const { return _container->getPosition(); }

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kAnimatedOffsetDuration);
        return;
    }
    _offsetChosen = true;
    stopOffsetAnimation();
    _container->setPosition(_bounceable ? offset : clampOffset(offset));
    notifyIfMoved();
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float duration) {
    // The two setters call each other without looping: this branch passes animated as false, and
    // the animated path passes a duration above zero.
    if (duration <= 0) {
        setContentOffset(offset, false);
        return;
    }
    runOffsetAnimation(MoveTo::create(duration, _bounceable ? offset : clampOffset(offset)));
}

void ScrollView::runOffsetAnimation(ActionInterval* action) {
    // Returns before anything is stopped, so a null action leaves a running animation going.
    if (!action) return;
    _offsetChosen = true;
    stopOffsetAnimation();
    // Replaces any tag the caller gave the action, since stopOffsetAnimation finds it by this one.
    action->setTag(kOffsetActionTag);
    _container->runAction(action);
}

void ScrollView::stopOffsetAnimation() { _container->stopAllActionsByTag(kOffsetActionTag); }

Vec2 ScrollView::topOffset() const {
    float contentH = _container->getContentSize().height * _container->getScaleY();
    return Vec2(0.0f, _viewSize.height - contentH);
}

Vec2 ScrollView::minContainerOffset() const {
    float contentW = _container->getContentSize().width * _container->getScaleX();
    float contentH = _container->getContentSize().height * _container->getScaleY();
    // Unlike x, y is not capped at 0. In a view 100 high, content 60 high gives 40 for both min
    // and max, which pins it to the top; content 300 high gives -200 to 0.
    return Vec2(std::min(0.0f, _viewSize.width - contentW), _viewSize.height - contentH);
}

Vec2 ScrollView::maxContainerOffset() const {
    float contentH = _container->getContentSize().height * _container->getScaleY();
    return Vec2(0.0f, std::max(0.0f, _viewSize.height - contentH));
}

Vec2 ScrollView::clampOffset(const Vec2& offset) const {
    Vec2 lo = minContainerOffset();
    Vec2 hi = maxContainerOffset();
    return Vec2(std::max(lo.x, std::min(hi.x, offset.x)), std::max(lo.y, std::min(hi.y, offset.y)));
}

Rect ScrollView::getViewRect() const {
    Vec2 a = convertToWorldSpace(Vec2::ZERO);
    Vec2 b = convertToWorldSpace(Vec2(_viewSize.width, _viewSize.height));
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

void ScrollView::notifyIfMoved() {
    Vec2 now = _container->getPosition();
    if (now == _lastNotified) return;
    // Recorded before the callbacks run, so one that sets the offset again has its own change
    // compared with this position and reported by the nested call.
    _lastNotified = now;
    RefPtr<ScrollView> keep(this);  // a delegate may remove the view
    onContentOffsetChanged();
    if (_delegate) _delegate->scrollViewDidScroll(this);
}

void ScrollView::update(float /*dt*/) { notifyIfMoved(); }

void ScrollView::onExit() {
    // Cleared without endDrag, so leaving the scene starts no ease-back. If _touchId kept its
    // value, onTouchBegan would go on refusing new touches.
    _touchId = -1;
    _dragging = false;
    Node::onExit();
}

bool ScrollView::isVisibleOnScreen() const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

bool ScrollView::onTouchBegan(Touch* touch, Event* /*event*/) {
    // A second finger is refused while one is being followed.
    if (!_touchEnabled || _touchId != -1 || _direction == Direction::NONE || !isVisibleOnScreen()) return false;
    Vec2 p = convertToNodeSpace(touch->getLocation());
    if (!Rect(0, 0, _viewSize.width, _viewSize.height).containsPoint(p)) return false;
    _touchId = touch->getId();
    _touchStart = p;
    _dragging = false;
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* /*event*/) {
    if (touch->getId() != _touchId) return;
    if (!_dragging) {
        // Distance counts in every direction: 12 points sideways starts a drag on a vertical view
        // too, though d.x is then zeroed.
        if (touch->getLocation().distance(touch->getStartLocation()) <= kDragThreshold) return;
        _dragging = true;
        stopOffsetAnimation();
        // Read here and not at touch-down, because an animation may have moved the content until
        // the line above stopped it.
        _offsetAtTouch = getContentOffset();
    }
    // The content follows the finger from where the touch began.
    Vec2 d = convertToNodeSpace(touch->getLocation()) - _touchStart;
    if (_direction == Direction::VERTICAL) d.x = 0;
    if (_direction == Direction::HORIZONTAL) d.y = 0;
    Vec2 target = _offsetAtTouch + d;
    _offsetChosen = true;
    _container->setPosition(_bounceable ? target : clampOffset(target));
    notifyIfMoved();
}

void ScrollView::onTouchEnded(Touch* touch, Event* /*event*/) {
    if (touch->getId() == _touchId) endDrag();
}

void ScrollView::onTouchCancelled(Touch* touch, Event* /*event*/) {
    if (touch->getId() == _touchId) endDrag();
}

void ScrollView::endDrag() {
    _touchId = -1;
    _dragging = false;
    Vec2 offset = getContentOffset();
    Vec2 inRange = clampOffset(offset);
    // Also reached by a touch that never became a drag. With bounce off, drags are already
    // clamped, so they leave nothing to ease back.
    if (inRange != offset) setContentOffsetInDuration(inRange, kAnimatedOffsetDuration);
}

}  // namespace engine
