#pragma once
// The languages offered to the player, the current language (persisted under "game_lang")
// and the font of each language. A change is announced with "notify_language".
#include <array>
#include <string>

#include "engine/Ref.h"

// Language types: the engine's language enumeration plus four values of our own (20 to 23).
enum : int {
    kLanguageEnglish = 0,
    kLanguageChinese = 1,
    kLanguageJapanese = 9,
    kLanguageChineseTradition = 21,
};

// One entry of the supported-language list, in the order of the supported-language file.
struct SupportedLanguage {
    int type = 0;
    std::string displayName;
    bool enabled = false;
};

class MultiLanguageManager : public engine::Ref {
public:
    static constexpr int kLanguageSlots = 24;
    static constexpr const char* kLanguageKey = "game_lang";
    static constexpr const char* kLanguageNotification = "notify_language";
    static constexpr const char* kDefaultFont = "fonts/arial.ttf";

    static MultiLanguageManager* getInstance();
    // Tests only: forget every loaded language and the current type.
    static void resetForTests();

    virtual int getCurLanguageType() const { return m_curLanguageType; }
    virtual void setCurLanguageType(int type) { m_curLanguageType = type; }
    virtual int getSupportLanguageCount() const { return m_supportLanguageCount; }
    virtual void setSupportLanguageCount(int count) { m_supportLanguageCount = count; }

    // Reads the supported-language file, then takes the current language from the store.
    void init(const std::string& path);
    // Makes `type` current, stores it and posts "notify_language".
    void changeLanguage(int type);
    // Makes `type` current and stores it when `save`; posts nothing.
    void loadLanguage(int type, bool save);

    // All slots; the first getSupportLanguageCount() are valid.
    const std::array<SupportedLanguage, kLanguageSlots>& getDisplayNameList() const { return m_languages; }
    bool isLanguageSupport(int type) const;

    // Every language is drawn with the same font today; the per-type slots are kept for
    // languages that will need their own.
    std::string getLanguageFont() const { return kDefaultFont; }
    std::string getLanguageFont(int type) const;
    void bindLanguageFont(int type, const std::string& font);

    // The word of the supported-language file for a type, and back.
    static std::string toString(int type);
    static int typeFromWord(const std::string& word);
    std::string getCurLanguageString() const { return toString(m_curLanguageType); }

private:
    MultiLanguageManager();

    int m_curLanguageType = 0;
    int m_supportLanguageCount = 0;
    std::array<std::string, kLanguageSlots> m_fonts;
    std::array<SupportedLanguage, kLanguageSlots> m_languages;
};
