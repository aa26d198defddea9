#include "engine/ArmatureAnimation.h"

#include <cmath>

#include "engine/Log.h"

namespace engine {
namespace {
// Frame times are summed as floats; a movement counts as finished within this margin so that
// it ends on the frame its length names.
constexpr float kEndTolerance = 1e-3f;
}  // namespace

ArmatureAnimation::ArmatureAnimation(std::shared_ptr<const ArmatureData> data) : _data(std::move(data)) {}

bool ArmatureAnimation::hasMovement(const std::string& name) const {
    return _data && _data->getMovement(name) != nullptr;
}

void ArmatureAnimation::play(const std::string& name, int durationTo, int loop) {
    const ArmatureData::Movement* movement = _data ? _data->getMovement(name) : nullptr;
    if (!movement) {
        log::debug("armature", "no movement \"" + name + "\" to play");
        return;
    }
    _movement = movement;
    _movementId = name;
    // The tween only blends the first frames for a renderer; the timeline starts at once.
    _durationTo = durationTo < 0 ? movement->durationTo : durationTo;
    _loop = loop < 0 ? movement->loop : loop > 0;
    _position = 0.0f;
    _playing = true;
    _complete = false;
}

void ArmatureAnimation::stop() { _playing = false; }

int ArmatureAnimation::getCurrentFrameIndex() const {
    if (!_movement || _movement->frames == 0) return 0;
    int frames = static_cast<int>(_movement->frames);
    if (_complete) return frames - 1;
    const double index = std::floor(static_cast<double>(_position) + kEndTolerance);
    if (_loop) return static_cast<int>(std::fmod(index, frames));
    return index < frames ? static_cast<int>(index) : frames - 1;
}

void ArmatureAnimation::update(float dt) {
    if (!_movement || !_playing || _complete) return;
    _position += dt * _data->getFrameRate() * _speedScale;
    // A position past every float step (or an infinite one, from an absurd speed) would stop
    // the timeline or overflow the frame index.
    if (!(_position >= 0) || !std::isfinite(_position)) _position = 0;
    if (_loop && _position >= static_cast<float>(_movement->frames) && _movement->frames > 0)
        _position = std::fmod(_position, static_cast<float>(_movement->frames));
    if (!_loop && _position >= static_cast<float>(_movement->frames) - kEndTolerance) {
        _position = static_cast<float>(_movement->frames);
        _complete = true;
    }
}

}  // namespace engine
