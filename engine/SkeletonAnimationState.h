#pragma once
// The playing state of one named animation of a skeleton display: where it is, how many
// passes it makes and how fast it runs. Owned by its SkeletonAnimation and valid for the
// display's whole life (a later play of the same name reuses it).
#include <string>

namespace engine {

class SkeletonAnimationState {
public:
    SkeletonAnimationState(const std::string& name, float duration);

    const std::string& getName() const { return _name; }
    float getTotalTime() const { return _duration; }  // one pass, seconds

    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }

    // Time within the current pass, 0 .. duration; a finished play rests at its end.
    float getCurrentTime() const;
    // Whole passes completed so far.
    int getCurrentPlayTimes() const;
    int getPlayTimes() const { return _playTimes; }  // 0 = for ever

    bool isPlaying() const { return _playing && !_completed; }
    bool isCompleted() const { return _completed; }

    // Used by SkeletonAnimation.
    void start(float time, int playTimes, bool playing);
    void advance(float dt);
    void pause() { _playing = false; }

private:
    std::string _name;
    float _duration = 0.0f;
    double _position = 0.0;  // seconds since the start of the first pass
    int _playTimes = 1;
    float _timeScale = 1.0f;
    bool _playing = false;
    bool _completed = false;
};

}  // namespace engine
