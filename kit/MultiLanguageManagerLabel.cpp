/*
 * Loads translations from JSON files into one list and answers lookups by key in the current
 * language. init may be called for several files, and getNewString asks MultiLanguageManager for
 * the language on each call, so a language switch needs no reload here.
 */
#include "kit/MultiLanguageManagerLabel.h"

#include <rapidjson/document.h>

#include "engine/Log.h"
#include "kit/LanguageFileJson.h"
#include "kit/MultiLanguageManager.h"

namespace {

const char* const kTag = "kit";

MultiLanguageManagerLabel* s_instance = nullptr;

}  // namespace

MultiLanguageManagerLabel* MultiLanguageManagerLabel::getInstance() {
    if (!s_instance) s_instance = new MultiLanguageManagerLabel();
    return s_instance;
}

void MultiLanguageManagerLabel::resetForTests() {
    if (s_instance) s_instance->release();
    s_instance = nullptr;
}

void MultiLanguageManagerLabel::init(const std::string& path) {
    rapidjson::Document doc;
    // A file that cannot be read leaves the entries already held untouched.
    if (!kit_detail::readLanguageArray(path, "translations", doc)) return;
    for (const auto& item : doc.GetArray()) {
        // The limit covers all files together: with 990 entries held, a file of 30 adds its first
        // 10.
        if (static_cast<int>(m_labels.size()) >= kMaxEntries) {
            engine::log::warn(kTag, "translations: table full, rest of " + path + " ignored");
            break;
        }
        if (!item.IsObject()) engine::log::warn(kTag, path + ": an entry is not an object");
        LanguageLabel label;
        label.key = kit_detail::languageStringMember(item, "key", path);
        label.CN = kit_detail::languageStringMember(item, "CN", path);
        label.US = kit_detail::languageStringMember(item, "US", path);
        label.JP = kit_detail::languageStringMember(item, "JP", path);
        label.TW = kit_detail::languageStringMember(item, "TW", path);
        m_labels.push_back(std::move(label));
    }
}

std::string MultiLanguageManagerLabel::getNewString(const std::string& key) const {
    const int type = MultiLanguageManager::getInstance()->getCurLanguageType();
    // The scan runs in loading order, so for a duplicate key the entry loaded first wins and a
    // later file cannot override it.
    for (const auto& label : m_labels) {
        if (label.key != key) continue;
        switch (type) {
            case kLanguageChinese: return label.CN;
            case kLanguageJapanese: return label.JP;
            case kLanguageChineseTradition: return label.TW;
            // Languages without a column of their own read the US text; French (type 2) ends up
            // here, as does English (type 0).
            default: return label.US;
        }
    }
    return key;
}
