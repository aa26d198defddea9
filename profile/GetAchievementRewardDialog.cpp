/*
 * Shows the reward of one achievement and can make it the current picture or banner. initView
 * builds the whole pop-up in one pass: it turns the banner on, adds the touch mask and the panel,
 * then follows the achievement id to a reward type and number, and from those to a picture. The
 * same type and number travel with the USE button into onUseBtn, which looks the record up again
 * before selecting it. Both buttons end in onExitBtn, and the destructor turns the banner off.
 */
#include "profile/GetAchievementRewardDialog.h"

#include "engine/Label.h"
#include "engine/NotificationCenter.h"
#include "kit/MySprite.h"
#include "kit/XalUtils.h"
#include "profile/AchievementLayer.h"
#include "profile/ProfileKit.h"
#include "profile/ProfileSubPage.h"
#include "state/GameData.h"
#include "stats/AchievementModel.h"
#include "stats/BannerModel.h"
#include "stats/InformationManager.h"
#include "stats/PictureModel.h"

namespace {

const char* const kMarkerFont = "over/fonts/PermanentMarker-Regular.ttf";
const char* const kComicFont = "over/fonts/BadComic-Italic.ttf";
const char* const kClickSound = profilekit::kClickSound;
const uint8_t kMaskOpacity = 180;
const int kMaskZOrder = 1000;
const int kPanelZOrder = 1;
const int kButtonZOrder = 10;
const char* const kPanelPicture = "setting/gst2_bg_1.png";
const char* const kClosePicture = "mod/gst2_bt_1.png";
const engine::Vec2 kCloseFromTopRight(-70, -30);
const char* const kHeaderPicture = "setting/sz_pic_1.png";
const engine::Vec2 kHeaderAt(0, 150);
const float kTitleSize = 60.0f;
const engine::Vec2 kTitleShadowAt(0, 175);
const engine::Vec2 kTitleFaceAt(0, 180);
const float kTitleMaxWidth = 590.0f;
const char* const kOrnamentPicture = "mod/gst2_pic_1.png";
const float kOrnamentX = 260.0f;
const char* const kNoPicture = "rank/phz_bg_7_3.png";
const char* const kNoBanner = "rank/phz_bg_7_2.png";
const char* const kCoinPicture = "user/grcj_ic_1.png";
const engine::Vec2 kBannerOffset(50, 0);
const char* const kUsePicture = "shop/btn_use.png";
const engine::Vec2 kUseAt(0, -180);
const float kUseTextSize = 56.0f;
const engine::Vec2 kUseTextOffset(5, 5);
const engine::Color4B kOutline(7, 7, 42, 255);
const int kOutlineWidth = 4;

}  // namespace

bool GetAchievementRewardDialog::init() { return engine::Node::init(); }

// Tied to destruction rather than to onExit, so the banner is switched off when the object goes,
// whether or not initView ever switched it on.
GetAchievementRewardDialog::~GetAchievementRewardDialog() { GameData::getInstance()->setBannerVisible(false, ""); }

void GetAchievementRewardDialog::onExit() {
    unscheduleAllCallbacks();
    engine::Node::onExit();
}

