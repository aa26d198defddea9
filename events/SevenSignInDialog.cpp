/*
 * Shows the seven-day sign-in panel, pays the day's reward and closes. buildPanel draws a cell a
 * day from the reward table and the stored day and flag; a tap on a cell's button reaches onClaim,
 * which reads that state again. A claim has two halves: giveReward writes to the store inside
 * onClaim's transaction and queues the visible effects in a list, and the list runs after the
 * commit. Closing runs the finish callback first, then the animation, then the removal.
 */
#include "events/SevenSignInDialog.h"

#include <string>

#include "bridge/FirebaseAnalyticsService.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Sprite.h"
#include "engine/UserDefault.h"
#include "events/SignInCalendarKit.h"
#include "kit/MySprite.h"
#include "kit/XalUtils.h"
#include "shop/RewardCode.h"
#include "shop/ShopItem.h"
#include "shop/ShopRewardDialog.h"
#include "state/GameData.h"
#include "state/models/SevenSignModel.h"
#include "state/models/ShopGFModel.h"
#include "state/models/ShopHeroModel.h"
#include "state/models/ShopNoteModel.h"
#include "state/models/SongModel.h"
#include "stats/BannerModel.h"
#include "stats/InformationManager.h"
#include "stats/PictureModel.h"

namespace {

const char* const kTag = "signin";
const char* const kPanelPicture = "mod/gst2_bg_1.png";
const char* const kPanelPicture1 = "SignIn/qd_pic_1.png";
const char* const kPanelPicture2 = "SignIn/qd_pic_2.png";
const char* const kClosePicture = "Pumpkin/gst2_bt_1.png";
const char* const kCellPicture = "SignIn/wsjqd_bg_2_1.png";
const char* const kLastCellPicture = "SignIn/wsjqd_bg_3_1.png";
const char* const kHighlight = "SignIn/wsjqd_bg_2_2.png";
const char* const kLastHighlight = "SignIn/wsjqd_bg_3_2.png";
const char* const kRemoveKey = "removeFromParent";
const float kPanelHeightFactor = 1.2f;
const engine::Vec2 kPanelAnchor(0.2f, 1.0f);
const float kPanelRise = 50;
const float kPanelOpenTime = 0.1f;
const float kPanelOvershoot = 1.1f;
const float kLastIconScale = 1.5f;
const int kCloseZ = 10;

std::string rewardWord(int code) { return std::to_string(code); }

// The stored ownership key of a skin or song (0 = owned).
std::string ownershipKey(int code, const std::string& id) {
    switch (code) {
        case kRewardHeroSkin: return "mShopHeroModel_" + id;
        case kRewardNoteSkin: return "mShopNoteModel_" + id;
        case kRewardPartnerSkin: return "mShopGFModel_" + id;
        // Any code other than the three skins gets the song key, so callers must pass one of the
        // four codes that giveReward groups together.
        default: return "mSongIsUnlock_" + id;
    }
}

void trackUser(const char* property, const std::string& value) {
    FirebaseAnalyticsService::getInstance()->trackEventThinking_User(property, value.c_str(), "string");
}

void post(const char* name) { engine::NotificationCenter::getInstance()->postNotification(name); }

}  // namespace

void SevenSignInDialog::initView() {
    GameData* data = GameData::getInstance();
    data->setBannerVisible(true, "banner_signin");
    FirebaseAnalyticsService::getInstance()->trackEventThinking("enter_signin");
    signincal::addBackdrop(this, [this](engine::Ref* sender) { onExitBtn(sender); });
    buildPanel();
}

