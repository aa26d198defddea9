#pragma once
// Runs the actions of every node, in the order they were started. A target is retained while
// it has actions; an action is retained while it runs and during its own step.
#include <cstddef>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class Action;
class Node;

class ActionManager : public Ref {
public:
    ActionManager() = default;
    ~ActionManager() override;

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    // Marks the start of a frame: actions added from here on take their first step next
    // frame, so time before an action started never counts toward it.
    void beginFrame();
    void update(float dt);

private:
    struct Entry {
        Action* action;  // retained; null once removed
        Node* target;    // retained
        unsigned long long serial;
    };
    void removeAt(std::size_t index);
    void compact();

    std::vector<Entry> _entries;  // in the order started
    std::vector<Ref*> _toRelease;
    std::vector<const Node*> _pausedTargets;
    bool _updating = false;
    unsigned long long _serial = 0;
    unsigned long long _frameSerial = 0;
    bool _frameBegun = false;
};

}  // namespace engine
