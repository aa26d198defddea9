/*
 * Keeps a label's text in step with the current language and types longer texts out piece by
 * piece. Creation looks the key up in the translation table, and the observer set up in the
 * constructor repeats that lookup when the language notification is posted. Typing runs on a
 * timer: onAnimationStr splits the text, stepAnimation appends one piece per tick, and
 * finishAnimation stops the timer and runs the callback. The table has to be loaded before a label
 * is created, otherwise the label shows the bare key until its next lookup.
 */
#include "kit/MultiLangLabelTTF.h"

#include "engine/NotificationCenter.h"
#include "kit/MultiLanguageManager.h"
#include "kit/MultiLanguageManagerLabel.h"

namespace {

// Bytes of the UTF-8 sequence starting at `i`, or 1 when it is not a well-formed one, so a
// stray byte still counts as a character of its own.
size_t sequenceLength(const std::string& text, size_t i) {
    // The lead byte fixes the length: 0xC3 announces two bytes, 0xE4 three. Continuation bytes
    // (0x80 to 0xBF) and the values 0xC0, 0xC1 and 0xF5 upwards cannot start a sequence and count
    // as one.
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length = 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
    } else {
        return 1;
    }
    // A sequence cut off by the end of the text is taken byte by byte, which also keeps the loop
    // below inside the string.
    if (i + length > text.size()) return 1;
    for (size_t k = 1; k < length; ++k) {
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 1;
    }
    return length;
}

std::vector<std::string> splitCharacters(const std::string& text) {
    std::vector<std::string> pieces;
    for (size_t i = 0; i < text.size();) {
        size_t length = sequenceLength(text, i);
        pieces.push_back(text.substr(i, length));
        // The length is at least 1, so the loop always moves forward and the pieces joined
        // together give the text back.
        i += length;
    }
    return pieces;
}

// Adjacent spaces give empty words, as the typed text keeps every separator.
std::vector<std::string> splitWords(const std::string& text) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        size_t found = text.find(' ', start);
        if (found == std::string::npos) {
            // The rest after the last space is a piece too, even when empty: "a b " gives "a", "b"
            // and "".
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, found - start));
        start = found + 1;
    }
}

}  // namespace

MultiLangLabelTTF::MultiLangLabelTTF() {
    // The handler captures a raw this, so the registration must not outlive the label; the
    // destructor withdraws it.
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](engine::Ref* object) { onLanguageChanged(object); },
        MultiLanguageManager::kLanguageNotification, nullptr);
}

MultiLangLabelTTF::~MultiLangLabelTTF() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

MultiLangLabelTTF* MultiLangLabelTTF::create(const std::string& key, float fontSize,
                                             const engine::Size& dimensions,
                                             engine::TextHAlignment hAlignment,
                                             engine::TextVAlignment vAlignment) {
    auto* label = new (std::nothrow) MultiLangLabelTTF();
    if (!label ||
        !label->initWithSystemFont(MultiLanguageManagerLabel::getInstance()->getNewString(key),
                                   MultiLanguageManager::getInstance()->getLanguageFont(),
                                   fontSize, dimensions, hAlignment, vAlignment)) {
        delete label;
        return nullptr;
    }
    // The key is kept for later lookups; without it a language change would look up an empty key.
    label->m_key = key;
    label->autorelease();
    return label;
}

MultiLangLabelTTF* MultiLangLabelTTF::create(const std::string& key, float fontSize,
                                             const engine::Color3B& color) {
    MultiLangLabelTTF* label = create(key, fontSize, engine::Size::ZERO,
                                      engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    // The other overload returns null when the label cannot be set up, so the colour is set only
    // on a real one.
    if (label) label->setColor(color);
    return label;
}

void MultiLangLabelTTF::onLanguageChanged(engine::Ref*) {
    setString(MultiLanguageManagerLabel::getInstance()->getNewString(m_key));
}

void MultiLangLabelTTF::updateView(const std::string& key) {
    m_key = key;
    setString(MultiLanguageManagerLabel::getInstance()->getNewString(m_key));
}

engine::Label* MultiLangLabelTTF::addAnimationLabel(const std::string& text,
                                                    const std::string& fontFile, float fontSize) {
    // A second call returns the existing child and ignores its arguments, so text and font stay
    // those of the first call.
    if (auto* existing = getChildByName<engine::Label*>(kAnimationLabelName)) return existing;
    setOpacity(0);
    engine::Label* child = engine::Label::createWithTTF(text, fontFile, fontSize);
    // If the TTF font gives no label, the system font takes over, so the caller still has a child
    // to type into.
    if (!child) {
        child = engine::Label::createWithSystemFont(
            text, MultiLanguageManager::getInstance()->getLanguageFont(), fontSize);
    }
    child->setName(kAnimationLabelName);
    addChild(child);
    return child;
}

engine::Label* MultiLangLabelTTF::animationTarget() {
    if (auto* child = getChildByName<engine::Label*>(kAnimationLabelName)) return child;
    return this;
}

void MultiLangLabelTTF::onAnimationStr(const std::string& text, bool byWords, float interval) {
    // A typing still in progress is dropped here without its callback being run.
    if (m_running) unschedule(kAnimationTimerKey);
    m_running = true;
    m_fullText = text;
    if (text.empty()) return;
    // stepAnimation builds on the target's current string, so the string and m_pieceIndex have to
    // be reset together.
    animationTarget()->setString("");
    m_pieceIndex = 0;
    m_byWords = byWords;
    // Whole characters only: cutting a multi-byte character would show broken text.
    m_pieces = byWords ? splitWords(text) : splitCharacters(text);
    schedule([this](float dt) { stepAnimation(dt); }, interval, kAnimationTimerKey);
}

void MultiLangLabelTTF::stepAnimation(float) {
    // The end is noticed one tick after the last piece: "abc" takes three ticks to type, and the
    // fourth finishes the run.
    if (m_pieceIndex < static_cast<int>(m_pieces.size())) {
        engine::Label* target = animationTarget();
        std::string text = target->getString();
        if (m_byWords) text += " ";
        text += m_pieces[m_pieceIndex++];
        target->setString(text);
        return;
    }
    finishAnimation(false);
}

bool MultiLangLabelTTF::onClickAnimation() {
    if (!m_running) return false;
    finishAnimation(true);
    return true;
}

void MultiLangLabelTTF::finishAnimation(bool showFullText) {
    unschedule(kAnimationTimerKey);
    // A click puts the whole text in place of the partly typed one; the natural end leaves the
    // typed text alone.
    if (showFullText) animationTarget()->setString(m_fullText);
    // Cleared before the callback, so that the callback sees an idle label and may start the next
    // text.
    m_running = false;
    if (m_animationCallback) {
        // The callback may remove this label.
        engine::RefPtr<MultiLangLabelTTF> keep(this);
        // The copy stays valid if the callback installs another one through setAnimationCallback
        // while it runs.
        AnimationCallback callback = m_animationCallback;
        callback(nullptr);
    }
}
