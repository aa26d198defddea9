// The leaderboard client of the statistics store: the three requests to the leaderboard
// server, the reading of their replies into the two lists and the player's places, and the
// weekly bookkeeping that turns last week's place into coins.
#include <algorithm>
#include <cstdio>
#include <string>

#include "bridge/FunctionLibrary.h"
#include "engine/Clock.h"
#include "engine/HttpClient.h"
#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/UserDefault.h"
#include "kit/AppSettings.h"
#include "kit/SSJSONObject.h"
#include "state/SaturatingMath.h"
#include "state/StringUtils.h"
#include "stats/InformationManager.h"
#include "stats/RankReply.h"
#include "stats/RankRewardBands.h"

namespace {

const char* const kLogTag = "rank";

const char* const kTimePath = "/getTime?param=?";
const char* const kSubmitPath = "/submitdatagetrank?param=?";
const char* const kFetchPath = "/getallrank?param=?";

const char* const kRankNotified = "onRankNotified";
const char* const kAllTimeListMarker = "mRankList";
const char* const kWeeklyListMarker = "mWeeklyRankList";

// Reply codes of a list request.
const int kServerCodeAccepted = 1;
const int kServerCodeBlackListed = 9;

// Rows kept of one list: the dialog builds every row at once, and a server gone wrong must not
// make it build thousands. Places and the last-place score still count the whole list.
const size_t kMaxRankRows = 1000;
// The server's description of a refusal is its text, not ours: it reaches the log shortened
// and without control characters.
const size_t kMaxDescLogBytes = 300;

// The highest week number ever received: a week's reward is paid when a greater one arrives,
// so a server that answers an older week in between cannot make the same place pay twice.
const char* const kHighestWeekKey = "mRankWeekIndexMax";

const int kSecondsPerDay = 86400;
const int kDaysPerWeek = 7;
const int kWeekSpanSeconds = 6 * kSecondsPerDay;

engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

std::string bodyText(engine::HttpResponse* response) {
    const std::vector<char>& data = *response->getResponseData();
    return std::string(data.begin(), data.end());
}

std::string typeText(RankType type) {
    return type == kRankTypeAllTime || type == kRankTypeWeekly ? std::to_string(type) : std::string();
}

std::string printableForLog(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (out.size() >= kMaxDescLogBytes) break;
        if (c < 0x20 || c == 0x7f) continue;
        out.push_back(static_cast<char>(c));
    }
    // Never end inside a UTF-8 sequence.
    size_t end = out.size();
    while (end > 0 && (static_cast<unsigned char>(out[end - 1]) & 0xC0) == 0x80) --end;
    if (end > 0 && (static_cast<unsigned char>(out[end - 1]) & 0x80) != 0) {
        const unsigned char lead = static_cast<unsigned char>(out[end - 1]);
        const size_t need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (out.size() - (end - 1) < need) out.resize(end - 1);
    }
    return out;
}

std::string unreadReplyText(const char* kind, const std::string& body) {
    if (body.size() > kMaxRankReplyBytes) {
        return std::string(kind) + " reply of " + std::to_string(body.size()) + " bytes is larger than " +
               std::to_string(kMaxRankReplyBytes) + "; not read";
    }
    return std::string(kind) + " reply is not a JSON object";
}

std::string dateText(const engine::clock::LocalTime& t) {
    char text[32];
    std::snprintf(text, sizeof(text), "%d.%02d.%02d", t.year + 1900, t.month + 1, t.mday);
    return text;
}

}  // namespace

// ---- Requests ------------------------------------------------------------------------------

bool InformationManager::sendRankRequest(const char* path, const char* what, const std::string& body,
                                         bool listReply) {
    if (!AppSettings::serverIsSet(mServerAddress, kLogTag, "leaderboard server", what)) return false;
    auto* request = new engine::HttpRequest();
    request->setRequestType(engine::HttpRequest::Type::POST);
    request->setUrl("http://" + mServerAddress + path);
    request->setRequestData(body.data(), body.size());
    request->setMaxResponseSize(kMaxRankReplyBytes);
    request->setTarget(this);
    request->setResponseCallback([this, listReply](engine::HttpClient* client, engine::HttpResponse* response) {
        if (listReply) {
            onHttpRequestCompletedRankList(client, response);
        } else {
            onHttpRequestCompleted(client, response);
        }
    });
    engine::HttpClient::getInstance()->send(request);
    request->release();
    return true;
}

