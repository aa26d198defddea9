/*
 * Answers the time, submit and fetch requests of a rank service as JSON, through handlers set on
 * an HttpTestServer. The handlers run on connection threads while the test changes lists, week,
 * key and faults, so that state is guarded by _mutex. A submit first updates its row; submit and
 * fetch then both answer with the sorted list. When a fault is set, faultReply() starts from the
 * good answer and spoils it. Replies can be held by type, and _released wakes them on release or
 * stop.
 */
#include "servers/RankTestServer.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace servers {

const char* const RankTestServer::kTimePath = "/getTime";
const char* const RankTestServer::kSubmitPath = "/submitdatagetrank";
const char* const RankTestServer::kFetchPath = "/getallrank";

namespace {

// A JSON string of the bytes as they are: quotes, backslashes and control characters are
// escaped, everything else (also bytes that are no UTF-8) is written through.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    // Has to be unsigned: where char is signed, bytes from 0x80 up would be negative, count as
    // below 0x20 and be escaped instead of written through.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(static_cast<char>(c));
        } else if (c < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out + "\"";
}

std::string repeated(const std::string& piece, size_t times) {
    std::string out;
    out.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i) out += piece;
    return out;
}

std::string rowJson(const RankEntry& row) {
    return "{\"uid\":" + quoted(row.uid) + ",\"n\":" + quoted(row.name) + ",\"score\":" + std::to_string(row.score) +
           ",\"s\":" + quoted(row.ratings) + ",\"e\":" + quoted(row.extra) + "}";
}

// Used when stop() ended a wait: the connection closes with nothing sent.
HttpRoute noReply() {
    HttpRoute route;
    route.closeWithoutReply = true;
    return route;
}

HttpRoute jsonRoute(const std::string& body) {
    HttpRoute route;
    route.body = body;
    route.contentType = "application/json";
    return route;
}

// The flat object of string members that the game sends.
bool readBody(const std::string& body, rapidjson::Document& doc) {
    // The iterative flag keeps the parser from recursing, so a deeply nested body can't use up the
    // stack. The object check matters too, because FindMember() may only be called on an object.
    doc.Parse<rapidjson::kParseIterativeFlag>(body.c_str(), body.size());
    return !doc.HasParseError() && doc.IsObject();
}

// A missing member and one of another type both read as "". A score sent as a bare number
// therefore counts as 0 in answerList().
std::string member(const rapidjson::Document& doc, const char* name) {
    auto it = doc.FindMember(name);
    if (it == doc.MemberEnd() || !it->value.IsString()) return "";
    return std::string(it->value.GetString(), it->value.GetStringLength());
}

}  // namespace

RankTestServer::~RankTestServer() { stop(); }

bool RankTestServer::start() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Cleared before the server runs, or after a restart the waits would end at once and
        // requests get no reply.
        _stopping = false;
    }
    // Set before the server starts, so that the first request already finds them.
    _http.setHandler(kTimePath, [this](const RecordedRequest& r) { return answerTime(r); });
    _http.setHandler(kSubmitPath, [this](const RecordedRequest& r) { return answerList(r, true); });
    _http.setHandler(kFetchPath, [this](const RecordedRequest& r) { return answerList(r, false); });
    return _http.start();
}

void RankTestServer::stop() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Has to come before _http.stop(), which joins the connection threads: one still held here
        // would never finish, and the join would wait forever.
        _stopping = true;
    }
    _released.notify_all();
    _http.stop();
}

std::string RankTestServer::address() const { return "127.0.0.1:" + std::to_string(_http.port()); }

// While the key is empty, the handlers don't compare keys.
void RankTestServer::setKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(_mutex);
    _key = key;
}

void RankTestServer::setTime(long long seconds) {
    std::lock_guard<std::mutex> lock(_mutex);
    _time = seconds;
}

void RankTestServer::setWeekIndex(int week) {
    std::lock_guard<std::mutex> lock(_mutex);
    _week = week;
}

