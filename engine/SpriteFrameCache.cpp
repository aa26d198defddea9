/*
 * Reads sprite sheets in property-list XML and keeps their frames by name. load resolves the path,
 * checks the structure and format, chooses the picture, parses the entries into ParsedFrame
 * values, loads the texture and only then fills _frames and _loadedSheets. A failure before that
 * last stage leaves both maps as they were. The cache holds a reference to its frames, and lookups
 * return borrowed pointers.
 */
#include "engine/SpriteFrameCache.h"

#include <tinyxml2.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/PropertyList.h"
#include "engine/TextureCache.h"

namespace engine {
namespace {

using plist::boolValue;
using plist::dictValue;
using plist::folderOf;
using plist::isDict;
using plist::stringValue;

const char* kTag = "sprite";

// The instance lives in a function-local static, so it is ready whenever first asked for.
// resetForTests empties the slot and the next getInstance fills it again.
std::unique_ptr<SpriteFrameCache>& instanceSlot() {
    static std::unique_ptr<SpriteFrameCache> instance;
    return instance;
}

// Parses the numbers of "{a,b}" or "{{a,b},{c,d}}"; false unless exactly `count` are found.
bool parseNumbers(const std::string& text, float* out, int count) {
    // Braces become spaces, so nesting does not matter: "{{2,3},{40,50}}" is read as 2, 3, 40, 50.
    std::string cleaned;
    for (char c : text) {
        if (c == '{' || c == '}') {
            cleaned += ' ';
        } else {
            cleaned += c;
        }
    }
    const char* p = cleaned.c_str();
    int found = 0;
    while (true) {
        while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r') ++p;
        if (*p == '\0') break;
        // Checked before the write below, so an extra number is refused instead of running past
        // the end of out.
        if (found == count) return false;
        char* end = nullptr;
        float value = std::strtof(p, &end);
        // strtof consumed nothing, so this is not a number.
        if (end == p) return false;
        out[found++] = value;
        p = end;
        while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r') ++p;
        // At most one comma is skipped after a number, so "{1,,2}" stops at the second comma and
        // fails.
        if (*p == ',') ++p;
    }
    return found == count;
}

bool parseRect(const tinyxml2::XMLElement* e, Rect& out) {
    float v[4];
    // Numbers go to a local array first, so out is untouched when parsing fails.
    if (!e || !parseNumbers(stringValue(e), v, 4)) return false;
    out = Rect(v[0], v[1], v[2], v[3]);
    return true;
}

bool parseVec2(const tinyxml2::XMLElement* e, Vec2& out) {
    float v[2];
    if (!e || !parseNumbers(stringValue(e), v, 2)) return false;
    out = Vec2(v[0], v[1]);
    return true;
}

bool parseSize(const tinyxml2::XMLElement* e, Size& out) {
    Vec2 v;
    if (!parseVec2(e, v)) return false;
    out = Size(v.x, v.y);
    return true;
}

// Plain values for one sheet entry, held until the whole sheet has parsed and its texture is
// loaded.
struct ParsedFrame {
    std::string name;
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
    std::vector<std::string> aliases;
};

// One frame entry of a sheet of the given format; false when a required field is malformed.
bool parseFrame(const tinyxml2::XMLElement* entry, int format, ParsedFrame& out) {
    // Format 3 uses its own key names and is the one format here that carries aliases. A failure
    // part way leaves out partly filled; load then drops the whole sheet.
    if (format == 3) {
        if (!parseRect(dictValue(entry, "textureRect"), out.rect)) return false;
        if (!parseVec2(dictValue(entry, "spriteOffset"), out.offset)) return false;
        if (!parseSize(dictValue(entry, "spriteSourceSize"), out.originalSize)) return false;
        out.rotated = boolValue(dictValue(entry, "textureRotated"));
        const tinyxml2::XMLElement* aliases = dictValue(entry, "aliases");
        // Aliases are optional: a missing or non-array value just adds none, and empty strings are
        // skipped.
        if (aliases && std::string(aliases->Name()) == "array") {
            for (const tinyxml2::XMLElement* a = aliases->FirstChildElement("string"); a;
                 a = a->NextSiblingElement("string")) {
                std::string alias = stringValue(a);
                if (!alias.empty()) out.aliases.push_back(alias);
            }
        }
        return true;
    }
    // Formats 1 and 2; format 1 has no rotation.
    if (!parseRect(dictValue(entry, "frame"), out.rect)) return false;
    if (!parseVec2(dictValue(entry, "offset"), out.offset)) return false;
    if (!parseSize(dictValue(entry, "sourceSize"), out.originalSize)) return false;
    if (format == 2) out.rotated = boolValue(dictValue(entry, "rotated"));
    return true;
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) slot.reset(new SpriteFrameCache());
    return slot.get();
}

void SpriteFrameCache::resetForTests() { instanceSlot().reset(); }

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    return load(plist, "");
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist,
                                               const std::string& textureFile) {
    return load(plist, textureFile);
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    // Sheets are recorded by resolved path, so different spellings that resolve to one file count
    // as the same sheet.
    std::string full = FileUtils::getInstance()->fullPathForFilename(plist);
    return !full.empty() && _loadedSheets.count(full) > 0;
}

