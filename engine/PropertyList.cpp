/*
 * Finds the top dictionary of a property list and reads typed values from its elements. Missing
 * elements are accepted as null throughout, so a dictValue result can go straight into the value
 * readers or another dictValue.
 */
#include "engine/PropertyList.h"

#include <cmath>
#include <cstdlib>

namespace engine {
namespace plist {

// The returned element belongs to `doc`, which must outlive every use of it.
const tinyxml2::XMLElement* parseTopDict(const std::string& text, tinyxml2::XMLDocument& doc) {
    if (text.empty() || doc.Parse(text.c_str(), text.size()) != tinyxml2::XML_SUCCESS) return nullptr;
    const tinyxml2::XMLElement* root = doc.FirstChildElement("plist");
    const tinyxml2::XMLElement* top = root ? root->FirstChildElement("dict") : nullptr;
    return top;
}

// The first matching key wins. Its next sibling is returned whatever its type, and null when the
// key comes last.
const tinyxml2::XMLElement* dictValue(const tinyxml2::XMLElement* dict, const char* name) {
    if (!dict) return nullptr;
    for (const tinyxml2::XMLElement* e = dict->FirstChildElement(); e; e = e->NextSiblingElement()) {
        if (std::string(e->Name()) == "key") {
            const char* text = e->GetText();
            if (text && std::string(text) == name) return e->NextSiblingElement();
        }
    }
    return nullptr;
}

bool isDict(const tinyxml2::XMLElement* e) { return e && std::string(e->Name()) == "dict"; }

std::string stringValue(const tinyxml2::XMLElement* e) {
    if (!e) return "";
    const char* text = e->GetText();
    return text ? text : "";
}

bool boolValue(const tinyxml2::XMLElement* e) { return e && std::string(e->Name()) == "true"; }

bool numberValue(const tinyxml2::XMLElement* e, double& out) {
    if (!e) return false;
    const std::string kind = e->Name();
    if (kind != "real" && kind != "integer") return false;
    const std::string text = stringValue(e);
    if (text.empty()) return false;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    while (end && (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r')) ++end;
    // The whole text must be used up: "12" and "12 " pass, "12px" does not. strtod also accepts
    // "inf" and "nan", which isfinite turns away.
    if (!end || *end != '\0' || !std::isfinite(value)) return false;
    out = value;
    return true;
}

// "sheets/hero.plist" gives "sheets/", ready to be put before a file name.
std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace plist
}  // namespace engine
