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

    void update(float dt);

private:
    struct Entry {
        Action* action;  // retained; null once removed
        Node* target;    // retained
        bool paused;
    };
    void removeAt(std::size_t index);
    void compact();

    std::vector<Entry> _entries;
    std::vector<const Node*> _pausedTargets;
    bool _updating = false;
};

}  // namespace engine