// _loadedSheets is not consulted here: loading a sheet again parses it again and replaces the
// cached frames of the same names. Sprites showing the old frames keep them through their own
// references.
bool SpriteFrameCache::load(const std::string& plist, const std::string& textureFile) {
    FileUtils* files = FileUtils::getInstance();
    std::string full = files->fullPathForFilename(plist);
    if (full.empty()) {
        log::missingAsset("sprite sheet", plist, kTag, "sprite sheet not found: " + plist);
        return false;
    }
    std::string text = files->getStringFromFile(full);
    tinyxml2::XMLDocument doc;
    if (text.empty() || doc.Parse(text.c_str(), text.size()) != tinyxml2::XML_SUCCESS) {
        log::warn(kTag, "sprite sheet is not readable XML: " + plist);
        return false;
    }
    const tinyxml2::XMLElement* root = doc.FirstChildElement("plist");
    const tinyxml2::XMLElement* top = root ? root->FirstChildElement("dict") : nullptr;
    const tinyxml2::XMLElement* frames = dictValue(top, "frames");
    if (!isDict(frames)) {
        log::warn(kTag, "sprite sheet without a frames dictionary: " + plist);
        return false;
    }
    const tinyxml2::XMLElement* metadata = dictValue(top, "metadata");
    int format = 0;
    std::string picture = textureFile;
    if (isDict(metadata)) {
        const tinyxml2::XMLElement* f = dictValue(metadata, "format");
        // atoi gives 0 for text that is not a number, and format also stays 0 when metadata lacks
        // the key; the range check below refuses both.
        if (f) format = std::atoi(stringValue(f).c_str());
        // A picture named by the caller is used as given. Otherwise realTextureFileName is
        // preferred to textureFileName, and the chosen name is taken relative to the sheet's
        // folder.
        if (picture.empty()) {
            std::string real = stringValue(dictValue(metadata, "realTextureFileName"));
            std::string named = stringValue(dictValue(metadata, "textureFileName"));
            std::string chosen = !real.empty() ? real : named;
            if (!chosen.empty()) picture = folderOf(plist) + chosen;
        }
    } else {
        // A sheet without metadata is of the frame/offset/sourceSize kind.
        format = 2;
    }
    if (format < 1 || format > 3) {
        log::warn(kTag, "sprite sheet of unsupported format " + std::to_string(format) + ": " + plist);
        return false;
    }
    if (picture.empty()) {
        // With no picture named anywhere, the sheet's extension is swapped: "ui/icons.plist" gives
        // "ui/icons.png", and a name without a dot just gains ".png".
        size_t dot = plist.find_last_of('.');
        picture = (dot == std::string::npos ? plist : plist.substr(0, dot)) + ".png";
    }

    // Parse every entry before touching the cache, so a malformed sheet adds nothing.
    std::vector<ParsedFrame> parsed;
    // Keys and their values are siblings in a property list. The loop acts on a key and takes the
    // element after it as the entry; that entry is passed over on the next turn because its tag is
    // not "key".
    for (const tinyxml2::XMLElement* e = frames->FirstChildElement(); e; e = e->NextSiblingElement()) {
        if (std::string(e->Name()) != "key") continue;
        ParsedFrame frame;
        frame.name = stringValue(e);
        const tinyxml2::XMLElement* entry = e->NextSiblingElement();
        if (frame.name.empty() || !isDict(entry) || !parseFrame(entry, format, frame)) {
            log::warn(kTag, "sprite sheet has a malformed frame \"" + frame.name + "\": " + plist);
            return false;
        }
        parsed.push_back(frame);
    }

    // The texture is requested after parsing, so a malformed sheet does not load a picture either.
    Texture2D* texture = TextureCache::getInstance()->addImage(picture);
    if (!texture) {
        log::warn(kTag, "picture of sprite sheet " + plist + " cannot be loaded: " + picture);
        return false;
    }
    for (const ParsedFrame& p : parsed) {
        SpriteFrame* frame =
            SpriteFrame::createWithTexture(texture, p.rect, p.rotated, p.offset, p.originalSize);
        if (!frame) continue;
        frame->setName(p.name);
        addSpriteFrame(frame, p.name);
        // An alias maps to the same frame object, so with name "a" and alias "b" both lookups
        // return one pointer whose getName is "a".
        for (const std::string& alias : p.aliases) addSpriteFrame(frame, alias);
    }
    _loadedSheets[full] = true;
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame || name.empty()) return;
    // The RefPtr keeps the autoreleased frame alive. An existing entry of that name is replaced,
    // so the last sheet loaded wins.
    _frames[name] = RefPtr<SpriteFrame>(frame);
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = _frames.find(name);
    return it == _frames.end() ? nullptr : it->second.get();
}

// Drops this one key; the same frame stays reachable under its aliases, and its sheet still counts
// as loaded.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { _frames.erase(name); }

// Both maps are cleared together, so no sheet is reported as loaded once its frames are gone.
void SpriteFrameCache::removeSpriteFrames() {
    _frames.clear();
    _loadedSheets.clear();
}

}  // namespace engine
