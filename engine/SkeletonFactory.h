#pragma once
// The skeletal runtime's factory: holds skeleton and atlas data by data name and builds
// displays of their armatures. Loading a name that is already loaded returns the data held.
#include <memory>
#include <string>
#include <vector>

#include "engine/SkeletonData.h"
#include "engine/SkeletonDisplay.h"
#include "engine/TextureAtlasData.h"

namespace engine {

class SkeletonFactory {
public:
    static SkeletonFactory* getInstance();
    // Tests only: forgets every loaded data name.
    static void resetForTests();

    // path: a "<name>_ske.json" file (looked up through FileUtils). dataName empty: the file's
    // own name. Null (and a log line) when the file is missing or malformed.
    SkeletonData* loadSkeletonData(const std::string& path, const std::string& dataName = "", float scale = 1.0f);
    // path: a "<name>_tex.json" file; same rules.
    TextureAtlasData* loadTextureAtlasData(const std::string& path, const std::string& dataName = "",
                                           float scale = 1.0f);

    SkeletonData* getSkeletonData(const std::string& dataName) const;
    TextureAtlasData* getTextureAtlasData(const std::string& dataName) const;
    // Armature names of a loaded data name in file order; empty when not loaded.
    std::vector<std::string> getArmatureNames(const std::string& dataName) const;

    // Builds a display of the armature; with an empty dataName every loaded data is searched
    // in load order. Null when no loaded data has the armature. skinName and atlasName are
    // accepted for the callers' sake: a headless display needs neither.
    SkeletonDisplay* buildArmatureDisplay(const std::string& armatureName, const std::string& dataName = "",
                                          const std::string& skinName = "", const std::string& atlasName = "");

private:
    std::vector<std::shared_ptr<SkeletonData>> _skeletons;  // load order
    std::vector<std::shared_ptr<TextureAtlasData>> _atlases;
};

}  // namespace engine
