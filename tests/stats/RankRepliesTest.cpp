// What the leaderboard client makes of the server's replies, good and bad: every way a reply
// can go wrong against the loopback server, and the reading rules on made-up bodies.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "RankWorld.h"
#include "engine/HttpClient.h"
#include "state/GameData.h"
#include "stats/RankReply.h"

namespace {

using Fault = servers::RankTestServer::Fault;
using servers::RankEntry;

// UTF-8 bytes of U+FFFD, the replacement character; three bytes, but it counts as one character
// when a name is cut.
const std::string kReplacement = "\xef\xbf\xbd";

// Fixture for the tests that need a running client. The list test first brings the client to a
// known good state with startListed, then breaks one reply and compares against that state.
class RankReplies : public RankWorld {
protected:
    // A player of score 38 third in an all-time list of three (100, 50, 38).
    InformationManager* startListed() {
        InformationManager* info = start();
        setGrades(info, 2, 1, 3, 0, 4);
        // The server outlives a single call, so the fault of the previous case must be cleared or
        // this submission would fail too.
        server.setListFault(Fault::None);
        server.setRows(1, {RankEntry{"a", "Alpha", 100, "9_0_0", "1_1"}, RankEntry{"b", "Beta", 50, "4_2_0", "2_2"}});
        // The count is taken before the submission, so the wait below can only be met by a
        // notification that comes after it.
        const int before = rankNotified;
        info->onSubmitdatagetrank(1);
        EXPECT_TRUE(untilNotified(before + 1));
        EXPECT_EQ(info->getRanking(), 3);
        return info;
    }

    // Holds exactly what startListed leaves behind: the two rows set on the server plus the
    // player's own row, with the player last at 38.
    static void expectListAsBefore(InformationManager* info) {
        EXPECT_EQ(info->getAllTimeRankModels().size(), 3u);
        EXPECT_EQ(info->getRankList(), "mRankList");
        EXPECT_EQ(info->getRanking(), 3);
        EXPECT_EQ(info->getRankingLastPlaceScore(), 38);
        // The stored copies must agree with memory. The default of 0 differs from both expected
        // values, so a missing key fails here as well.
        EXPECT_EQ(store()->getIntegerForKey("mRanking", 0), 3);
        EXPECT_EQ(store()->getIntegerForKey("mRankingLastPlaceScore", 0), 38);
    }

