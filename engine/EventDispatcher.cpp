/*
 * Delivers touches and keys to listeners attached to nodes, front-most node first. Each dispatch
 * ranks the live listeners by walking the running scene, then calls them until one stops the
 * event. A touch is offered to all at its beginning; those that claim it are kept in _touches
 * under its id, and moves, end and cancellation go only to them. Callbacks may remove listeners,
 * end touches or drop the dispatcher itself, so the loops work on retained copies and check the
 * state again before each call.
 */
#include "engine/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Touch.h"

namespace engine {
namespace {

// Visiting order: children below z 0, the node, then the rest; later means drawn on top.
// Only the listeners' nodes need a place, so the walk records those and stops once it has
// them all: a scene of a thousand notes is not walked whole for every touch.
struct ListenerOrder {
    std::unordered_set<const Node*> wanted;  // the listeners' nodes
    std::unordered_map<const Node*, std::size_t> order;
    std::size_t visited = 0;

    // Nodes outside the scene are never found, so with one of those among the wanted the walk
    // covers the whole scene.
    bool done() const { return order.size() == wanted.size(); }
    // Relies on the children being sorted by z, as the first loop ends at the first child that is
    // not negative. A node with children A at z -1 and B at z 0 is numbered A 0, node 1, B 2, so B
    // gets events first.
    void visit(const Node* node) {
        const auto& children = node->getChildren();
        std::size_t i = 0;
        for (; i < children.size() && !done() && children[i]->getLocalZOrder() < 0; ++i) visit(children[i]);
        if (done()) return;
        if (wanted.count(node)) order.emplace(node, visited);
        ++visited;
        for (; i < children.size() && !done(); ++i) visit(children[i]);
    }
};

}  // namespace

EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) {
        log::error("engine", "addEventListenerWithSceneGraphPriority: null listener or node");
        return;
    }
    if (listener->_registered) {
        log::error("engine", "addEventListenerWithSceneGraphPriority: listener already added");
        return;
    }
    // This reference belongs to _listeners; removeEventListener gives it back.
    listener->retain();
    listener->_registered = true;
    listener->_node = node;
    listener->_serial = ++_serial;
    _listeners.push_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener) return;
    auto it = std::find(_listeners.begin(), _listeners.end(), listener);
    if (it == _listeners.end()) return;
    _listeners.erase(it);
    listener->_registered = false;
    // A listener may have claimed several touches, and each claim holds a reference of its own.
    for (auto& entry : _touches) {
        auto& claimers = entry.second.claimers;
        auto c = std::find(claimers.begin(), claimers.end(), listener);
        if (c != claimers.end()) {
            claimers.erase(c);
            listener->release();
        }
    }
    // Cleared before the final release, which may destroy the listener.
    listener->_node = nullptr;
    listener->release();
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    // Collected first, because removeEventListener erases from _listeners and would upset the
    // loop.
    std::vector<EventListener*> mine;
    for (EventListener* l : _listeners) {
        if (l->_node == node) mine.push_back(l);
    }
    for (EventListener* l : mine) removeEventListener(l);
    if (recursive) {
        for (Node* child : node->getChildren()) removeEventListenersForTarget(child, true);
    }
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<EventListener*> all = _listeners;
    for (EventListener* l : all) removeEventListener(l);
    // Touches in progress are dropped without a cancelled callback. The map is emptied before
    // anything is released.
    std::map<int, ActiveTouch> touches;
    touches.swap(_touches);
    for (auto& entry : touches) releaseTouch(entry.second);
}

std::vector<EventListener*> EventDispatcher::getListenersForTarget(const Node* node) const {
    std::vector<EventListener*> out;
    for (EventListener* l : _listeners) {
        if (l->_node == node) out.push_back(l);
    }
    return out;
}

// Callers repeat this test right before each callback, since an earlier callback may have changed
// the answer.
bool EventDispatcher::isLive(const EventListener* listener) const {
    if (!listener->_registered || !listener->_enabled || !listener->_node) return false;
    const Node* node = listener->_node;
    return node->isRunning() && !node->isPaused();
}