void RankTestServer::advanceWeek() {
    std::lock_guard<std::mutex> lock(_mutex);
    // Week and list change under one lock, so no reply can pair the new week with the old rows.
    ++_week;
    _weekly.clear();
}

int RankTestServer::weekIndex() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _week;
}

// Type 2 means the weekly list, any other value the all-time list. The rows may come in any order,
// as the reply sorts them.
void RankTestServer::setRows(int type, const std::vector<RankEntry>& rows) {
    std::lock_guard<std::mutex> lock(_mutex);
    (type == 2 ? _weekly : _allTime) = rows;
}

std::vector<RankEntry> RankTestServer::rows(int type) const {
    std::lock_guard<std::mutex> lock(_mutex);
    return type == 2 ? _weekly : _allTime;
}

void RankTestServer::setBlackListed(const std::string& uid) {
    std::lock_guard<std::mutex> lock(_mutex);
    _blackListed.insert(uid);
}

// Shortens only the replies; the stored lists keep their rows.
void RankTestServer::setListLimit(size_t limit) {
    std::lock_guard<std::mutex> lock(_mutex);
    _limit = limit;
}

// Type 0 holds the time reply, 1 the all-time list and 2 the weekly list.
void RankTestServer::holdReplies(int type) {
    std::lock_guard<std::mutex> lock(_mutex);
    _held.insert(type);
}

void RankTestServer::releaseReplies(int type) {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _held.erase(type);
    }
    _released.notify_all();
}

// Called with the lock held; the wait gives it up meanwhile, so the test can still change state.
// With hang set, a release is not enough and only stop() ends the wait. The flag is passed by
// value, so clearing the fault later does not free a request that already hangs.
bool RankTestServer::waitWhileHeld(std::unique_lock<std::mutex>& lock, int type, bool hang) {
    _released.wait(lock, [&] { return _stopping || (!hang && _held.count(type) == 0); });
    return !_stopping;
}

// Type 1 sets the all-time fault alone, 2 the weekly one alone, and any other value, such as 0,
// both.
void RankTestServer::setListFault(Fault fault, int type) {
    std::lock_guard<std::mutex> lock(_mutex);
    if (type != 2) _allTimeFault = fault;
    if (type != 1) _weeklyFault = fault;
}

void RankTestServer::setTimeFault(Fault fault) {
    std::lock_guard<std::mutex> lock(_mutex);
    _timeFault = fault;
}

HttpRoute RankTestServer::answerTime(const RecordedRequest& request) {
    rapidjson::Document doc;
    std::unique_lock<std::mutex> lock(_mutex);
    if (!waitWhileHeld(lock, 0, _timeFault == Fault::Hang)) return noReply();
    // Built after the wait, so a time or week set while the reply was held is in it. The time is
    // sent as a string, the week as a number.
    const std::string good =
        "{\"time\":\"" + std::to_string(_time) + "\",\"weekIndex\":" + std::to_string(_week) + "}";
    // Comes before the body and key checks, so a fault shows whatever was sent. In answerList() a
    // wrong key wins over the faults that change the reply.
    if (_timeFault != Fault::None) return faultReply(_timeFault, 0, good);
    if (!readBody(request.body, doc) || (!_key.empty() && member(doc, "key") != _key)) {
        return jsonRoute("{\"serverCode\":" + std::to_string(kBadKey) + "}");
    }
    return jsonRoute(good);
}