void InformationManager::onGetWeeklyListTime() {
    SSJSONObject body;
    body.setString("key", AppSettings::getInstance()->rankRequestKey);
    sendRankRequest(kTimePath, "time", body.toJson(), false);
}

bool InformationManager::onSubmitdatagetrank(RankType type) {
    SSJSONObject body;
    body.setString("key", AppSettings::getInstance()->rankRequestKey);
    body.setString("uid", getThinkingDeviceId());
    body.setString("name", getGameName());
    body.setString("type", typeText(type));
    if (type == kRankTypeWeekly) body.setString("weekIndex", std::to_string(mRankWeekIndex));
    body.setString("score", std::to_string(getScore(type)));
    body.setString("scoreInfo", getScoreInfo(type));
    body.setString("extraData", getExtraData());
    return sendRankRequest(kSubmitPath, "score submission", body.toJson(), true);
}

void InformationManager::onGetRankList(RankType type) {
    SSJSONObject body;
    body.setString("key", AppSettings::getInstance()->rankRequestKey);
    body.setString("type", typeText(type));
    sendRankRequest(kFetchPath, "list", body.toJson(), true);
}

// ---- Replies -------------------------------------------------------------------------------

void InformationManager::onHttpRequestCompleted(engine::HttpClient*, engine::HttpResponse* response) {
    if (!response || !response->isSucceed()) return;
    const std::string body = bodyText(response);
    if (body.empty()) return;
    RankTimeReply reply;
    if (!readRankTimeReply(body, reply)) {
        engine::log::warn(kLogTag, unreadReplyText("time", body));
        return;
    }
    if (reply.hasTime) mRankTime = reply.time;
    // Not saved: the week stands as before, here and in the store, and the next reply brings
    // it again.
    if (reply.hasWeekIndex) (void)setRankWeekIndex(reply.weekIndex);
}

void InformationManager::onHttpRequestCompletedRankList(engine::HttpClient*, engine::HttpResponse* response) {
    if (response && response->isSucceed()) onSetRankList(bodyText(response));
    engine::NotificationCenter::getInstance()->postNotification(kRankNotified);
}

void InformationManager::onSetRankList(const std::string& body) {
    if (body.empty()) return;
    RankListReply reply;
    if (!readRankListReply(body, reply)) {
        engine::log::warn(kLogTag, unreadReplyText("list", body));
        return;
    }
    const int serverCode = reply.serverCode;
    const bool knownType = reply.hasType && (reply.type == kRankTypeAllTime || reply.type == kRankTypeWeekly);
    // A new week starts before the new week's list is read, whatever the code says.
    // A week change that could not be saved leaves the reply unread: the new week's place must
    // not land on the old week, whose reward it would decide.
    if (reply.hasType && reply.type == kRankTypeWeekly && reply.hasWeekIndex && !setRankWeekIndex(reply.weekIndex)) {
        return;
    }

    if (knownType && (serverCode == kServerCodeAccepted || serverCode == kServerCodeBlackListed)) {
        setBlackList(serverCode == kServerCodeBlackListed);
        if (reply.hasList) applyRankList(reply.type, reply);
        mCurRanking = reply.type;
        return;
    }

    engine::log::warn(kLogTag, "Error: ServerCode: " + std::to_string(serverCode));
    if (reply.hasDesc) engine::log::warn(kLogTag, "desc:" + printableForLog(reply.desc));
    if (knownType) mCurRanking = reply.type;
}