std::vector<EventListener*> EventDispatcher::listenersInPriorityOrder(int type) const {
    std::vector<EventListener*> out;
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene || Director::getInstance()->getEventDispatcher() != this) {
        // A dispatcher that is not the director's has no stage: nothing is live on it.
        return out;
    }
    ListenerOrder walk;
    std::vector<EventListener*> live;
    for (EventListener* l : _listeners) {
        if (static_cast<int>(l->_type) != type || !isLive(l)) continue;
        live.push_back(l);
        walk.wanted.insert(l->_node);
    }
    if (live.empty()) return out;
    walk.visit(scene);
    std::vector<std::pair<std::size_t, EventListener*>> ranked;
    for (EventListener* l : live) {
        auto it = walk.order.find(l->_node);
        // A listener whose node the walk did not reach is left out.
        if (it != walk.order.end()) ranked.emplace_back(it->second, l);
    }
    // Front-most first; listeners of one node keep the order they were added.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& r : ranked) out.push_back(r.second);
    return out;
}

// Gives back the claimers' references and the touch's own. Fields are emptied, so a second call on
// the same object does nothing.
void EventDispatcher::releaseTouch(ActiveTouch& active) {
    for (EventListenerTouchOneByOne* l : active.claimers) l->release();
    active.claimers.clear();
    if (active.touch) active.touch->release();
    active.touch = nullptr;
}

namespace {
// Time stamp for the overloads that are not given one.
double now() { return Director::getInstance()->getTotalTime(); }
}  // namespace

void EventDispatcher::dispatchTouchBegan(int id, const Vec2& location) { dispatchTouchBegan(id, location, now()); }

void EventDispatcher::dispatchTouchBegan(int id, const Vec2& location, double time) {
    // A second begin for an id that is still down cancels the old touch at its last position, so
    // its claimers are not left waiting.
    if (_touches.count(id)) dispatchTouchCancelled(id, _touches[id].touch->getLocation(), time);
    Touch* touch = Touch::create(id, location, time);
    // This reference belongs to _touches and is released by releaseTouch; keepTouch below covers
    // the case where a callback ends the touch.
    touch->retain();
    _touches[id] = ActiveTouch{touch, {}};
    RefPtr<Touch> keepTouch(touch);
    RefPtr<EventDispatcher> keepSelf(this);

    std::vector<RefPtr<EventListener>> listeners;
    for (EventListener* l : listenersInPriorityOrder(static_cast<int>(EventListener::Type::TOUCH_ONE_BY_ONE))) {
        listeners.emplace_back(l);
    }
    Event event(Event::Type::TOUCH);
    for (auto& ref : listeners) {
        auto* l = static_cast<EventListenerTouchOneByOne*>(ref.get());
        // An earlier callback may have removed, paused or unstaged this one.
        if (!isLive(l) || !l->onTouchBegan) continue;
        RefPtr<Node> keepNode(l->_node);
        event.setCurrentTarget(l->_node);
        // Copied so that the function stays intact if the callback reassigns the listener's
        // member.
        auto began = l->onTouchBegan;
        const bool claimed = began(touch, &event);
        // Looked up again because the callback may have changed _touches. Comparing the touch as
        // well catches an id that was ended and begun anew inside the callback.
        auto it = _touches.find(id);
        if (it == _touches.end() || it->second.touch != touch) return;  // ended from inside
        // A listener that removed itself while claiming is not recorded. Swallowing counts only
        // together with a claim; stopping the event works without one.
        if (claimed && l->_registered) {
            l->retain();
            it->second.claimers.push_back(l);
            if (l->isSwallowTouches()) break;
        }
        if (event.isStopped()) break;
    }
}

