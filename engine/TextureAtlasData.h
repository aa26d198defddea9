#pragma once
// Texture atlas data as read from a "<name>_tex.json" file: the picture of a skeleton and the
// rectangles of its parts. Nothing is drawn, so the picture itself is not loaded.
#include <memory>
#include <string>
#include <vector>

#include "engine/Types.h"

namespace engine {

class TextureAtlasData {
public:
    struct SubTexture {
        std::string name;
        Rect region;
    };

    // Returns null (and logs why) when the text is not a well-formed atlas. An empty dataName
    // takes the file's own "name".
    static std::shared_ptr<TextureAtlasData> parse(const std::string& json, const std::string& dataName,
                                                   float scale, const std::string& sourceForLog);

    const std::string& getName() const { return _name; }
    const std::string& getImagePath() const { return _imagePath; }
    float getScale() const { return _scale; }
    const std::vector<SubTexture>& getSubTextures() const { return _subTextures; }
    const SubTexture* findSubTexture(const std::string& subTextureName) const;

private:
    std::string _name;
    std::string _imagePath;
    float _scale = 1.0f;
    std::vector<SubTexture> _subTextures;
};

}  // namespace engine
