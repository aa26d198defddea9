// The leaderboard server's replies: the two readers, then the statistics store taking the
// input as a list reply and as a time reply (rows, places, the week change). Every name a
// list row keeps is one the leaderboard may show: well-formed UTF-8 within the rename
// dialog's length, with no control or bidirectional formatting character.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/HttpResponse.h"
#include "engine/Utf8.h"
#include "fuzz/FuzzSupport.h"
#include "stats/InformationManager.h"
#include "stats/RankReply.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

void checkShownNames(const std::vector<engine::RefPtr<RankModel>>& rows) {
    for (const engine::RefPtr<RankModel>& row : rows) {
        const std::vector<engine::utf8::Glyph> glyphs = engine::utf8::decode(row->getRName());
        check(glyphs.size() <= static_cast<size_t>(InformationManager::kMaxGameNameLength));
        for (const engine::utf8::Glyph& glyph : glyphs) {
            const uint32_t c = glyph.codePoint;
            check(glyph.valid);
            check(c >= 0x20 && !(c >= 0x7F && c <= 0x9F));
            check(!(c >= 0x202A && c <= 0x202E) && !(c >= 0x2066 && c <= 0x2069));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    const std::string body(reinterpret_cast<const char*>(data), size);
    RankListReply list;
    readRankListReply(body, list);
    RankTimeReply time;
    readRankTimeReply(body, time);

    InformationManager* info = InformationManager::getInstance();
    info->onSetRankList(body);
    checkShownNames(info->getAllTimeRankModels());
    checkShownNames(info->getWeeklyRankModels());
    engine::HttpResponse* response = fuzz::makeReply(data, size);
    info->onHttpRequestCompleted(nullptr, response);
    response->release();
    return 0;
}
