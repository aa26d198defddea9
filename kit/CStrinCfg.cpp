/*
 * Fills a map from an XML file on the first lookup and answers later lookups from memory.
 * getLocalString goes through the shared instance, so the file system must be able to find the
 * table before the first text is requested.
 */
#include "kit/CStrinCfg.h"

#include <tinyxml2.h>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

const char* const kTag = "kit";

CStrinCfg* s_instance = nullptr;

}  // namespace

std::string CStrinCfg::s_path = "language/chinese/strMap.xml";

CStrinCfg* CStrinCfg::getInstance() {
    if (!s_instance) {
        // The instance is stored whether or not loading succeeds. After a failure the table stays
        // empty, each lookup returns its key, and the file is not tried again.
        s_instance = new CStrinCfg();
        s_instance->load(s_path);
    }
    return s_instance;
}

void CStrinCfg::resetForTests() {
    delete s_instance;
    s_instance = nullptr;
}

void CStrinCfg::load(const std::string& path) {
    auto* files = engine::FileUtils::getInstance();
    std::string fullPath = files->fullPathForFilename(path);
    if (fullPath.empty()) {
        engine::log::warn(kTag, "string table: file not found: " + path);
        return;
    }
    std::string text = files->getStringFromFile(fullPath);
    tinyxml2::XMLDocument doc;
    if (doc.Parse(text.c_str(), text.size()) != tinyxml2::XML_SUCCESS) {
        engine::log::warn(kTag, "string table: not valid XML: " + path);
        return;
    }
    // Expects a root element named "string" with at least one "item" child; elements before the
    // first item are skipped.
    const tinyxml2::XMLElement* root = doc.FirstChildElement("string");
    const tinyxml2::XMLElement* element = root ? root->FirstChildElement("item") : nullptr;
    if (!element) {
        engine::log::warn(kTag, "string table: no string/item elements in " + path);
        return;
    }
    // From the first item on, every element of that level counts, whatever its name.
    for (; element; element = element->NextSiblingElement()) {
        const char* key = element->Attribute("key");
        const char* value = element->Attribute("value");
        // An element lacking either attribute is skipped. When a key occurs twice the later value
        // wins: "A" followed by "B" gives "B".
        if (!key || !value) continue;
        m_strings[key] = value;
    }
}

std::string CStrinCfg::getString(const std::string& key) const {
    auto it = m_strings.find(key);
    // Uses find, so an unknown key adds no entry. A key whose value is empty returns the empty
    // text, not the key.
    return it == m_strings.end() ? key : it->second;
}

std::string getLocalString(const std::string& key) {
    return CStrinCfg::getInstance()->getString(key);
}