HttpRoute RankTestServer::answerList(const RecordedRequest& request, bool submit) {
    rapidjson::Document doc;
    std::unique_lock<std::mutex> lock(_mutex);
    // Answered at once, since without a body the list type is unknown and neither hold nor fault
    // can be looked up.
    if (!readBody(request.body, doc)) return jsonRoute("{\"serverCode\":0,\"desc\":\"bad body\"}");
    // A missing type gives 0, which is refused below as no such list.
    const int type = std::atoi(member(doc, "type").c_str());
    const auto faultNow = [&] { return type == 2 ? _weeklyFault : type == 1 ? _allTimeFault : Fault::None; };
    // Held before the list is touched: what the reply says is decided when it is let go.
    if (!waitWhileHeld(lock, type, faultNow() == Fault::Hang)) return noReply();
    // Read again, because the test may have changed the fault while the request was held.
    const Fault fault = faultNow();
    if (!_key.empty() && member(doc, "key") != _key) {
        return jsonRoute("{\"serverCode\":" + std::to_string(kBadKey) + ",\"type\":" + std::to_string(type) +
                         ",\"desc\":\"wrong key\"}");
    }
    if (type != 1 && type != 2) return jsonRoute("{\"serverCode\":0,\"desc\":\"no such list\"}");

    const std::string uid = member(doc, "uid");
    // A submit without a uid stores nothing but still gets the list.
    if (submit && !uid.empty()) {
        std::vector<RankEntry>& list = type == 2 ? _weekly : _allTime;
        auto it = std::find_if(list.begin(), list.end(), [&uid](const RankEntry& e) { return e.uid == uid; });
        // insert() may move the vector's storage, so the iterator is taken from its result.
        if (it == list.end()) it = list.insert(list.end(), RankEntry{uid, "", 0, "", ""});
        it->name = member(doc, "name");
        // The newest score replaces the old one even when it is lower: 500 followed by 300 leaves
        // 300.
        it->score = std::atoll(member(doc, "score").c_str());
        it->ratings = member(doc, "scoreInfo");
        it->extra = member(doc, "extraData");
    }
    // Being blacklisted changes only the code; the row is still stored and listed.
    const int code = _blackListed.count(uid) ? kBlackListed : kAccepted;
    const std::string good = listReply(code, type);
    return fault != Fault::None ? faultReply(fault, type, good) : jsonRoute(good);
}

std::string RankTestServer::listReply(int code, int type) const {
    // A copy, so that sorting and cutting leave the stored list as it is.
    std::vector<RankEntry> list = type == 2 ? _weekly : _allTime;
    // Highest score first; the stable sort keeps equal scores in stored order.
    std::stable_sort(list.begin(), list.end(), [](const RankEntry& a, const RankEntry& b) { return a.score > b.score; });
    if (list.size() > _limit) list.resize(_limit);
    std::string body = "{\"serverCode\":" + std::to_string(code) + ",\"type\":" + std::to_string(type);
    if (type == 2) body += ",\"weekIndex\":" + std::to_string(_week);
    body += ",\"list\":[";
    for (size_t i = 0; i < list.size(); ++i) body += (i ? "," : "") + rowJson(list[i]);
    return body + "]}";
}

