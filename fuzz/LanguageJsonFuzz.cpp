// The language JSON files: the first byte says which (supported-language list or text table),
// the rest is its text; then a language is chosen and texts looked up.
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "kit/MultiLanguageManager.h"
#include "kit/MultiLanguageManagerLabel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    if (size == 0) return 0;
    const std::string path = fuzz::writeInput(data + 1, size - 1, "data/language_fuzz.json");
    if (data[0] & 1) {
        MultiLanguageManager::resetForTests();
        MultiLanguageManager* languages = MultiLanguageManager::getInstance();
        languages->init(path);
        for (int i = 0; i < languages->getSupportLanguageCount(); ++i) {
            languages->isLanguageSupport(languages->getDisplayNameList()[i].type);
        }
        languages->loadLanguage(data[0] >> 1, false);
    } else {
        MultiLanguageManagerLabel::resetForTests();
        MultiLanguageManagerLabel* labels = MultiLanguageManagerLabel::getInstance();
        labels->init(path);
        labels->getNewString("language");
        labels->getNewString("");
    }
    fuzz::endInput();
    return 0;
}
