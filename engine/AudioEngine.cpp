/*
 * Models a music channel as a handful of state fields and logs the operations asked of it, without
 * producing sound. The public operations pass their name and arguments, turned to text, to record
 * before they touch the state, so the log shows what was requested and the getters show what came
 * of it. advanceClock moves the position on while the music plays and is not itself logged.
 */
#include "engine/AudioEngine.h"

#include <algorithm>
#include <cstdio>

#include "engine/Log.h"

namespace engine {
namespace {

std::string text(bool value) { return value ? "true" : "false"; }

std::string text(float value) {
    char buffer[32];
    // "%g" keeps six significant digits and drops trailing zeros, so 1.0f is logged as "1" and
    // 0.5f as "0.5".
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return buffer;
}

}  // namespace

std::string AudioEngine::Call::str() const {
    std::string out = op + "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) out += ", ";
        out += args[i];
    }
    return out + ")";
}

AudioEngine* AudioEngine::getInstance() {
    static AudioEngine* instance = new AudioEngine();
    return instance;
}

void AudioEngine::record(const std::string& op, std::vector<std::string> args) {
    // At 10000 entries the oldest 5000 go and the new call makes 5001. Dropping half at once
    // avoids shifting the whole vector on every later call.
    if (_log.size() >= kCallLogLimit) _log.erase(_log.begin(), _log.begin() + kCallLogLimit / 2);
    _log.push_back(Call{op, std::move(args)});
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    record("playBackgroundMusic", {path, text(loop)});
    // An empty path is still logged, but music already playing goes on untouched.
    if (path.empty()) {
        log::warn("AudioEngine", "playBackgroundMusic without a file");
        return;
    }
    _musicPath = path;
    _musicLoop = loop;
    _musicStarted = true;
    _musicPaused = false;
    _musicPosition = 0.0f;
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    record("stopBackgroundMusic", {text(releaseData)});
    // The path and loop flag stay, so getBackgroundMusicPath still names the last track after a
    // stop.
    _musicStarted = false;
    _musicPaused = false;
    _musicPosition = 0.0f;
}

void AudioEngine::pauseBackgroundMusic() {
    record("pauseBackgroundMusic");
    if (_musicStarted) _musicPaused = true;
}

void AudioEngine::resumeBackgroundMusic() {
    record("resumeBackgroundMusic");
    _musicPaused = false;
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    record("setBackgroundMusicVolume", {text(volume)});
    // The state is clamped while the log keeps the raw value: 1.5 is logged as "1.5" and stored as
    // 1.
    _musicVolume = std::min(1.0f, std::max(0.0f, volume));
}

void AudioEngine::preloadBackgroundMusic(const std::string& path) {
    record("preloadBackgroundMusic", {path});
}

void AudioEngine::setBackgroundMusicPosition(float seconds) {
    record("setBackgroundMusicPosition", {text(seconds)});
    _musicPosition = std::max(0.0f, seconds);
}

unsigned int AudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    record("playEffect", {path, text(loop), text(pitch), text(pan), text(gain)});
    return _nextEffectId++;
}

void AudioEngine::stopAllEffects() { record("stopAllEffects"); }

void AudioEngine::pauseAllEffects() { record("pauseAllEffects"); }

void AudioEngine::resumeAllEffects() { record("resumeAllEffects"); }

void AudioEngine::end() {
    record("end");
    // The effect counter is left alone, so ids handed out after end() do not repeat earlier ones;
    // resetForTests goes back to 1.
    _musicPath.clear();
    _musicLoop = false;
    _musicStarted = false;
    _musicPaused = false;
    _musicVolume = 1.0f;
    _musicPosition = 0.0f;
}

void AudioEngine::advanceClock(float dt) {
    if (isBackgroundMusicPlaying() && dt > 0.0f) _musicPosition += dt;
}

void AudioEngine::resetForTests() {
    _log.clear();
    _musicPath.clear();
    _musicLoop = false;
    _musicStarted = false;
    _musicPaused = false;
    _musicVolume = 1.0f;
    _musicPosition = 0.0f;
    _nextEffectId = 1;
}

}  // namespace engine
