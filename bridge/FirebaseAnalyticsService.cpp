/*
 * Forwards analytics calls to static Java methods, turning each C string into a std::string on the
 * way. Calls that carry joined names and values first pass through checkPairs, which compares the
 * number of pieces using TDsplit and only logs a difference. Attribution tokens come from a fixed
 * table that the sending methods do not consult, so a caller looks the token up with
 * getAttributionToken and hands it to trackEventAdjust.
 */
#include "bridge/FirebaseAnalyticsService.h"


#include "engine/Log.h"
#include "engine/NativeBridge.h"

namespace {

const char* const kTag = "bridge";
const char* const kJavaClass = "cn/kavona/toolkit/FirebaseAnalyticsLibrary";
// These are JNI descriptors: argument types in the parentheses, then V for no result. The number
// of String entries has to equal the number of texts passed with the descriptor, and both have to
// fit the Java method.
const char* const kOneText = "(Ljava/lang/String;)V";
const char* const kTwoTexts = "(Ljava/lang/String;Ljava/lang/String;)V";
const char* const kThreeTexts = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

struct AttributionEvent {
    const char* event;
    const char* token;
};

// Event names and their attribution tokens. The number at the end is part of the name, so each
// milestone needs a row of its own.
const AttributionEvent kAttributionEvents[] = {
    {"KRBC_open_day2", "zq8w1k"},
    {"KRBC_open_day3", "xr7v2n"},
    {"KRBC_open_day7", "wt6u3b"},
    {"KRBC_open_day15", "vy5s4c"},
    {"KRBC_enter_overpage_3", "uk4r5d"},
    {"KRBC_enter_overpage_5", "tn3q6e"},
    {"KRBC_enter_overpage_10", "sm2p7h"},
    {"KRBC_enter_overpage_15", "rb1o8j"},
    {"KRBC_enter_overpage_25", "qc0n9x"},
    {"KRBC_enter_overpage_50", "pd9m0z"},
    {"KRBC_enter_overpage_75", "oe8k1y"},
    {"KRBC_enter_overpage_100", "nf7j2w"},
    {"KRBC_ad_inter_show_success_1", "mg6h3v"},
    {"KRBC_ad_inter_show_success_3", "lh5g4t"},
    {"KRBC_ad_inter_show_success_5", "kj4f5s"},
    {"KRBC_ad_inter_show_success_10", "jk3e6q"},
    {"KRBC_ad_inter_show_success_15", "hl2d7p"},
    {"KRBC_ad_inter_show_success_20", "gm1c8o"},
    {"KRBC_ad_video_rewarded_1", "fn0b9n"},
    {"KRBC_ad_video_rewarded_3", "ep9a0m"},
    {"KRBC_ad_video_rewarded_5", "dq8z1l"},
    {"KRBC_ad_video_rewarded_10", "cr7y2k"},
    {"KRBC_ad_video_rewarded_15", "bs6x3j"},
    {"KRBC_ad_video_rewarded_20", "at5w4h"},
};

// Constructing a std::string from a null pointer is undefined behaviour, so null is turned into an
// empty text before it gets that far.
std::string text(const char* s) { return s ? std::string(s) : std::string(); }

using engine::NativeBridge;

}  // namespace

FirebaseAnalyticsService* FirebaseAnalyticsService::_instance = nullptr;

// Creates the instance on first use. The check takes no lock, so it relies on all callers being on
// one thread.
FirebaseAnalyticsService* FirebaseAnalyticsService::getInstance() {
    if (_instance == nullptr) {
        _instance = new FirebaseAnalyticsService();
    }
    return _instance;
}

FirebaseAnalyticsService::FirebaseAnalyticsService() : JavaClassName(kJavaClass) {}

// The std::string overload arrives here through c_str(), so a text with an embedded NUL is sent
// only up to that character. The same holds for the other methods that have such an overload.
void FirebaseAnalyticsService::trackEvent(const char* event) {
    NativeBridge::callStaticVoidMethod(JavaClassName, "trackEvent", kOneText, text(event));
}

void FirebaseAnalyticsService::trackEvent2(const char* event, const char* name, const char* value) {
    NativeBridge::callStaticVoidMethod(JavaClassName, "trackEvent2", kThreeTexts, text(event),
                                       text(name), text(value));
}

void FirebaseAnalyticsService::trackEvent3(const char* event, const char* names, const char* values) {
    // The check runs first but cannot stop the call. With names "level;mode" and values "3" it
    // logs 2 names against 1 value, and the event still goes out.
    checkPairs("trackEvent3", text(event), text(names), text(values));
    NativeBridge::callStaticVoidMethod(JavaClassName, "trackEvent3", kThreeTexts, text(event),
                                       text(names), text(values));
}

