#pragma once
// A label bound to a translation key: it shows the key's text in the current language and
// re-translates on every "notify_language". It can also type a text out piece by piece.
#include <functional>
#include <string>
#include <vector>

#include "engine/Label.h"

class MultiLangLabelTTF : public engine::Label {
public:
    using AnimationCallback = std::function<void(engine::Ref*)>;
    static constexpr const char* kAnimationLabelName = "mLabelAnimation";
    static constexpr const char* kAnimationTimerKey = "Animation";

    static MultiLangLabelTTF* create(const std::string& key, float fontSize,
                                     const engine::Size& dimensions,
                                     engine::TextHAlignment hAlignment,
                                     engine::TextVAlignment vAlignment);
    static MultiLangLabelTTF* create(const std::string& key, float fontSize,
                                     const engine::Color3B& color);

    virtual std::string getLocalStringKey() const { return m_key; }
    virtual void setLocalStringKey(const std::string& key) { m_key = key; }

    // Takes a new key and shows its text at once.
    void updateView(const std::string& key);

    // Adds, once, the TTF child "mLabelAnimation" that the typewriter writes into; the
    // label's own text is then hidden.
    engine::Label* addAnimationLabel(const std::string& text, const std::string& fontFile,
                                     float fontSize);
    // Types `text` out, one word (`byWords`) or one character every `interval` seconds.
    void onAnimationStr(const std::string& text, bool byWords, float interval);
    // Finishes a running typewriter at once; false when none runs.
    bool onClickAnimation();
    void setAnimationCallback(const AnimationCallback& callback) { m_animationCallback = callback; }
    bool isAnimationRunning() const { return m_running; }

protected:
    MultiLangLabelTTF();
    ~MultiLangLabelTTF() override;

private:
    void onLanguageChanged(engine::Ref*);
    engine::Label* animationTarget();
    void stepAnimation(float);
    void finishAnimation(bool showFullText);

    std::string m_key;
    bool m_running = false;
    std::string m_fullText;
    AnimationCallback m_animationCallback;
    int m_pieceIndex = 0;
    std::vector<std::string> m_pieces;
    bool m_byWords = false;
};
