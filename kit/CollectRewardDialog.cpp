/*
 * Plays the reward effect entirely through timed actions on child sprites. init places the start
 * and end points relative to the window centre, and setters may move them before initView, which
 * copies positions and delay into the actions. Each copy reports to onCopyArrived, which picks the
 * callback and ends the effect at the last one. Callbacks are read on arrival, so they may also be
 * set after initView.
 */
#include "kit/CollectRewardDialog.h"

#include <vector>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Random.h"
#include "kit/XalUtils.h"

namespace {

const engine::Vec2 kBurstOffsets[] = {
    {-140, 100}, {-144, -32}, {-110, -120}, {30, -150}, {144, -86},
    {150, 32},   {116, 138},  {30, 156},    {-40, 136},
};

const engine::Vec2 kStartFromCentre(0, -250);
const engine::Vec2 kEndFromCentre(0, -560);

// Non-negative, so the remainders taken from it are valid counts and indexes.
int drawNonNegative() {
    return engine::random::range(0, 2147483647);
}

}  // namespace

CollectRewardDialog* CollectRewardDialog::create() {
    auto* dialog = new (std::nothrow) CollectRewardDialog();
    if (!dialog || !dialog->init()) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

bool CollectRewardDialog::init() {
    if (!engine::Node::init()) return false;
    engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Vec2 centre(win.width / 2, win.height / 2);
    m_initPos = centre + kStartFromCentre;
    m_endPos = centre + kEndFromCentre;
    return true;
}

void CollectRewardDialog::initView(const std::string& icon) {
    // The listener accepts and swallows every touch it is offered, which blocks nodes beneath this
    // one until it is removed.
    if (m_hasBgMask) {
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    }

    // Gives 6 plus 0 to 2 copies. The offset table has nine entries, so the list cannot run empty
    // even though each copy erases one.
    const int copies = kMinCopies + drawNonNegative() % 3;
    std::vector<engine::Vec2> offsets(std::begin(kBurstOffsets), std::end(kBurstOffsets));
    for (int i = 0; i < copies; ++i) {
        // Each copy takes its own offset, so no two share a spot.
        const size_t pick = static_cast<size_t>(drawNonNegative()) % offsets.size();
        const engine::Vec2 offset = offsets[pick];
        offsets.erase(offsets.begin() + static_cast<long>(pick));
        // For the offset (-140, 100) the copy bursts to (-119, 85) from the start point, then
        // drifts by a further (-28, 20).
        const engine::Vec2 burst = m_initPos + offset * kBurstSpread;
        const engine::Vec2 drift = offset * kDriftShare;

        engine::Sprite* copy = xal_CreateSprite(icon);
        copy->setPosition(m_initPos);
        copy->setOpacity(0);
        addChild(copy);

        // Copies leave 0.07 s apart and each arrives 0.93 s after its start. With six copies and
        // no delay, the last starts at 0.35 s and arrives at 1.28 s, after all the others, so it
        // can end the effect.
        const float start = kCopyStagger * static_cast<float>(i) + m_delayTimes;
        const bool last = i == copies - 1;
        copy->runAction(engine::Sequence::create(
            engine::DelayTime::create(start),
            engine::Spawn::create(engine::FadeIn::create(kStepDuration),
                                  engine::MoveTo::create(kStepDuration, burst)),
            engine::MoveBy::create(kStepDuration, drift),
            engine::DelayTime::create(kPauseBeforeFlight),
            engine::MoveTo::create(kStepDuration, m_endPos),
            engine::CallFunc::create([this, last]() { onCopyArrived(last); }),
            engine::FadeOut::create(kVanishDuration)));

        // A second action runs beside the movement. With both fades at 0.05 s, the copy fades out
        // at 0.62 s, stays hidden for 0.16 s and is visible again at 0.88 s, just before it
        // arrives at 0.93 s. The longest fades, 0.07 s, still leave a positive wait of 0.10 s.
        const float fadeOut = static_cast<float>(engine::random::range(4, 7)) / 100.0f;
        const float fadeIn = static_cast<float>(engine::random::range(4, 7)) / 100.0f;
        copy->runAction(engine::Sequence::create(
            engine::DelayTime::create(start + kFlickerStart), engine::FadeOut::create(fadeOut),
            engine::DelayTime::create(kFlickerSpan - fadeOut - 2 * fadeIn),
            engine::FadeIn::create(fadeIn)));
    }
    scheduleOnce([](float) {}, m_delayTimes, "CollectRewardDelay");
}

void CollectRewardDialog::onCopyArrived(bool last) {
    // The callbacks may remove this node.
    engine::RefPtr<CollectRewardDialog> keep(this);
    if (!last) {
        if (m_processCallback) m_processCallback(this);
        return;
    }
    // The finish callback runs while the node is still attached unless the callback removes it.
    // Without a callback the node is removed all the same.
    if (m_finishCallback) m_finishCallback(this);
    removeFromParent();
}

void CollectRewardDialog::onExit() {
    unscheduleAllCallbacks();
    engine::Node::onExit();
}