void InformationManager::applyRankList(RankType type, const RankListReply& reply) {
    const bool weekly = type == kRankTypeWeekly;
    std::vector<engine::RefPtr<RankModel>>& rows = weekly ? mWeeklyRankModels : mAllTimeRankModels;
    rows.clear();
    (weekly ? mWeeklyRankList : mRankList) = weekly ? kWeeklyListMarker : kAllTimeListMarker;

    const std::string ownId = getThinkingDeviceId();
    int place = 0;
    int lastScore = 0;
    int ownPlace = -1;
    bool ownScoreKnown = false;
    int ownScore = 0;
    if (reply.rows.size() > kMaxRankRows) {
        engine::log::warn(kLogTag, "list of " + std::to_string(reply.rows.size()) + " rows; the first " +
                                       std::to_string(kMaxRankRows) + " are kept");
    }
    for (const RankReplyRow& row : reply.rows) {
        engine::RefPtr<RankModel> model;
        const bool kept = rows.size() < kMaxRankRows;
        if (kept) {
            model.reset(new RankModel());
            model->release();
        }
        if (row.hasUid) {
            if (model) model->setRUid(row.uid);
            if (!ownId.empty() && row.uid == ownId) {
                if (!ownScoreKnown) {
                    ownScore = getScore(type);
                    ownScoreKnown = true;
                }
                if (ownScore > 0) ownPlace = place + 1;
            }
        }
        if (row.hasScore) lastScore = row.score;
        ++place;
        if (!model) continue;
        // Another player's name reaches every list: it is kept only as it may be shown.
        if (row.hasName) model->setRName(nameToShow(row.name));
        if (row.hasScore) model->setRScore(row.score);
        if (!row.ratings.empty()) {
            const std::vector<std::string> pieces = split(row.ratings, "_");
            if (pieces.size() > 0) model->setRRating5(textnum::toInt(pieces[0]));
            if (pieces.size() > 1) model->setRRating4(textnum::toInt(pieces[1]));
            if (pieces.size() > 2) model->setRRating3(textnum::toInt(pieces[2]));
        }
        if (!row.extra.empty()) {
            const std::vector<std::string> pieces = split(row.extra, "_");
            if (pieces.size() > 0) model->setRIcon(textnum::toInt(pieces[0]));
            if (pieces.size() > 1) model->setRBanner(textnum::toInt(pieces[1]));
        }
        model->setRRanking(place);
        rows.push_back(model);
    }
    if (weekly) {
        setWeekRankingLastPlaceScore(lastScore);
        setWeekRanking(ownPlace);
    } else {
        setRankingLastPlaceScore(lastScore);
        setRanking(ownPlace);
    }
}

// ---- Score, player and week ------------------------------------------------------------------

std::string InformationManager::getScoreInfo(RankType type) {
    using Getter = int (InformationManager::*)() const;
    using Setter = void (InformationManager::*)(const int&);
    struct Count {
        Getter get;
        Setter set;
    };
    // The S+, S and A counts of each list.
    static const Count kAllTime[] = {{&InformationManager::getSongRating5, &InformationManager::setSongRating5},
                                     {&InformationManager::getSongRating4, &InformationManager::setSongRating4},
                                     {&InformationManager::getSongRating3, &InformationManager::setSongRating3}};
    static const Count kWeekly[] = {{&InformationManager::getSongWeekRating5, &InformationManager::setSongWeekRating5},
                                    {&InformationManager::getSongWeekRating4, &InformationManager::setSongWeekRating4},
                                    {&InformationManager::getSongWeekRating3, &InformationManager::setSongWeekRating3}};
    const Count* counts = type == kRankTypeAllTime ? kAllTime : type == kRankTypeWeekly ? kWeekly : nullptr;
    if (!counts) return "0_0_0";
    int values[3];
    for (int i = 0; i < 3; ++i) {
        if ((this->*counts[i].get)() < 0) (this->*counts[i].set)(0);
        values[i] = (this->*counts[i].get)();
    }
    char text[48];
    std::snprintf(text, sizeof(text), "%d_%d_%d", values[0], values[1], values[2]);
    return text;
}

std::string InformationManager::getExtraData() {
    char text[32];
    std::snprintf(text, sizeof(text), "%d_%d", getCurPictureNum(), getCurBannerNum());
    return text;
}

std::string InformationManager::getThinkingDeviceId() {
    if (mThinkingDeviceId.empty()) {
        mThinkingDeviceId = FunctionLibrary::getInstance()->getThinkingDeviceId();
        if (!mThinkingDeviceId.empty()) store()->setStringForKey("mThinkingDeviceId", mThinkingDeviceId);
    }
    return mThinkingDeviceId;
}

