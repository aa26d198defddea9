// The ad-settings reply, handed to its completion as the HTTP client would, then the pacing
// questions asked on what it set.
#include <cstdint>

#include "bridge/AdData.h"
#include "engine/HttpClient.h"
#include "engine/HttpResponse.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    AdData::resetForTests();
    AdData* ads = AdData::getInstance();
    engine::HttpResponse* response = fuzz::makeReply(data, size);
    ads->onHttpRequestCompletedPrice(engine::HttpClient::getInstance(), response);
    response->release();
    volatile float interval = ads->getServerAdTime();
    (void)interval;
    AdData::resetForTests();
    fuzz::endInput();
    return 0;
}
