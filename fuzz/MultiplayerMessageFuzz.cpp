// Battle-service messages from the Java side; a parsed message must survive a round trip.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "bridge/MultiplayerMessage.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    const std::string text = fuzz::text(data, size);
    MultiplayerMessage* message = MultiplayerMessage::create(text.c_str());
    if (!message) return 0;
    MultiplayerMessage* again = MultiplayerMessage::create(message->toJson().c_str());
    if (!again || again->getType() != message->getType() || again->getValue() != message->getValue()) std::abort();
    again->release();
    message->release();
    return 0;
}
