#pragma once
// Shared reading of the language files (private to kit/).
#include <rapidjson/document.h>

#include <string>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace kit_detail {

// Reads the language file at path as a JSON array into doc. A missing file, or text that is
// not an array, is logged under `what` and says false.
inline bool readLanguageArray(const std::string& path, const char* what, rapidjson::Document& doc) {
    auto* files = engine::FileUtils::getInstance();
    const std::string fullPath = files->fullPathForFilename(path);
    if (fullPath.empty()) {
        engine::log::warn("kit", std::string(what) + ": file not found: " + path);
        return false;
    }
    const std::string text = files->getStringFromFile(fullPath);
    doc.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (doc.HasParseError() || !doc.IsArray()) {
        engine::log::warn("kit", std::string(what) + ": not a JSON array: " + path);
        return false;
    }
    return true;
}

// A member that is absent or not a string reads as empty text; a wrong type is logged.
inline std::string languageStringMember(const rapidjson::Value& object, const char* name,
                                        const std::string& path) {
    if (!object.IsObject()) return std::string();
    auto it = object.FindMember(name);
    if (it == object.MemberEnd()) return std::string();
    if (!it->value.IsString()) {
        engine::log::warn("kit", path + ": member \"" + name + "\" is not a string, read as empty");
        return std::string();
    }
    return std::string(it->value.GetString(), it->value.GetStringLength());
}

}  // namespace kit_detail
