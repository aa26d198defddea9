#pragma once
// Shared reading of the language files (private to kit/).
#include <rapidjson/document.h>

#include <string>

#include "engine/Log.h"

namespace kit_detail {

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