void GetAchievementRewardDialog::initView(int id) {
    m_closed = false;
    GameData* gd = GameData::getInstance();
    gd->setBannerVisible(true, kBannerPlacement);

    // The dimmed backdrop that takes every touch while the pop-up shows.
    engine::Node* mask =
        profilekit::addTouchMask(this, kMaskName, kMaskOpacity, kMaskZOrder, [this]() { return isVisible(); });

    engine::Sprite* panel = xal_CreateSprite(kPanelPicture);
    panel->setName(kPanelName);
    panel->setPosition(ProfileSubPage::centreOf(mask));
    mask->addChild(panel, kPanelZOrder);
    const engine::Vec2 c = ProfileSubPage::centreOf(panel);
    const engine::Size panelSize = panel->getContentSize();

    MySprite* close = xal_CreateMySprite(kClosePicture, [this](engine::Ref*) { onExitBtn(); }, kClickEffectScale);
    close->setName(kCloseButtonName);
    close->setPosition(panelSize.width + kCloseFromTopRight.x, panelSize.height + kCloseFromTopRight.y);
    panel->addChild(close, kButtonZOrder);
    engine::Sprite* header = xal_CreateSprite(kHeaderPicture);
    header->setPosition(c + kHeaderAt);
    panel->addChild(header);
    // The title is drawn twice, black at 175 and white at 180 above the middle. Both have the same
    // order in the panel, so the white face must be added last to cover its shadow, which shows 5
    // below.
    for (const auto& copy : {std::make_pair(engine::Color3B::BLACK, kTitleShadowAt),
                             std::make_pair(engine::Color3B::WHITE, kTitleFaceAt)}) {
        engine::Label* title = gd->onLabelStr("NEW PICTURE", kMarkerFont, kTitleSize, copy.first, c + copy.second);
        const float width = title->getContentSize().width;
        // A long title is shrunk but a short one is not stretched: a width of 737.5 gives 590 /
        // 737.5 = 0.8, while one of 400 keeps scale 1.
        title->setScale(width > kTitleMaxWidth ? kTitleMaxWidth / width : 1.0f);
        panel->addChild(title);
    }
    for (float side : {-1.0f, 1.0f}) {
        engine::Sprite* ornament = xal_CreateSprite(kOrnamentPicture);
        ornament->setPosition(c + engine::Vec2(side * kOrnamentX, 0));
        panel->addChild(ornament);
    }

    InformationManager* info = InformationManager::getInstance();
    const AchievementModel* achievement = info->getAchievementModelById(id);
    // An unknown id leaves the pop-up standing with its title and close button, without a reward
    // or USE, so it can still be dismissed.
    if (!achievement) return;
    const std::string rewardType = achievement->getRewardType();
    const int rewardNum = achievement->getRewardNum();
    // The coin stands for every reward type that is neither picture nor banner, so the sprite
    // below has a path in each case.
    std::string picture = kCoinPicture;
    engine::Vec2 at = c;
    if (rewardType == AchievementLayer::kRewardPicture) {
        const PictureModel* record = info->getPictureModelById(rewardNum);
        picture = record ? record->getIcon() : kNoPicture;
    } else if (rewardType == AchievementLayer::kRewardBanner) {
        const BannerModel* record = info->getBannerModelById(rewardNum);
        picture = record ? record->getIcon() : kNoBanner;
        at = c + kBannerOffset;
    }
    engine::Sprite* reward = xal_CreateSprite(gd->getRealPath(picture));
    reward->setName(kRewardName);
    reward->setPosition(at);
    panel->addChild(reward);

    // The callback keeps its own copies of type and number, because the tap comes after initView's
    // locals are gone.
    MySprite* use = xal_CreateMySprite(
        kUsePicture, [this, rewardType, rewardNum](engine::Ref*) { onUseBtn(rewardType, rewardNum); },
        kClickEffectScale);
    use->setName(kUseButtonName);
    use->setPosition(c + kUseAt);
    panel->addChild(use, kButtonZOrder);
    engine::Label* text =
        gd->onLabelDi("USE", kUseTextSize, engine::Color3B::WHITE, ProfileSubPage::centreOf(use) + kUseTextOffset, kComicFont);
    text->enableOutline(kOutline, kOutlineWidth);
    use->addChild(text);
}

void GetAchievementRewardDialog::onUseBtn(const std::string& rewardType, int rewardNum) {
    InformationManager* info = InformationManager::getInstance();
    // Only what the player owns becomes current; a reward missing from its table was not paid.
    if (rewardType == AchievementLayer::kRewardPicture) {
        const PictureModel* picture = info->getPictureModelById(rewardNum);
        // An unlock value of 0 counts as owned; with any other value the current picture stays as
        // it was.
        if (picture && picture->getIsUnlock() == 0) info->setCurPictureNum(rewardNum);
    } else if (rewardType == AchievementLayer::kRewardBanner) {
        const BannerModel* banner = info->getBannerModelById(rewardNum);
        if (banner && banner->getIsUnlock() == 0) info->setCurBannerNum(rewardNum);
    }
    // Posted after the selection is set, so a listener that reads the current picture or banner
    // finds the new one. It goes out, and the dialog closes, even when nothing was selected.
    engine::NotificationCenter::getInstance()->postNotification("onInputName");
    GameData::getInstance()->playEffect(kClickSound, false);
    onExitBtn();
}

void GetAchievementRewardDialog::onExitBtn() {
    if (m_closed) return;
    // Set before the removal, since removeFromParent may drop the last reference and destroy this
    // object; nothing may touch a member after it.
    m_closed = true;
    removeFromParent();
}
