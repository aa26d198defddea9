/*
 * Declares a label whose caller supplies the finished text. It listens to no language
 * notification, so after a language change the caller has to pass new text to updateView.
 */
#pragma once
// A plain (untranslated) label in the current language's font.
#include <string>

#include "engine/Label.h"

class MySelfLabelTTF : public engine::Label {
public:
    static MySelfLabelTTF* create(const std::string& text, float fontSize,
                                  const engine::Size& dimensions,
                                  engine::TextHAlignment hAlignment,
                                  engine::TextVAlignment vAlignment);
    void updateView(const std::string& text) { setString(text); }

protected:
    MySelfLabelTTF() = default;
};
