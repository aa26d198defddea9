#pragma once
// Plays the movements of one frame armature, one at a time, advanced by the armature's
// per-frame update.
#include <memory>
#include <string>

#include "engine/ArmatureData.h"

namespace engine {

class ArmatureAnimation {
public:
    explicit ArmatureAnimation(std::shared_ptr<const ArmatureData> data);

    const ArmatureData* getAnimationData() const { return _data.get(); }
    bool hasMovement(const std::string& name) const;

    // durationTo: tween frames into the movement, -1 the movement's own; loop: 0 once, 1 for
    // ever, -1 the movement's own flag. An unknown name plays nothing.
    void play(const std::string& name, int durationTo = -1, int loop = -1);
    // Halts the current movement where it is; its ID stays.
    void stop();

    void setSpeedScale(float scale) { _speedScale = scale; }
    float getSpeedScale() const { return _speedScale; }

    bool isPlaying() const { return _playing && !_complete; }
    bool isComplete() const { return _complete; }
    bool isLooping() const { return _loop; }
    int getDurationTo() const { return _durationTo; }
    // Empty until a movement is played.
    const std::string& getCurrentMovementID() const { return _movementId; }
    // Frame of the current movement, 0 .. frames - 1.
    int getCurrentFrameIndex() const;

    void update(float dt);

private:
    std::shared_ptr<const ArmatureData> _data;
    const ArmatureData::Movement* _movement = nullptr;
    std::string _movementId;
    float _position = 0.0f;  // frames since the movement started
    float _speedScale = 1.0f;
    int _durationTo = 0;
    bool _loop = false;
    bool _playing = false;
    bool _complete = false;
};

}  // namespace engine
