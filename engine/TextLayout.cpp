#include "engine/TextLayout.h"

#include <algorithm>

namespace engine {
namespace {

// Tolerance for widths that sum to the wrap width up to float rounding.
constexpr float kFitSlack = 0.001f;

struct Line {
    std::vector<float> advances;
    std::vector<bool> spaces;
};

float widthOf(const std::vector<float>& advances, float kerning) {
    if (advances.empty()) return 0.0f;
    float w = 0.0f;
    for (float a : advances) w += a;
    w += kerning * float(advances.size() - 1);
    return std::max(0.0f, w);
}

class Wrapper {
public:
    Wrapper(const TextLayoutParams& p, TextLayoutResult& r) : params_(p), result_(r) {}

    void paragraph(const std::vector<utf8::Glyph>& glyphs) {
        line_ = Line{};
        afterBreak_ = false;
        size_t i = 0;
        while (i < glyphs.size()) {
            // Units: one space, one wide glyph, or a run of other glyphs (a word).
            size_t end = i + 1;
            bool space = glyphs[i].valid && glyphs[i].codePoint == ' ';
            if (!space && !utf8::isWide(glyphs[i])) {
                while (end < glyphs.size() && !utf8::isWide(glyphs[end]) &&
                       !(glyphs[end].valid && glyphs[end].codePoint == ' ')) {
                    ++end;
                }
            }
            std::vector<float> unit;
            for (size_t k = i; k < end; ++k) unit.push_back(params_.advance(glyphs[k]));
            if (space) {
                addSpace(unit[0]);
            } else {
                addWord(unit);
            }
            i = end;
        }
        // A break on the paragraph's last spaces already ended its last line.
        if (!line_.advances.empty() || !afterBreak_) finish(false);
    }

private:
    bool wraps() const { return params_.maxLineWidth > 0.0f; }

    bool fits(const std::vector<float>& extra) const {
        if (!wraps()) return true;
        std::vector<float> all = line_.advances;
        all.insert(all.end(), extra.begin(), extra.end());
        return widthOf(all, params_.additionalKerning) <= params_.maxLineWidth + kFitSlack;
    }

    void append(float advance, bool space) {
        line_.advances.push_back(advance);
        line_.spaces.push_back(space);
    }

    void addSpace(float advance) {
        if (line_.advances.empty() && afterBreak_) return;  // a wrapped line starts at its text
        if (fits({advance})) {
            append(advance, true);
        } else {
            finish(true);
        }
    }

    void addWord(const std::vector<float>& word) {
        if (fits(word)) {
            for (float a : word) append(a, false);
            return;
        }
        finish(true);
        if (fits(word)) {
            for (float a : word) append(a, false);
            return;
        }
        // Longer than a whole line: break inside the word, at least one glyph a line.
        for (float a : word) {
            if (!line_.advances.empty() && !fits({a})) finish(true);
            append(a, false);
        }
    }

    void finish(bool wrapped) {
        if (wrapped) {
            while (!line_.spaces.empty() && line_.spaces.back()) {
                line_.spaces.pop_back();
                line_.advances.pop_back();
            }
            if (line_.advances.empty()) {
                afterBreak_ = true;
                return;  // nothing to end: the next unit starts this line
            }
        }
        result_.lineWidths.push_back(widthOf(line_.advances, params_.additionalKerning));
        line_ = Line{};
        afterBreak_ = wrapped;
    }

    const TextLayoutParams& params_;
    TextLayoutResult& result_;
    Line line_;
    bool afterBreak_ = false;
};

}  // namespace

TextLayoutResult layoutText(const std::string& text, const TextLayoutParams& params) {
    TextLayoutResult result;
    if (text.empty()) return result;
    std::vector<utf8::Glyph> glyphs = utf8::decode(text);
    Wrapper wrapper(params, result);
    std::vector<utf8::Glyph> paragraph;
    for (const utf8::Glyph& g : glyphs) {
        if (g.valid && g.codePoint == '\n') {
            wrapper.paragraph(paragraph);
            paragraph.clear();
            continue;
        }
        paragraph.push_back(g);
        ++result.glyphCount;
    }
    wrapper.paragraph(paragraph);

    float widest = 0.0f;
    for (float w : result.lineWidths) widest = std::max(widest, w);
    result.width = widest + 2.0f * params.outline;
    result.height = float(result.lineWidths.size()) * params.lineHeight + 2.0f * params.outline;
    return result;
}

}  // namespace engine
