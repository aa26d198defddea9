// The leaderboard server's replies: the two readers, then the statistics store taking the
// input as a list reply and as a time reply (rows, places, the week change).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/HttpRequest.h"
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
    auto* request = new engine::HttpRequest();
    auto* response = new engine::HttpResponse(request);
    response->setSucceed(true);
    response->setResponseData(std::vector<char>(body.begin(), body.end()));
    info->onHttpRequestCompleted(nullptr, response);
    response->release();
    request->release();
    return 0;
}
