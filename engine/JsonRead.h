#pragma once
// Small helpers shared by the engine's JSON readers (skeleton, atlas, frame-armature files):
// typed member lookups that tell a missing member from one of the wrong type.
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <string>

namespace engine {
namespace jsonread {

enum class Got { Missing, Ok, Wrong };

// Parses a whole document that must be a JSON object; on failure says why in `why`. Parsing is
// iterative, so a file nested very deep cannot exhaust the stack.
inline bool parseObject(const std::string& json, rapidjson::Document& doc, std::string& why) {
    doc.Parse<rapidjson::kParseIterativeFlag>(json.c_str(), json.size());
    if (doc.HasParseError()) {
        why = std::string("not JSON (") + rapidjson::GetParseError_En(doc.GetParseError()) + ")";
        return false;
    }
    if (!doc.IsObject()) {
        why = "the top level is not an object";
        return false;
    }
    return true;
}

inline Got getString(const rapidjson::Value& obj, const char* key, std::string& out) {
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd()) return Got::Missing;
    if (!it->value.IsString()) return Got::Wrong;
    out.assign(it->value.GetString(), it->value.GetStringLength());
    return Got::Ok;
}

inline Got getNumber(const rapidjson::Value& obj, const char* key, double& out) {
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd()) return Got::Missing;
    if (!it->value.IsNumber()) return Got::Wrong;
    out = it->value.GetDouble();
    return Got::Ok;
}

// A whole, non-negative number (1.0 counts; 1.5 and -1 do not).
inline Got getCount(const rapidjson::Value& obj, const char* key, unsigned& out) {
    double d = 0;
    Got g = getNumber(obj, key, d);
    if (g != Got::Ok) return g;
    if (d < 0 || d > 1e9 || d != static_cast<double>(static_cast<unsigned>(d))) return Got::Wrong;
    out = static_cast<unsigned>(d);
    return Got::Ok;
}

inline Got getBool(const rapidjson::Value& obj, const char* key, bool& out) {
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd()) return Got::Missing;
    if (!it->value.IsBool()) return Got::Wrong;
    out = it->value.GetBool();
    return Got::Ok;
}

inline const rapidjson::Value* getArray(const rapidjson::Value& obj, const char* key) {
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd() || !it->value.IsArray()) return nullptr;
    return &it->value;
}

// Parses a skeleton or atlas file into `doc` and settles its data name: the caller's when one
// is given, else the file's own "name"; on failure says why in `why`.
inline bool parseNamed(const std::string& json, const std::string& dataName, rapidjson::Document& doc,
                       std::string& name, std::string& why) {
    if (!parseObject(json, doc, why)) return false;
    name = dataName;
    if (name.empty() && getString(doc, "name", name) != Got::Ok) {
        why = "no data name given and no \"name\" in the file";
        return false;
    }
    return true;
}

}  // namespace jsonread
}  // namespace engine