void SevenSignInDialog::buildPanel() {
    GameData* data = GameData::getInstance();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // The panel is a button so that taps on it do not reach the backdrop.
    MySprite* panel = xal_CreateMySprite(kPanelPicture, [](engine::Ref*) {}, kClickEffectNone);
    panel->setName(signincal::kPanelName);
    engine::Size size = panel->getContentSize();
    // The taller size is set before anything is placed; the rest position and the children's
    // offsets below are all taken from it.
    size.height *= kPanelHeightFactor;
    panel->setContentSize(size);
    panel->setAnchorPoint(kPanelAnchor);
    // Centres the panel although its anchor is off centre: the anchor point lies 0.2 of the width
    // from the left edge, so it goes 0.3 of the width left of the middle. In a window 720 wide, a
    // panel of 600 gets x 180 and spans 60 to 660. Vertically the anchor is the top edge, half a
    // height above the middle.
    m_panelRest = engine::Vec2(win.width / 2 - size.width * (0.5f - kPanelAnchor.x), win.height / 2 + size.height / 2);
    panel->setPosition(m_panelRest + engine::Vec2(0, kPanelRise));
    panel->setScale(0);
    addChild(panel);
    // The drop of 50 units takes 0.1 s while the scaling takes 0.2 s in two halves, so the panel
    // is in place when it swells to 1.1 and then settles at 1.
    panel->runAction(engine::Spawn::create(
        engine::MoveTo::create(kPanelOpenTime, m_panelRest),
        engine::Sequence::create(engine::ScaleTo::create(kPanelOpenTime, kPanelOvershoot),
                                 engine::ScaleTo::create(kPanelOpenTime, 1.0f))));

    const float w = size.width;
    const float h = size.height;
    engine::Sprite* picture1 = xal_CreateSprite(kPanelPicture1);
    picture1->setPosition(w / 2, h - 225);
    panel->addChild(picture1);
    engine::Sprite* picture2 = xal_CreateSprite(kPanelPicture2);
    picture2->setPosition(w / 2 + 150, h - 155);
    panel->addChild(picture2);
    MySprite* close =
        xal_CreateMySprite(kClosePicture, [this](engine::Ref* sender) { onExitBtn(sender); }, kClickEffectNone);
    close->setName("mCloseBtn");
    close->setPosition(w / 2 + 300, h / 2 + 480);
    panel->addChild(close, kCloseZ);

    // onClaim stores the cell's index plus one, so the count is also the index of the next cell:
    // after cell 2 is claimed it is 3.
    const int claimed = signincal::clampStoredDay(data->getNewCurSignInDay(), "mNewCurSignInDay");
    const bool waiting = data->getNewSignInState();
    // A table with more rows is cut to kDays, and a shorter one gives fewer cells. onClaim passes
    // the same m_cells to canClaim.
    m_cells = std::min(data->getSevenSignModelCount(), signincal::kDays);
    if (m_cells < signincal::kDays) {
        engine::log::warn(kTag, "the sign-in table has " + std::to_string(m_cells) + " of 7 days; showing those");
    }
    for (int i = 0; i < m_cells; ++i) {
        SevenSignModel* row = data->getSevenSignModel(i);
        const bool last = i == signincal::kLastDay;
        const int code = row->getSevenSignModelRewardType();
        const int number = row->getSevenSignModelRewardNum();
        signincal::CellContent content;
        content.picture = last ? kLastCellPicture : kCellPicture;
        content.highlight = last ? kLastHighlight : kHighlight;
        content.icon = data->getRealPath(row->getSevenSignModelRewardIcon());
        content.iconScale = last ? kLastIconScale : 1.0f;
        // The row's number is an amount just for coins and diamonds. For the other codes it is an
        // item id, which must not be shown as a quantity.
        content.amount = code == kRewardCoins || code == kRewardDiamonds ? number : 0;
        content.showAmount = code == kRewardCoins && number >= 1;
        content.claimFont = signincal::kDayFont;
        // i is captured by value, so the button keeps its own cell's index after the loop has
        // moved on.
        engine::Sprite* cell = signincal::buildCell(panel, i, content, [this, i](engine::Ref*) { onClaim(i); });
        signincal::applyLook(cell, signincal::lookOf(i, claimed, waiting), true);
    }
}

