/*
 * Builds text nodes from TTF, system, bitmap and character-map fonts and works out their size from
 * glyph advances; no glyph is drawn here. A factory hands make() a lambda that initializes the
 * node, fills in the font fields and finishes with relayout(). That function turns the current
 * fields into layout parameters, with advanceOf() supplying glyph widths, and stores the result as
 * the content size. Fields must therefore be set before relayout() runs, and a setter that changes
 * a measurement has to call it again.
 */
#include "engine/Label.h"

#include <cstdlib>
#include <sstream>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"

namespace engine {
namespace {

const char* kTag = "label";

// The text-metrics model of TTF and system-font labels, in multiples of the font size.
constexpr float kNarrowAdvance = 0.5f;  // code points below U+1100 and invalid bytes
constexpr float kWideAdvance = 1.0f;    // code points from U+1100 on
constexpr float kLineHeight = 1.2f;

// The value of `key=` in a ".fnt" line, or "" when absent.
std::string fntField(const std::string& line, const std::string& key) {
    std::istringstream in(line);
    std::string token;
    while (in >> token) {
        // The key must start the token and be followed at once by "=", so "id" does not match
        // "width=5". For the key "size", the token "size=32" yields "32".
        if (token.size() > key.size() && token.compare(0, key.size() + 1, key + "=") == 0) {
            return token.substr(key.size() + 1);
        }
    }
    return "";
}

// The result is autoreleased, so a caller that wants to keep it must retain it or add it to an
// owner. When init fails, the half-built label is deleted and the caller gets null.
template <typename Init>
Label* make(Init init) {
    auto* label = new (std::nothrow) Label();
    if (label && init(label)) {
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

}  // namespace

Label::Label() { _anchorPoint = Vec2::ANCHOR_MIDDLE; }

Label::~Label() = default;

Label* Label::create() {
    return make([](Label* l) { return l->init(); });
}

bool Label::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    relayout();
    return true;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment,
                            TextVAlignment vAlignment) {
    return make([&](Label* l) {
        return l->initWithTTF(text, fontFile, fontSize, dimensions, hAlignment, vAlignment);
    });
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font,
                                   float fontSize, const Size& dimensions,
                                   TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return make([&](Label* l) {
        return l->initWithSystemFont(text, font, fontSize, dimensions, hAlignment, vAlignment);
    });
}

// The font file is only located and checked for readability; its contents do not affect the
// metrics. Both checks come before the node is initialized. An empty name skips the lookup and is
// reported as a missing font.
bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                        const Size& dimensions, TextHAlignment hAlignment,
                        TextVAlignment vAlignment) {
    FileUtils* files = FileUtils::getInstance();
    std::string fullPath = fontFile.empty() ? std::string() : files->fullPathForFilename(fontFile);
    if (fullPath.empty()) {
        log::missingAsset("font", fontFile, kTag, "font file cannot be read: " + fontFile);
        return false;
    }
    if (!files->isReadable(fullPath)) {
        log::warn(kTag, "font file cannot be read: " + fontFile);
        return false;
    }
    if (!initText(LabelType::TTF, text, fontSize, dimensions, hAlignment, vAlignment)) return false;
    _fontFile = fontFile;
    relayout();
    return true;
}

bool Label::initWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                               const Size& dimensions, TextHAlignment hAlignment,
                               TextVAlignment vAlignment) {
    if (!initText(LabelType::SYSTEM_FONT, text, fontSize, dimensions, hAlignment, vAlignment))
        return false;
    _systemFontName = font;
    _systemFontSize = fontSize;
    relayout();
    return true;
}

// Sets what TTF and system-font labels share but does not measure anything: each caller stores its
// font name and then calls relayout().
bool Label::initText(LabelType type, const std::string& text, float fontSize,
                     const Size& dimensions, TextHAlignment hAlignment,
                     TextVAlignment vAlignment) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    _type = type;
    _fontSize = fontSize;
    _dimensions = dimensions;
    _hAlignment = hAlignment;
    _vAlignment = vAlignment;
    _text = text;
    return true;
}

// Reads the text form of a ".fnt" file line by line and keeps the size, the line height and the
// advance per code point. The label is created only after parsing, so a bad file costs no node.
Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text,
                               TextHAlignment hAlignment, float maxLineWidth,
                               const Vec2& /*imageOffset*/) {
    FileUtils* files = FileUtils::getInstance();
    std::string fullPath = fntFile.empty() ? std::string() : files->fullPathForFilename(fntFile);
    if (fullPath.empty()) {
        log::missingAsset("font", fntFile, kTag, "bitmap font not found: " + fntFile);
        return nullptr;
    }
    std::istringstream in(files->getStringFromFile(fullPath));
    // Stays negative unless a common line supplies a height, which is how its absence is noticed
    // below.
    float lineHeight = -1.0f;
    float size = 0.0f;
    std::map<uint32_t, float> advances;
    std::string line;
    while (std::getline(in, line)) {
        if (line.compare(0, 5, "info ") == 0) {
            // The sign is dropped, so "size=-32" gives 32. A missing field reads as 0, and the
            // line height then stands in for the font size.
            size = std::abs(float(std::atof(fntField(line, "size").c_str())));
        } else if (line.compare(0, 7, "common ") == 0) {
            std::string value = fntField(line, "lineHeight");
            if (!value.empty()) lineHeight = float(std::atof(value.c_str()));
        } else if (line.compare(0, 5, "char ") == 0) {
            std::string id = fntField(line, "id");
            std::string advance = fntField(line, "xadvance");
            if (id.empty() || advance.empty()) continue;
            long code = std::atol(id.c_str());
            // A negative id would wrap to a huge code point in the unsigned key.
            if (code < 0) continue;
            // If an id is repeated, the last line wins.
            advances[uint32_t(code)] = float(std::atof(advance.c_str()));
        }
    }
    if (lineHeight < 0.0f) {
        log::warn(kTag, "bitmap font without a common line: " + fntFile);
        return nullptr;
    }
    return make([&](Label* l) {
        if (!l->Node::init()) return false;
        l->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        l->_type = LabelType::BMFONT;
        l->_fontFile = fntFile;
        l->_fontSize = size > 0.0f ? size : lineHeight;
        l->_bitmapLineHeight = lineHeight;
        // Moving out of the captured map is fine because make() runs this lambda at most once.
        l->_bitmapAdvances = std::move(advances);
        l->_hAlignment = hAlignment;
        l->_maxLineWidth = maxLineWidth;
        l->_text = text;
        l->relayout();
        return true;
    });
}

