/*
 * Keeps a tree of nodes, computes their transforms and ties their life on stage to the director's
 * services. A parent retains its children and keeps them sorted by z, then by arrival number;
 * insertion and removal lean on that order. onEnter and onExit walk down the tree, setting
 * _running and resuming or pausing the node's callbacks and actions, which live in the scheduler
 * and action manager with the node as target. Game code may change the tree during these walks, so
 * they loop over retained snapshots of the child list.
 */
#include "engine/Node.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <typeinfo>

#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Touch.h"

namespace engine {
namespace {

const char* const kUpdateKey = "engine.update";
std::uint64_t g_orderOfArrival = 0;
// Below this many children a lookup by name scans them; from it on they are indexed.
const std::size_t kChildrenIndexedByName = 32;

}  // namespace

Node::Node() : _orderOfArrival(++g_orderOfArrival) {}

Node::~Node() {
    // Children are not running here (a running node is retained by its parent).
    for (Node* child : _children) {
        // Cleared first, as a child retained elsewhere outlives this node and must not point back
        // to it. The release balances the retain of insertChild.
        child->_parent = nullptr;
        child->release();
    }
    _children.clear();
    Director* director = Director::getInstance();
    // Callbacks scheduled through this node hold a raw pointer to it, so they must go before its
    // memory does.
    if (Scheduler* s = director->getScheduler()) s->unscheduleAllForTarget(this);
    if (ActionManager* a = director->getActionManager()) a->resumeTarget(this);
    if (EventDispatcher* d = director->getEventDispatcher()) d->removeEventListenersForTarget(this);
}

Node* Node::create() { return createWithInit<Node>(); }

bool Node::init() { return true; }

void Node::onEnter() {
    // Set before the walk: a child added by code in a child's onEnter is then entered by addChild.
    // The _running test below keeps a child from being entered twice.
    _running = true;
    std::vector<RefPtr<Node>> children(_children.begin(), _children.end());
    for (auto& child : children) {
        if (child->_parent == this && !child->_running) child->onEnter();
    }
    // A node paused by pause() stays paused when it comes on stage; resume() starts it.
    if (!_paused) {
        getScheduler()->resumeTarget(this);
        getActionManager()->resumeTarget(this);
    }
}

void Node::onEnterTransitionDidFinish() {
    std::vector<RefPtr<Node>> children(_children.begin(), _children.end());
    for (auto& child : children) {
        if (child->_parent == this) child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    std::vector<RefPtr<Node>> children(_children.begin(), _children.end());
    for (auto& child : children) {
        if (child->_parent == this) child->onExitTransitionDidStart();
    }
}

void Node::onExit() {
    // Paused, not removed: a node taken out without cleanup and added again goes on with its
    // callbacks and actions from onEnter.
    getScheduler()->pauseTarget(this);
    getActionManager()->pauseTarget(this);
    _running = false;
    std::vector<RefPtr<Node>> children(_children.begin(), _children.end());
    for (auto& child : children) {
        if (child->_parent == this && child->_running) child->onExit();
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    // Listeners stay: a node moved to another parent keeps its touch handling. They go with
    // the node's destruction, and get nothing while it is off stage.
    std::vector<RefPtr<Node>> children(_children.begin(), _children.end());
    for (auto& child : children) child->cleanup();
}

void Node::update(float) {}

// ----- tree -----

void Node::addChild(Node* child) { addChild(child, child ? child->_localZOrder : 0); }

void Node::addChild(Node* child, int localZOrder) {
    if (!child) {
        log::error("engine", "addChild: null child");
        return;
    }
    // A refused child is not retained; a node must leave its old parent before it joins another.
    if (child == this || child->_parent) {
        log::error("engine", "addChild: the child already has a parent");
        return;
    }
    insertChild(child, localZOrder);
    if (_running) {
        // Both calls come at once, with no transition to wait for. Under a parent off stage, the
        // child waits for the parent's own onEnter.
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (child) child->_tag = tag;
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    // Named before the add, so insertChild indexes it under this name.
    if (child) child->setName(name);
    addChild(child, localZOrder);
}

// The caller has checked that the child is not null and has no parent. A fresh arrival number is
// the highest so far, so placing the child after its equals keeps the list sorted: z values 0, 0,
// 5 take a new 0 at index 2.
void Node::insertChild(Node* child, int localZOrder) {
    child->retain();
    child->_parent = this;
    child->_localZOrder = localZOrder;
    child->_orderOfArrival = ++g_orderOfArrival;
    // Stays sorted: after every child of lower or equal z.
    auto pos = std::upper_bound(_children.begin(), _children.end(), child, [](Node* a, Node* b) {
        return a->_localZOrder < b->_localZOrder;
    });
    _children.insert(pos, child);
    if (_childrenByName) indexChildName(child);
}

// Returns _children.size() when the child is absent; callers test for that.
std::size_t Node::indexOfChild(const Node* child) const {
    // Children are sorted by z, then by arrival, which no two share.
    auto it = std::lower_bound(_children.begin(), _children.end(), child, [](const Node* a, const Node* b) {
        return a->_localZOrder != b->_localZOrder ? a->_localZOrder < b->_localZOrder
                                                  : a->_orderOfArrival < b->_orderOfArrival;
    });
    // The binary search can miss if the list is out of order, so a plain search decides before the
    // child is called absent.
    if (it == _children.end() || *it != child) it = std::find(_children.begin(), _children.end(), child);
    return static_cast<std::size_t>(it - _children.begin());
}

void Node::indexChildName(Node* child) const {
    if (!child->_name.empty()) _childrenByName->emplace(child->_name, child);
}

void Node::unindexChildName(Node* child) const {
    if (child->_name.empty()) return;
    auto range = _childrenByName->equal_range(child->_name);
    for (auto it = range.first; it != range.second; ++it) {
        // Siblings may share a name, so the entry is matched by pointer; erasing by key would drop
        // them all.
        if (it->second == child) {
            _childrenByName->erase(it);
            return;
        }
    }
}

void Node::setName(const std::string& name) {
    const bool indexed = _parent && _parent->_childrenByName;
    // Taken out under the old name first; after the change the entry could no longer be found and
    // would stay behind.
    if (indexed) _parent->unindexChildName(this);
    _name = name;
    if (indexed) _parent->indexChildName(this);
}

// Restores the order that insertChild and indexOfChild search by; needed after a change of a
// child's z or arrival number.
void Node::sortChildren() {
    std::stable_sort(_children.begin(), _children.end(), [](Node* a, Node* b) {
        if (a->_localZOrder != b->_localZOrder) return a->_localZOrder < b->_localZOrder;
        return a->_orderOfArrival < b->_orderOfArrival;
    });
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : _children) {
        if (child->_tag == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    // An empty name finds the first unnamed child. With 31 children and no index the list is
    // scanned; the first lookup with 32 builds the index, which then stays in use even when the
    // count falls, kept current by insertChild, detachChild and setName.
    if (name.empty() || (!_childrenByName && _children.size() < kChildrenIndexedByName)) {
        for (Node* child : _children) {
            if (child->_name == name) return child;
        }
        return nullptr;
    }
    if (!_childrenByName) {
        _childrenByName.reset(new std::unordered_multimap<std::string, Node*>());
        for (Node* child : _children) indexChildName(child);
    }
    // The first in draw order of those with the name.
    Node* first = nullptr;
    auto range = _childrenByName->equal_range(name);
    for (auto it = range.first; it != range.second; ++it) {
        Node* child = it->second;
        // The index has no order of its own, so z and arrival are compared as they are now;
        // reordering children needs no index update.
        if (!first || child->_localZOrder < first->_localZOrder ||
            (child->_localZOrder == first->_localZOrder && child->_orderOfArrival < first->_orderOfArrival)) {
            first = child;
        }
    }
    return first;
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (_parent) _parent->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->_parent != this) return;
    const std::size_t index = indexOfChild(child);
    if (index == _children.size()) return;
    detachChild(child, index, cleanup);
}

void Node::detachChild(Node* child, std::size_t index, bool cleanup) {
    // Kept alive through its exit and cleanup, which may run game code.
    RefPtr<Node> keep(child);
    if (child->_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup the child keeps its actions and callbacks, paused by onExit, for a later
    // add.
    if (cleanup) child->cleanup();
    // The exit code may have changed the children; find the child again.
    if (index >= _children.size() || _children[index] != child) {
        index = indexOfChild(child);
        // Exit code already removed it, and that inner call did the release; a second one would
        // unbalance the count.
        if (index == _children.size()) return;
    }
    if (_childrenByName) unindexChildName(child);
    _children.erase(_children.begin() + static_cast<std::ptrdiff_t>(index));
    child->_parent = nullptr;
    // Gives up the parent's reference. If nobody else holds one, the child is destroyed when keep
    // goes out of scope.
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    std::vector<RefPtr<Node>> children(_children.begin(), _children.end());
    // removeChild skips a child that an earlier one's exit code already took out; children added
    // meanwhile stay.
    for (auto& child : children) removeChild(child.get(), cleanup);
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->_parent != this) return;
    child->_localZOrder = localZOrder;
    // A new arrival number moves the child after its equals even when z is unchanged: with A and B
    // both at 0, reorderChild(A, 0) gives B, A.
    child->_orderOfArrival = ++g_orderOfArrival;
    sortChildren();
}

Scene* Node::getScene() const {
    const Node* node = this;
    while (node->_parent) node = node->_parent;
    // Null when the topmost node is not a Scene, as in a subtree not yet added to one.
    return dynamic_cast<Scene*>(const_cast<Node*>(node));
}

// ----- geometry -----

void Node::setPosition(const Vec2& position) { _position = position; }
void Node::setAnchorPoint(const Vec2& anchor) { _anchorPoint = anchor; }
Vec2 Node::getAnchorPointInPoints() const {
    return {_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height};
}
void Node::setContentSize(const Size& size) { _contentSize = size; }
void Node::setIgnoreAnchorPointForPosition(bool ignore) { _ignoreAnchorPointForPosition = ignore; }
void Node::setScale(float scale) { setScale(scale, scale); }
void Node::setScale(float scaleX, float scaleY) {
    setScaleX(scaleX);
    setScaleY(scaleY);
}
void Node::setScaleX(float scaleX) { _scaleX = scaleX; }
void Node::setScaleY(float scaleY) { _scaleY = scaleY; }
void Node::setRotation(float degrees) { _rotation = degrees; }
void Node::setFlippedX(bool flipped) { _flippedX = flipped; }
void Node::setFlippedY(bool flipped) { _flippedY = flipped; }
void Node::setOpacity(uint8_t opacity) { _opacity = opacity; }
void Node::setColor(const Color3B& color) { _color = color; }
void Node::setVisible(bool visible) { _visible = visible; }

void Node::setLocalZOrder(int localZOrder) {
    // A parent must re-sort; without one the value is kept for the addChild overload that takes no
    // z.
    if (_parent) {
        _parent->reorderChild(this, localZOrder);
    } else {
        _localZOrder = localZOrder;
    }
}

// In the parent's space. All four corners are needed because rotation can make any of them the
// extreme: a 100x50 node at (0,0) with anchor (0,0), turned 90 degrees, gives x 0, y -100, width
// 50, height 100.
Rect Node::getBoundingBox() const {
    const AffineTransform t = getNodeToParentTransform();
    const Vec2 corners[4] = {t.apply({0, 0}), t.apply({_contentSize.width, 0}),
                             t.apply({0, _contentSize.height}),
                             t.apply({_contentSize.width, _contentSize.height})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

AffineTransform Node::getNodeToParentTransform() const {
    // Scale and rotation (clockwise degrees) act around the anchor point.
    const double radians = static_cast<double>(_rotation) * M_PI / 180.0;
    const float cosR = static_cast<float>(std::cos(radians));
    const float sinR = static_cast<float>(std::sin(radians));
    AffineTransform t;
    // (a, b) is where the node's x axis goes and (c, d) its y axis. The minus on b makes positive
    // degrees clockwise with y up.
    t.a = _scaleX * cosR;
    t.b = -_scaleX * sinR;
    t.c = _scaleY * sinR;
    t.d = _scaleY * cosR;
    const Vec2 anchor = getAnchorPointInPoints();
    Vec2 origin = _position;
    if (_ignoreAnchorPointForPosition) origin += anchor;
    // Chosen so that the anchor point maps onto origin: position (300,200), size 100x100, middle
    // anchor and scale 2 give tx = 300 - 100 = 200 and ty = 200 - 100 = 100.
    t.tx = origin.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = origin.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor goes on the left, so the node's own transform acts first and the root's last.
    // Nothing is cached; each call walks to the root.
    for (const Node* p = _parent; p; p = p->_parent) t = p->getNodeToParentTransform() * t;
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}
Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}
// Points here are measured from the anchor point instead of the bottom-left corner, so (0, 0)
// gives the anchor's place in the world.
Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}
Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2::ZERO;
}
Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
    return touch ? convertToNodeSpaceAR(touch->getLocation()) : Vec2::ZERO;
}

// ----- actions -----

Action* Node::runAction(Action* action) {
    if (!action) {
        log::error("engine", "runAction: null action");
        return nullptr;
    }
    // Added paused while the node is off stage or paused; onEnter or resume sets it going.
    getActionManager()->addAction(action, this, !_running || _paused);
    return action;
}

void Node::stopAllActions() { getActionManager()->removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { getActionManager()->removeAction(action); }
void Node::stopActionByTag(int tag) { getActionManager()->removeActionByTag(tag, this); }
void Node::stopAllActionsByTag(int tag) { getActionManager()->removeAllActionsByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return getActionManager()->getActionByTag(tag, this); }
std::size_t Node::getNumberOfRunningActions() const {
    return getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// ----- pause -----

void Node::pause() {
    // Remembered so that onEnter does not undo the pause. Children are not paused with it.
    _paused = true;
    getScheduler()->pauseTarget(this);
    getActionManager()->pauseTarget(this);
}

void Node::resume() {
    _paused = false;
    if (_running) {
        getScheduler()->resumeTarget(this);
        getActionManager()->resumeTarget(this);
    }
}

// ----- scheduling -----

void Node::scheduleUpdate() {
    // A second call keeps the existing schedule rather than adding another.
    if (isScheduled(kUpdateKey)) return;
    getScheduler()->schedule([this](float dt) { update(dt); }, this, 0.0f, Scheduler::REPEAT_FOREVER,
                             0.0f, !_running || _paused, kUpdateKey);
}

void Node::unscheduleUpdate() { unschedule(kUpdateKey); }

void Node::schedule(const SchedulerFunc& callback, const std::string& key) {
    schedule(callback, 0.0f, Scheduler::REPEAT_FOREVER, 0.0f, key);
}

void Node::schedule(const SchedulerFunc& callback, float interval, const std::string& key) {
    schedule(callback, interval, Scheduler::REPEAT_FOREVER, 0.0f, key);
}

void Node::schedule(const SchedulerFunc& callback, float interval, unsigned int repeat, float delay,
                    const std::string& key) {
    // A callback set up before the node is on stage waits, paused, for onEnter.
    getScheduler()->schedule(callback, this, interval, repeat, delay, !_running || _paused, key);
}

void Node::scheduleOnce(const SchedulerFunc& callback, float delay, const std::string& key) {
    schedule(callback, 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) { getScheduler()->unschedule(key, this); }
bool Node::isScheduled(const std::string& key) const { return getScheduler()->isScheduled(key, this); }

void Node::schedule(SEL_SCHEDULE selector) { schedule(selector, 0.0f); }

void Node::schedule(SEL_SCHEDULE selector, float interval) {
    schedule(selector, interval, Scheduler::REPEAT_FOREVER, 0.0f);
}

void Node::schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay) {
    getScheduler()->schedule(selector, this, interval, repeat, delay, !_running || _paused);
}

void Node::scheduleOnce(SEL_SCHEDULE selector, float delay) { schedule(selector, 0.0f, 0, delay); }
void Node::unschedule(SEL_SCHEDULE selector) { getScheduler()->unschedule(selector, this); }
bool Node::isScheduled(SEL_SCHEDULE selector) const { return getScheduler()->isScheduled(selector, this); }
// Takes the callback of scheduleUpdate with it, as that is stored under the same target.
void Node::unscheduleAllCallbacks() { getScheduler()->unscheduleAllForTarget(this); }

// ----- services -----

Scheduler* Node::getScheduler() const { return Director::getInstance()->getScheduler(); }
ActionManager* Node::getActionManager() const { return Director::getInstance()->getActionManager(); }
EventDispatcher* Node::getEventDispatcher() const { return Director::getInstance()->getEventDispatcher(); }

// ----- test support -----

std::string Node::getTypeName() const {
    // typeid looks at the object, not at Node, so a subclass gives its own name.
    const char* mangled = typeid(*this).name();
    int status = 0;
    // The buffer comes from malloc and is freed below; on failure it is null, the mangled name is
    // used and free does nothing.
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : mangled;
    std::free(demangled);
    const auto colon = name.rfind("::");
    // "engine::LayerColor" becomes "LayerColor".
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

std::string Node::describe() const { return std::string(); }

}  // namespace engine
