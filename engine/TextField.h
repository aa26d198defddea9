#pragma once
// A one-line text input: a label that shows the typed text, or the placeholder while the
// text is empty. Typing reaches it only while it is attached to the on-screen keyboard; one
// field is attached at a time. The cursor is a code-point index into the text.
#include <cstddef>
#include <functional>
#include <string>

#include "engine/Label.h"

namespace engine {

class TextField : public Label {
public:
    // Return false to refuse the insertion of `text` (the field is unchanged).
    using InsertFilter = std::function<bool(TextField* field, const std::string& text)>;

    // fontName: a ".ttf" file, or a system font name (also the fallback when the file cannot
    // be read).
    static TextField* create(const std::string& placeholder, const std::string& fontName, float fontSize);

    // The text typed or set, never the placeholder. Hides Label::getString, which gives what
    // is shown.
    const std::string& getString() const { return _input; }
    // Not filtered. The cursor goes to the end when the number of characters changes and
    // otherwise keeps its place, so setting the same text again keeps a cursor just moved.
    void setString(const std::string& text) override;
    // Code points of the text (each stray byte of invalid UTF-8 counts as one).
    std::size_t getCharCount() const { return _charCount; }

    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return _placeholder; }

    // Keyboard. Attaching a field detaches the one attached before; leaving the stage
    // detaches.
    bool attachWithIME();
    bool detachWithIME();
    bool isAttachedWithIME() const { return s_attached == this; }
    static TextField* getAttachedField() { return s_attached; }
    static bool isKeyboardShown() { return s_attached != nullptr; }

    // Typed input: inserts at the cursor when attached and the filter accepts. Returns
    // whether the text changed.
    bool insertText(const std::string& text);
    // Deletes the character before the cursor when attached. Returns whether it changed.
    bool deleteBackward();
    void setInsertFilter(InsertFilter filter) { _insertFilter = std::move(filter); }

    void setCursorEnabled(bool enabled) { _cursorEnabled = enabled; }
    bool isCursorEnabled() const { return _cursorEnabled; }
    // Clamped to 0 .. getCharCount().
    void setCursorPosition(std::size_t position);
    std::size_t getCursorPosition() const { return _cursor; }
    // What a renderer would draw: an enabled cursor of an attached field.
    bool isCursorVisible() const { return _cursorEnabled && isAttachedWithIME(); }

    void onExit() override;
    std::string describe() const override;

    TextField() = default;
    ~TextField() override;

private:
    bool initWithPlaceHolder(const std::string& placeholder, const std::string& fontName, float fontSize);
    void refreshShown();
    std::size_t byteOffsetOfChar(std::size_t charIndex) const;

    static TextField* s_attached;

    std::string _input;
    std::string _placeholder;
    std::size_t _charCount = 0;
    std::size_t _cursor = 0;
    bool _cursorEnabled = false;
    InsertFilter _insertFilter;
};

}  // namespace engine
