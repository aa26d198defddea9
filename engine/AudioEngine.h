#pragma once
// The simple audio interface: one music channel and fire-and-forget effects. Headless, so
// nothing is heard; the engine keeps the channel's state and records every operation that
// changes it in a call log that tests read (getters are not recorded). The music position
// advances with the director's clock (advanceClock, every frame) while the music plays and
// is not paused. File lengths are unknown here, so a non-looping track never ends by itself:
// its position keeps advancing until it is stopped. Main thread only.
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class AudioEngine {
public:
    struct Call {
        std::string op;                 // the method name, e.g. "playEffect"
        std::vector<std::string> args;  // bools "true"/"false", numbers as printf "%g"
        // "op(arg1, arg2)": handy in assertions.
        std::string str() const;
    };

    static AudioEngine* getInstance();

    // Starts from position 0; replaces what was playing.
    void playBackgroundMusic(const std::string& path, bool loop = false);
    // Position back to 0. releaseData is recorded only (nothing is loaded headless).
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // Clamped into 0..1; default 1.
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return _musicVolume; }
    // True while music is started and not paused.
    bool isBackgroundMusicPlaying() const { return _musicStarted && !_musicPaused; }
    void preloadBackgroundMusic(const std::string& path);
    // Seconds; a negative position is taken as 0.
    float getBackgroundMusicPosition() const { return _musicPosition; }
    void setBackgroundMusicPosition(float seconds);
    const std::string& getBackgroundMusicPath() const { return _musicPath; }

    // Returns the effect's id (1, 2, ... in play order; never 0).
    unsigned int playEffect(const std::string& path, bool loop = false, float pitch = 1.0f,
                            float pan = 0.0f, float gain = 1.0f);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();

    // Shuts down: music stopped, volume back to 1, effects stopped. The next call works
    // again as on a fresh start (the log is kept).
    void end();

    // Called by the director once per frame with the frame time.
    void advanceClock(float dt);

    // The most recent calls: a game left running for hours must not grow, so once the log
    // holds kCallLogLimit entries the older half is dropped.
    static constexpr size_t kCallLogLimit = 10000;
    const std::vector<Call>& getCallLog() const { return _log; }
    void clearLog() { _log.clear(); }
    // Fresh state and an empty log.
    void resetForTests();

private:
    AudioEngine() = default;
    void record(const std::string& op, std::vector<std::string> args = {});

    std::string _musicPath;
    bool _musicLoop = false;
    bool _musicStarted = false;
    bool _musicPaused = false;
    float _musicVolume = 1.0f;
    float _musicPosition = 0.0f;
    unsigned int _nextEffectId = 1;
    std::vector<Call> _log;
};

}  // namespace engine
