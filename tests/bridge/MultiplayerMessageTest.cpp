/*
 * Checks how a multiplayer message is read from the peer's JSON and written back.
 * MultiplayerMessage::create returns either a message that the caller must release or null with
 * one warning, while toJson gives the compact text that create can read again. The input comes
 * from another player's device, so the cases dwell on wrong kinds, cut-off text, extreme nesting,
 * and keeping the peer's words out of the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/MultiplayerMessage.h"
#include "engine/Log.h"

namespace {

// One input and its expected outcome. The type and value fields are compared only when accepted is
// true.
struct ParseCase {
    const char* text;
    bool accepted;
    int type;
    const char* value;
};

// Collects warnings and anything more severe while it exists. The log has one sink, which holds a
// pointer to this object, so the destructor must remove it.
class LogCapture {
public:
    LogCapture() {
        engine::log::setSink([this](engine::log::Level level, const std::string&, const std::string& text) {
            if (level >= engine::log::Level::Warn) warnings.push_back(text);
        });
    }
    ~LogCapture() { engine::log::setSink(nullptr); }
    std::vector<std::string> warnings;
};

TEST(MultiplayerMessage, ParsesTheWireFormatAndRejectsWhatItCannotRead) {
    const ParseCase cases[] = {
        {R"({"type":1,"value":"hello"})", true, 1, "hello"},
        {R"({"value":"7","type":0})", true, 0, "7"},
        {R"({"type":2})", true, 2, ""},                       // value absent reads as empty
        {R"({"value":"x"})", true, 0, "x"},                   // type absent reads as 0
        {R"({"type":5,"value":"a\"b\\c\u00e9"})", true, 5, "a\"b\\c\xc3\xa9"},
        {R"({})", true, 0, ""},
        {"", false, 0, ""},
        {"not json", false, 0, ""},
        {R"({"type":1,"value":"x")", false, 0, ""},          // truncated
        {R"([1,"x"])", false, 0, ""},                         // not an object
        {R"("text")", false, 0, ""},
        {R"({"type":"1","value":"x"})", false, 0, ""},       // type of the wrong kind
        {R"({"type":1.5,"value":"x"})", false, 0, ""},
        {R"({"type":99999999999,"value":"x"})", false, 0, ""},
        {R"({"type":1,"value":12})", false, 0, ""},          // value of the wrong kind
        {R"({"type":1,"value":null})", false, 0, ""},
        {R"({"type":1,"value":{"a":1}})", false, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Created anew for each case, so the warning count starts at zero.
        LogCapture log;
        MultiplayerMessage* message = MultiplayerMessage::create(c.text);
        if (!c.accepted) {
            EXPECT_EQ(message, nullptr);
            ASSERT_EQ(log.warnings.size(), 1u);
            // The peer's text never reaches the log.
            if (*c.text != '\0') {
                // The empty input is left out because searching for an empty string succeeds at
                // position 0 and would fail this check.
                EXPECT_EQ(log.warnings[0].find(c.text), std::string::npos);
            }
            continue;
        }
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->getType(), c.type);
        EXPECT_EQ(message->getValue(), c.value);
        EXPECT_EQ(message->getReferenceCount(), 1u);
        EXPECT_TRUE(log.warnings.empty());
        message->release();
    }
    EXPECT_EQ(MultiplayerMessage::create(nullptr), nullptr);
}

TEST(MultiplayerMessage, DeepNestingFromThePeerNeitherCrashesNorIsRejectedWhenWellFormed) {
    LogCapture log;
    // A parser that calls itself for each bracket could exhaust the stack at this depth, so
    // nesting must not cost stack space.
    const std::string unclosed(300000, '[');
    EXPECT_EQ(MultiplayerMessage::create(unclosed.c_str()), nullptr);
    EXPECT_EQ(log.warnings.size(), 1u);

    // Equally deep but properly closed, and placed under a key the message does not use, so it has
    // to be skipped and the message accepted.
    const std::string nested = R"({"type":4,"value":"v","extra":)" + std::string(100000, '[') +
                               std::string(100000, ']') + "}";
    MultiplayerMessage* message = MultiplayerMessage::create(nested.c_str());
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getType(), 4);
    EXPECT_EQ(message->getValue(), "v");
    message->release();
}

TEST(MultiplayerMessage, WritesCompactJsonThatReadsBack) {
    MultiplayerMessage message;
    message.setType(static_cast<MULTIPLAYER_TYPE>(1));
    EXPECT_EQ(message.toJson(), R"({"type":1,"value":""})");
    // The length shows that no spaces are added: 10 characters up to the comma, 10 for the empty
    // value and 1 for the closing brace.
    EXPECT_EQ(message.toJson().size(), 21u);

    message.setType(static_cast<MULTIPLAYER_TYPE>(-3));
    message.setValue("say \"hi\"\n\\ \xc3\xa9");
    const std::string json = message.toJson();
    // Quotes, the line break and the backslash are escaped, whereas the two UTF-8 bytes of the
    // accented letter go out unchanged.
    EXPECT_EQ(json, "{\"type\":-3,\"value\":\"say \\\"hi\\\"\\n\\\\ \xc3\xa9\"}");
    MultiplayerMessage* back = MultiplayerMessage::create(json.c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getType(), -3);
    EXPECT_EQ(back->getValue(), message.getValue());
    back->release();
}

}  // namespace
