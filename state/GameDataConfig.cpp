// Server configuration ("KRB_ListServerConfig.json"), review mode and the in-memory switches
// whose value is the same at every launch.
#include <rapidjson/document.h>

#include <string>

#include "engine/HttpClient.h"
#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/UserDefault.h"
#include "kit/AppSettings.h"
#include "state/GameData.h"

namespace {

const char* const kTag = "GameData";

// The reply's flags count only as JSON booleans; a member of another type is treated as
// absent, so a malformed reply cannot switch review mode or the list flag.
bool readFlag(const rapidjson::Value& config, const std::string& name, bool& out) {
    auto it = config.FindMember(name.c_str());
    if (it == config.MemberEnd()) return false;
    if (!it->value.IsBool()) {
        engine::log::warn(kTag, "configuration member " + name + " is not a boolean; ignored");
        return false;
    }
    out = it->value.GetBool();
    return true;
}

bool readInt(const rapidjson::Value& config, const char* name, int& out) {
    auto it = config.FindMember(name);
    if (it == config.MemberEnd()) return false;
    if (!it->value.IsInt()) {
        engine::log::warn(kTag, std::string("configuration member ") + name +
                                    " is not a 32-bit integer; ignored");
        return false;
    }
    out = it->value.GetInt();
    return true;
}

}  // namespace

void GameData::onServerConfiguration(std::string file, std::string base, std::string key) {
    (void)key;
    if (base.empty()) base = AppSettings::getInstance()->configServer;
    if (!AppSettings::serverIsSet(base, kTag, "configuration server", "configuration")) return;
    engine::HttpRequest* request = new engine::HttpRequest();
    request->setUrl(base + file);
    request->setRequestType(engine::HttpRequest::Type::GET);
    request->setTarget(this);
    request->setResponseCallback([this](engine::HttpClient* client, engine::HttpResponse* response) {
        onHttpRequestCompleted(client, response);
    });
    engine::HttpClient::getInstance()->send(request);
    request->release();
}

void GameData::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    (void)client;
    if (!response || !response->isSucceed()) {
        engine::log::info(kTag, "configuration request failed");
        return;
    }
    std::string text;
    if (const std::vector<char>* body = response->getResponseData()) text.assign(body->begin(), body->end());
    engine::log::debugBody(kTag, "list = ", text);
    if (text.empty()) return;
    rapidjson::Document doc;
    doc.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        engine::log::warn(kTag, "configuration reply is not a JSON object");
        return;
    }
    auto configIt = doc.FindMember("ServerConfiguration");
    if (configIt == doc.MemberEnd()) return;
    if (!configIt->value.IsObject()) {
        engine::log::warn(kTag, "configuration member ServerConfiguration is not an object; ignored");
        return;
    }
    const rapidjson::Value& config = configIt->value;

    bool listFlag = false;
    if (readFlag(config, "VersionCode_" + mStrVersion, listFlag) && listFlag != mIsOpenList) {
        mIsOpenList = listFlag;
        reloadSongCatalogue();
    }
    // Decided on the review-mode flag as it was before this reply.
    if (!mHotUpdateSettled) setIsHotUpdate(!(mIsGoogleSH || mFirstGame));
    int newest = 0;
    if (readInt(config, "NewMaxVersion", newest)) {
        newMaxVersion = newest;
        engine::NotificationCenter::getInstance()->postNotification("onJsonComplete");
    }
    bool review = false;
    if (readFlag(config, "GoogleSHVersionCode_" + mStrVersion, review) && review != mIsGoogleSH) {
        mIsGoogleSH = review;
        engine::UserDefault::getInstance()->setBoolForKey("GoogleSHVersionCode_" + mStrVersion, review);
        resetAfterGoogleShConfig();
    }
}

void GameData::settleHotUpdate(bool on) {
    mHotUpdateSettled = true;
    setIsHotUpdate(on);
}

void GameData::resetAfterGoogleShConfig() {
    applyGuideRule();
    reloadSongCatalogue();
}

void GameData::setIsHotUpdate(bool v) {
    if (v == mIsHotUpdate) return;
    mIsHotUpdate = v;
    // The catalogue tables resolve through getRealPath, so they are read again whenever the
    // switch changes: otherwise tables downloaded by an earlier launch stay unused in a
    // launch that has nothing new to fetch (the start-up load ran before the switch was on).
    loadCatalogue();
}

int GameData::getTopDropHeight() {
    if (mTopDropHeight == -1) mTopDropHeight = 0;
    return mTopDropHeight;
}

int GameData::getBottomDropHeight() {
    if (mBottomDropHeight == -1) mBottomDropHeight = 0;
    return mBottomDropHeight;
}
