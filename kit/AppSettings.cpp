/*
 * Loads deployment settings from JSON into one shared object whose public fields other code reads
 * directly. loadFromEnvironment finds the path and loadFile does the work, changing fields only
 * once the whole text has parsed as an object. Code that read a field before loading has seen its
 * default.
 */
#include "kit/AppSettings.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <rapidjson/document.h>

#include "engine/Log.h"

namespace {
AppSettings* g_settings = nullptr;

// An absent member or one of another type leaves the output as it was. Passing the length keeps
// text that contains a null character whole.
void readString(const rapidjson::Value& root, const char* name, std::string& out) {
    auto it = root.FindMember(name);
    if (it != root.MemberEnd() && it->value.IsString()) {
        out.assign(it->value.GetString(), it->value.GetStringLength());
    }
}
}  // namespace

AppSettings* AppSettings::getInstance() {
    if (!g_settings) g_settings = new AppSettings();
    return g_settings;
}

// Assigns over the existing object instead of replacing it, so pointers obtained earlier stay
// valid.
void AppSettings::resetForTests() {
    *getInstance() = AppSettings();
}

bool AppSettings::loadFile(const std::string& path, std::string* problem) {
    auto refuse = [problem](const char* what) {
        if (problem) {
            *problem = what;
        } else {
            engine::log::warn("settings", std::string("settings file ") + what + "; using defaults");
        }
        return false;
    };
    std::ifstream in(path, std::ios::binary);
    if (!in) return refuse("cannot be read");
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    rapidjson::Document doc;
    // The iterative parser keeps its state on the heap, so deeply nested input cannot exhaust the
    // call stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (doc.HasParseError() || !doc.IsObject()) return refuse("is not a JSON object");
    // Fields the file does not name keep their values, so a second load overrides only what it
    // contains.
    readString(doc, "configServer", configServer);
    readString(doc, "rankServer", rankServer);
    readString(doc, "webTimeService", webTimeService);
    readString(doc, "privacyPolicyUrl", privacyPolicyUrl);
    readString(doc, "termsUrl", termsUrl);
    readString(doc, "communityInviteUrl", communityInviteUrl);
    readString(doc, "rankRequestKey", rankRequestKey);
    readString(doc, "updateCheckKey", updateCheckKey);
    auto key = doc.FindMember("pictureKey");
    // A quoted number, a fraction such as 3.0 or a value outside the int range is ignored and the
    // key keeps its value.
    if (key != doc.MemberEnd() && key->value.IsInt()) pictureKey = key->value.GetInt();
    return true;
}

bool AppSettings::serverIsSet(const std::string& address, const char* tag, const char* setting,
                              const std::string& what) {
    if (!address.empty()) return true;
    engine::log::info(tag, std::string("no ") + setting + " set; " + what + " not requested");
    return false;
}

bool AppSettings::loadFromEnvironment() {
    const char* path = std::getenv("RHYTHM_SETTINGS");
    // An unset or empty variable returns false without a log line; a named file that fails to load
    // is logged, as no problem string is passed.
    if (!path || !*path) return false;
    return loadFile(path);
}
