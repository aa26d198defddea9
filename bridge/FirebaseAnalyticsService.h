#pragma once
// The one gateway for analytics. Every call is fire-and-forget and goes to a static method of
// the Java analytics class, which feeds the event analytics, attribution and product-analytics
// services. Events with parameters carry the names and the values as two ";"-joined texts in
// the same order; the texts are passed on unchanged. Main thread only.
#include <string>
#include <vector>

#include "engine/Ref.h"

class FirebaseAnalyticsService : public engine::Ref {
public:
    static FirebaseAnalyticsService* getInstance();

    ~FirebaseAnalyticsService() override = default;

    // A null text is sent as "".
    void trackEvent(const char* event);
    void trackEvent2(const char* event, const char* name, const char* value);
    void trackEvent3(const char* event, const char* names, const char* values);
    void trackLevelUp(int level);
    void setUserProperty(const char* name, const char* value);
    void trackEventAdjust(const char* event, const char* token);
    void trackEventThinking(const char* event);
    void trackEventThinking_String(const char* event, const char* names, const char* values);
    void trackEventThinking_StringList(const char* event, const char* items);
    // type: "int", "bool", "string" or "list" (items joined by ";").
    void trackEventThinking_User(const char* name, const char* value, const char* type);
    void trackEventThinking_SuperProperties(const char* name, const char* value, const char* type);

    // The same for callers that hold std::string texts.
    void trackEvent(const std::string& event) { trackEvent(event.c_str()); }
    void trackEvent2(const std::string& event, const std::string& name, const std::string& value) {
        trackEvent2(event.c_str(), name.c_str(), value.c_str());
    }
    void trackEvent3(const std::string& event, const std::string& names, const std::string& values) {
        trackEvent3(event.c_str(), names.c_str(), values.c_str());
    }
    void trackEventAdjust(const std::string& event, const std::string& token) {
        trackEventAdjust(event.c_str(), token.c_str());
    }
    void trackEventThinking(const std::string& event) { trackEventThinking(event.c_str()); }
    void trackEventThinking_String(const std::string& event, const std::string& names,
                                   const std::string& values) {
        trackEventThinking_String(event.c_str(), names.c_str(), values.c_str());
    }
    void trackEventThinking_StringList(const std::string& event, const std::string& items) {
        trackEventThinking_StringList(event.c_str(), items.c_str());
    }
    void trackEventThinking_User(const std::string& name, const std::string& value,
                                 const std::string& type) {
        trackEventThinking_User(name.c_str(), value.c_str(), type.c_str());
    }
    void trackEventThinking_SuperProperties(const std::string& name, const std::string& value,
                                            const std::string& type) {
        trackEventThinking_SuperProperties(name.c_str(), value.c_str(), type.c_str());
    }

    // The attribution service's token of a milestone event ("KRBC_open_day2" -> "zq8w1k"),
    // "" for an event it does not know. Sent as the second argument of trackEventAdjust.
    static std::string getAttributionToken(const std::string& event);

    // Splits at every separator; empty pieces stay ("" gives one empty piece, "a;" gives
    // "a" and ""). An empty separator gives the whole text as the one piece.
    static std::vector<std::string> TDsplit(std::string text, std::string separator);

private:
    FirebaseAnalyticsService();
    // Parameter names and values are meant to pair up; a mismatch is still sent as it is.
    void checkPairs(const char* method, const std::string& event, const std::string& names,
                    const std::string& values) const;

    static FirebaseAnalyticsService* _instance;
    std::string JavaClassName;
};
