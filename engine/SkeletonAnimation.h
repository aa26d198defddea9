#pragma once
// The animation object of one skeleton display: lists the armature's animations, times them
// and plays one at a time (a play replaces what was playing). Advanced by the display's
// per-frame update.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/SkeletonAnimationState.h"
#include "engine/SkeletonData.h"

namespace engine {

class SkeletonAnimation {
public:
    SkeletonAnimation(std::shared_ptr<const SkeletonData> data, const SkeletonData::Armature* armature);

    const std::vector<std::string>& getAnimationNames() const { return _names; }
    bool hasAnimation(const std::string& name) const;
    // Seconds (frames / frame rate) and frames of a named animation; 0 when absent.
    float getAnimationDuration(const std::string& name) const;
    unsigned getAnimationFrameCount(const std::string& name) const;
    float getAnimationDurationForName(const std::string& name) const { return getAnimationDuration(name); }
    unsigned getAnimationFrameCountForName(const std::string& name) const { return getAnimationFrameCount(name); }

    // playTimes: 0 for ever, -1 the animation's own count, n passes otherwise. An unknown
    // name plays nothing, leaves the current state alone and returns null.
    SkeletonAnimationState* play(const std::string& name, int playTimes = -1);
    SkeletonAnimationState* gotoAndPlayByTime(const std::string& name, float time = 0.0f, int playTimes = -1);
    // Shows the named animation at a time and holds it there.
    SkeletonAnimationState* gotoAndStopByTime(const std::string& name, float time = 0.0f);
    // Holds the named animation where it is (when it is the current one).
    void stop(const std::string& name);
    void stopAll();
    // Drops the current state: nothing plays and no name is the last one.
    void reset();

    // The current state when it has this name, else null.
    SkeletonAnimationState* getState(const std::string& name) const;
    SkeletonAnimationState* getLastAnimationState() const { return _current; }
    std::string getLastAnimationName() const;
    bool isPlaying() const;
    bool isCompleted() const;

    // Scales every state's time on top of the state's own scale.
    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }

    void advanceTime(float dt);

private:
    SkeletonAnimationState* stateFor(const std::string& name);

    std::shared_ptr<const SkeletonData> _data;
    const SkeletonData::Armature* _armature;
    std::vector<std::string> _names;
    std::map<std::string, std::unique_ptr<SkeletonAnimationState>> _states;
    SkeletonAnimationState* _current = nullptr;
    float _timeScale = 1.0f;
};

}  // namespace engine
