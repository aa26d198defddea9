#pragma once
// One message of the two-player battle service, exchanged with the Java side as the JSON
// object {"type": <int>, "value": "<text>"}.
#include <string>

#include "engine/Ref.h"

// The kind of a message. Only two values mean something to the bridge; every other value is a
// message for the battle screen.
enum MULTIPLAYER_TYPE : int {
    MULTIPLAYER_TYPE_GAME_START = 0,
    MULTIPLAYER_TYPE_OPPONENT_LEAVING = 2,
};

class MultiplayerMessage : public engine::Ref {
public:
    // Parses a wire text. Null for a null or empty text, text that is not JSON, JSON that is
    // not an object, or a member of the wrong type (each but null logged, without the text).
    // An absent "type" reads as 0, an absent "value" as "". The caller owns (releases) the
    // result.
    static MultiplayerMessage* create(const char* json);

    MultiplayerMessage() = default;
    ~MultiplayerMessage() override = default;

    virtual MULTIPLAYER_TYPE getType() const { return Type; }
    virtual void setType(MULTIPLAYER_TYPE type) { Type = type; }
    virtual const std::string& getValue() const { return Value; }
    virtual void setValue(const std::string& value) { Value = value; }

    // The compact wire text, "type" first.
    std::string toJson() const;

private:
    MULTIPLAYER_TYPE Type = MULTIPLAYER_TYPE_GAME_START;
    std::string Value;
};
