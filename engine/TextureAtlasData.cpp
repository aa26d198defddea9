/*
 * Turns the JSON text of an atlas into a list of named rectangles and finds them again by name.
 * Parsing is all or nothing: a fresh object is filled step by step, and the first missing or
 * mistyped field logs the source with a reason and returns null, which drops the half-filled
 * object.
 */
#include "engine/TextureAtlasData.h"

#include <rapidjson/document.h>

#include "engine/JsonRead.h"
#include "engine/Log.h"

namespace engine {
namespace {
const char* kTag = "skeleton";

void fail(const std::string& source, const std::string& why) {
    log::warn(kTag, "cannot load texture atlas " + source + ": " + why);
}
}  // namespace

// A linear scan in file order, so of two parts with the same name the first is found. The pointer
// aims into this atlas's own vector and must not outlive the atlas.
const TextureAtlasData::SubTexture* TextureAtlasData::findSubTexture(const std::string& subTextureName) const {
    for (const auto& s : _subTextures)
        if (s.name == subTextureName) return &s;
    return nullptr;
}

std::shared_ptr<TextureAtlasData> TextureAtlasData::parse(const std::string& json, const std::string& dataName,
                                                          float scale, const std::string& source) {
    using jsonread::Got;
    rapidjson::Document doc;
    std::string why;
    auto atlas = std::make_shared<TextureAtlasData>();
    if (!jsonread::parseNamed(json, dataName, doc, atlas->_name, why)) {
        fail(source, why);
        return nullptr;
    }
    // Only stored: the regions below keep the file's own numbers, unscaled.
    atlas->_scale = scale;
    if (jsonread::getString(doc, "imagePath", atlas->_imagePath) != Got::Ok) {
        fail(source, "no \"imagePath\"");
        return nullptr;
    }
    // An atlas without "subTextures" still loads, with an empty list; only a value of another type
    // is refused.
    auto subs = doc.FindMember("subTextures");
    if (subs != doc.MemberEnd()) {
        if (!subs->value.IsArray()) {
            fail(source, "\"subTextures\" is not an array");
            return nullptr;
        }
        for (const auto& sv : subs->value.GetArray()) {
            SubTexture sub;
            double x = 0, y = 0, w = 0, h = 0;
            if (!sv.IsObject() || jsonread::getString(sv, "name", sub.name) != Got::Ok ||
                jsonread::getNumber(sv, "x", x) != Got::Ok || jsonread::getNumber(sv, "y", y) != Got::Ok ||
                jsonread::getNumber(sv, "width", w) != Got::Ok || jsonread::getNumber(sv, "height", h) != Got::Ok) {
                fail(source, "a sub-texture needs \"name\", \"x\", \"y\", \"width\" and \"height\"");
                return nullptr;
            }
            sub.region = Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                              static_cast<float>(h));
            atlas->_subTextures.push_back(std::move(sub));
        }
    }
    return atlas;
}

}  // namespace engine
