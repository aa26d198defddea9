#pragma once
// The scene-graph node. Headless: nothing is drawn, but every node keeps the state a renderer
// would need, so tests read the screen as data.
//
// Children are kept in draw order: ascending local z-order, insertion order for ties.
// Opacity and colour belong to the node alone; they do not cascade to children.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Ref.h"
#include "engine/Scheduler.h"
#include "engine/Types.h"

namespace engine {

class Action;
class ActionManager;
class EventDispatcher;
class Scene;
class Touch;

class Node : public Ref {
public:
    Node();
    ~Node() override;

    static constexpr int INVALID_TAG = -1;

    static Node* create();
    virtual bool init();

    // Stage entry and exit. Overrides must call the base. A node added to a running parent
    // enters at once; children enter after their parent and exit before it.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops this subtree's actions and timers (listeners stay until the node is destroyed).
    virtual void cleanup();
    // Called each frame after scheduleUpdate().
    virtual void update(float dt);

    // ----- tree -----
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    // First direct child with that tag / name, or null.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    template <typename T>
    T getChildByName(const std::string& name) const { return dynamic_cast<T>(getChildByName(name)); }
    template <typename T>
    T getChildByTag(int tag) const { return dynamic_cast<T>(getChildByTag(tag)); }
    const std::vector<Node*>& getChildren() const { return _children; }
    std::size_t getChildrenCount() const { return _children.size(); }
    Node* getParent() const { return _parent; }
    // Safe from inside this node's own callbacks (tap, timer, action): the node stays alive
    // until the callback returns.
    virtual void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    virtual void reorderChild(Node* child, int localZOrder);
    // On stage: part of the running scene's tree (between onEnter and onExit).
    bool isRunning() const { return _running; }
    // The scene at the root of this node's tree, or null.
    Scene* getScene() const;

    // ----- geometry -----
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return _position; }
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return _contentSize; }
    // When set, the position places the node's bottom-left corner whatever its anchor
    // (scenes and layers work this way).
    virtual void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }
    virtual void setScale(float scale);
    virtual void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The x scale (scales are usually equal).
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // Degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return _rotation; }
    virtual void setFlippedX(bool flipped);
    virtual void setFlippedY(bool flipped);
    bool isFlippedX() const { return _flippedX; }
    bool isFlippedY() const { return _flippedY; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return _opacity; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return _color; }
    virtual void setVisible(bool visible);
    bool isVisible() const { return _visible; }
    virtual void setLocalZOrder(int localZOrder);
    int getLocalZOrder() const { return _localZOrder; }
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    void setName(const std::string& name);
    const std::string& getName() const { return _name; }

    // The content rectangle in the parent's space.
    Rect getBoundingBox() const;
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    // Node space has its origin at the bottom-left of the content; the AR forms measure from
    // the anchor point instead.
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;

    // ----- actions -----
    // Returns the action; null input is logged and ignored.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // ----- pause: actions, timers and touch/key listeners of this node (not its children) -----
    virtual void pause();
    virtual void resume();
    bool isPaused() const { return _paused; }

    // ----- scheduling -----
    void scheduleUpdate();
    void unscheduleUpdate();
    // Every frame, with the frame time.
    void schedule(const SchedulerFunc& callback, const std::string& key);
    // Every `interval` seconds (0 = every frame), with the interval.
    void schedule(const SchedulerFunc& callback, float interval, const std::string& key);
    // First run `delay` seconds after arming, then `repeat` more runs, `interval` apart.
    void schedule(const SchedulerFunc& callback, float interval, unsigned int repeat, float delay,
                  const std::string& key);
    void scheduleOnce(const SchedulerFunc& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void schedule(SEL_SCHEDULE selector);
    void schedule(SEL_SCHEDULE selector, float interval);
    void schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay);
    void scheduleOnce(SEL_SCHEDULE selector, float delay);
    void unschedule(SEL_SCHEDULE selector);
    bool isScheduled(SEL_SCHEDULE selector) const;
    void unscheduleAllCallbacks();

    // ----- services -----
    Scheduler* getScheduler() const;
    ActionManager* getActionManager() const;
    EventDispatcher* getEventDispatcher() const;

    // ----- test support -----
    // The class name shown in tree dumps ("Node", "Sprite", ...), from the dynamic type.
    virtual std::string getTypeName() const;
    // Extra state for tree dumps: sprites give their frame or file, labels their text.
    // Empty by default.
    virtual std::string describe() const;

    // Insertion counter: ties of z-order draw in this order.
    std::uint64_t getOrderOfArrival() const { return _orderOfArrival; }

protected:
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, std::size_t index, bool cleanup);
    void sortChildren();
    // The child's place in _children (its size when it is not there).
    std::size_t indexOfChild(const Node* child) const;
    void indexChildName(Node* child) const;
    void unindexChildName(Node* child) const;

    std::vector<Node*> _children;  // retained, in draw order (by local z, then arrival)
    // Named children by name, for a node with many children (a play scene holds every note):
    // made at the first lookup by name among that many, kept up to date from then on.
    mutable std::unique_ptr<std::unordered_multimap<std::string, Node*>> _childrenByName;
    Node* _parent = nullptr;
    Vec2 _position;
    Vec2 _anchorPoint;
    Size _contentSize;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    float _rotation = 0.0f;
    bool _flippedX = false;
    bool _flippedY = false;
    bool _ignoreAnchorPointForPosition = false;
    uint8_t _opacity = 255;
    Color3B _color = Color3B::WHITE;
    bool _visible = true;
    int _localZOrder = 0;
    int _tag = INVALID_TAG;
    std::string _name;
    bool _running = false;
    bool _paused = false;
    std::uint64_t _orderOfArrival = 0;
};

}  // namespace engine
