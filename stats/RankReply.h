#pragma once
// Readers of the leaderboard server's two replies. They only take apart the JSON: what the
// members mean is decided by the statistics store. A member of the wrong JSON type reads as
// missing. Safe on any input: a body that is not a JSON object, or is longer than
// kMaxRankReplyBytes, reads as not parsed.
#include <cstddef>
#include <string>
#include <vector>

// The longest reply read: a list of many thousands of full rows fits, while an endless or
// padded reply is cut off by the HTTP client and never parsed.
constexpr std::size_t kMaxRankReplyBytes = 2 * 1024 * 1024;

// One object element of a list reply's "list" array.
struct RankReplyRow {
    bool hasUid = false;
    std::string uid;
    bool hasName = false;
    std::string name;
    bool hasScore = false;
    int score = 0;
    // "s" (S+, S and A counts) and "e" (picture and banner ids), joined by "_"; empty when
    // missing.
    std::string ratings;
    std::string extra;
};

struct RankListReply {
    bool parsed = false;
    bool hasServerCode = false;
    int serverCode = 0;
    bool hasType = false;
    int type = 0;
    bool hasWeekIndex = false;
    int weekIndex = 0;
    bool hasDesc = false;
    std::string desc;
    // "list" is an array; its elements that are not objects are left out of `rows`.
    bool hasList = false;
    std::vector<RankReplyRow> rows;
};

struct RankTimeReply {
    bool parsed = false;
    // "time" is a JSON string; `time` is its leading decimal number (0 without one).
    bool hasTime = false;
    int time = 0;
    bool hasWeekIndex = false;
    int weekIndex = 0;
};

// False, with `reply.parsed` false, unless the body is a JSON object within the bound.
bool readRankListReply(const std::string& body, RankListReply& reply);
bool readRankTimeReply(const std::string& body, RankTimeReply& reply);
