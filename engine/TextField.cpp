#include "engine/TextField.h"

#include <algorithm>

#include "engine/FileUtils.h"
#include "engine/Utf8.h"

namespace engine {

TextField* TextField::s_attached = nullptr;

namespace {
bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Byte length of each glyph as utf8::decode splits the text.
std::vector<std::size_t> glyphBytes(const std::string& text) {
    std::vector<std::size_t> sizes;
    for (const utf8::Glyph& g : utf8::decode(text)) {
        std::size_t n = 1;
        if (g.valid) n = g.codePoint < 0x80 ? 1 : g.codePoint < 0x800 ? 2 : g.codePoint < 0x10000 ? 3 : 4;
        sizes.push_back(n);
    }
    return sizes;
}
}  // namespace

TextField* TextField::create(const std::string& placeholder, const std::string& fontName, float fontSize) {
    auto* field = new (std::nothrow) TextField();
    if (field && field->initWithPlaceHolder(placeholder, fontName, fontSize)) {
        field->autorelease();
        return field;
    }
    delete field;
    return nullptr;
}

TextField::~TextField() {
    if (s_attached == this) s_attached = nullptr;
}

bool TextField::initWithPlaceHolder(const std::string& placeholder, const std::string& fontName, float fontSize) {
    _placeholder = placeholder;
    bool ttf = endsWith(fontName, ".ttf") && !FileUtils::getInstance()->fullPathForFilename(fontName).empty() &&
               initWithTTF(placeholder, fontName, fontSize, Size::ZERO, TextHAlignment::LEFT, TextVAlignment::TOP);
    if (!ttf && !initWithSystemFont(placeholder, fontName, fontSize, Size::ZERO, TextHAlignment::LEFT,
                                    TextVAlignment::TOP))
        return false;
    refreshShown();
    return true;
}

void TextField::refreshShown() { Label::setString(_input.empty() ? _placeholder : _input); }

void TextField::setString(const std::string& text) {
    std::size_t before = _charCount;
    _input = text;
    _charCount = utf8::decode(_input).size();
    if (_charCount != before || _cursor > _charCount) _cursor = _charCount;
    refreshShown();
}

void TextField::setPlaceHolder(const std::string& text) {
    _placeholder = text;
    refreshShown();
}

bool TextField::attachWithIME() {
    if (s_attached == this) return true;
    if (s_attached) s_attached->detachWithIME();
    s_attached = this;
    return true;
}

bool TextField::detachWithIME() {
    if (s_attached != this) return false;
    s_attached = nullptr;
    return true;
}

std::size_t TextField::byteOffsetOfChar(std::size_t charIndex) const {
    std::vector<std::size_t> sizes = glyphBytes(_input);
    std::size_t offset = 0;
    for (std::size_t i = 0; i < charIndex && i < sizes.size(); ++i) offset += sizes[i];
    return offset;
}

bool TextField::insertText(const std::string& text) {
    if (!isAttachedWithIME() || text.empty()) return false;
    if (_insertFilter) {
        RefPtr<TextField> keep(this);  // the filter may remove the field
        if (!_insertFilter(this, text)) return false;
    }
    std::size_t at = byteOffsetOfChar(_cursor);
    _input.insert(at, text);
    // Stray bytes may join their neighbours, so the count is taken afresh.
    std::size_t count = utf8::decode(_input).size();
    std::size_t added = count > _charCount ? count - _charCount : 0;
    _charCount = count;
    _cursor = std::min(_cursor + added, _charCount);
    refreshShown();
    return true;
}

bool TextField::deleteBackward() {
    if (!isAttachedWithIME() || _cursor == 0 || _input.empty()) return false;
    std::size_t from = byteOffsetOfChar(_cursor - 1);
    std::size_t to = byteOffsetOfChar(_cursor);
    _input.erase(from, to - from);
    _charCount = utf8::decode(_input).size();
    --_cursor;
    refreshShown();
    return true;
}

void TextField::setCursorPosition(std::size_t position) { _cursor = position > _charCount ? _charCount : position; }

void TextField::onExit() {
    detachWithIME();
    Label::onExit();
}

std::string TextField::describe() const {
    std::string text = "\"" + _input + "\" placeholder=\"" + _placeholder + "\"";
    if (isAttachedWithIME()) text += " attached";
    if (isCursorVisible()) text += " cursor=" + std::to_string(_cursor);
    return text;
}

}  // namespace engine