// Both values are read anew, since the cells show the state at the time the panel was built. Once
// a claim is committed the flag is false, and a second tap is judged by that.
void SevenSignInDialog::onClaim(int cell) {
    GameData* data = GameData::getInstance();
    const int claimed = signincal::clampStoredDay(data->getNewCurSignInDay(), "mNewCurSignInDay");
    const bool waiting = data->getNewSignInState();
    // The stored state, not the button, decides: a cell that is not today's, or a day already
    // taken, pays nothing.
    if (!signincal::canClaim(cell, claimed, waiting, m_cells)) {
        engine::log::warn(kTag, "day " + std::to_string(cell + 1) + " cannot be claimed now (" +
                                    std::to_string(claimed) + " claimed, " + (waiting ? "waiting" : "taken today") +
                                    "); nothing paid");
        return;
    }
    // The day, the flag and the reward reach the store in one transaction; what shows the
    // claim waits for it.
    SevenSignModel* row = data->getSevenSignModel(cell);
    // Declared outside the transaction's block, because the queued steps have to outlive it and
    // run further down.
    AfterSave shown;
    {
        engine::StoreTransaction claim;
        data->setNewCurSignInDay(cell + 1);
        data->setNewSignInState(false);
        giveReward(row->getSevenSignModelRewardType(), row->getSevenSignModelRewardNum(), shown);
        // On a failed commit nothing visible has happened yet: the button stays, no sound plays
        // and the queued steps are dropped with the list.
        if (!claim.commit()) return;
    }
    // Sent after the commit, so a claim that was not stored is not counted. The day is counted
    // from 1: cell 0 reports "1".
    FirebaseAnalyticsService::getInstance()->trackEventThinking_String("claim_signin", "day_num",
                                                                       std::to_string(cell + 1).c_str());
    data->playEffect(signincal::kClaimSound, false);
    engine::Node* panel = getChildByName(signincal::kPanelName);
    // The cell is changed in place rather than the panel rebuilt. If the panel or cell is not
    // found, just the stamp is skipped; the queued steps still run.
    if (engine::Node* cellNode = panel ? panel->getChildByName(signincal::cellName(cell)) : nullptr) {
        if (engine::Node* button = cellNode->getChildByName(signincal::kClaimButtonName)) button->setVisible(false);
        signincal::stampClaimed(cellNode);
    }
    // The steps run in the order they were queued, so a song first has the level list notified and
    // then gets its reward dialog.
    for (const std::function<void()>& step : shown) step();
}

