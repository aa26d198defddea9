#pragma once
// Runs the actions of every node, in the order they were started. A target is retained while
// it has actions; an action is retained while it runs and during its own step.
//
// Every call costs O(1) amortised whatever the number of live actions and targets (a call on
// one target costs at most that target's own actions): actions are indexed by target, an
// action carries its own running mark, and removed entries are swept once they outnumber the
// live ones, so a frame with thousands of notes stays linear in them.
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/Ref.h"
#include "engine/TargetList.h"

namespace engine {

class Action;
class Node;
struct RunningAction;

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
    friend struct RunningAction;
    using Entry = RunningAction;
    // A target's actions in the order started, and its paused mark (kept while it has no
    // actions, until it is resumed).
    struct TargetRecord {
        TargetList<Entry> actions;
        std::size_t count = 0;
        bool paused = false;
    };
    using Targets = std::unordered_map<const Node*, TargetRecord>;

    void remove(Entry* entry);
    // Removes the target's actions (of one tag, when given), all or only the first.
    void removeFromTarget(const Node* target, const int* tag, bool all);
    // Releases what removals left to release, and sweeps removed entries, unless an update runs.
    void settle();

    std::vector<Entry*> _entries;  // in the order started; removed ones wait for a sweep
    std::size_t _removedEntries = 0;
    Targets _targets;
    std::vector<Ref*> _toRelease;
    bool _updating = false;
    int _busy = 0;  // while above zero, nothing is released or swept
    unsigned long long _serial = 0;
    unsigned long long _frameSerial = 0;
    bool _frameBegun = false;
};

}  // namespace engine
