#pragma once
// The translation table: per key one text for each language column. Lookups by key answer in
// the column of the current language.
#include <string>
#include <vector>

#include "engine/Ref.h"

struct LanguageLabel {
    std::string key;
    std::string CN;
    std::string US;
    std::string JP;
    std::string TW;
};

class MultiLanguageManagerLabel : public engine::Ref {
public:
    static constexpr int kMaxEntries = 1000;

    static MultiLanguageManagerLabel* getInstance();
    // Tests only: an empty table again.
    static void resetForTests();

    // Appends the entries of a JSON array file after those already held.
    void init(const std::string& path);

    // The text of the first entry with this key in the current language's column; the key
    // itself when no entry has it.
    std::string getNewString(const std::string& key) const;

    int getEntryCount() const { return static_cast<int>(m_labels.size()); }

private:
    MultiLanguageManagerLabel() = default;

    std::vector<LanguageLabel> m_labels;
};
