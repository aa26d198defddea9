/*
 * Checks the text that SSJSONObject::toJson writes: first the order of members and the handling of
 * empty keys and values, then the escaping. The escaping test compares the exact text and then
 * parses it with RapidJSON, so a string that matches a wrong expectation still has to be valid
 * JSON.
 */
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "kit/SSJSONObject.h"

namespace {

TEST(SSJSONObject, WritesSortedMembersWithoutSpaces) {
    SSJSONObject empty;
    EXPECT_EQ(empty.toJson(), "{}");

    SSJSONObject body;
    body.setString("b", "2");
    body.setString("a", "1");
    // A repeated key replaces its value. Members come out in byte order, so B (0x42) stands before
    // a (0x61).
    body.setString("a", "one");
    body.setString("a", "");  // an empty value never clears an earlier one
    // An empty key adds no member.
    body.setString("", "x");
    body.setString("B", "upper");
    EXPECT_EQ(body.toJson(), "{\"B\":\"upper\",\"a\":\"one\",\"b\":\"2\"}");
}

TEST(SSJSONObject, EscapesAndStaysValidJsonForAnyText) {
    struct Case {
        std::string value;
        std::string written;
    };
    const std::vector<Case> cases = {
        {"say \"hi\"", "say \\\"hi\\\""},
        {"back\\slash", "back\\\\slash"},
        {"tab\tline\nret\r", "tab\\tline\\nret\\r"},
        {std::string("nul\x01\x1f", 5), "nul\\u0001\\u001f"},
        {"\xE4\xBD\xA0\xE5\xA5\xBD \xF0\x9F\x8E\xB5", "\xE4\xBD\xA0\xE5\xA5\xBD \xF0\x9F\x8E\xB5"},
        {"bad\xFF\xC3", "bad\\ufffd\\ufffd"},
        {"/slash", "/slash"},
    };
    for (const auto& c : cases) {
        SSJSONObject body;
        body.setString("k", c.value);
        const std::string json = body.toJson();
        EXPECT_EQ(json, "{\"k\":\"" + c.written + "\"}");
        rapidjson::Document doc;
        // RapidJSON checks the UTF-8 of strings only with this flag; without it a stray 0xFF
        // copied through would parse.
        doc.Parse<rapidjson::kParseValidateEncodingFlag>(json.c_str());
        ASSERT_FALSE(doc.HasParseError()) << json;
        // A byte replaced by U+FFFD is lost, so those values cannot be compared with the input.
        if (c.written.find("ufffd") == std::string::npos) {
            EXPECT_EQ(std::string(doc["k"].GetString(), doc["k"].GetStringLength()), c.value);
        }
    }
}

}  // namespace