void EventDispatcher::dispatchClaimed(int id, const Vec2& location, double time, Phase phase) {
    auto it = _touches.find(id);
    if (it == _touches.end()) return;
    RefPtr<EventDispatcher> keepSelf(this);
    RefPtr<Touch> touch(it->second.touch);
    touch->moveTo(location, time);
    // Retained copies, since callbacks may remove claimers and the release below drops the
    // references held by the map.
    std::vector<RefPtr<EventListener>> claimers(it->second.claimers.begin(), it->second.claimers.end());
    if (phase != Phase::MOVED) {
        // The touch is over: later events of this id start afresh.
        ActiveTouch done = it->second;
        // Erased before any callback runs, so a callback that begins a touch with the same id gets
        // a fresh entry.
        _touches.erase(it);
        releaseTouch(done);
    }
    // Deliver in the current priority order.
    std::vector<EventListener*> order =
        listenersInPriorityOrder(static_cast<int>(EventListener::Type::TOUCH_ONE_BY_ONE));
    Event event(Event::Type::TOUCH);
    // The order list holds raw pointers that an earlier callback may have left dangling. They are
    // only compared by address here; the listener used comes from the retained claimers. Those no
    // longer live are missing from the order or skipped below.
    for (EventListener* candidate : order) {
        auto found = std::find_if(claimers.begin(), claimers.end(),
                                  [candidate](const RefPtr<EventListener>& c) { return c.get() == candidate; });
        if (found == claimers.end()) continue;
        auto* l = static_cast<EventListenerTouchOneByOne*>(found->get());
        if (!isLive(l)) continue;
        RefPtr<Node> keepNode(l->_node);
        event.setCurrentTarget(l->_node);
        std::function<void(Touch*, Event*)> callback;
        switch (phase) {
            case Phase::MOVED: callback = l->onTouchMoved; break;
            case Phase::ENDED: callback = l->onTouchEnded; break;
            case Phase::CANCELLED: callback = l->onTouchCancelled; break;
        }
        if (callback) callback(touch.get(), &event);
        // The swallow switch is read now, so a listener may change it mid-touch.
        if (l->isSwallowTouches() || event.isStopped()) break;
    }
}

void EventDispatcher::dispatchTouchMoved(int id, const Vec2& location) { dispatchTouchMoved(id, location, now()); }
void EventDispatcher::dispatchTouchMoved(int id, const Vec2& location, double time) {
    dispatchClaimed(id, location, time, Phase::MOVED);
}
void EventDispatcher::dispatchTouchEnded(int id, const Vec2& location) { dispatchTouchEnded(id, location, now()); }
void EventDispatcher::dispatchTouchEnded(int id, const Vec2& location, double time) {
    dispatchClaimed(id, location, time, Phase::ENDED);
}
void EventDispatcher::dispatchTouchCancelled(int id, const Vec2& location) {
    dispatchTouchCancelled(id, location, now());
}
void EventDispatcher::dispatchTouchCancelled(int id, const Vec2& location, double time) {
    dispatchClaimed(id, location, time, Phase::CANCELLED);
}

void EventDispatcher::cancelAllTouches() {
    // The ids are copied because each cancellation erases an entry, and looked up again because a
    // callback may have ended other touches.
    std::vector<int> ids;
    for (const auto& entry : _touches) ids.push_back(entry.first);
    for (int id : ids) {
        auto it = _touches.find(id);
        if (it != _touches.end()) dispatchTouchCancelled(id, it->second.touch->getLocation());
    }
}

// Keys have no claiming: press and release are each offered to every live keyboard listener in
// order until one stops the event.
void EventDispatcher::dispatchKey(int keyCode, bool pressed) {
    RefPtr<EventDispatcher> keepSelf(this);
    std::vector<RefPtr<EventListener>> listeners;
    for (EventListener* l : listenersInPriorityOrder(static_cast<int>(EventListener::Type::KEYBOARD))) {
        listeners.emplace_back(l);
    }
    Event event(Event::Type::KEYBOARD);
    for (auto& ref : listeners) {
        auto* l = static_cast<EventListenerKeyboard*>(ref.get());
        if (!isLive(l)) continue;
        RefPtr<Node> keepNode(l->_node);
        event.setCurrentTarget(l->_node);
        auto callback = pressed ? l->onKeyPressed : l->onKeyReleased;
        if (callback) callback(static_cast<KeyCode>(keyCode), &event);
        if (event.isStopped()) break;
    }
}

}  // namespace engine
