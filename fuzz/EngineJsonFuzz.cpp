// The engine's JSON reading shared by its file readers: the object parse and the typed lookups.
#include <cstdint>
#include <string>

#include "engine/JsonRead.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    const std::string text(reinterpret_cast<const char*>(data), size);
    rapidjson::Document doc;
    std::string name, why;
    // Walking the members below needs an object, since rapidjson asserts on MemberBegin for any
    // other value.
    if (!engine::jsonread::parseNamed(text, "", doc, name, why)) return 0;
    for (auto it = doc.MemberBegin(); it != doc.MemberEnd(); ++it) {
        // The key is a C string from here on: a name holding a NUL is cut there, so the lookups
        // may ask for a key the object lacks.
        const char* key = it->name.GetString();
        std::string s;
        double d = 0;
        unsigned n = 0;
        bool b = false;
        // Every reader is tried on every member whatever its type, so a string also goes through
        // the number, count, bool and array lookups.
        engine::jsonread::getString(doc, key, s);
        engine::jsonread::getNumber(doc, key, d);
        engine::jsonread::getCount(doc, key, n);
        engine::jsonread::getBool(doc, key, b);
        engine::jsonread::getArray(doc, key);
    }
    return 0;
}
