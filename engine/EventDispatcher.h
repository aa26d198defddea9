#pragma once
// Delivers touches and keys to listeners by scene-graph priority: front-most first, i.e. the
// reverse of visiting order (higher z over lower, later sibling over earlier, child over
// parent). Listeners of one node go in the order they were added. The engine does no hit
// testing: every on-stage, unpaused, enabled listener is offered each touch. A listener (and
// its node) is retained while its callback runs, so it may be removed from inside it.
#include <map>
#include <vector>

#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {

class EventListener;
class EventListenerTouchOneByOne;
class Node;
class Touch;

class EventDispatcher : public Ref {
public:
    EventDispatcher() = default;
    ~EventDispatcher() override;

    // The dispatcher retains the listener until it is removed. A listener can belong to one
    // node only; adding it twice is logged and ignored.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeAllEventListeners();
    // Listeners of a node, in the order added.
    std::vector<EventListener*> getListenersForTarget(const Node* node) const;

    // Input injection (the host and the test fixture). Locations are world coordinates; time
    // is when the event happened on the director's clock (the touch keeps it), and an event
    // given without one happened now (Director::getTotalTime()). A began for an id already
    // down first cancels the old touch.
    void dispatchTouchBegan(int id, const Vec2& location);
    void dispatchTouchBegan(int id, const Vec2& location, double time);
    void dispatchTouchMoved(int id, const Vec2& location);
    void dispatchTouchMoved(int id, const Vec2& location, double time);
    void dispatchTouchEnded(int id, const Vec2& location);
    void dispatchTouchEnded(int id, const Vec2& location, double time);
    void dispatchTouchCancelled(int id, const Vec2& location);
    void dispatchTouchCancelled(int id, const Vec2& location, double time);
    // Cancels every touch that is down (e.g. when the application goes to the background).
    void cancelAllTouches();
    void dispatchKey(int keyCode, bool pressed);

    bool isTouchDown(int id) const { return _touches.count(id) != 0; }

private:
    enum class Phase { MOVED, ENDED, CANCELLED };
    struct ActiveTouch {
        Touch* touch;                                    // retained
        std::vector<EventListenerTouchOneByOne*> claimers;  // retained
    };

    std::vector<EventListener*> listenersInPriorityOrder(int type) const;
    bool isLive(const EventListener* listener) const;
    void dispatchClaimed(int id, const Vec2& location, double time, Phase phase);
    void releaseTouch(ActiveTouch& active);

    std::vector<EventListener*> _listeners;  // retained, in the order added
    std::map<int, ActiveTouch> _touches;
    unsigned long long _serial = 0;
};

}  // namespace engine
