/*
 * Shows what the player has received in a modal pop-up on the running scene, with one action
 * button and a close button. show replaces an open pop-up of the same name, then initView stores
 * the id, code and mode, lets chooseContent derive title, picture and button text, and builds the
 * nodes. The tap handlers branch on the same mode to close, equip a skin or start a song. m_busy
 * blocks taps while a song start is pending, and m_closed lets the pop-up be removed only once.
 */
#include "shop/ShopRewardDialog.h"

#include "bridge/FirebaseAnalyticsService.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "kit/MySprite.h"
#include "kit/XalUtils.h"
#include "shop/RewardCode.h"
#include "shop/ShopPopUpFrame.h"
#include "state/GameData.h"
#include "state/models/ShopGFModel.h"
#include "state/models/ShopHeroModel.h"
#include "state/models/ShopNoteModel.h"
#include "state/models/SongModel.h"
#include "stats/BannerModel.h"
#include "stats/InformationManager.h"
#include "stats/PictureModel.h"

namespace {

const char* const kTag = "shop";
const char* const kBannerPlacement = "shopReward";
const char* const kClosePicture = "mod/gst2_bt_1.png";
const char* const kActionPicture = "RemoveAds/qgg_bt_1.png";
const char* const kActionName = "mBuyMoneyBtn";
const char* const kCoinPicture = "user/grcj_ic_1.png";
const char* const kDiamondPicture = "shop/500.png";
const char* const kSongStartKey = "GameScene";
const float kSongStartDelay = 0.25f;
const int kButtonZOrder = 10;
const float kAmountSize = 48.0f;
const float kButtonTextSize = 56.0f;

// The picture field of the record a code names, "" when no record has the id. The skin
// lookups give the first skin of their table for an unknown id, as the catalogue does.
std::string recordPicture(int code, int id) {
    GameData* gd = GameData::getInstance();
    switch (code) {
        case kRewardHeroSkin:
            if (ShopHeroModel* skin = gd->getShopHeroModelById(id)) return skin->getShopHeroIcon();
            break;
        case kRewardSong:
            if (SongModel* song = gd->getSongByID(id)) return song->getSongIcon();
            break;
        case kRewardNoteSkin:
            if (ShopNoteModel* skin = gd->getShopNoteModelById(id)) return skin->getShopNoteIcon();
            break;
        case kRewardPartnerSkin:
            if (ShopGFModel* skin = gd->getShopGFModelById(id)) return skin->getShopGFIcon();
            break;
        // Pictures and banners are looked up in InformationManager, while skins and songs come
        // from GameData.
        case kRewardPicture:
            if (PictureModel* picture = InformationManager::getInstance()->getPictureModelById(id)) {
                return picture->getIcon();
            }
            break;
        case kRewardBanner:
            if (BannerModel* banner = InformationManager::getInstance()->getBannerModelById(id)) {
                return banner->getIcon();
            }
            break;
        default:
            break;
    }
    // An empty result makes chooseContent keep the picture it has already set.
    return {};
}

// Separates the codes that onActionTap equips from the song it plays.
bool isSkinCode(int code) {
    return code == kRewardHeroSkin || code == kRewardNoteSkin || code == kRewardPartnerSkin;
}

}  // namespace

// Hides the banner that initView showed. Doing it here covers each way the pop-up can go,
// including removal by show or with its scene.
ShopRewardDialog::~ShopRewardDialog() { GameData::getInstance()->setBannerVisible(false, ""); }

// The first argument is a record id, or the number of diamonds in a diamond gift. The result is
// null when no scene is running or creation fails.
ShopRewardDialog* ShopRewardDialog::show(int idOrAmount, int code, int mode) {
    engine::Scene* scene = shoppopup::runningScene();
    if (!scene) return nullptr;
    // The old pop-up goes before the new one is set up, so that when the scene held its last
    // reference, its destructor hides the banner before initView shows it again.
    scene->removeChildByName(kNodeName);
    ShopRewardDialog* dialog = create();
    if (!dialog) return nullptr;
    scene->addChild(dialog, kZOrder);
    dialog->initView(idOrAmount, code, mode);
    dialog->setName(kNodeName);
    return dialog;
}

