#pragma once
// Skeleton data as read from a "<name>_ske.json" file: the armatures of one data name with
// their animations. Times are in frames; a frame lasts 1 / frameRate seconds.
#include <memory>
#include <string>
#include <vector>

#include "engine/Types.h"

namespace engine {

class SkeletonData {
public:
    struct Animation {
        std::string name;
        unsigned frames = 0;  // duration in frames
        int playTimes = 1;    // 0 means for ever
    };
    struct Armature {
        std::string name;
        Rect bounds;  // already multiplied by the data's scale
        std::vector<Animation> animations;

        const Animation* findAnimation(const std::string& animationName) const;
    };

    // Parses the JSON text of a skeleton file. Returns null (and logs why) when the text is
    // not a well-formed skeleton; nothing is half-loaded. An empty dataName takes the file's
    // own "name".
    static std::shared_ptr<SkeletonData> parse(const std::string& json, const std::string& dataName,
                                               float scale, const std::string& sourceForLog);

    const std::string& getName() const { return _name; }
    float getFrameRate() const { return _frameRate; }
    float getScale() const { return _scale; }
    const std::vector<Armature>& getArmatures() const { return _armatures; }
    const Armature* findArmature(const std::string& armatureName) const;
    std::vector<std::string> getArmatureNames() const;

private:
    std::string _name;
    float _frameRate = 24.0f;
    float _scale = 1.0f;
    std::vector<Armature> _armatures;
};

}  // namespace engine
