#pragma once
// The fixed text-metrics model of labels (documented in engine/README.md). Nothing is
// rasterised: a label's size is computed from per-glyph advances so that layout code and
// tests get the same numbers on every machine.
#include <functional>
#include <string>
#include <vector>

#include "engine/Utf8.h"

namespace engine {

struct TextLayoutParams {
    std::function<float(const utf8::Glyph&)> advance;  // width of one glyph
    float lineHeight = 0.0f;
    float additionalKerning = 0.0f;  // added between neighbouring glyphs of a line
    float maxLineWidth = 0.0f;       // <= 0: no wrapping
    float outline = 0.0f;            // added on each side, width and height
};

struct TextLayoutResult {
    std::vector<float> lineWidths;  // without the outline
    float width = 0.0f;
    float height = 0.0f;
    int glyphCount = 0;  // glyphs of the text, line breaks not counted
};

TextLayoutResult layoutText(const std::string& text, const TextLayoutParams& params);

}  // namespace engine