// Must be called while the caller's transaction is open. Store writes happen here directly;
// whatever the player sees, and the tracking, goes into shown. Coins and diamonds return early
// with just their notification, while the cases that break go on to the reward dialog at the end.
void SevenSignInDialog::giveReward(int code, int number, AfterSave& shown) {
    GameData* data = GameData::getInstance();
    engine::UserDefault* store = engine::UserDefault::getInstance();
    const std::string id = std::to_string(number);
    switch (code) {
        case kRewardCoins:
            // In the balance now; the home scene's fly-in only shows them.
            data->addPendingCoins(number);
            shown.push_back([] { post("doMoneyAction"); });
            return;
        case kRewardDiamonds:
            data->addPendingDiamonds(number);
            shown.push_back([] { post("doDiamondAction"); });
            return;
        case kRewardHeroSkin:
        case kRewardNoteSkin:
        case kRewardPartnerSkin:
        case kRewardSong: {
            // The exact record: the skin lookups fall back to the first skin for an unknown id,
            // which must not be the one unlocked and put on.
            const ShopItem item = ShopItem::byId(code, number);
            // Written before the record is checked, so an id the catalogue does not know is still
            // marked as owned, though it is not put on.
            store->setIntegerForKey(ownershipKey(code, id), 0);
            if (!item.valid()) {
                engine::log::warn(kTag, "reward " + rewardWord(code) + " names item " + id +
                                            ", which the catalogue does not know; nothing put on");
            } else {
                item.setUnlock(0);
                // A song is not worn, so its name is null; that also skips the tracking step
                // below.
                const char* equip = code == kRewardHeroSkin      ? "equip_bf"
                                    : code == kRewardNoteSkin    ? "equip_note"
                                    : code == kRewardPartnerSkin ? "equip_gf"
                                                                 : nullptr;
                if (code == kRewardHeroSkin) data->setCurUseHero(number);
                if (code == kRewardNoteSkin) data->setCurUseNote(number);
                if (code == kRewardPartnerSkin) data->setCurUseGF(number);
                // The name is fetched now, because item is gone by the time the step runs.
                if (equip) shown.push_back([equip, name = item.name()] { trackUser(equip, name); });
            }
            if (code == kRewardSong) {
                shown.push_back([] { post("initLevelItemsFromOther"); });
            } else if (code != kRewardNoteSkin && item.valid()) {
                // A note skin posts neither notification, and a hero or partner skin posts this
                // one just when the record was found. A song posts its own even without a record.
                shown.push_back([] { post("initAction"); });
            }
            break;
        }
        case kRewardPicture:
        case kRewardBanner: {
            InformationManager* info = InformationManager::getInstance();
            const bool picture = code == kRewardPicture;
            // Picture 12 sets mPictureModel_12 to true. This happens before the record is looked
            // up, so a missing record costs the selection but not the stored flag.
            store->setBoolForKey(picture ? "mPictureModel_" + id : "mBannerModel_" + id, true);
            // The selection is stored with the claim; the statistics' records and their copy of
            // the selection change only once it is stored (the store then already holds it).
            if (picture) {
                if (PictureModel* model = info->getPictureModelById(number)) {
                    store->setIntegerForKey("mCurPictureNum", number);
                    // The captured pointers must stay valid until onClaim runs the list, after the
                    // commit; number is held by value.
                    shown.push_back([info, model, number] {
                        model->setIsUnlock(0);
                        trackUser("profile_picture", model->getDisplayName());
                        info->setCurPictureNum(number);
                    });
                } else {
                    engine::log::warn(kTag, "no profile picture " + id + "; nothing selected");
                }
            } else if (BannerModel* model = info->getBannerModelById(number)) {
                store->setIntegerForKey("mCurBannerNum", number);
                shown.push_back([info, model, number] {
                    model->setIsUnlock(0);
                    trackUser("profile_banner", model->getDisplayName());
                    info->setCurBannerNum(number);
                });
            } else {
                engine::log::warn(kTag, "no profile banner " + id + "; nothing selected");
            }
            shown.push_back([] { post("onInputName"); });
            break;
        }
        // Nothing is returned to onClaim, so it goes on to commit the day and stamp the cell.
        // Leaving here also skips the reward dialog.
        default:
            engine::log::warn(kTag, "unknown reward code " + rewardWord(code) + "; the day counts, nothing paid");
            return;
    }
    // Queued last, so the notifications above go out before the dialog is shown.
    shown.push_back([number, code] { ShopRewardDialog::show(number, code, ShopRewardDialog::kModeReward); });
}

// The dialog lives on for kCloseTime while it shrinks, and m_closing turns away further taps in
// that time. Without it the sound, the animation and the removal would be started again.
void SevenSignInDialog::onExitBtn(engine::Ref*) {
    if (m_closing) return;
    GameData::getInstance()->playEffect(signincal::kCloseSound, false);
    m_closing = true;
    // Taken out first: the callback may be the last owner of what it captured.
    std::function<void()> finish = std::move(m_finishCallback);
    // A moved-from std::function may still hold something, so the member is emptied explicitly
    // before the callback runs.
    m_finishCallback = nullptr;
    if (finish) finish();
    if (engine::Node* panel = getChildByName(signincal::kPanelName)) {
        panel->runAction(engine::Spawn::create(engine::MoveTo::create(kCloseTime, m_panelRest + engine::Vec2(0, kPanelRise)),
                                               engine::ScaleTo::create(kCloseTime, 0.0f)));
    }
    // Waits as long as the animation, so the panel has shrunk away before the dialog goes. It is
    // scheduled on the dialog and outside the check above, so the dialog closes even when no panel
    // is found.
    scheduleOnce([this](float) { removeFromParent(); }, kCloseTime, kRemoveKey);
}
