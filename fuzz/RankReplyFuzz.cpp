// The leaderboard server's replies: the two readers, then the statistics store taking the
// input as a list reply and as a time reply (rows, places, the week change).
#include <cstdint>
#include <string>

#include "engine/HttpResponse.h"
#include "fuzz/FuzzSupport.h"
#include "stats/InformationManager.h"
#include "stats/RankReply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    const std::string body(reinterpret_cast<const char*>(data), size);
    RankListReply list;
    readRankListReply(body, list);
    RankTimeReply time;
    readRankTimeReply(body, time);

    InformationManager* info = InformationManager::getInstance();
    info->onSetRankList(body);
    engine::HttpResponse* response = fuzz::makeReply(data, size);
    info->onHttpRequestCompleted(nullptr, response);
    response->release();
    return 0;
}
