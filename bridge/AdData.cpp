/*
 * Decides when an interstitial may be shown, from a one-second timer, game counters and limits
 * that a server reply can replace. getInstance runs initKey, which loads the stored day and tab
 * count and arms the timer; the onShowAds questions then read and change that state. onShowAdsGame
 * and onShowAdsTab share the timer, so a yes from either makes both wait again.
 * onServerConfiguration starts a request whose reply goes through applyServerConfiguration into
 * the same fields, and the model lists are then handed to MobileAdsLibrary.
 */
#include "bridge/AdData.h"

#include <rapidjson/document.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "bridge/MobileAdsLibrary.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/HttpClient.h"
#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "engine/UserDefault.h"
#include "kit/AppSettings.h"

namespace {

const char* const kTag = "ads";
const char* const kKeyCurDay = "mCurDay";
const char* const kKeyCurMainTabLimit = "mCurMainTabLimit";

engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

// A plain decimal conversion: leading digits count, a text without digits is 0.
int toInt(const std::string& text) {
    // Out-of-range text saturates instead of wrapping: "3000000000" becomes INT_MAX.
    long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// Every member of the settings object is a JSON string; anything else is treated as absent.
bool readText(const rapidjson::Value& config, const char* name, std::string& out) {
    // out is written only on success, so a caller may pass a live field and keep its old value
    // when the member is missing or has the wrong type.
    auto it = config.FindMember(name);
    if (it == config.MemberEnd()) return false;
    if (!it->value.IsString()) {
        engine::log::warn(kTag, std::string("ad settings: ") + name + " is not a text; ignored");
        return false;
    }
    out.assign(it->value.GetString(), it->value.GetStringLength());
    return true;
}

}  // namespace

AdData* AdData::addata = nullptr;

AdData* AdData::getInstance() {
    if (!addata) {
        addata = new AdData();
        addata->initKey();
    }
    return addata;
}

void AdData::resetForTests() {
    if (!addata) return;
    AdData* old = addata;
    addata = nullptr;
    // Stops the ticks now, even if a pending request keeps the old object alive after the release
    // below.
    engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(old);
    // A settings request still in flight holds a reference and frees the object later.
    old->release();
}

void AdData::initData() { initKey(); }

// Running this again also drops settings received from the server; only the day and the tab count
// come back from the store.
void AdData::initKey() {
    mCurAdTime = 0.0f;
    CurPlayCount = 0;
    CurNuPlayCount = 0;
    mIsAdTimeReady = false;
    CurMainTabLimit = store()->getIntegerForKey(kKeyCurMainTabLimit, 0);
    mServerAdTime = kDefaultServerAdTime;
    mServerPlayCount = kDefaultServerPlayCount;
    mServerMainTab = kDefaultServerMainTab;
    mServerMainTabLimit = kDefaultServerMainTabLimit;
    mServerNuPlayCount = kDefaultServerNuPlayCount;
    mDisableModels_All.clear();
    mDisableModels_Banner.clear();
    mDisableModels_Full.clear();
    mDisableModels_Reward.clear();
    CurDay = store()->getIntegerForKey(kKeyCurDay, 0);

    // The day is tested only here: a run that passes midnight keeps counting against the day
    // on which it started.
    engine::clock::LocalTime local;
    if (engine::clock::localTime(engine::clock::nowSeconds(), local)) {
        // Any difference counts as a new day, so a clock set back to an earlier date clears the
        // count too.
        if (local.yday != CurDay) setCurDay(local.yday);
    } else {
        engine::log::warn(kTag, "local date unavailable; daily interstitial count kept");
    }

    // Re-arming replaces the timer, so running this again keeps one tick.
    engine::Director::getInstance()->getScheduler()->schedule(
        ENGINE_SCHEDULE_SELECTOR(AdData::onAdsTimeUpdate), this, kTickInterval, false);
}

void AdData::onAdsTimeUpdate(float dt) {
    // Time stops adding up once ready, and a longer mServerAdTime arriving later does not take the
    // readiness back. With the default 15 s and ticks of about 1 s, readiness comes at about the
    // 15th tick.
    if (mIsAdTimeReady) return;
    mCurAdTime += dt;
    if (mCurAdTime >= mServerAdTime) mIsAdTimeReady = true;
}

// The call itself counts a game, even when the answer is no. With mServerPlayCount at 3, calls 1
// and 2 refuse and call 3 agrees if the timer is ready; if it is not, the count stays and the
// first call after readiness agrees. A setting of 0 turns these interstitials off.
bool AdData::onShowAdsGame() {
    ++CurPlayCount;
    if (mServerPlayCount == 0) return false;
    if (CurPlayCount < mServerPlayCount) return false;
    if (!mIsAdTimeReady) return false;
    mCurAdTime = 0.0f;
    CurPlayCount = 0;
    mIsAdTimeReady = false;
    return true;
}

bool AdData::onShowAdsTab() {
    if (mServerMainTab != 1) return false;
    if (!mIsAdTimeReady) return false;
    if (CurMainTabLimit >= mServerMainTabLimit) return false;
    // Stored before the yes is returned, so a restart on the same day cannot win back a used
    // showing.
    setCurMainTabLimit(CurMainTabLimit + 1);
    mCurAdTime = 0.0f;
    mIsAdTimeReady = false;
    return true;
}

// Ignores the timer and resets nothing: with the default of 2 the first call refuses, and later
// ones agree until initKey clears the counter.
bool AdData::onShowAdsNewUser() {
    ++CurNuPlayCount;
    return CurNuPlayCount >= mServerNuPlayCount;
}

void AdData::setCurPlayCount() { ++CurPlayCount; }

void AdData::setCurNuPlayCount() { ++CurNuPlayCount; }

void AdData::setCurMainTabLimit(int count) {
    CurMainTabLimit = count;
    store()->setIntegerForKey(kKeyCurMainTabLimit, CurMainTabLimit);
}

void AdData::setCurDay(int day) {
    CurDay = day;
    CurMainTabLimit = 0;
    // Day and count are written together; a new day stored beside the old count would carry
    // yesterday's showings over.
    store()->setIntegerForKey(kKeyCurDay, CurDay);
    store()->setIntegerForKey(kKeyCurMainTabLimit, CurMainTabLimit);
}

void AdData::onServerConfiguration(std::string file, std::string base, std::string key) {
    (void)key;
    if (base.empty()) base = AppSettings::getInstance()->configServer;
    if (!AppSettings::serverIsSet(base, kTag, "configuration server", "ad settings")) return;
    // The base address is a deployment setting and stays out of the log.
    engine::log::info(kTag, "AdData--------0: " + file);
    engine::HttpRequest* request = new engine::HttpRequest();
    // Plain concatenation: any slash between the two must already be in base or file.
    request->setUrl(base + file);
    request->setRequestType(engine::HttpRequest::Type::GET);
    // The callback captures a bare this; the reference held through the target keeps the object
    // alive until the reply.
    request->setTarget(this);
    request->setResponseCallback([this](engine::HttpClient* client, engine::HttpResponse* response) {
        onHttpRequestCompletedPrice(client, response);
    });
    engine::HttpClient::getInstance()->send(request);
    request->release();
}

void AdData::onHttpRequestCompletedPrice(engine::HttpClient* client, engine::HttpResponse* response) {
    (void)client;
    engine::log::info(kTag, "AdData--------1");
    if (!response || !response->isSucceed()) {
        const char* error = response ? response->getErrorBuffer() : "no response";
        engine::log::warn(kTag, std::string("AdData--------2: ") + (error ? error : ""));
        return;
    }
    std::string body;
    if (const std::vector<char>* data = response->getResponseData()) body.assign(data->begin(), data->end());
    engine::log::debugBody(kTag, "AdData--------3: ", body);
    if (body.empty()) {
        engine::log::warn(kTag, "ad settings reply is empty; settings kept");
    } else {
        applyServerConfiguration(body);
    }
    // Reached after any successful reply, even an empty or malformed one, and then passes on the
    // lists as they stood. A failed request returns earlier and passes nothing.
    MobileAdsLibrary::getInstance()->setDisableModelsStr(mDisableModels_All, mDisableModels_Banner,
                                                         mDisableModels_Full, mDisableModels_Reward);
}

void AdData::applyServerConfiguration(const std::string& body) {
    rapidjson::Document doc;
    // The iterative parser keeps its state off the call stack, so deeply nested JSON cannot
    // overflow it.
    doc.Parse<rapidjson::kParseIterativeFlag>(body.c_str(), body.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        engine::log::warn(kTag, "ad settings reply is not a JSON object; settings kept");
        return;
    }
    auto configIt = doc.FindMember("ServerConfiguration");
    if (configIt == doc.MemberEnd()) {
        engine::log::info(kTag, "ad settings reply has no ServerConfiguration; settings kept");
        return;
    }
    if (!configIt->value.IsObject()) {
        engine::log::warn(kTag, "ad settings: ServerConfiguration is not an object; settings kept");
        return;
    }
    const rapidjson::Value& config = configIt->value;
    std::string text;
    if (readText(config, "mServerAdTime", text)) {
        const float seconds = std::strtof(text.c_str(), nullptr);
        // strtof accepts "nan" and "inf"; either would make the comparison in onAdsTimeUpdate fail
        // forever, and no timed interstitial would become ready. Text without a number gives 0,
        // which means ready at the next tick.
        if (std::isfinite(seconds)) {
            mServerAdTime = seconds;
        } else {
            engine::log::warn(kTag, "ad settings: mServerAdTime is not a finite number; ignored");
        }
    }
    if (readText(config, "mServerPlayCount", text)) mServerPlayCount = toInt(text);
    if (readText(config, "mServerMainTab", text)) mServerMainTab = toInt(text);
    if (readText(config, "mServerMainTabLimit", text)) mServerMainTabLimit = toInt(text);
    if (readText(config, "mServerNuPlayCount", text)) mServerNuPlayCount = toInt(text);
    // Read straight into the fields: an absent list stays as it was, while an empty string clears
    // it.
    readText(config, "mDisableModels_All", mDisableModels_All);
    readText(config, "mDisableModels_Banner", mDisableModels_Banner);
    readText(config, "mDisableModels_Full", mDisableModels_Full);
    readText(config, "mDisableModels_Reward", mDisableModels_Reward);
}