// The only event here with a number as its argument: "(I)V" matches a Java method taking an int.
void FirebaseAnalyticsService::trackLevelUp(int level) {
    NativeBridge::callStaticVoidMethod(JavaClassName, "trackLevelUp", "(I)V", level);
}

void FirebaseAnalyticsService::setUserProperty(const char* name, const char* value) {
    NativeBridge::callStaticVoidMethod(JavaClassName, "setUserProperty", kTwoTexts, text(name),
                                       text(value));
}

// The token is sent as given. An event missing from the table yields "" from getAttributionToken,
// and that would be passed on too, so a caller that wants to skip such events has to test for it.
void FirebaseAnalyticsService::trackEventAdjust(const char* event, const char* token) {
    NativeBridge::callStaticVoidMethod(JavaClassName, "trackEventAdjust", kTwoTexts, text(event),
                                       text(token));
}

void FirebaseAnalyticsService::trackEventThinking(const char* event) {
    NativeBridge::callStaticVoidMethod(JavaClassName, "trackEventThinking", kOneText, text(event));
}

void FirebaseAnalyticsService::trackEventThinking_String(const char* event, const char* names,
                                                         const char* values) {
    checkPairs("trackEventThinking_String", text(event), text(names), text(values));
    NativeBridge::callStaticVoidMethod(JavaClassName, "trackEventThinking_String", kThreeTexts,
                                       text(event), text(names), text(values));
}

// There is a single list and nothing to pair it with, so checkPairs is not used.
void FirebaseAnalyticsService::trackEventThinking_StringList(const char* event, const char* items) {
    NativeBridge::callStaticVoidMethod(JavaClassName, "trackEventThinking_StringList", kTwoTexts,
                                       text(event), text(items));
}

// The type travels as plain text and is not checked here against the value or the known type
// names.
void FirebaseAnalyticsService::trackEventThinking_User(const char* name, const char* value,
                                                       const char* type) {
    NativeBridge::callStaticVoidMethod(JavaClassName, "trackEventThinking_User", kThreeTexts,
                                       text(name), text(value), text(type));
}

void FirebaseAnalyticsService::trackEventThinking_SuperProperties(const char* name, const char* value,
                                                                  const char* type) {
    NativeBridge::callStaticVoidMethod(JavaClassName, "trackEventThinking_SuperProperties",
                                       kThreeTexts, text(name), text(value), text(type));
}

// Compares whole names, case included, and returns on the first hit. "KRBC_open_day3" gives its
// token, whereas "KRBC_open_day4" matches no row and falls through to the empty result.
std::string FirebaseAnalyticsService::getAttributionToken(const std::string& event) {
    for (const auto& entry : kAttributionEvents) {
        if (event == entry.event) {
            return entry.token;
        }
    }
    return std::string();
}

std::vector<std::string> FirebaseAnalyticsService::TDsplit(std::string text, std::string separator) {
    // An empty separator would never advance the walk below.
    if (separator.empty()) {
        engine::log::warn(kTag, "TDsplit called with an empty separator");
        return {text};
    }
    std::vector<std::string> pieces;
    // The added separator gives the last piece an end to be found, so it needs no special case.
    // "a;b" becomes "a;b;": the first find stops at 1 and yields "a", the next starts at 2, stops
    // at 3 and yields "b".
    text += separator;
    const std::string::size_type length = text.size();
    for (std::string::size_type i = 0; i < length; ++i) {
        const std::string::size_type p = text.find(separator, i);
        if (p != std::string::npos) {
            pieces.push_back(text.substr(i, p - i));
            // Lands on the last character of the separator, because the loop's own increment then
            // moves to the start of the next piece.
            i = p + separator.size() - 1;
        }
    }
    return pieces;
}

// Compares piece counts only, not contents. An empty text counts as one piece, so two empty texts
// agree, and so do an empty value and a single name.
void FirebaseAnalyticsService::checkPairs(const char* method, const std::string& event,
                                          const std::string& names, const std::string& values) const {
    const size_t nameCount = TDsplit(names, ";").size();
    const size_t valueCount = TDsplit(values, ";").size();
    if (nameCount != valueCount) {
        // Values may carry player data, so only the counts are logged.
        engine::log::warn(kTag, std::string(method) + " \"" + event + "\": " +
                                    std::to_string(nameCount) + " parameter names but " +
                                    std::to_string(valueCount) + " values; sent unchanged");
    }
}
