#pragma once
// One frame armature as read from an ".ExportJson" file: its movements, each a run of frames
// at the file's frame rate, looping or not.
#include <memory>
#include <string>
#include <vector>

#include "engine/Types.h"

namespace engine {

class ArmatureData {
public:
    struct Movement {
        std::string name;
        unsigned frames = 0;
        bool loop = false;
        int durationTo = 0;  // default tween into this movement, frames
    };

    // Parses every armature of an ".ExportJson" text. Returns false (and logs why) when the
    // text is malformed; out is then untouched.
    static bool parseFile(const std::string& json, const std::string& sourceForLog,
                          std::vector<std::shared_ptr<ArmatureData>>& out);

    const std::string& getName() const { return _name; }
    float getFrameRate() const { return _frameRate; }
    const Size& getSize() const { return _size; }
    const std::vector<Movement>& getMovements() const { return _movements; }
    const Movement* getMovement(const std::string& movementName) const;

private:
    std::string _name;
    float _frameRate = 60.0f;
    Size _size;
    std::vector<Movement> _movements;
};

}  // namespace engine
