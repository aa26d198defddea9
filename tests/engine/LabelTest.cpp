/*
 * Pins down the sizes that Label reports for TrueType, system, bitmap and character-map fonts. The
 * metrics follow a simple model that depends on font size and glyph class, so expected values can
 * be worked out by hand. Each test creates a label through a factory, changes its text or layout,
 * and reads the content size, which reflects the setters called so far. Factories return null when
 * a font or picture cannot be used, so tests check the pointer first.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Label.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "engine/testing/World.h"

using engine::Label;
using engine::Size;
using engine::TextHAlignment;
using engine::TextVAlignment;

namespace {

// Fonts and pictures come from the fixture folder, whose path is compiled in through a macro. The
// asset root is set after the base set-up, before any label is created.
class LabelTest : public engine::testing::World {
protected:
    void SetUp() override {
        World::SetUp();
        setAssetRoot(std::string(RHYTHM_FIXTURES) + "/engine/visual");
    }
};

// Font size 20 throughout: a narrow glyph advances 10, a wide one 20, a line is 24 high.
TEST_F(LabelTest, TextMetricsModel) {
    // Kerning is added between glyphs, not after the last: "abc" is 3 * 10 + 2 * 4 = 38. An
    // outline grows both sides: "ab" with 3 is 20 + 6 = 26 wide and 24 + 6 = 30 high. A line may
    // fill the wrap width exactly, so "aa bb" fits in 50. Each byte of a malformed sequence counts
    // as one narrow glyph, so "a" with a cut-off two-byte rest is 30.
    struct Case {
        const char* what;
        std::string text;
        float kerning;
        float wrapWidth;  // setMaxLineWidth; 0 = none
        int outline;
        float width;
        float height;
        // Empty text has no lines and no height, rather than one blank line.
        int lines;
    } cases[] = {
        {"ascii", "Hello", 0, 0, 0, 50, 24, 1},
        {"wide", "\xE6\x97\xA5\xE6\x9C\xAC", 0, 0, 0, 40, 24, 1},
        {"hangul jamo is wide", "\xE1\x84\x80", 0, 0, 0, 20, 24, 1},
        {"just below wide", "\xE1\x83\xBF", 0, 0, 0, 10, 24, 1},
        {"mixed", "ab\xE6\x97\xA5", 0, 0, 0, 40, 24, 1},
        {"stray bytes", "\xFF\xFE" "a", 0, 0, 0, 30, 24, 1},
        {"cut-off sequence", "a\xE6\x97", 0, 0, 0, 30, 24, 1},
        {"overlong form", "\xC0\xAF", 0, 0, 0, 20, 24, 1},
        {"kerning", "abc", 4, 0, 0, 38, 24, 1},
        {"negative kerning", "12", -14, 0, 0, 6, 24, 1},
        {"outline", "ab", 0, 0, 3, 26, 30, 1},
        {"line break", "a\nbcd", 0, 0, 0, 30, 48, 2},
        {"empty", "", 0, 0, 0, 0, 0, 0},
        {"wrap at spaces", "aa bb cc", 0, 50, 0, 50, 48, 2},
        {"spaces at a break dropped", "aaa   bbb", 0, 40, 0, 30, 48, 2},
        {"long word broken", "abcdefgh", 0, 30, 0, 30, 72, 3},
        {"wide breaks anywhere", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", 0, 45, 0, 40, 48, 2},
        {"wrap counts kerning", "ab cd", 5, 40, 0, 25, 48, 2},
        {"a break on the last spaces adds no line", "aaaa  ", 0, 40, 0, 40, 24, 1},
        {"nor before a line break", "aaaa \nb", 0, 40, 0, 40, 48, 2},
    };
    for (const Case& c : cases) {
        Label* label = Label::createWithTTF(c.text, "fonts/plain.ttf", 20);
        ASSERT_NE(label, nullptr);
        label->setAdditionalKerning(c.kerning);
        label->setMaxLineWidth(c.wrapWidth);
        if (c.outline > 0) label->enableOutline(engine::Color4B::BLACK, c.outline);
        EXPECT_FLOAT_EQ(label->getContentSize().width, c.width) << c.what;
        EXPECT_FLOAT_EQ(label->getContentSize().height, c.height) << c.what;
        EXPECT_EQ(label->getStringNumLines(), c.lines) << c.what;
        EXPECT_EQ(label->describe(), "\"" + c.text + "\"") << c.what;

        // A system-font label of the same size measures the same.
        Label* system = Label::createWithSystemFont(c.text, "Arial", 20);
        // The same setters are repeated, since the two labels share no state.
        system->setAdditionalKerning(c.kerning);
        system->setMaxLineWidth(c.wrapWidth);
        if (c.outline > 0) system->enableOutline(engine::Color4B::BLACK, c.outline);
        EXPECT_EQ(system->getContentSize(), label->getContentSize()) << c.what;
    }
}

TEST_F(LabelTest, SizeFollowsSetStringDimensionsAndWidth) {
    Label* label = Label::createWithTTF("", "fonts/plain.ttf", 40);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    label->setString("Score: 0");
    EXPECT_EQ(label->getContentSize(), Size(160, 48));
    // The literal is split because a hex escape takes in every hex digit that follows, and "a" is
    // one.
    label->setString("\xE6\x97\xA5\xE6\x9C\xAC" "a");
    // Length counts characters, not bytes: seven bytes make three characters, 40 + 40 + 20 = 100
    // wide.
    EXPECT_EQ(label->getStringLength(), 3);
    EXPECT_EQ(label->getContentSize(), Size(100, 48));

    label->setString("aa bb cc dd");
    label->setWidth(100);  // fixed width, wraps, free height
    // "aa bb" is 5 * 20 = 100 and just fits, so the text takes two lines of 48.
    EXPECT_EQ(label->getContentSize(), Size(100, 96));
    label->setDimensions(100, 300);
    EXPECT_EQ(label->getContentSize(), Size(100, 300));
    // Zero means unconstrained, so the text returns to a single line of 11 * 20 = 220.
    label->setDimensions(0, 0);
    EXPECT_EQ(label->getContentSize(), Size(220, 48));

    // Bold and alignment change no metric.
    label->enableBold();
    label->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER);
    EXPECT_EQ(label->getContentSize(), Size(220, 48));
    label->enableOutline(engine::Color4B(7, 7, 42, 255), 4);
    // An outline of 4 adds 8 to each dimension.
    EXPECT_EQ(label->getContentSize(), Size(228, 56));
    // Removes the bold set earlier along with the outline.
    label->disableEffect();
    EXPECT_EQ(label->getContentSize(), Size(220, 48));
    EXPECT_FALSE(label->isBold());
}

TEST_F(LabelTest, TtfNeedsAReadableFontWhileSystemFontAlwaysWorks) {
    EXPECT_EQ(Label::createWithTTF("x", "fonts/missing.ttf", 30), nullptr);
    EXPECT_TRUE(logContains("fonts/missing.ttf"));
    EXPECT_EQ(Label::createWithTTF("x", "", 30), nullptr);
    Label* system = Label::createWithSystemFont("x", "fonts/missing.ttf", 30, Size(200, 0),
                                                TextHAlignment::CENTER, TextVAlignment::TOP);
    ASSERT_NE(system, nullptr);
    // The width is the fixed 200 and the height 0 is left free, giving one line of 30 * 1.2 = 36.
    EXPECT_EQ(system->getContentSize(), Size(200, 36));
    EXPECT_EQ(system->getHorizontalAlignment(), TextHAlignment::CENTER);
    Label* ttf = Label::createWithTTF("x", "fonts/plain.ttf", 30);
    ASSERT_NE(ttf, nullptr);
    EXPECT_EQ(ttf->getTTFFontFile(), "fonts/plain.ttf");
    EXPECT_EQ(ttf->getLabelType(), Label::LabelType::TTF);
}

TEST_F(LabelTest, BitmapFontReadsLineHeightAndAdvances) {
    Label* label = Label::createWithBMFont("fonts/digits.fnt", "0x1");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size(20 + 24 + 12, 40));
    EXPECT_FLOAT_EQ(label->getFontSize(), 32);
    label->setString("0?0");  // a glyph the font lacks takes no room
    EXPECT_EQ(label->getContentSize(), Size(40, 40));
    label->setAdditionalKerning(4);
    // The missing glyph adds no width but still counts for kerning: 40 + 2 * 4 = 48.
    EXPECT_EQ(label->getContentSize(), Size(48, 40));

    EXPECT_EQ(Label::createWithBMFont("fonts/missing.fnt", "1"), nullptr);
    // This font also yields null, and its name must appear in the log.
    EXPECT_EQ(Label::createWithBMFont("fonts/nocommon.fnt", "1"), nullptr);
    EXPECT_TRUE(logContains("fonts/nocommon.fnt"));
}

TEST_F(LabelTest, CharacterMapGlyphIsAnItemWide) {
    // The digit strip holds 0 to 9 side by side: glyph width = picture width / 10.
    engine::Texture2D* strip = engine::TextureCache::getInstance()->addImage("digits.png");
    ASSERT_NE(strip, nullptr);
    const int itemWidth = strip->getPixelsWide() / 10;
    const int itemHeight = strip->getPixelsHigh();
    // Guards the numbers below, which assume a strip 120 pixels wide.
    ASSERT_EQ(itemWidth, 12);

    Label* combo = Label::createWithCharMap("digits.png", itemWidth, itemHeight, '0');
    ASSERT_NE(combo, nullptr);
    combo->setString("2026");
    EXPECT_EQ(combo->getContentSize(), Size(48, 24));
    combo->setAdditionalKerning(-5);
    // Four glyphs have three gaps, so -5 takes off 15 and leaves 33.
    EXPECT_EQ(combo->getContentSize(), Size(48 - 15, 24));

    Label* fromTexture = Label::createWithCharMap(strip, itemWidth, itemHeight, '0');
    ASSERT_NE(fromTexture, nullptr);
    fromTexture->setString("7");
    EXPECT_EQ(fromTexture->getContentSize(), Size(12, 24));

    EXPECT_EQ(Label::createWithCharMap("missing.png", 10, 10, '0'), nullptr);
    // The cast selects the overload that takes a texture, which must accept null and return null.
    EXPECT_EQ(Label::createWithCharMap(static_cast<engine::Texture2D*>(nullptr), 10, 10, '0'), nullptr);
}

}  // namespace
