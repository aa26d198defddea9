#include "engine/SkeletonAnimationState.h"

#include <climits>
#include <cmath>

namespace engine {
namespace {
// Frame times are floats summed frame by frame; a play counts as finished within this margin
// so that it ends on the frame its length names rather than one frame late.
constexpr double kEndTolerance = 1e-4;
}  // namespace

SkeletonAnimationState::SkeletonAnimationState(const std::string& name, float duration)
    : _name(name), _duration(duration > 0 ? duration : 0.0f) {}

void SkeletonAnimationState::start(float time, int playTimes, bool playing) {
    _playTimes = playTimes < 0 ? 0 : playTimes;
    _position = time < 0 ? 0.0 : (time > _duration ? _duration : time);
    _timeScale = 1.0f;
    _playing = playing;
    _completed = false;
    if (_playing) advance(0.0f);
}

void SkeletonAnimationState::advance(float dt) {
    if (!_playing || _completed) return;
    _position += static_cast<double>(dt) * _timeScale;
    if (_position < 0) _position = 0;
    if (_playTimes > 0) {
        double total = static_cast<double>(_duration) * _playTimes;
        if (_position >= total - kEndTolerance) {
            _position = total;
            _completed = true;
        }
    }
}

float SkeletonAnimationState::getCurrentTime() const {
    if (_duration <= 0) return 0.0f;
    if (_completed) return _duration;
    double t = std::fmod(_position, static_cast<double>(_duration));
    // Held exactly on a pass boundary (e.g. stopped at the end): show the end, not the start.
    if (t == 0 && _position > 0 && !_playing) return _duration;
    return static_cast<float>(t);
}

int SkeletonAnimationState::getCurrentPlayTimes() const {
    if (_completed) return _playTimes;
    if (_duration <= 0) return 0;
    const double passes = std::floor(_position / _duration + kEndTolerance);
    if (_playTimes > 0 && passes > _playTimes) return _playTimes;
    // A looping play of a very short animation can count past the int range.
    return passes < INT_MAX ? static_cast<int>(passes) : INT_MAX;
}

}  // namespace engine