void InformationManager::setThinkingDeviceId(std::string id) {
    if (!mThinkingDeviceId.empty()) return;
    mThinkingDeviceId = id;
    store()->setStringForKey("mThinkingDeviceId", id);
}

bool InformationManager::getIsEnterLeaderboard() {
    return getScore(kRankTypeAllTime) >= mRankingLastPlaceScore ||
           getScore(kRankTypeWeekly) >= mWeekRankingLastPlaceScore;
}

bool InformationManager::setRankWeekIndex(int week) {
    if (week == mRankWeekIndex) return true;
    // The week change and the reward it stores are one transaction: a kill or a refused save
    // between the reward and the reset of the place would let the next reply pay the week
    // again. A refused save leaves memory as the store (read again in place): the week has not
    // changed.
    engine::StoreTransaction change;
    const int highest = std::max(store()->getIntegerForKey(kHighestWeekKey, 0), mRankWeekIndex);
    if (week <= highest) {
        // An older week than one already seen: the server's number is kept, so the next weekly
        // submission carries it, but no week ends and nothing is paid.
        engine::log::warn(kLogTag, "week " + std::to_string(week) + " is not after week " +
                                       std::to_string(highest) + "; no week change");
        store()->setIntegerForKey(kHighestWeekKey, highest);
    } else {
        if (mWeekRanking >= 1) {
            setLastWeekRanking(mWeekRanking);
            const int coins = rankRewardForPlace(mWeekRanking);
            // A reward not yet claimed is kept and the new one added to it.
            if (coins > 0) setWeekRankingReward(saturating::add(mWeekRankingReward, coins));
        }
        setWeekRanking(0);
        setWeekRankingLastPlaceScore(0);
        setSongWeekRating5(0);
        setSongWeekRating4(0);
        setSongWeekRating3(0);
        setSongWeekRating2(0);
        setSongWeekRating1(0);
        onSave();
        store()->setIntegerForKey(kHighestWeekKey, week);
    }
    mRankWeekIndex = week;
    store()->setIntegerForKey("mRankWeekIndex", week);
    return change.commit();
}

void InformationManager::setOpenRankWeek(bool open) {
    if (mOpenRankWeek) return;
    mOpenRankWeek = open;
    if (open) onGetWeeklyListTime();
    store()->setBoolForKey("mOpenRankWeek", open);
}

std::string InformationManager::getWeekDateStr() {
    const std::int64_t t = mRankTime != 0 ? mRankTime : engine::clock::nowSeconds();
    engine::clock::LocalTime local;
    if (!engine::clock::localTime(t, local)) return "";
    // A Sunday ends its own week.
    const std::int64_t end = local.wday != 0 ? t + static_cast<std::int64_t>(kDaysPerWeek - local.wday) * kSecondsPerDay : t;
    const std::int64_t start = end - kWeekSpanSeconds;
    engine::clock::LocalTime first;
    engine::clock::LocalTime last;
    if (!engine::clock::localTime(start, first) || !engine::clock::localTime(end, last)) return "";
    return dateText(first) + "-" + dateText(last);
}

void InformationManager::setRanking(int place) {
    mRanking = place;
    store()->setIntegerForKey("mRanking", place);
}

void InformationManager::setWeekRanking(int place) {
    mWeekRanking = place;
    store()->setIntegerForKey("mWeekRanking", place);
}

void InformationManager::setLastWeekRanking(int place) {
    mLastWeekRanking = place;
    store()->setIntegerForKey("mLastWeekRanking", place);
}

void InformationManager::setRankingLastPlaceScore(int score) {
    mRankingLastPlaceScore = score;
    store()->setIntegerForKey("mRankingLastPlaceScore", score);
}

void InformationManager::setWeekRankingLastPlaceScore(int score) {
    mWeekRankingLastPlaceScore = score;
    store()->setIntegerForKey("mWeekRankingLastPlaceScore", score);
}

void InformationManager::setWeekRankingReward(int coins) {
    mWeekRankingReward = coins;
    store()->setIntegerForKey("mWeekRankingReward", coins);
}

void InformationManager::setBlackList(bool listed) {
    if (listed == mBlackList) return;
    mBlackList = listed;
    store()->setBoolForKey("mBlackList", listed);
}
