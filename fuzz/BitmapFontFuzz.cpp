// Bitmap font (".fnt") files, then a label laid out with them.
#include <cstdint>
#include <string>

#include "engine/Label.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    const std::string font = fuzz::writeInput(data, size, "font.fnt");
    if (engine::Label* label = engine::Label::createWithBMFont(font, "Score 0123\nAB\xe4\xb8\xad", engine::TextHAlignment::CENTER, 40.0f)) {
        label->setString("x 9");
        volatile float width = label->getContentSize().width;
        (void)width;
    }
    fuzz::endInput();
    return 0;
}
