// GameData: the glue through which screens reach the rewarded-video and interstitial flows.
#include "state/GameData.h"

#include <algorithm>

#include "bridge/MobileAdsLibrary.h"
#include "bridge/VideoAdsHandler.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "kit/MySprite.h"

namespace {

const char* const kTag = "ads";
const char* const kVideoOverlayName = "mVideoMcSp";
const char* const kOverlayPicture = "mask9.png";
const int kVideoOverlayZOrder = 999;
const float kVideoOverlaySeconds = 10.0f;
const float kVideoOverlayCover = 1.05f;
const int kVideoCodePending = -1;
const int kVideoCodeReward = 3;

}  // namespace

void GameData::showVideo(std::string event, std::string names, std::string values) {
    std::string placement = values;
    std::replace(placement.begin(), placement.end(), ';', '_');
    MobileAdsLibrary::getInstance()->setPlacement(placement, EPlacementRewarded);
    mVideoCallbackNum = kVideoCodePending;
    VideoAdsHandler::getInstance()->showVideo(nullptr, nullptr, event, "", names, values);
}

void GameData::setVideoCallbackNum(int code, bool flag) {
    (void)flag;
    if (code == kVideoCodeReward && !getShutDownChristmas()) setTaskAdNum(getTaskAdNum() + 1);
    mVideoCallbackNum = code;
}

bool GameData::addVideoMc() {
    if (!mVideoMcArmed) return false;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) {
        engine::log::warn(kTag, "video overlay: no running scene");
        return false;
    }
    mVideoMcArmed = false;
    MySprite* overlay = xal_CreateMySprite(kOverlayPicture, [](engine::Ref*) {}, kClickEffectNone);
    overlay->setName(kVideoOverlayName);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const engine::Size picture = overlay->getContentSize();
    if (picture.width > 0 && picture.height > 0) {
        overlay->setScale(win.width * kVideoOverlayCover / picture.width,
                          win.height * kVideoOverlayCover / picture.height);
    }
    overlay->setPosition(win.width / 2, win.height / 2);
    overlay->setOpacity(0);
    scene->addChild(overlay, kVideoOverlayZOrder);
    // The overlay may outlive a reset of the game state in tests, so it asks for the instance.
    overlay->runAction(engine::Sequence::create(
        engine::DelayTime::create(kVideoOverlaySeconds),
        engine::CallFunc::create([] { GameData::getInstance()->mVideoMcArmed = true; }),
        engine::RemoveSelf::create()));
    return true;
}

void GameData::removeVideoMc() {
    mVideoCallbackNum = kVideoCodePending;
    mVideoMcArmed = true;
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
        scene->removeChildByName(kVideoOverlayName);
    }
}

void GameData::showInterstitialAd(std::function<void()> after, int kind, std::string placement) {
    // The game shows no interstitial: the screen goes on at once. Kind and placement are kept
    // in the call so the moments stay named where the screens ask.
    (void)kind;
    (void)placement;
    if (after) after();
}