// Reads _week without locking, so the caller must hold _mutex.
HttpRoute RankTestServer::faultReply(Fault fault, int type, const std::string& good) const {
    const std::string head = "{\"serverCode\":1,\"type\":" + std::to_string(type) +
                             (type == 2 ? ",\"weekIndex\":" + std::to_string(_week) : std::string());
    // Cases change only what they need: ServerError, for one, keeps the good body and sends it
    // with status 500.
    HttpRoute route = jsonRoute(good);
    switch (fault) {
        case Fault::None: break;
        case Fault::NoAnswer: route.closeWithoutReply = true; break;
        case Fault::NotFound: route.status = 404; route.body = "not found"; break;
        case Fault::ServerError: route.status = 500; break;
        case Fault::EmptyBody: route.body.clear(); break;
        case Fault::NotJson: route.body = "<html><body>502 Bad Gateway</body></html>"; break;
        case Fault::TruncatedJson: route.body = good.substr(0, good.size() / 2); break;
        // Valid JSON in which known members have the wrong type: numbers as strings, the time as a
        // number, the list as a string.
        case Fault::WrongTypes:
            route.body = "{\"serverCode\":\"1\",\"type\":\"" + std::to_string(type) +
                         "\",\"weekIndex\":\"99\",\"time\":12,\"list\":\"none\"}";
            break;
        case Fault::ListNotArray:
            route.body = head + ",\"list\":{\"0\":" + rowJson(RankEntry{"x", "X", 50, "1_1_1", "1_1"}) + "}}";
            break;
        // The list mixes empty, partial and non-object entries. The last row has uid, name and
        // score, so a reader that gives up at the first bad entry loses it.
        case Fault::RowsMissingFields:
            route.body = head +
                         ",\"list\":[{},{\"n\":\"only a name\"},7,\"row\",null,[1,2],"
                         "{\"uid\":\"no-score\",\"n\":\"No Score\"},"
                         "{\"uid\":\"typed\",\"n\":5,\"score\":\"80\",\"s\":3,\"e\":[1]},"
                         "{\"uid\":\"last\",\"n\":\"Last\",\"score\":30}]}";
            break;
        case Fault::ManyRows: {
            std::string body = head + ",\"list\":[";
            for (size_t i = 0; i < manyRowCount(); ++i) {
                // Scores fall from the row count to 1, so the rows are already in order. They
                // don't go through listReply(), so the list limit does not apply.
                body += (i ? "," : "") + rowJson(RankEntry{"bulk" + std::to_string(i), "Bulk " + std::to_string(i),
                                                           static_cast<long long>(manyRowCount() - i), "1_0_0", "1_1"});
            }
            route.body = body + "]}";
            break;
        }
        case Fault::BadNames:
            route.body = head + ",\"list\":[" +
                         rowJson(RankEntry{"bad-utf8", std::string("\xff\xfe\xc3(\xe2\x82", 7), 90, "1_1_1", "1_1"}) +
                         "," + rowJson(RankEntry{"controls", "a\x01\n\x1b[31mred\x7f", 80, "1_1_1", "1_1"}) + "," +
                         rowJson(RankEntry{"overrides", repeated("\xe2\x80\xae", 40000) + "Mallory", 70, "1_1_1", "1_1"}) +
                         "," + rowJson(RankEntry{"long", "abcdefghijklmnopqrstuvwxyz", 60, "1_1_1", "1_1"}) + "]}";
            break;
        // 2147483647 is the largest signed 32-bit value and should fit, while 99999999999 does
        // not. The rating and extra strings hold oversized, negative and non-numeric parts too.
        case Fault::HugeNumbers:
            route.body = head +
                         ",\"list\":[{\"uid\":\"huge\",\"n\":\"Huge\",\"score\":99999999999,"
                         "\"s\":\"99999999999_-5_x\",\"e\":\"-1_999999999999\"},"
                         "{\"uid\":\"max\",\"n\":\"Max\",\"score\":2147483647,\"s\":\"1_1_1\",\"e\":\"1_1\"},"
                         "{\"uid\":\"negative\",\"n\":\"Negative\",\"score\":-40,\"s\":\"-1_-1_-1\",\"e\":\"1_1\"}],"
                         "\"weekIndexExtra\":1e300}";
            break;
        // The line feed and escape character go through quoted(), so the reply stays valid JSON
        // and the trouble lies in the decoded text and its length of over 2000.
        case Fault::Refused: {
            std::string desc = "maintenance\n\x1b[2J";
            desc += std::string(2000, 'x');
            route.body = "{\"serverCode\":" + std::to_string(kRefused) + ",\"type\":" + std::to_string(type) +
                         (type == 2 ? ",\"weekIndex\":" + std::to_string(_week) : std::string()) +
                         ",\"desc\":" + quoted(desc) + "}";
            break;
        }
        case Fault::NoType: route.body = "{\"serverCode\":1,\"list\":[]}"; break;
        case Fault::Endless:
            route.body = good + std::string(64 * 1024, ' ');
            // With no length announced, the client can't tell beforehand that the reply is too
            // long.
            route.contentLength = false;
            // The good reply and its padding, again and again, until the client hangs up.
            route.repeatUpTo = 1LL << 40;
            break;
        // Nothing to change: the hanging itself happens in waitWhileHeld(), before a reply is
        // built.
        case Fault::Hang: break;
    }
    return route;
}

}  // namespace servers
