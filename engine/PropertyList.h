#pragma once
// Reading Apple property-list XML (sprite sheets, particle files): the top dictionary of a
// document and the typed values of a <dict>. Internal to the engine.
#include <tinyxml2.h>

#include <string>

namespace engine {
namespace plist {

// The top <dict> of a "<plist>" document parsed from text; null (and the document untouched
// or half-filled) when the text is not XML or has no such dictionary.
const tinyxml2::XMLElement* parseTopDict(const std::string& text, tinyxml2::XMLDocument& doc);
// The value element that follows <key>name</key> in a <dict>, or null.
const tinyxml2::XMLElement* dictValue(const tinyxml2::XMLElement* dict, const char* name);
bool isDict(const tinyxml2::XMLElement* e);
// The element's text, "" for none.
std::string stringValue(const tinyxml2::XMLElement* e);
// <true/> is true; anything else, also a missing value, false.
bool boolValue(const tinyxml2::XMLElement* e);
// An <integer> or <real> whose whole text is a finite number; false otherwise.
bool numberValue(const tinyxml2::XMLElement* e, double& out);
// The folder part of a path, with its trailing "/" ("" for a bare name).
std::string folderOf(const std::string& path);

}  // namespace plist
}  // namespace engine
