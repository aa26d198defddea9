#pragma once
// Sprite frames by name, loaded from sheet ".plist" files (Apple property-list XML, sheet
// formats 1 to 3). A sheet that cannot be read adds nothing and logs why.
#include <map>
#include <string>

#include "engine/Ref.h"
#include "engine/SpriteFrame.h"

namespace engine {

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    static void resetForTests();

    // True when the sheet was read and its frames added (a frame of an existing name replaces
    // it). The sheet's picture comes from "realTextureFileName" or "textureFileName" of its
    // metadata, relative to the sheet's folder, else the sheet's name with ".png".
    bool addSpriteFramesWithFile(const std::string& plist);
    // As above with the picture named by the caller.
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const { return getSpriteFrameByName(name) != nullptr; }
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();
    size_t getSpriteFrameCount() const { return _frames.size(); }

    SpriteFrameCache(const SpriteFrameCache&) = delete;
    SpriteFrameCache& operator=(const SpriteFrameCache&) = delete;

private:
    SpriteFrameCache() = default;
    bool load(const std::string& plist, const std::string& textureFile);

    std::map<std::string, RefPtr<SpriteFrame>> _frames;
    std::map<std::string, bool> _loadedSheets;  // full path of each sheet read
};

}  // namespace engine
