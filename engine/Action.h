#pragma once
// Actions: changes of a node over time, run by the action manager each frame.
// An action is started on a target, stepped with frame times until done, then stopped.
// Derive from ActionInterval (a duration) or ActionInstant (happens at once).
#include "engine/Ref.h"

namespace engine {

class ActionManager;
class Node;
struct RunningAction;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    virtual bool isDone() const;
    virtual void startWithTarget(Node* target);
    // Leaves the target where it is; afterwards getTarget() is null.
    virtual void stop();
    // Advances by `dt` seconds of frame time.
    virtual void step(float dt);
    // Applies progress `t` in [0, 1].
    virtual void update(float t);

    Node* getTarget() const { return _target; }
    Node* getOriginalTarget() const { return _originalTarget; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    Action() = default;

    Node* _target = nullptr;
    Node* _originalTarget = nullptr;
    int _tag = INVALID_TAG;

private:
    friend class ActionManager;
    // Where the action runs, if it does: the manager finds it without a search.
    ActionManager* _runningIn = nullptr;
    RunningAction* _runningEntry = nullptr;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    void setDuration(float duration) { _duration = duration; }

protected:
    FiniteTimeAction() = default;
    float _duration = 0.0f;
};

class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    float getElapsed() const { return _elapsed; }
    double getElapsedPrecise() const { return _elapsedPrecise; }

protected:
    ActionInterval() = default;
    // Elapsed time is kept in double so long runs of 1/60 frames do not drift.
    double _elapsedPrecise = 0.0;
    float _elapsed = 0.0f;
    bool _firstTick = true;
};

class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;

protected:
    ActionInstant() = default;
    bool _done = false;
};

}  // namespace engine