Label* Label::createWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight,
                                int startChar) {
    Texture2D* texture = TextureCache::getInstance()->addImage(charMapFile);
    if (!texture) {
        log::missingAsset("picture", charMapFile, kTag, "character map picture cannot be loaded: " + charMapFile);
        return nullptr;
    }
    Label* label = createWithCharMap(texture, itemWidth, itemHeight, startChar);
    // Replaces the texture's own path, stored by the overload, with the name the caller gave.
    if (label) label->_fontFile = charMapFile;
    return label;
}

Label* Label::createWithCharMap(Texture2D* texture, int itemWidth, int itemHeight,
                                int startChar) {
    if (!texture) {
        log::warn(kTag, "character map without a picture");
        return nullptr;
    }
    return make([&](Label* l) {
        if (!l->Node::init()) return false;
        l->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        l->_type = LabelType::CHARMAP;
        l->_charMapTexture.reset(texture);
        l->_fontFile = texture->getPath();
        l->_itemWidth = float(itemWidth);
        l->_bitmapLineHeight = float(itemHeight);
        l->_fontSize = float(itemHeight);
        l->_startChar = startChar;
        l->relayout();
        return true;
    });
}

void Label::setString(const std::string& text) {
    // Unchanged text skips the layout pass.
    if (text == _text) return;
    _text = text;
    relayout();
}

// Counts decoded glyphs, not bytes.
int Label::getStringLength() const { return int(utf8::decode(_text).size()); }

// Other label types only record the value, since their layout uses _fontSize.
void Label::setSystemFontSize(float size) {
    _systemFontSize = size;
    if (_type == LabelType::SYSTEM_FONT) {
        _fontSize = size;
        relayout();
    }
}

float Label::getFontSize() const { return _fontSize; }

float Label::getLineHeight() const {
    if (_type == LabelType::BMFONT || _type == LabelType::CHARMAP) return _bitmapLineHeight;
    return _fontSize * kLineHeight;
}

void Label::enableOutline(const Color4B& color, int outlineSize) {
    _outlineColor = color;
    // A size of zero or less changes only the colour and keeps the earlier thickness;
    // disableEffect() is what resets it to 0.
    if (outlineSize > 0) _outlineSize = outlineSize;
    relayout();
}

// Needs no relayout(), because neither the advances nor the line height depend on the bold flag.
void Label::enableBold() { _bold = true; }

void Label::disableEffect() {
    _bold = false;
    _outlineSize = 0;
    relayout();
}

// Has no effect on the layout while a positive width is set through setDimensions().
void Label::setMaxLineWidth(float width) {
    _maxLineWidth = width > 0.0f ? width : 0.0f;
    relayout();
}

// A side of zero or less is stored as 0, which makes relayout() use the measured text for that
// side.
void Label::setDimensions(float width, float height) {
    _dimensions = Size(width > 0.0f ? width : 0.0f, height > 0.0f ? height : 0.0f);
    relayout();
}

void Label::setAdditionalKerning(float kerning) {
    _additionalKerning = kerning;
    relayout();
}

float Label::advanceOf(const utf8::Glyph& glyph) const {
    switch (_type) {
        case LabelType::CHARMAP:
            return _itemWidth;
        case LabelType::BMFONT: {
            // A glyph the font lacks is not drawn and takes no room.
            auto it = _bitmapAdvances.find(glyph.codePoint);
            return (glyph.valid && it != _bitmapAdvances.end()) ? it->second : 0.0f;
        }
        case LabelType::TTF:
        case LabelType::SYSTEM_FONT:
            break;
    }
    return _fontSize * (utf8::isWide(glyph) ? kWideAdvance : kNarrowAdvance);
}

// Fixed dimensions win over measured ones, side by side: with (200, 0) the line limit and node
// width are 200, while the height comes from the text.
void Label::relayout() {
    TextLayoutParams params;
    params.advance = [this](const utf8::Glyph& g) { return advanceOf(g); };
    params.lineHeight = getLineHeight();
    params.additionalKerning = _additionalKerning;
    params.maxLineWidth = _dimensions.width > 0.0f ? _dimensions.width : _maxLineWidth;
    params.outline = float(_outlineSize);
    _layout = layoutText(_text, params);
    Size size(_dimensions.width > 0.0f ? _dimensions.width : _layout.width,
              _dimensions.height > 0.0f ? _dimensions.height : _layout.height);
    // The qualified name calls the base version directly, bypassing any override.
    Node::setContentSize(size);
}

std::string Label::describe() const { return "\"" + _text + "\""; }

}  // namespace engine
