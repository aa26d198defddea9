/*
 * Converts battle messages between their JSON wire text and an object. Parsing checks everything
 * before it allocates, so a caller gets either a complete message or null, and members other than
 * "type" and "value" are ignored.
 */
#include "bridge/MultiplayerMessage.h"

#include <new>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/Log.h"

namespace {
const char* const kTag = "bridge";
}

MultiplayerMessage* MultiplayerMessage::create(const char* json) {
    if (json == nullptr) {
        return nullptr;
    }
    if (*json == '\0') {
        engine::log::warn(kTag, "multiplayer message dropped: empty text");
        return nullptr;
    }
    rapidjson::Document doc;
    // The text comes from the opponent: the iterative parser keeps deep nesting off the stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(json);
    // The text itself is never logged: it comes from the opponent.
    if (doc.HasParseError() || !doc.IsObject()) {
        engine::log::warn(kTag, "multiplayer message dropped: not a JSON object");
        return nullptr;
    }
    int type = MULTIPLAYER_TYPE_GAME_START;
    auto typeIt = doc.FindMember("type");
    if (typeIt != doc.MemberEnd()) {
        // IsInt accepts only whole numbers in the int range: 5 passes, while 2.0, "2" and
        // 3000000000 drop the message.
        if (!typeIt->value.IsInt()) {
            engine::log::warn(kTag, "multiplayer message dropped: \"type\" is not an integer");
            return nullptr;
        }
        type = typeIt->value.GetInt();
    }
    std::string value;
    auto valueIt = doc.FindMember("value");
    if (valueIt != doc.MemberEnd()) {
        if (!valueIt->value.IsString()) {
            engine::log::warn(kTag, "multiplayer message dropped: \"value\" is not a string");
            return nullptr;
        }
        value.assign(valueIt->value.GetString(), valueIt->value.GetStringLength());
    }
    auto* message = new (std::nothrow) MultiplayerMessage();
    if (message == nullptr) {
        return nullptr;
    }
    // The enum has int as its fixed underlying type, so unlisted numbers such as 7 are kept intact
    // and reach the battle screen.
    message->Type = static_cast<MULTIPLAYER_TYPE>(type);
    message->Value = std::move(value);
    return message;
}

std::string MultiplayerMessage::toJson() const {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("type");
    writer.Int(static_cast<int>(Type));
    writer.Key("value");
    // The writer escapes quotes and control characters, so any value text stays inside its JSON
    // string.
    writer.String(Value.c_str(), static_cast<rapidjson::SizeType>(Value.size()));
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}
