/*
 * Turns a reply body into a plain struct in two stages: parseObject checks the size and the JSON
 * syntax, then readInt and readString copy single members out. Each member carries its own flag,
 * so one missing or mistyped member does not reject the rest. The JSON document is local to each
 * reader, so strings are copied before it goes away.
 */
#include "stats/RankReply.h"

#include <rapidjson/document.h>

#include "state/StringUtils.h"

namespace {

// Iterative parsing: a reply nested thousands of levels deep cannot exhaust the stack.
bool parseObject(const std::string& body, rapidjson::Document& doc) {
    if (body.empty() || body.size() > kMaxRankReplyBytes) return false;
    // The length is passed along, so parsing is bounded by the body's size and not by a
    // terminating zero.
    doc.Parse<rapidjson::kParseIterativeFlag>(body.c_str(), body.size());
    return !doc.HasParseError() && doc.IsObject();
}

bool readInt(const rapidjson::Value& object, const char* name, int& out) {
    auto it = object.FindMember(name);
    // IsInt holds only for whole numbers that fit 32 bits, so 1.5 or 2147483648 reads as missing
    // and `out` keeps its earlier value.
    if (it == object.MemberEnd() || !it->value.IsInt()) return false;
    out = it->value.GetInt();
    return true;
}

bool readString(const rapidjson::Value& object, const char* name, std::string& out) {
    auto it = object.FindMember(name);
    if (it == object.MemberEnd() || !it->value.IsString()) return false;
    // The explicit length keeps a string whole even when it contains an escaped zero character.
    out.assign(it->value.GetString(), it->value.GetStringLength());
    return true;
}

}  // namespace

bool readRankListReply(const std::string& body, RankListReply& reply) {
    // A reused reply object must not keep rows or flags from an earlier body, even when this one
    // fails to parse.
    reply = RankListReply();
    rapidjson::Document doc;
    if (!parseObject(body, doc)) return false;
    reply.parsed = true;
    reply.hasServerCode = readInt(doc, "serverCode", reply.serverCode);
    reply.hasType = readInt(doc, "type", reply.type);
    reply.hasWeekIndex = readInt(doc, "weekIndex", reply.weekIndex);
    reply.hasDesc = readString(doc, "desc", reply.desc);
    auto list = doc.FindMember("list");
    if (list != doc.MemberEnd() && list->value.IsArray()) {
        reply.hasList = true;
        reply.rows.reserve(list->value.Size());
        for (const rapidjson::Value& element : list->value.GetArray()) {
            // Rows can be fewer than array elements: [{}, 5, {}] gives two rows, both with their
            // flags false.
            if (!element.IsObject()) continue;
            RankReplyRow row;
            row.hasUid = readString(element, "uid", row.uid);
            row.hasName = readString(element, "n", row.name);
            row.hasScore = readInt(element, "score", row.score);
            readString(element, "s", row.ratings);
            readString(element, "e", row.extra);
            reply.rows.push_back(std::move(row));
        }
    }
    return true;
}

bool readRankTimeReply(const std::string& body, RankTimeReply& reply) {
    reply = RankTimeReply();
    rapidjson::Document doc;
    if (!parseObject(body, doc)) return false;
    reply.parsed = true;
    std::string time;
    if (readString(doc, "time", time)) {
        reply.hasTime = true;
        // A text without digits still counts as a time, with the value 0, while a JSON number such
        // as 90 leaves hasTime false.
        reply.time = textnum::toInt(time);
    }
    reply.hasWeekIndex = readInt(doc, "weekIndex", reply.weekIndex);
    return true;
}
