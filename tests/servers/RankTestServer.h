#pragma once
// A loopback stand-in for the leaderboard server: answers the time request, the score
// submission and the plain fetch, keeps an all-time and a weekly list, and can be told to
// change its week, to answer badly, or to hold its replies until told. Listens on 127.0.0.1
// only (see HttpTestServer).
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "servers/HttpTestServer.h"

namespace servers {

struct RankEntry {
    std::string uid;
    std::string name;
    long long score = 0;
    std::string ratings;  // "s": S+, S and A counts joined by "_"
    std::string extra;    // "e": picture and banner ids joined by "_"
};

class RankTestServer {
public:
    // How a reply goes wrong.
    enum class Fault {
        None,
        NoAnswer,        // the connection closes without a reply
        NotFound,        // HTTP 404
        ServerError,     // HTTP 500 (with a well-formed body)
        EmptyBody,       // 200 and nothing
        NotJson,         // 200 and an HTML page
        TruncatedJson,   // the good reply cut in the middle
        WrongTypes,      // every member a string
        ListNotArray,    // accepted, but "list" is an object
        RowsMissingFields,  // rows without uid, name or score; elements that are no objects
        ManyRows,        // manyRowCount() rows
        BadNames,        // names of invalid UTF-8 and control characters, a 120 KB name of
                         // right-to-left overrides, a name of 26 letters
        HugeNumbers,     // scores and counts far outside the int range, negative ones
        Refused,         // serverCode 5 with a long "desc" full of control characters
        NoType,          // serverCode 1 and a list, but no "type"
        Endless,         // the good reply and padding sent again and again, without a length
        Hang,            // the request is read and never answered; the connection stays open
                         // until stop()
    };

    static const char* const kTimePath;
    static const char* const kSubmitPath;
    static const char* const kFetchPath;
    // Reply codes.
    static const int kAccepted = 1;
    static const int kBadKey = 3;
    static const int kRefused = 5;
    static const int kBlackListed = 9;

    ~RankTestServer();
    bool start();
    // Also ends every held or hanging request, without a reply.
    void stop();
    // "127.0.0.1:<port>", the form of the rankServer setting.
    std::string address() const;
    int port() const { return _http.port(); }

    // Requests whose "key" differs are refused with kBadKey. Empty: every key is taken.
    void setKey(const std::string& key);
    void setTime(long long seconds);
    void setWeekIndex(int week);
    // Ends the week: the week number goes up by one and the weekly list starts empty.
    void advanceWeek();
    int weekIndex() const;
    // The other players of a list (1 all-time, 2 weekly), in any order.
    void setRows(int type, const std::vector<RankEntry>& rows);
    std::vector<RankEntry> rows(int type) const;
    void setBlackListed(const std::string& uid);
    // Lists are cut to this many rows (default 100).
    void setListLimit(size_t limit);
    // For the list of that type (1 or 2), or for both (0).
    void setListFault(Fault fault, int type = 0);
    // Replies of one list type (1 all-time, 2 weekly, 0 the time request), good or faulty,
    // wait until releaseReplies of that type, so a test decides which reply comes when.
    void holdReplies(int type);
    void releaseReplies(int type);
    void setTimeFault(Fault fault);
    static size_t manyRowCount() { return 20000; }

    std::vector<RecordedRequest> requests() const { return _http.requests(); }

private:
    HttpRoute answerTime(const RecordedRequest& request);
    HttpRoute answerList(const RecordedRequest& request, bool submit);
    HttpRoute faultReply(Fault fault, int type, const std::string& good) const;
    // Waits while replies of `type` are held (for ever when `hang`), until stop(); false when
    // stopped. Called with _mutex held through `lock`.
    bool waitWhileHeld(std::unique_lock<std::mutex>& lock, int type, bool hang);
    std::string listReply(int code, int type) const;

    HttpTestServer _http;
    mutable std::mutex _mutex;
    std::string _key;
    long long _time = 0;
    int _week = 1;
    std::vector<RankEntry> _allTime;
    std::vector<RankEntry> _weekly;
    std::set<std::string> _blackListed;
    size_t _limit = 100;
    Fault _allTimeFault = Fault::None;
    Fault _weeklyFault = Fault::None;
    std::condition_variable _released;
    std::set<int> _held;
    bool _stopping = false;
    Fault _timeFault = Fault::None;
};

}  // namespace servers
