#pragma once
// The XML key-to-text table behind getLocalString, loaded once on first use.
#include <map>
#include <string>

class CStrinCfg {
public:
    // Path of the table file, fixed for the program.
    static std::string s_path;

    static CStrinCfg* getInstance();
    // Tests only: the next lookup loads the file again.
    static void resetForTests();

    // The value for a key, or the key itself when absent.
    std::string getString(const std::string& key) const;

private:
    CStrinCfg() = default;
    void load(const std::string& path);

    std::map<std::string, std::string> m_strings;
};

// The text for a key of the XML table; the key itself when the table lacks it.
std::string getLocalString(const std::string& key);