    // Returns the text of every log line containing the fragment, so that a test can check how
    // often something was logged and not just whether it was.
    std::vector<std::string> logTexts(const std::string& fragment) const {
        std::vector<std::string> texts;
        for (const LogLine& line : logLines()) {
            if (line.text.find(fragment) != std::string::npos) texts.push_back(line.text);
        }
        return texts;
    }
};

// Each case makes one good submission and then a second one whose reply carries the fault. The log
// checks after the loop cover all cases together, so a new case that logs one of the counted
// messages changes those counts.
TEST_F(RankReplies, EveryBadReplyKeepsWhatTheClientHoldsOrTakesOnlyWhatIsValid) {
    using Check = std::function<void(InformationManager*)>;
    const Check unchanged = [](InformationManager* info) { expectListAsBefore(info); };
    // readTimeOut comes last and has a default, so that only the case needing another time-out has
    // to give it.
    struct Case {
        const char* label;
        Fault fault;
        Check check;
        // The client's read time-out for this case; 0: its own.
        float readTimeOut = 0.0f;
    };
    // A reply that never comes until the server stops: the client's time-out always comes
    // first, however slowly the machine runs, and no other reply has to beat it.
    const float kShortTimeOut = 0.5f;
    // The HTTP client is shared through getInstance, so its own time-out is read before any case
    // changes it and put back after each one.
    const float kClientTimeOut = engine::HttpClient::getInstance()->getTimeoutForRead();
    const std::vector<Case> cases = {
        {"no answer", Fault::NoAnswer, unchanged},
        {"time-out", Fault::Hang, unchanged, kShortTimeOut},
        {"HTTP 404", Fault::NotFound, unchanged},
        {"HTTP 500 with a good body", Fault::ServerError, unchanged},
        {"empty body", Fault::EmptyBody, unchanged},
        {"not JSON", Fault::NotJson, unchanged},
        {"truncated JSON", Fault::TruncatedJson, unchanged},
        {"members of the wrong type", Fault::WrongTypes, unchanged},
        {"refused with a description", Fault::Refused, unchanged},
        {"no type", Fault::NoType, unchanged},
        {"list that is not an array", Fault::ListNotArray, unchanged},
        {"rows with missing fields", Fault::RowsMissingFields,
         [](InformationManager* info) {
             // Only the objects are rows: {}, a name only, no score, wrongly typed, and "last".
             const auto& rows = info->getAllTimeRankModels();
             // ASSERT stops the indexing below when rows are missing. Inside a lambda it leaves
             // only the lambda, so the loop still goes on to the next case.
             ASSERT_EQ(rows.size(), 5u);
             EXPECT_EQ(rows[0]->getRUid(), "");
             EXPECT_EQ(rows[1]->getRName(), "only a name");
             EXPECT_EQ(rows[2]->getRScore(), 0);
             // A field of the wrong type reads like a missing one: empty text or 0. The row itself
             // still keeps its place.
             EXPECT_EQ(rows[3]->getRName(), "");
             EXPECT_EQ(rows[3]->getRScore(), 0);
             EXPECT_EQ(rows[3]->getRRating5(), 0);
             EXPECT_EQ(rows[3]->getRIcon(), 0);
             EXPECT_EQ(rows[4]->getRRanking(), 5);
             EXPECT_EQ(info->getRankingLastPlaceScore(), 30);
             // An accepted list replaces the old place: the 3 from startListed becomes -1, the
             // same value an accepted empty list gives.
             EXPECT_EQ(info->getRanking(), -1);
         }},
        {"many thousands of rows", Fault::ManyRows,
         [](InformationManager* info) {
             // The rows kept are capped at 1000, and the last one kept has place 1000.
             EXPECT_EQ(info->getAllTimeRankModels().size(), 1000u);
             EXPECT_EQ(info->getAllTimeRankModels().back()->getRRanking(), 1000);
             // The last place of the whole list, not of the rows kept.
             EXPECT_EQ(info->getRankingLastPlaceScore(), 1);
             EXPECT_EQ(info->getRanking(), -1);
         }},
        {"names of invalid UTF-8, control characters and overrides, and too long", Fault::BadNames,
         [](InformationManager* info) {
             // Kept only as they may be shown; the rows themselves all count.
             const auto& rows = info->getAllTimeRankModels();
             ASSERT_EQ(rows.size(), 4u);
             // Damaged bytes are replaced one by one and the valid "(" between them survives; the
             // name is not dropped as a whole.
             EXPECT_EQ(rows[0]->getRName(), kReplacement + kReplacement + kReplacement + "(" + kReplacement + kReplacement);
             // Only the control character goes. The printable rest of an escape sequence, "[31m",
             // stays as ordinary text.
             EXPECT_EQ(rows[1]->getRName(), "a[31mred");
             EXPECT_EQ(rows[2]->getRName(), "Mallory");
             EXPECT_EQ(rows[3]->getRName(), "abcdefghijklmno");
             EXPECT_EQ(info->getRankingLastPlaceScore(), 60);
         }},
        {"an endless reply", Fault::Endless, unchanged},
        {"huge and negative numbers", Fault::HugeNumbers,
         [](InformationManager* info) {
             const auto& rows = info->getAllTimeRankModels();
             ASSERT_EQ(rows.size(), 3u);
             EXPECT_EQ(rows[0]->getRScore(), 0);  // beyond the int range: missing
             // The rating and icon numbers follow another rule than the score: one that is too
             // large stops at INT_MAX instead of becoming 0, and negative ones are kept.
             EXPECT_EQ(rows[0]->getRRating5(), INT_MAX);
             EXPECT_EQ(rows[0]->getRRating4(), -5);
             EXPECT_EQ(rows[0]->getRRating3(), 0);
             EXPECT_EQ(rows[0]->getRIcon(), -1);
             EXPECT_EQ(rows[0]->getRBanner(), INT_MAX);
             EXPECT_EQ(rows[1]->getRScore(), INT_MAX);
             // A negative score is a valid last-place score and is not raised to 0.
             EXPECT_EQ(info->getRankingLastPlaceScore(), -40);
             EXPECT_EQ(info->getRanking(), -1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Every case builds the listed state anew, so nothing a previous reply changed can hide or
        // cause a failure here.
        InformationManager* info = startListed();
        const int coins = GameData::getInstance()->getCurMoney();
        server.setListFault(c.fault);
        // Set only after startListed, so that its good submission runs with the client's normal
        // time-out and not with the short one.
        engine::HttpClient::getInstance()->setTimeoutForRead(c.readTimeOut > 0 ? c.readTimeOut : kClientTimeOut);
        const int before = rankNotified;
        info->onSubmitdatagetrank(1);
        ASSERT_TRUE(untilNotified(before + 1));
        engine::HttpClient::getInstance()->setTimeoutForRead(kClientTimeOut);
        // A failed reply must notify just as a good one does, but once: a second notification
        // counted by now fails here.
        EXPECT_EQ(rankNotified, before + 1);
        // This is the type of the list, 1 for all-time and 2 for weekly, not the player's place.
        // It is 1 here even when the reply failed.
        EXPECT_EQ(info->getCurRanking(), 1);
        EXPECT_FALSE(info->getBlackList());
        c.check(info);
        EXPECT_EQ(GameData::getInstance()->getCurMoney(), coins);
        EXPECT_EQ(info->getWeekRankingReward(), 0);
    }

    // A refusal's description reaches the log cut short and without control characters.
    const std::vector<std::string> descs = logTexts("desc:");
    // One line for the whole loop: only the refused case may log a description.
    ASSERT_EQ(descs.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a test for the
    // prefix. The "[2J" is what is left of an escape sequence without its control character.
    EXPECT_EQ(descs[0].rfind("desc:maintenance[2Jxxx", 0), 0u) << descs[0];
    EXPECT_LE(descs[0].size(), 310u);
    EXPECT_EQ(logTexts("Error: ServerCode: 5").size(), 1u);
    // More than one kind of bad body may end in this message, so its number is not fixed.
    EXPECT_FALSE(logTexts("list reply is not a JSON object").empty());
    // 2097152 is 2 * 1024 * 1024. The endless reply has to be cut off at this size, since it would
    // not end by itself.
    EXPECT_EQ(logTexts("reply larger than 2097152 bytes").size(), 1u);
    // Neither the request key nor any request or reply body is ever logged.
    for (const LogLine& line : logLines()) {
        EXPECT_EQ(line.text.find(kKey), std::string::npos) << line.str();
        // An opening brace followed by a quote is how a JSON object with members begins, so it
        // stands for any logged body.
        EXPECT_EQ(line.text.find("{\""), std::string::npos) << line.str();
        EXPECT_EQ(line.text.find(server.address()), std::string::npos) << line.str();
    }
}

TEST_F(RankReplies, BadTimeRepliesChangeNeitherTheTimeNorTheWeek) {
    // Stored before start, so the client begins in week 4. The server is set to week 6 and a
    // nonzero time, so a bad reply taken by mistake would show in either value.
    store()->setIntegerForKey("mRankWeekIndex", 4);
    server.setWeekIndex(6);
    server.setTime(1772625600);
    for (Fault fault : {Fault::NoAnswer, Fault::NotFound, Fault::EmptyBody, Fault::NotJson, Fault::TruncatedJson,
                        Fault::WrongTypes, Fault::ListNotArray}) {
        SCOPED_TRACE(static_cast<int>(fault));
        InformationManager* info = start();
        server.setTimeFault(fault);
        const int before = rankNotified;
        info->onGetWeeklyListTime();
        // Completions come in send order: once the fetch is handled, so is the time reply.
        info->onGetRankList(1);
        ASSERT_TRUE(untilNotified(before + 1));
        EXPECT_EQ(info->getRankTime(), 0);
        EXPECT_EQ(info->getRankWeekIndex(), 4);
    }
    for (const LogLine& line : logLines()) EXPECT_EQ(line.text.find(kKey), std::string::npos) << line.str();
}

// Bodies go straight to onSetRankList, without the server. The cases run in order on one client
// and build on each other: the three weekly rows and the type 2 of the second case are still
// expected several cases later. Reordering or inserting cases can break the ones after.
TEST_F(RankReplies, ReadingRulesOfTheListReply) {
    // Shorter than both sizes it is padded to, as it must be: padded subtracts unsigned sizes, and
    // a smaller target would wrap to a huge count.
    const std::string kEmptyWeekly = "{\"serverCode\":1,\"type\":2,\"list\":[]}";
    // JSON may end in any amount of white space.
    const auto padded = [](const std::string& body, size_t size) { return body + std::string(size - body.size(), ' '); };
    InformationManager* info = start();
    setGrades(info, 1, 0, 0, 0, 0);
    setWeekGrades(info, 1, 0, 0, 0, 0);
    // As a submission would, before its reply.
    info->getScore(1);
    info->getScore(2);
    struct Case {
        const char* label;
        std::string body;
        std::function<void()> check;
    };
    const std::vector<Case> cases = {
        {"an accepted empty list", "{\"serverCode\":1,\"type\":1,\"list\":[]}",
         [&] {
             EXPECT_TRUE(info->getAllTimeRankModels().empty());
             EXPECT_EQ(info->getRankList(), "mRankList");
             EXPECT_EQ(info->getRankingLastPlaceScore(), 0);
             EXPECT_EQ(info->getRanking(), -1);
             EXPECT_EQ(info->getCurRanking(), 1);
         }},
        {"rows that are no objects take no place",
         "{\"serverCode\":9,\"type\":2,\"list\":[1,{\"uid\":\"x\",\"score\":70,\"s\":\"4_2\",\"e\":\"11\"},\"y\","
         "{\"uid\":\"device-7\"},{\"uid\":\"z\",\"s\":\"\",\"e\":\"\"}]}",
         [&] {
             const auto& rows = info->getWeeklyRankModels();
             ASSERT_EQ(rows.size(), 3u);
             // "4_2" is split at the underscore into 4 and 2, and parts that are not there read as
             // 0. In the same way "11" gives icon 11 and banner 0.
             EXPECT_EQ(rows[0]->getRRating5(), 4);
             EXPECT_EQ(rows[0]->getRRating4(), 2);
             EXPECT_EQ(rows[0]->getRRating3(), 0);
             EXPECT_EQ(rows[0]->getRIcon(), 11);
             EXPECT_EQ(rows[0]->getRBanner(), 0);
             // Fifth in the array but third among the objects, so its place is 3.
             EXPECT_EQ(rows[2]->getRRanking(), 3);
             EXPECT_EQ(info->getWeekRanking(), 2);  // the player's own row, second
             EXPECT_EQ(info->getWeekRankingLastPlaceScore(), 70);  // rows without a score leave it
             // Code 9 sets the black-list flag, yet the list that comes with it is taken like an
             // accepted one.
             EXPECT_TRUE(info->getBlackList());
             EXPECT_EQ(info->getCurRanking(), 2);
         }},
        {"a refusal without type leaves the last type",
         "{\"serverCode\":1,\"list\":[]}", [&] { EXPECT_EQ(info->getCurRanking(), 2); }},
        {"a list of another type is refused", "{\"serverCode\":1,\"type\":3,\"list\":[]}",
         [&] {
             EXPECT_EQ(info->getCurRanking(), 2);
             EXPECT_EQ(info->getWeeklyRankModels().size(), 3u);
         }},
        {"a refused weekly reply still starts its new week",
         "{\"serverCode\":5,\"type\":2,\"weekIndex\":9,\"list\":[]}",
         [&] {
             EXPECT_EQ(info->getRankWeekIndex(), 9);
             EXPECT_EQ(info->getWeekRankingReward(), 1000);
             // The place 2 won in the second case moves to last week and earns the 1000 above,
             // although code 5 refuses the list itself.
             EXPECT_EQ(info->getLastWeekRanking(), 2);
             EXPECT_EQ(info->getWeeklyRankModels().size(), 3u);
             EXPECT_EQ(info->getWeeklyRankList(), "mWeeklyRankList");
             // A refused reply does not touch the flag; it is still set from code 9 until the next
             // case's accepted reply clears it.
             EXPECT_TRUE(info->getBlackList());
             EXPECT_EQ(info->getCurRanking(), 2);
         }},
        {"an accepted all-time list without a list array",
         "{\"serverCode\":1,\"type\":1,\"list\":null}",
         [&] {
             EXPECT_FALSE(info->getBlackList());
             EXPECT_EQ(info->getRankList(), "mRankList");
             // A null list does not make the reply a refusal: the type still moves from 2 to 1.
             EXPECT_EQ(info->getCurRanking(), 1);
         }},
        {"a body nested far too deep", std::string(100000, '[') + std::string(100000, ']'),
         [&] { EXPECT_EQ(info->getCurRanking(), 1); }},
        {"a root that is no object", "[{\"serverCode\":1,\"type\":2,\"list\":[]}]",
         [&] { EXPECT_EQ(info->getCurRanking(), 1); }},
        {"a reply one byte longer than the bound is not read", padded(kEmptyWeekly, kMaxRankReplyBytes + 1),
         [&] {
             // Had the body been read, the weekly rows would be empty and the type 2, as the next
             // case shows with the same text one byte shorter.
             EXPECT_EQ(info->getWeeklyRankModels().size(), 3u);
             EXPECT_EQ(info->getCurRanking(), 1);
             EXPECT_TRUE(logContains("list reply of 2097153 bytes is larger than 2097152; not read"));
         }},
        {"a reply at the bound is read", padded(kEmptyWeekly, kMaxRankReplyBytes),
         [&] {
             EXPECT_TRUE(info->getWeeklyRankModels().empty());
             EXPECT_EQ(info->getCurRanking(), 2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The reply is handled within the call, so the check can follow without waiting for a
        // notification.
        info->onSetRankList(c.body);
        c.check();
    }
}

}  // namespace

namespace {

// Needs no fixture, because nameToShow is static and works on the text alone.
TEST(RankNames, OtherPlayersNamesAreMadeSafeToShow) {
    const std::string rlo = "\xe2\x80\xae";
    std::string overrides;
    // 40000 overrides of three bytes make 120000 bytes to be dropped before the first visible
    // letter, so a limit on the raw length would lose the name behind them.
    for (int i = 0; i < 40000; ++i) overrides += rlo;
    std::string wide, emoji, stray;
    // Twenty characters of three, four and one bytes each, five more than the 15 that are shown.
    // Cutting by bytes would give a different length for each.
    for (int i = 0; i < 20; ++i) {
        wide += "\xe6\x97\xa5";
        emoji += "\xf0\x9f\x98\x80";
        // The byte 0xff cannot occur in valid UTF-8, so each one becomes a replacement of its own
        // and 20 of them are cut to 15.
        stray += "\xff";
    }
    std::string replacements;
    for (int i = 0; i < 15; ++i) replacements += kReplacement;
    // Some literals below are split before a letter such as b, because a hex escape takes in every
    // hex digit that follows: "\x01b" would be one escape and not a control character and a
    // letter.
    const struct {
        const char* label;
        std::string name;
        std::string shown;
    } cases[] = {
        {"a plain name", "Player 1", "Player 1"},
        {"empty", "", ""},
        {"cut at the rename dialog's length", "abcdefghijklmnopqrstuvwxyz", "abcdefghijklmno"},
        {"cut in code points, not bytes", wide, wide.substr(0, 15 * 3)},
        {"four-byte characters", emoji, emoji.substr(0, 15 * 4)},
        {"control characters, C1 included", "a\x01" "b\nc\x1b[0m\x7f\xc2\x85\xc2\x9f", "abc[0m"},
        {"embeddings and overrides, not their neighbours",
         "x\xe2\x80\xa9\xe2\x80\xaa\xe2\x80\xab\xe2\x80\xac\xe2\x80\xad\xe2\x80\xae\xe2\x80\xafy",
         "x\xe2\x80\xa9\xe2\x80\xafy"},
        {"isolates, not their neighbours",
         "x\xe2\x81\xa5\xe2\x81\xa6\xe2\x81\xa7\xe2\x81\xa8\xe2\x81\xa9\xe2\x81\xb0y",
         "x\xe2\x81\xa5\xe2\x81\xb0y"},
        {"format characters that draw nothing, not the joiners",
         "a\xc2\xad\xe2\x80\x8b\xe2\x80\x8c\xe2\x80\x8d\xe2\x80\x8e\xe2\x80\x8f\xd8\x9c\xe2\x81\xa0"
         "\xe2\x81\xa4\xe2\x81\xaa\xe2\x81\xaf\xef\xbb\xbf\xf3\xa0\x80\x81\xf3\xa0\x81\xa1\xf3\xa0\x81\xbf" "b",
         "a\xe2\x80\x8c\xe2\x80\x8d" "b"},
        {"a stray byte", "a\xff" "b", "a" + kReplacement + "b"},
        {"an overlong form", "\xc0\xaf", kReplacement + kReplacement},
        {"a surrogate", "\xed\xa0\x80", kReplacement + kReplacement + kReplacement},
        {"a sequence cut off at the end", "ab\xe2\x82", "ab" + kReplacement + kReplacement},
        {"what is dropped does not count", overrides + "Mallory", "Mallory"},
        {"replacements count", stray, replacements},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(InformationManager::nameToShow(c.name), c.shown) << c.label;
    }
}

}  // namespace