void ShopRewardDialog::chooseContent() {
    // These defaults stand for each combination that the branches below don't name. A bought song,
    // for example, ends as "NEW SONG" with "PLAY" and its own icon, and diamonds in reward mode as
    // "CONGRATULATION" with "OK" and the diamond picture.
    m_title = "MONEY";
    m_picture = kCoinPicture;
    m_buttonText = (m_mode == kModeReward || m_mode == kModeDiamondGift) ? "OK" : "USE";
    // An unknown code is only logged: the pop-up still opens, with the default title and picture.
    if (!isKnownRewardCode(m_code)) {
        engine::log::warn(kTag, "reward pop-up: unknown reward code " + std::to_string(m_code));
        return;
    }
    const bool skin = isSkinCode(m_code);
    if (m_mode == kModeShopPurchase) {
        if (skin) m_title = "NEW SKIN";
        if (m_code == kRewardSong) {
            m_title = "NEW SONG";
            m_buttonText = "PLAY";
        }
    } else if (m_mode == kModeReward) {
        if (m_code == kRewardDiamonds) {
            m_title = "CONGRATULATION";
            m_picture = kDiamondPicture;
        }
        if (skin) m_title = "NEW SKIN";
        if (m_code == kRewardSong) m_title = "NEW SONG";
        if (m_code == kRewardPicture) m_title = "NEW PICTURE";
        if (m_code == kRewardBanner) m_title = "NEW BANNER";
    } else if (m_mode == kModeDiamondGift && m_code == kRewardDiamonds) {
        m_title = "CONGRATULATION";
        m_picture = kDiamondPicture;
    }
    // Codes below the hero skin's name no record, so m_id is not used as an id for them. A record
    // without an icon leaves the picture as it was.
    if (m_code >= kRewardHeroSkin) {
        const std::string picture = recordPicture(m_code, m_id);
        if (!picture.empty()) m_picture = picture;
    }
}

void ShopRewardDialog::initView(int idOrAmount, int code, int mode) {
    m_closed = false;
    m_busy = false;
    m_id = idOrAmount;
    m_code = code;
    m_mode = mode;
    GameData* gd = GameData::getInstance();
    gd->setBannerVisible(true, kBannerPlacement);

    // Has to run after the fields are stored and before the panel is built, because the panel
    // takes m_title at once.
    chooseContent();
    engine::Node* panel = shoppopup::addPopUpPanel(this, m_title);
    const float pw = panel->getContentSize().width;
    const float ph = panel->getContentSize().height;
    const float cx = pw / 2;
    const float cy = ph / 2;

    MySprite* close = xal_CreateMySprite(kClosePicture, [this](engine::Ref*) { onCloseTap(); },
                                         kClickEffectScale);
    close->setPosition(pw - 70, ph - 30);
    panel->addChild(close, kButtonZOrder);
    // m_id is an amount here, not an id: 50 is printed as "50". Diamonds in reward mode show no
    // number.
    if (m_mode == kModeDiamondGift && m_code == kRewardDiamonds) {
        if (engine::Label* amount = shoppopup::outlinedLabel(
                std::to_string(m_id), kAmountSize, engine::Color3B::WHITE, engine::Vec2(cx, cy - 50),
                shoppopup::kOutline, shoppopup::kOutlineWidth)) {
            amount->setName("mAmount");
            panel->addChild(amount);
        }
    }
    engine::Sprite* picture = xal_CreateSprite(gd->getRealPath(m_picture));
    picture->setName("mRewardPicture");
    picture->setPosition(cx, cy);
    panel->addChild(picture);

    MySprite* action = xal_CreateMySprite(kActionPicture, [this](engine::Ref*) { onActionTap(); },
                                          kClickEffectScale);
    action->setPosition(cx, cy - 180);
    action->setName(kActionName);
    panel->addChild(action, kButtonZOrder);
    // The text is placed in the button's own coordinates, 5 right of and above its centre: (105,
    // 45) on a 200 x 80 button. Without a label the button still works.
    const engine::Size button = action->getContentSize();
    if (engine::Label* text = shoppopup::outlinedLabel(
            m_buttonText, kButtonTextSize, engine::Color3B::WHITE,
            engine::Vec2(button.width / 2 + 5, button.height / 2 + 5), shoppopup::kOutline,
            shoppopup::kOutlineWidth)) {
        action->addChild(text);
    }
}

void ShopRewardDialog::onExitBtn() {
    if (m_closed) return;
    // Set before the removal, which may destroy the dialog. For the same reason callers must not
    // touch members after onExitBtn returns.
    m_closed = true;
    removeFromParent();
}

void ShopRewardDialog::onExit() {
    // Cancels a song start that is still waiting, so its callback can't run for a pop-up that has
    // left the scene.
    unscheduleAllCallbacks();
    engine::Node::onExit();
}

