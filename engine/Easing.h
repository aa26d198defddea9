#pragma once
// Easing wrappers: run an inner action with its progress reshaped.
#include "engine/Action.h"

namespace engine {

class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return _inner; }
    // The easing curve: progress in [0, 1] to eased progress.
    virtual float ease(float t) const = 0;

protected:
    bool initWithAction(ActionInterval* action);
    ActionInterval* _inner = nullptr;  // retained
};

#define ENGINE_DECLARE_EASE(NAME)                       \
    class NAME : public ActionEase {                    \
    public:                                             \
        static NAME* create(ActionInterval* action);    \
        float ease(float t) const override;             \
    };

// t^5
ENGINE_DECLARE_EASE(EaseQuinticActionIn)
// 1 - (1-t)^5
ENGINE_DECLARE_EASE(EaseQuinticActionOut)
// quintic in for the first half, out for the second
ENGINE_DECLARE_EASE(EaseQuinticActionInOut)
// 1 - (1-t)^3
ENGINE_DECLARE_EASE(EaseCubicActionOut)
// 1 - 2^(-10 t), exactly 1 at t = 1
ENGINE_DECLARE_EASE(EaseExponentialOut)
// sqrt(1 - (t-1)^2)
ENGINE_DECLARE_EASE(EaseCircleActionOut)

#undef ENGINE_DECLARE_EASE

// The short names.
using EaseQuinticIn = EaseQuinticActionIn;
using EaseQuinticOut = EaseQuinticActionOut;
using EaseQuinticInOut = EaseQuinticActionInOut;
using EaseCubicOut = EaseCubicActionOut;
using EaseCircleOut = EaseCircleActionOut;

}  // namespace engine
