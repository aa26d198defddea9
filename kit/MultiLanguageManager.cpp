/*
 * Holds the list of offered languages, the current language type and a font per type. init fills
 * the list from a JSON file and then takes the current type from the user store, with the device
 * language as the default. After that changeLanguage stores a new type and notifies observers,
 * while loadLanguage switches silently. The static functions translate between type numbers and
 * the words used in the file.
 */
#include "kit/MultiLanguageManager.h"

#include <rapidjson/document.h>

#include <utility>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/UserDefault.h"
#include "kit/LanguageFileJson.h"

namespace {

const char* const kTag = "kit";

MultiLanguageManager* s_instance = nullptr;

const std::pair<const char*, int> kWordTypes[] = {
    {"english", 0},     {"chinese", 1},     {"french", 2},   {"italian", 3},
    {"german", 4},      {"spanish", 5},     {"russian", 7},  {"korean", 8},
    {"japanese", 9},    {"portuguese", 11}, {"arabic", 12},  {"polish", 14},
    {"turkish", 15},    {"vietnamese", 20}, {"chinese_tradition", 21},
    {"thai", 22},       {"indonesia", 23},
};

// Names of types 1 to 23; the unnamed engine values 16 to 19 read as english.
const char* const kTypeNames[] = {
    "chinese", "french", "italian", "german", "spanish", "dutch", "russian", "korean",
    "japanese", "hungarian", "portuguese", "arabic", "norwegian", "polish", "turkish",
    "english", "english", "english", "english", "vietnamese", "chinese_tradition", "thai",
    "indonesia",
};

}  // namespace

MultiLanguageManager* MultiLanguageManager::getInstance() {
    if (!s_instance) s_instance = new MultiLanguageManager();
    return s_instance;
}

void MultiLanguageManager::resetForTests() {
    // Drops the reference held since creation; a pointer fetched earlier must not be used
    // afterwards unless its holder retained it.
    if (s_instance) s_instance->release();
    s_instance = nullptr;
}

MultiLanguageManager::MultiLanguageManager() {
    // Every slot starts with the default font, so a type that was never bound still gets a usable
    // name.
    m_fonts.fill(kDefaultFont);
}

void MultiLanguageManager::init(const std::string& path) {
    rapidjson::Document doc;
    if (kit_detail::readLanguageArray(path, "supported languages", doc)) {
        // The old list is cleared only once the file has been read, so a failed read keeps the
        // earlier languages.
        m_languages.fill(SupportedLanguage());
        m_supportLanguageCount = 0;
        for (const auto& item : doc.GetArray()) {
            // Entries beyond the 24 slots are ignored.
            if (m_supportLanguageCount >= kLanguageSlots) break;
            if (!item.IsObject()) engine::log::warn(kTag, path + ": an entry is not an object");
            SupportedLanguage& entry = m_languages[m_supportLanguageCount++];
            // A word that is not in the table becomes type 0, which is English.
            entry.type = typeFromWord(kit_detail::languageStringMember(item, "type", path));
            entry.displayName = kit_detail::languageStringMember(item, "name", path);
            entry.enabled = true;
        }
    }
    // The stored choice stands even when the list does not offer it.
    m_curLanguageType = engine::UserDefault::getInstance()->getIntegerForKey(
        kLanguageKey, static_cast<int>(engine::device::getLanguageType()));
}

void MultiLanguageManager::changeLanguage(int type) {
    // The type is set before the notification goes out, because observers such as the translated
    // labels look their text up by the current type.
    m_curLanguageType = type;
    engine::UserDefault::getInstance()->setIntegerForKey(kLanguageKey, type);
    engine::NotificationCenter::getInstance()->postNotification(kLanguageNotification);
}

void MultiLanguageManager::loadLanguage(int type, bool save) {
    m_curLanguageType = type;
    // An unsaved type lasts only until the next init, which reads the store again.
    if (save) engine::UserDefault::getInstance()->setIntegerForKey(kLanguageKey, type);
}

bool MultiLanguageManager::isLanguageSupport(int type) const {
    // The second bound protects the array, as setSupportLanguageCount accepts a count of any size.
    for (int i = 0; i < m_supportLanguageCount && i < kLanguageSlots; ++i) {
        if (m_languages[i].type == type && m_languages[i].enabled) return true;
    }
    return false;
}

std::string MultiLanguageManager::getLanguageFont(int type) const {
    // Types serve directly as indexes, so only 0 to 23 have a slot; others get the default font.
    if (type < 0 || type >= kLanguageSlots) return kDefaultFont;
    return m_fonts[type];
}

void MultiLanguageManager::bindLanguageFont(int type, const std::string& font) {
    if (type < 0 || type >= kLanguageSlots) {
        engine::log::warn(kTag, "bindLanguageFont: no slot for type " + std::to_string(type));
        return;
    }
    m_fonts[type] = font;
}

std::string MultiLanguageManager::toString(int type) {
    if (type < 1 || type > 23) return "english";
    // The names start at type 1, hence the shift: type 9 reads index 8, "japanese". Type 0 has
    // already been answered with "english" above.
    return kTypeNames[type - 1];
}

int MultiLanguageManager::typeFromWord(const std::string& word) {
    for (const auto& entry : kWordTypes) {
        if (word == entry.first) return entry.second;
    }
    return 0;
}
