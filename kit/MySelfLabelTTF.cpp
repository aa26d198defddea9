/*
 * Builds a label from finished text with the font name MultiLanguageManager supplies, and hands it
 * out autoreleased.
 */
#include "kit/MySelfLabelTTF.h"

#include "kit/MultiLanguageManager.h"

MySelfLabelTTF* MySelfLabelTTF::create(const std::string& text, float fontSize,
                                       const engine::Size& dimensions,
                                       engine::TextHAlignment hAlignment,
                                       engine::TextVAlignment vAlignment) {
    auto* label = new (std::nothrow) MySelfLabelTTF();
    // Both a failed allocation and a failed font setup end in null; deleting a null pointer does
    // nothing.
    if (!label ||
        !label->initWithSystemFont(text, MultiLanguageManager::getInstance()->getLanguageFont(),
                                   fontSize, dimensions, hAlignment, vAlignment)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}
