#pragma once
// Text on screen. Nothing is rasterised: the content size follows the fixed text-metrics model
// of engine/README.md ("Textures, sprites, labels"), valid right after create or setString.
// Text that is not valid UTF-8 is accepted (each stray byte is one narrow glyph).
#include <map>
#include <string>

#include "engine/Node.h"
#include "engine/Texture2D.h"
#include "engine/TextLayout.h"

namespace engine {

class Label : public Node {
public:
    enum class LabelType { TTF, SYSTEM_FONT, BMFONT, CHARMAP };

    // An empty system-font label.
    static Label* create();
    // Null (with a log line) when the font file cannot be read; callers fall back to the
    // system font.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile,
                                float fontSize, const Size& dimensions = Size::ZERO,
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    // Always succeeds.
    static Label* createWithSystemFont(const std::string& text, const std::string& font,
                                       float fontSize, const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);
    // A text ".fnt" file: line height from its "common" line, advances from its "char" lines.
    // Null when the file cannot be read or has no "common" line.
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextHAlignment hAlignment = TextHAlignment::LEFT,
                                   float maxLineWidth = 0.0f,
                                   const Vec2& imageOffset = Vec2::ZERO);
    // Glyphs of itemWidth x itemHeight cut from the picture, the first being startChar.
    // Null when the picture cannot be loaded.
    static Label* createWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight,
                                    int startChar);
    static Label* createWithCharMap(Texture2D* texture, int itemWidth, int itemHeight,
                                    int startChar);

    bool init() override;
    virtual bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                             const Size& dimensions, TextHAlignment hAlignment,
                             TextVAlignment vAlignment);
    virtual bool initWithSystemFont(const std::string& text, const std::string& font,
                                    float fontSize, const Size& dimensions,
                                    TextHAlignment hAlignment, TextVAlignment vAlignment);

    virtual void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    // Glyphs of the text, line breaks included.
    int getStringLength() const;
    int getStringNumLines() const { return int(_layout.lineWidths.size()); }
    LabelType getLabelType() const { return _type; }

    // TTF font file, or "" for the other kinds.
    const std::string& getTTFFontFile() const { return _fontFile; }
    float getTTFFontSize() const { return _type == LabelType::TTF ? _fontSize : 0.0f; }
    // The system font is kept even for TTF labels (callers record a fallback there).
    void setSystemFontName(const std::string& font) { _systemFontName = font; }
    const std::string& getSystemFontName() const { return _systemFontName; }
    // Also the size of a system-font label's text.
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return _systemFontSize; }
    // The size the metrics use (the TTF size, the system font size, or the line height of
    // bitmap fonts and character maps).
    float getFontSize() const;
    float getLineHeight() const;

    void enableOutline(const Color4B& color, int outlineSize = -1);
    void enableBold();
    // Drops the outline and bold.
    void disableEffect();
    int getOutlineSize() const { return _outlineSize; }
    const Color4B& getOutlineColor() const { return _outlineColor; }
    bool isBold() const { return _bold; }

    // Fixes the content width (and wraps at it); the height stays free.
    void setWidth(float width) { setDimensions(width, _dimensions.height); }
    // Wraps at this width without fixing the content width; 0 turns wrapping off.
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return _maxLineWidth; }
    // A side of 0 follows the text.
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return _dimensions; }

    void setAlignment(TextHAlignment h) { _hAlignment = h; }
    void setAlignment(TextHAlignment h, TextVAlignment v) { _hAlignment = h; _vAlignment = v; }
    void setHorizontalAlignment(TextHAlignment h) { _hAlignment = h; }
    void setVerticalAlignment(TextVAlignment v) { _vAlignment = v; }
    TextHAlignment getHorizontalAlignment() const { return _hAlignment; }
    TextVAlignment getVerticalAlignment() const { return _vAlignment; }

    // Added between neighbouring glyphs of a line (negative draws them closer).
    void setAdditionalKerning(float kerning);
    float getAdditionalKerning() const { return _additionalKerning; }

    void setTextColor(const Color4B& color) { _textColor = color; }
    const Color4B& getTextColor() const { return _textColor; }

    // The quoted text.
    std::string describe() const override;

    // Public so game classes can derive and build through their own create.
    Label();
    ~Label() override;

protected:

    void relayout();
    float advanceOf(const utf8::Glyph& glyph) const;

    LabelType _type = LabelType::SYSTEM_FONT;
    std::string _text;
    std::string _fontFile;  // TTF, ".fnt" or character-map picture
    float _fontSize = 12.0f;
    std::string _systemFontName;
    float _systemFontSize = 12.0f;
    // Bitmap font and character map metrics.
    float _bitmapLineHeight = 0.0f;
    std::map<uint32_t, float> _bitmapAdvances;
    float _itemWidth = 0.0f;
    int _startChar = 0;
    RefPtr<Texture2D> _charMapTexture;

    int _outlineSize = 0;
    Color4B _outlineColor = Color4B::BLACK;
    bool _bold = false;
    float _maxLineWidth = 0.0f;
    Size _dimensions;
    TextHAlignment _hAlignment = TextHAlignment::LEFT;
    TextVAlignment _vAlignment = TextVAlignment::TOP;
    float _additionalKerning = 0.0f;
    Color4B _textColor = Color4B::WHITE;
    TextLayoutResult _layout;

private:
    // What TTF and system-font labels set alike; the caller adds its font and lays out.
    bool initText(LabelType type, const std::string& text, float fontSize, const Size& dimensions,
                  TextHAlignment hAlignment, TextVAlignment vAlignment);
};

}  // namespace engine
