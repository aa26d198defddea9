// The configuration server's reply, handed to its completion as the HTTP client would.
#include <cstdint>

#include "engine/HttpClient.h"
#include "engine/HttpResponse.h"
#include "fuzz/FuzzSupport.h"
#include "state/GameData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    fuzz::freshStore();
    GameData::resetForTests();
    GameData* game = GameData::getInstance();
    engine::HttpResponse* response = fuzz::makeReply(data, size);
    game->onHttpRequestCompleted(engine::HttpClient::getInstance(), response);
    response->release();
    GameData::resetForTests();
    fuzz::endInput();
    return 0;
}
