// GameData: the glue through which screens reach the rewarded-video and interstitial flows.
#include "state/GameData.h"

#include <algorithm>
#include <memory>
#include <new>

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

// Rides on the overlay: when the overlay leaves the stage (its time is up, it is removed, or
// its scene goes) the gate reopens, so a scene change cannot keep every video shut.
class VideoGateKeeper : public engine::Node {
public:
    static VideoGateKeeper* create(std::shared_ptr<bool> up) {
        auto* keeper = new (std::nothrow) VideoGateKeeper();
        if (!keeper || !keeper->init()) {
            delete keeper;
            return nullptr;
        }
        keeper->m_up = std::move(up);
        keeper->autorelease();
        return keeper;
    }
    void onExit() override {
        m_up.reset();
        engine::Node::onExit();
    }

private:
    std::shared_ptr<bool> m_up;
};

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
    if (!mVideoMcUp.expired()) return false;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) {
        engine::log::warn(kTag, "video overlay: no running scene");
        return false;
    }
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
    auto up = std::make_shared<bool>(true);
    if (VideoGateKeeper* keeper = VideoGateKeeper::create(up)) overlay->addChild(keeper);
    mVideoMcUp = up;
    scene->addChild(overlay, kVideoOverlayZOrder);
    overlay->runAction(engine::Sequence::create(engine::DelayTime::create(kVideoOverlaySeconds),
                                                engine::RemoveSelf::create()));
    return true;
}

void GameData::removeVideoMc() {
    mVideoCallbackNum = kVideoCodePending;
    mVideoMcUp.reset();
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
