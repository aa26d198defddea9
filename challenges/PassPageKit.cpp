#include "challenges/PassPageKit.h"

#include "engine/Actions.h"
#include "engine/Easing.h"
#include "engine/Node.h"

namespace passpage {

namespace {
const float kPulseStep = 0.4f;
}  // namespace

void pulse(engine::Node* node, float peak, float rest) {
    if (!node) return;
    node->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::EaseQuinticIn::create(engine::ScaleTo::create(kPulseStep, peak)),
                                 engine::EaseQuinticOut::create(engine::ScaleTo::create(kPulseStep, rest)))));
}

float barScale(int mics, int need) {
    if (need <= 0) return 1.0f;
    return static_cast<float>(mics) / static_cast<float>(need);
}

}  // namespace passpage