void ShopRewardDialog::onCloseTap() {
    GameData* gd = GameData::getInstance();
    if (m_busy || gd->onIsSwitchScene()) return;
    gd->playEffect(shoppopup::kCloseSound, false);
    // Both buttons post this in gift mode, so closing the pop-up has the same outcome as pressing
    // "OK". It is sent before the dialog is removed.
    if (m_mode == kModeDiamondGift) engine::NotificationCenter::getInstance()->postNotification("doDiamondAction");
    onExitBtn();
}

void ShopRewardDialog::onActionTap() {
    GameData* gd = GameData::getInstance();
    if (m_busy || gd->onIsSwitchScene()) return;
    gd->playEffect(shoppopup::kClickSound, false);
    if (m_mode == kModeDiamondGift) {
        engine::NotificationCenter::getInstance()->postNotification("doDiamondAction");
        onExitBtn();
    } else if (m_mode == kModeReward) {
        onExitBtn();
    } else if (m_mode == kModeShopPurchase) {
        if (isSkinCode(m_code)) {
            equipSkin();
            // The pop-up closes even when equipSkin has refused the skin.
            onExitBtn();
        } else if (m_code == kRewardSong) {
            // No onExitBtn here: startSong closes the pop-up itself, after its delay or at once
            // when the song is not owned.
            startSong();
        } else {
            engine::log::warn(kTag, "reward pop-up: nothing to use for reward code " + std::to_string(m_code));
            onExitBtn();
        }
    }
}

void ShopRewardDialog::equipSkin() {
    GameData* gd = GameData::getInstance();
    auto* analytics = FirebaseAnalyticsService::getInstance();
    // Only a skin the player owns is put on: an unknown id would otherwise equip the first
    // skin of the table, which the lookups give in its place.
    const auto refuse = [this]() {
        engine::log::warn(kTag, "reward pop-up: skin " + std::to_string(m_id) + " of kind " +
                                    std::to_string(m_code) + " is not owned; not equipped");
    };
    if (m_code == kRewardHeroSkin) {
        ShopHeroModel* skin = gd->getShopHeroModelById(m_id);
        // Comparing the ids catches the fallback: if 99 is unknown and the lookup returns skin 1,
        // then 1 != 99 and nothing is equipped. An unlock state other than 0 is refused too.
        if (!skin || skin->getShopHeroId() != m_id || skin->getShopHeroUnlock() != 0) return refuse();
        gd->setCurUseHero(m_id);
        analytics->trackEventThinking_User("equip_bf", skin->getShopHeroName(), "string");
    } else if (m_code == kRewardNoteSkin) {
        ShopNoteModel* skin = gd->getShopNoteModelById(m_id);
        if (!skin || skin->getShopNoteId() != m_id || skin->getShopNoteUnlock() != 0) return refuse();
        gd->setCurUseNote(m_id);
        analytics->trackEventThinking_User("equip_note", skin->getShopNoteName(), "string");
    } else {
        // Only the partner skin is left for this branch, since onActionTap calls equipSkin for the
        // three skin codes alone.
        ShopGFModel* skin = gd->getShopGFModelById(m_id);
        if (!skin || skin->getShopGFId() != m_id || skin->getShopGFUnlock() != 0) return refuse();
        gd->setCurUseGF(m_id);
        analytics->trackEventThinking_User("equip_gf", skin->getShopGFName(), "string");
    }
}

void ShopRewardDialog::startSong() {
    GameData* gd = GameData::getInstance();
    SongModel* song = gd->getSongByID(m_id);
    // The record's state is read again at the tap, and a missing or unowned song closes the pop-up
    // without starting a scene switch.
    if (!song || song->getSongIsUnlock() != 0) {
        engine::log::warn(kTag, "reward pop-up: song " + std::to_string(m_id) + " is not owned; not played");
        onExitBtn();
        return;
    }
    // Set before the delay, so a second tap within the 0.25 seconds can't start the song twice.
    m_busy = true;
    gd->onCurUnlockSongNum();
    // The song and model are chosen before the switch begins; only the play mode and the move to
    // the game scene wait for the timer.
    gd->setCurSong(m_id);
    gd->setCurModel(0);
    gd->onSwitchScene(false, true, 999, 0.1f);
    scheduleOnce(
        [this](float) {
            m_busy = false;
            GameData* data = GameData::getInstance();
            data->setPlayGameModStr("freeplay");
            data->onGoToGameScene();
            // Stays last, because it may destroy the dialog that the callback's this points to.
            onExitBtn();
        },
        kSongStartDelay, kSongStartKey);
}
