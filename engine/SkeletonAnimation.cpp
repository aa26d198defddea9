/*
 * Plays one animation of an armature at a time through _current, which points at a state owned by
 * _states. A state is made the first time its name is played or stopped at and then kept, so
 * pointers given to callers last as long as this object. The goto calls restart a state and make
 * it current, and advanceTime moves only that one.
 */
#include "engine/SkeletonAnimation.h"

#include "engine/Log.h"

namespace engine {
namespace {
const char* kTag = "skeleton";
}

// A null armature is accepted: there are then no names, and every play returns null.
SkeletonAnimation::SkeletonAnimation(std::shared_ptr<const SkeletonData> data, const SkeletonData::Armature* armature)
    : _data(std::move(data)), _armature(armature) {
    if (_armature)
        for (const auto& a : _armature->animations) _names.push_back(a.name);
}

bool SkeletonAnimation::hasAnimation(const std::string& name) const {
    return _armature && _armature->findAnimation(name) != nullptr;
}

float SkeletonAnimation::getAnimationDuration(const std::string& name) const {
    const SkeletonData::Animation* a = _armature ? _armature->findAnimation(name) : nullptr;
    if (!a) return 0.0f;
    // For example, 48 frames at 24 per second last 2 seconds.
    return static_cast<float>(a->frames) / _data->getFrameRate();
}

unsigned SkeletonAnimation::getAnimationFrameCount(const std::string& name) const {
    const SkeletonData::Animation* a = _armature ? _armature->findAnimation(name) : nullptr;
    return a ? a->frames : 0u;
}

// Does not check the name, so callers look the animation up first; an unknown one would get a
// state of zero length.
SkeletonAnimationState* SkeletonAnimation::stateFor(const std::string& name) {
    auto it = _states.find(name);
    if (it != _states.end()) return it->second.get();
    auto state = std::make_unique<SkeletonAnimationState>(name, getAnimationDuration(name));
    SkeletonAnimationState* raw = state.get();
    _states.emplace(name, std::move(state));
    return raw;
}

SkeletonAnimationState* SkeletonAnimation::play(const std::string& name, int playTimes) {
    return gotoAndPlayByTime(name, 0.0f, playTimes);
}

SkeletonAnimationState* SkeletonAnimation::gotoAndPlayByTime(const std::string& name, float time, int playTimes) {
    const SkeletonData::Animation* a = _armature ? _armature->findAnimation(name) : nullptr;
    if (!a) {
        log::debug(kTag, "no animation \"" + name + "\" to play");
        return nullptr;
    }
    SkeletonAnimationState* state = stateFor(name);
    // start also resets the state's own time scale to 1, so a caller must set that scale after
    // playing.
    state->start(time, playTimes < 0 ? a->playTimes : playTimes, true);
    _current = state;
    return state;
}

SkeletonAnimationState* SkeletonAnimation::gotoAndStopByTime(const std::string& name, float time) {
    const SkeletonData::Animation* a = _armature ? _armature->findAnimation(name) : nullptr;
    if (!a) {
        log::debug(kTag, "no animation \"" + name + "\" to stop at");
        return nullptr;
    }
    SkeletonAnimationState* state = stateFor(name);
    state->start(time, a->playTimes, false);
    _current = state;
    return state;
}

void SkeletonAnimation::stop(const std::string& name) {
    // An empty name matches whatever is current. The paused state stays current, so its name is
    // still the last one.
    if (_current && (name.empty() || _current->getName() == name)) _current->pause();
}

void SkeletonAnimation::stopAll() {
    if (_current) _current->pause();
}

// The state stays in _states, so earlier pointers to it remain valid, but advanceTime no longer
// reaches it.
void SkeletonAnimation::reset() { _current = nullptr; }

SkeletonAnimationState* SkeletonAnimation::getState(const std::string& name) const {
    return (_current && _current->getName() == name) ? _current : nullptr;
}

std::string SkeletonAnimation::getLastAnimationName() const { return _current ? _current->getName() : std::string(); }

bool SkeletonAnimation::isPlaying() const { return _current && _current->isPlaying(); }

bool SkeletonAnimation::isCompleted() const { return _current && _current->isCompleted(); }

void SkeletonAnimation::advanceTime(float dt) {
    if (_current) _current->advance(dt * _timeScale);
}

}  // namespace engine
