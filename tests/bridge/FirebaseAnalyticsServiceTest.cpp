/*
 * Checks the static Java calls that the analytics service makes, how it splits joined parameter
 * texts, and the attribution tokens it hands out for milestone events. Most tests register no Java
 * method: they act on the singleton, then read the attempted call back from the bridge's call log.
 * One test registers a handler instead and looks at the typed arguments it receives. Where log
 * lines matter, a test takes their count first and looks only at what was added after it. The last
 * two tests call static functions and run without a world.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "bridge/FirebaseAnalyticsService.h"
#include "engine/NativeBridge.h"
#include "engine/testing/World.h"
#include "tests/bridge/BridgeTestSupport.h"

namespace {

using engine::NativeBridge;

// JNI form with slashes, not dots. The table test compares it as a whole string with the class in
// the call log.
const char* const kClass = "cn/kavona/toolkit/FirebaseAnalyticsLibrary";
// JNI descriptors list the argument types in brackets and then the return type, V being void. A
// Java method is found by name and descriptor together, so a changed parameter needs a changed
// constant here.
const char* const kOne = "(Ljava/lang/String;)V";
const char* const kTwo = "(Ljava/lang/String;Ljava/lang/String;)V";
const char* const kThree = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

// Built on World directly, not on ServiceWorld, so this fixture does not reset the service. A new
// test should not assume that the singleton is untouched by earlier ones.
class FirebaseAnalyticsServiceTest : public engine::testing::World {
protected:
    FirebaseAnalyticsService* analytics() { return FirebaseAnalyticsService::getInstance(); }
};

using Operation = JavaOperation<FirebaseAnalyticsService>;

// A row gives a label for the failure trace, the action, then the Java name, descriptor and
// arguments expected. The call log holds arguments as text, so level 7 is expected as "7". Joined
// lists such as "type;placement" must cross as one string; splitting them is not part of the call.
TEST_F(FirebaseAnalyticsServiceTest, EveryOperationCallsItsJavaMethodWithItsTexts) {
    const Operation table[] = {
        {"trackEvent", [](FirebaseAnalyticsService* a) { a->trackEvent("rookie_entertutorial"); },
         "trackEvent", kOne, {"rookie_entertutorial"}},
        {"trackEvent2", [](FirebaseAnalyticsService* a) { a->trackEvent2("enter_revive", "song_name", "Tide"); },
         "trackEvent2", kThree, {"enter_revive", "song_name", "Tide"}},
        {"trackEvent3",
         [](FirebaseAnalyticsService* a) { a->trackEvent3("ad_reward_click", "type;placement", "gaindiamond;shoppage"); },
         "trackEvent3", kThree, {"ad_reward_click", "type;placement", "gaindiamond;shoppage"}},
        {"trackLevelUp", [](FirebaseAnalyticsService* a) { a->trackLevelUp(7); }, "trackLevelUp", "(I)V", {"7"}},
        {"setUserProperty", [](FirebaseAnalyticsService* a) { a->setUserProperty("lang", "US"); },
         "setUserProperty", kTwo, {"lang", "US"}},
        {"trackEventAdjust", [](FirebaseAnalyticsService* a) { a->trackEventAdjust("KRBC_open_day2", "zq8w1k"); },
         "trackEventAdjust", kTwo, {"KRBC_open_day2", "zq8w1k"}},
        {"trackEventThinking", [](FirebaseAnalyticsService* a) { a->trackEventThinking("rookie_skiptutorial"); },
         "trackEventThinking", kOne, {"rookie_skiptutorial"}},
        {"trackEventThinking_String",
         [](FirebaseAnalyticsService* a) { a->trackEventThinking_String("enter_ingame", "song_name;mode", "Tide;freeplay"); },
         "trackEventThinking_String", kThree, {"enter_ingame", "song_name;mode", "Tide;freeplay"}},
        {"trackEventThinking_StringList",
         [](FirebaseAnalyticsService* a) { a->trackEventThinking_StringList("songs", "1;2;3"); },
         "trackEventThinking_StringList", kTwo, {"songs", "1;2;3"}},
        {"trackEventThinking_User",
         [](FirebaseAnalyticsService* a) { a->trackEventThinking_User("enemy_note", "true", "bool"); },
         "trackEventThinking_User", kThree, {"enemy_note", "true", "bool"}},
        {"trackEventThinking_SuperProperties",
         [](FirebaseAnalyticsService* a) { a->trackEventThinking_SuperProperties("money", "250", "int"); },
         "trackEventThinking_SuperProperties", kThree, {"money", "250", "int"}},
        // Callers holding std::string texts, and null texts, reach the same methods.
        {"std::string texts",
         [](FirebaseAnalyticsService* a) {
             a->trackEventThinking_User(std::string("songs_count"), std::string("12"), std::string("int"));
         },
         "trackEventThinking_User", kThree, {"songs_count", "12", "int"}},
        {"null text", [](FirebaseAnalyticsService* a) { a->trackEvent2("e", nullptr, nullptr); }, "trackEvent2",
         kThree, {"e", "", ""}},
    };
    // The helper clears the call log before a row and demands exactly one entry after it, so a
    // method that made a second Java call would fail. Its ASSERT only leaves the helper, which is
    // enough here because nothing follows it.
    expectEachMakesItsJavaCall(table, analytics(), kClass);
}

// The call log shows arguments as text only, so this test looks at what a handler really receives.
// The two bytes c3 a9 are one UTF-8 character and must arrive unconverted.
TEST_F(FirebaseAnalyticsServiceTest, ARegisteredMethodReceivesTheTextsAsTheyAre) {
    std::vector<NativeBridge::Args> received;
    // The handler keeps a reference to a local vector, so it must not run after this test returns.
    // The empty Value matches the void return type in the descriptor.
    NativeBridge::registerStaticMethod(kClass, "trackEvent3", kThree, [&](const NativeBridge::Args& args) {
        received.push_back(args);
        return NativeBridge::Value();
    });
    // The semicolon ends the hex escape. A hex digit straight after a9 would be taken into the
    // escape and change the text.
    analytics()->trackEvent3("enter_ingame", "song_name;is_replay;mode", "Tide \xc3\xa9;false;story");
    ASSERT_EQ(received.size(), 1u);
    ASSERT_EQ(received[0].size(), 3u);
    EXPECT_EQ(std::get<std::string>(received[0][2]), "Tide \xc3\xa9;false;story");
}

// The counts compared are pieces, one more than the separators. "a;b" and "x;" both have two, so
// they match, while an empty name text has one piece against two in "x;y" and brings a warning. A
// mismatch is only reported: the event still goes out.
TEST_F(FirebaseAnalyticsServiceTest, NamesAndValuesOfDifferentCountsAreSentUnchangedWithAWarning) {
    struct Case {
        const char* names;
        const char* values;
        bool matched;
    } cases[] = {
        {"type;placement", "gaindiamond;shoppage", true},
        {"song_name", "Tide", true},
        {"", "", true},
        {"a;b", "x;", true},  // an empty last value still counts
        {"type;placement", "gaindiamond", false},
        {"song_name", "A;B", false},
        {"", "x;y", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.names) + " / " + c.values);
        // Both senders of joined lists run through the same cases: pass 0 uses trackEvent3, pass 1
        // trackEventThinking_String.
        for (int thinking = 0; thinking < 2; ++thinking) {
            NativeBridge::clearCallLog();
            // Taken anew in each pass, so lines from earlier cases are not counted. A mismatch
            // must warn on both passes, not just the first time.
            const size_t before = logLines().size();
            if (thinking) {
                analytics()->trackEventThinking_String("evt", c.names, c.values);
            } else {
                analytics()->trackEvent3("evt", c.names, c.values);
            }
            const auto log = NativeBridge::getCallLog();
            ASSERT_EQ(log.size(), 1u);
            EXPECT_EQ(log[0].args, (std::vector<std::string>{"evt", c.names, c.values}));
            const auto warnings = logTextsSince(logLines(), before, "parameter names but");
            EXPECT_EQ(warnings.size(), c.matched ? 0u : 1u);
            for (const auto& w : warnings) {
                // Only counts are logged, never the values themselves.
                if (*c.values) {
                    // The guard is needed because searching for an empty string succeeds at
                    // position 0, which would fail this check without anything having leaked.
                    EXPECT_EQ(w.find(c.values), std::string::npos);
                }
            }
        }
    }
}

// The report of a missing method must not repeat with each call, or a frequent event would flood
// the log. The filter is a plain substring search, so lines about trackEvent2 and its like would
// count too.
TEST_F(FirebaseAnalyticsServiceTest, AnEventWithoutItsJavaMethodLeavesOnlyOneLogLine) {
    const size_t before = logLines().size();
    for (int i = 0; i < 3; ++i) analytics()->trackEvent("tap");
    EXPECT_EQ(logTextsSince(logLines(), before, "trackEvent").size(), 1u);
}

// The result has one piece more than there are separators, and empty pieces are kept: "a;;b" gives
// "a", "" and "b". An empty text therefore gives one empty piece, not an empty list.
TEST(TDsplit, KeepsEveryPieceInOrder) {
    struct Case {
        const char* text;
        const char* separator;
        std::vector<std::string> pieces;
    } cases[] = {
        {"type;placement", ";", {"type", "placement"}},
        {"", ";", {""}},
        {"a;;b", ";", {"a", "", "b"}},
        {"a;", ";", {"a", ""}},
        {";", ";", {"", ""}},
        {"1::2::3", "::", {"1", "2", "3"}},
        {"one", ";", {"one"}},
        {"one", "", {"one"}},  // an empty separator would never advance
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at " + c.separator);
        EXPECT_EQ(FirebaseAnalyticsService::TDsplit(c.text, c.separator), c.pieces);
    }
}

// Builds 24 event names: 4 for days, 8 for over pages and 6 for each of the two ad kinds. A
// milestone added to the game needs its number in these lists to be covered.
TEST(AttributionTokens, EveryMilestoneTheGameSendsHasItsOwnToken) {
    std::vector<std::string> events;
    for (int day : {2, 3, 7, 15}) events.push_back("KRBC_open_day" + std::to_string(day));
    for (int n : {3, 5, 10, 15, 25, 50, 75, 100}) events.push_back("KRBC_enter_overpage_" + std::to_string(n));
    for (int n : {1, 3, 5, 10, 15, 20}) {
        events.push_back("KRBC_ad_inter_show_success_" + std::to_string(n));
        events.push_back("KRBC_ad_video_rewarded_" + std::to_string(n));
    }
    // A set drops duplicates, so its size equals the number of events only if no two of them share
    // a token.
    std::set<std::string> tokens;
    for (const auto& event : events) {
        SCOPED_TRACE(event);
        const std::string token = FirebaseAnalyticsService::getAttributionToken(event);
        // An unknown event yields an empty token, so a name missing from the lookup stops the test
        // here, with the event in the trace.
        ASSERT_EQ(token.size(), 6u);
        for (char ch : token) {
            // The cast matters because the character functions are undefined for negative values,
            // which a plain char can hold.
            EXPECT_TRUE(std::islower(static_cast<unsigned char>(ch)) || std::isdigit(static_cast<unsigned char>(ch)));
        }
        tokens.insert(token);
    }
    EXPECT_EQ(tokens.size(), events.size());
    // The set cannot notice two tokens that have changed places, so two of them are pinned by
    // value.
    EXPECT_EQ(FirebaseAnalyticsService::getAttributionToken("KRBC_open_day2"), "zq8w1k");
    EXPECT_EQ(FirebaseAnalyticsService::getAttributionToken("KRBC_ad_video_rewarded_20"), "at5w4h");
    // The lookup is exact and does not fall back to the nearest milestone: 26 lies just past 25
    // and day 4 between 3 and 7, and both give an empty text.
    EXPECT_EQ(FirebaseAnalyticsService::getAttributionToken("KRBC_enter_overpage_26"), "");
    EXPECT_EQ(FirebaseAnalyticsService::getAttributionToken("KRBC_open_day4"), "");
}

}  // namespace
