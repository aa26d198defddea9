// GameData: small shared UI services (localized picture names, scroll guards, the avatar
// button, countdown texts, the floating tip, the guide arrow) and the currency fly-in.
#include "state/GameData.h"

#include <string>

#include "engine/Actions.h"
#include "engine/Armature.h"
#include "engine/ArmatureAnimation.h"
#include "engine/ArmatureDataManager.h"
#include "engine/Director.h"
#include "engine/Easing.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "kit/MultiLanguageManager.h"
#include "kit/MySelfLabelTTF.h"
#include "kit/MySprite.h"
#include "kit/XalUtils.h"
#include "profile/UserDisplayDialog.h"
#include "state/PassFlyInGuard.h"
#include "state/SaturatingMath.h"
#include "stats/BannerModel.h"
#include "stats/InformationManager.h"
#include "stats/PictureModel.h"

namespace {

const char* const kTag = "tips";
const char* const kClickSound = "Sound/click.mp3";

engine::Scene* runningScene() { return engine::Director::getInstance()->getRunningScene(); }

engine::Size winSize() { return engine::Director::getInstance()->getWinSize(); }

// Scroll guards
const char* const kMaskPicture = "mask9.png";
const float kMaskBand = 1000.0f;

// Avatar button
const char* const kAvatarPicture = "user/grtc_bg_2.png";
const char* const kAvatarFallback = "rank/phz_bg_7_2.png";
const int kAvatarZOrder = 100;
const float kAvatarPictureScale = 0.75f;
const float kNameFontSize = 24.0f;
const float kNameMaxWidth = 140.0f;

// Tip
const float kTipFontSize = 50.0f;
const int kTipZOrder = 999;
// A tip wraps within the window, this far from either side.
const float kTipSideMargin = 40.0f;

// Fly-in
const int kFlyCoins = 0;
const int kFlyDiamonds = 1;
const int kFlyTicket = 8;
const int kFlyPassExp = 9;
const int kFlyIconZOrder = 99999;
// Icons of an earlier fly-in that a new one clears.
const int kFlyIconSlots = 10;
// Icon i waits i times this before it moves, so eight coin icons with a flight of 0.8 s land from
// 0.8 s to 1.5 s after the start.
const float kFlyStagger = 0.1f;
const float kFlyEndScale = 0.5f;
// Marks a ticket icon that has not landed yet.
const int kTicketInFlightTag = 8;

struct FlyKind {
    const char* picture;
    float duration;
};

// An unknown kind returns false and leaves out unset; flyIn then stops before it reads the picture
// or the duration.
bool flyKind(int kind, FlyKind& out) {
    switch (kind) {
        case kFlyCoins: out = {"song/syn_bg_2_5.png", 0.8f}; return true;
        case kFlyDiamonds: out = {"vip/txz_ic_5_2.png", 0.8f}; return true;
        case kFlyTicket: out = {"story/gkjr_ic_2_1.png", 1.0f}; return true;
        case kFlyPassExp: out = {"vip/txz_ic_1.png", 0.8f}; return true;
        default: return false;
    }
}

// The count is at least 1 for any kind, so flyIn can divide by it. The steps also keep the share
// of a positive amount at 1 or more: 10 pass points over 6 icons still give 1 each.
int flyIconCount(int kind, int amount) {
    switch (kind) {
        case kFlyCoins: return amount < 100 ? 1 : amount < 1000 ? 4 : 8;
        case kFlyDiamonds: return amount < 10 ? 1 : amount < 200 ? 4 : 8;
        case kFlyPassExp: return amount < 3 ? 1 : amount < 10 ? 3 : 6;
        default: return 1;
    }
}

std::string flyIconName(int number) { return "mGoldNum_" + std::to_string(number); }

// The half size is added unscaled, so the result is the centre only for a node at scale 1 with
// unscaled parents. flyIn resets the icon's scale before it calls this.
engine::Vec2 worldCentre(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2::ZERO) + engine::Vec2(size.width / 2, size.height / 2);
}

// A node's position is given in its parent's space, so the parent does the conversion. A node
// without a parent has its position returned as it stands.
engine::Vec2 worldPosition(const engine::Node* node) {
    const engine::Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

void openProfileCard() {
    GameData* gd = GameData::getInstance();
    // A tap while the curtain is up is dropped, so the card does not open on a scene that is being
    // left.
    if (gd->onIsSwitchScene()) return;
    gd->playEffect(kClickSound, false);
    UserDisplayDialog::openOn(runningScene());
}

// The icon of a model, or the frame picture when there is none.
std::string bannerIcon() {
    InformationManager* info = InformationManager::getInstance();
    BannerModel* model = info->getBannerModelById(info->getCurBannerNum());
    return model ? model->getIcon() : kAvatarFallback;
}

std::string pictureIcon() {
    InformationManager* info = InformationManager::getInstance();
    PictureModel* model = info->getPictureModelById(info->getCurPictureNum());
    return model ? model->getIcon() : kAvatarFallback;
}

}  // namespace

// Takes the picture name without suffix or extension: "title" becomes "title_tw.png" for both
// kinds of Chinese, "title_jp.png" for Japanese and "title_us.png" for any other language.
std::string GameData::getLanguageSpStr(std::string base) {
    switch (MultiLanguageManager::getInstance()->getCurLanguageType()) {
        case kLanguageChinese:
        case kLanguageChineseTradition: return base + "_tw.png";
        case kLanguageJapanese: return base + "_jp.png";
        default: return base + "_us.png";
    }
}

// Puts two invisible buttons over the bands above and below a scroll area, so rows scrolled out of
// view take no taps there. top is measured down from the upper edge of the area, bottom up from
// its lower edge. useNodeSize changes where the bands sit, not their size: both are as wide as the
// window.
void GameData::addScrollMask(engine::Node* node, float top, float bottom, bool useNodeSize) {
    if (!node) return;
    const engine::Size win = winSize();
    const engine::Size area = useNodeSize ? node->getContentSize() : win;
    for (int guard = 0; guard < 2; ++guard) {
        MySprite* mask = xal_CreateMySprite(kMaskPicture, [](engine::Ref*) {}, kClickEffectNone);
        const engine::Size picture = mask->getContentSize();
        // A picture without a size would make the scale a division by zero; the mask then keeps
        // its own scale.
        if (picture.width > 0 && picture.height > 0) {
            mask->setScale(win.width / picture.width, kMaskBand / picture.height);
        }
        mask->setOpacity(0);
        if (guard == 0) {
            // Anchored at its lower edge, the upper mask grows upwards: with an area 960 high and
            // top 200 it covers y from 760 to 1760. The lower one hangs down from bottom in the
            // same way.
            mask->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
            mask->setPosition(area.width / 2, area.height - top);
        } else {
            mask->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
            mask->setPosition(area.width / 2, bottom);
        }
        node->addChild(mask);
    }
}

// The button itself is transparent and takes the tap; the banner, picture and name are its
// children. updatePicture finds all four by the names set here, and looks for the button under a
// node named mUserBg, so a name changed in one place must change in the other.
void GameData::addPictureBtn(engine::Node* parent) {
    if (!parent) return;
    MySprite* button =
        xal_CreateMySprite(getRealPath(kAvatarPicture), [](engine::Ref*) { openProfileCard(); }, kClickEffectNone);
    button->setOpacity(0);
    button->setName("mPictureBtn");
    button->setPosition(137, 45);
    parent->addChild(button, kAvatarZOrder);
    const engine::Size size = button->getContentSize();

    engine::Sprite* banner = xal_CreateSprite(getRealPath(bannerIcon()));
    banner->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    banner->setPosition(101, size.height / 2 + 5);
    banner->setScale(kAvatarPictureScale);
    banner->setName("userBanner");
    button->addChild(banner);

    engine::Sprite* picture = xal_CreateSprite(getRealPath(pictureIcon()));
    picture->setPosition(45, size.height / 2);
    picture->setScale(kAvatarPictureScale);
    picture->setName("mPictureSp");
    // The z-order puts the picture above the banner and the name, which are added without one.
    button->addChild(picture, kAvatarZOrder);

    MySelfLabelTTF* name = MySelfLabelTTF::create(InformationManager::getInstance()->getGameNameToShow(), kNameFontSize,
                                                  engine::Size::ZERO, engine::TextHAlignment::LEFT,
                                                  engine::TextVAlignment::TOP);
    name->setPosition(size.width / 2 + 45, size.height / 2);
    name->setColor(engine::Color3B::WHITE);
    name->setName("name");
    button->addChild(name);
    const float width = name->getContentSize().width;
    // A name that is too wide is shrunk rather than cut: 200 wide gives a scale of 0.7, which
    // brings it back to 140. Shorter names keep their size.
    if (width > kNameMaxWidth) name->setScale(kNameMaxWidth / width);
}

// Refreshes in place the avatar that addPictureBtn built, after the player's banner, picture or
// name has changed. node is the parent of the currency bar, not the bar itself; without a bar or a
// button nothing happens.
void GameData::updatePicture(engine::Node* node) {
    if (!node) return;
    engine::Node* bar = node->getChildByName("mUserBg");
    engine::Node* button = bar ? bar->getChildByName("mPictureBtn") : nullptr;
    if (!button) return;
    InformationManager* info = InformationManager::getInstance();
    auto refresh = [this](engine::Node* child, const std::string& icon) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        if (!sprite) return;
        // This sprite is created just to get the frame of the icon; it is not added to any node.
        // Swapping the frame keeps the child's position, scale and order.
        engine::SpriteFrame* frame = xal_CreateSprite(getRealPath(icon))->getSpriteFrame();
        if (frame) sprite->setSpriteFrame(frame);
    };
    // Without a model the banner on screen stays as it is, while addPictureBtn would start with
    // the fallback picture. The picture below follows the same rule.
    if (BannerModel* banner = info->getBannerModelById(info->getCurBannerNum())) {
        refresh(button->getChildByName("userBanner"), banner->getIcon());
    }
    if (PictureModel* picture = info->getPictureModelById(info->getCurPictureNum())) {
        refresh(button->getChildByName("mPictureSp"), picture->getIcon());
    }
    if (auto* name = dynamic_cast<engine::Label*>(button->getChildByName("name"))) {
        name->setString(info->getGameNameToShow());
    }
}

std::string GameData::setTimeString(int type, int end, int now) {
    // Widened before the subtraction, so two ints far apart cannot overflow. A moment already past
    // gives an empty text, but exactly 0 seconds left is still formatted, as "1m" in the default
    // form.
    const long long s = static_cast<long long>(end) - now;
    if (s < 0) return "";
    const long long h = s / 3600;
    const long long m = (s - h * 3600) / 60;
    const long long d = s / 86400;
    switch (type) {
        // Hours are not cut at a day: 90000 seconds give "25h  0m". In type 2 the minutes run on
        // in the same way, and 125 seconds give "2m  5s".
        case 1: return std::to_string(h) + "h  " + std::to_string(m) + "m";
        case 2: return std::to_string(s / 60) + "m  " + std::to_string(s - (s / 60) * 60) + "s";
        case 3: return "1D  0H";
        case 4:
            // 100000 seconds give "1D  3H": one day, and 13600 seconds over. A day or less is
            // shown as a full day.
            if (s > 86400) return std::to_string(d) + "D  " + std::to_string((s - d * 86400) / 3600) + "H";
            return "1D  0H";
        default:
            // The largest unit alone, rounded down: 7199 seconds give "1h". Under a minute it
            // stays at "1m" instead of showing zero.
            if (h >= 1) return std::to_string(h) + "h";
            if (s / 60 >= 1) return std::to_string(s / 60) + "m";
            return "1m";
    }
}

// Returns null when no scene is running. The tip removes itself after a second, so a caller may
// set it up at once, as tellSaveFailed does with its name, but must not keep the pointer.
engine::Label* GameData::showTip(std::string key) {
    engine::Scene* scene = runningScene();
    if (!scene) return nullptr;
    const engine::Size win = winSize();
    engine::Label* tip = onLabelStr(key, kTipFontSize, engine::Color3B(255, 0, 0),
                                    engine::Vec2(win.width / 2, win.height / 2 - 25), "");
    tip->setMaxLineWidth(win.width - 2 * kTipSideMargin);
    tip->setAlignment(engine::TextHAlignment::CENTER);
    scene->addChild(tip, kTipZOrder);
    tip->runAction(engine::Sequence::create(engine::JumpBy::create(1.0f, engine::Vec2(0, 30), 50.0f, 1),
                                            engine::RemoveSelf::create()));
    // Runs beside the jump: 0.7 s of waiting and 0.3 s of fading end together with the one-second
    // jump, after which the tip is removed.
    tip->runAction(engine::Sequence::create(engine::DelayTime::create(0.7f), engine::FadeOut::create(0.3f)));
    return tip;
}

void GameData::addJianTouAnimation(engine::Node* sprite, engine::Vec2 offset) {
    if (!sprite) return;
    // The armature data has to be loaded before create can find "jiantou" by name.
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("game/jiantou.ExportJson");
    engine::Armature* arrow = engine::Armature::create("jiantou");
    if (!arrow) {
        engine::log::warn(kTag, "guide arrow armature missing");
        return;
    }
    arrow->setName("mBtnArmature");
    const engine::Size size = sprite->getContentSize();
    arrow->setPosition(engine::Vec2(size.width * 0.5f, size.height * 0.5f) + offset);
    sprite->addChild(arrow, 10);
    if (arrow->getAnimation()->hasMovement("Animation1")) {
        arrow->getAnimation()->setSpeedScale(1.5f);
        arrow->getAnimation()->play("Animation1", -1, -1);
    }
}

// Writes the new balance and hands back the old one, from which arriveFlyIn counts up on screen.
// The caller must hold a transaction and commit it. Coins, diamonds and pass points stop at the
// limit instead of overflowing; a ticket fly-in ignores amount and spends one ticket, so doAnim
// first checks that one is held.
void GameData::creditFlyIn(int kind, int amount, int& old, int& oldLevel) {
    old = 0;
    oldLevel = 0;
    switch (kind) {
        case kFlyCoins:
            old = getCurMoney();
            setCurMoney(saturating::add(old, amount));
            break;
        case kFlyDiamonds:
            old = getCurDiamond();
            setCurDiamond(saturating::add(old, amount));
            break;
        case kFlyTicket:
            // Charged when the fly-in starts: a fly-in cut short must not leave the ticket.
            setCurrentTicket(getCurrentTicket() - 1);
            break;
        case kFlyPassExp:
            old = getBattlePassExp();
            oldLevel = getBattlePassLevel();
            // Inside the caller's transaction, whose commit decides.
            (void)refreshPassPortLevel(saturating::add(getBattlePassExp(), amount));
            break;
        default: break;
    }
}

// Runs as an icon lands and changes what is shown, not the balance, which was stored before the
// flight. With 100 coins, 250 more and four icons the share is 62: the bar shows 162, 224, 286 and
// 348, then the real 350.
void GameData::arriveFlyIn(int kind, int icon, int count, int share, int old, int oldLevel) {
    engine::Scene* scene = runningScene();
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    const bool last = icon == count - 1;
    // What has landed so far; the shares sum to at most the amount, which the balance holds.
    const int shown = saturating::add(old, share * (icon + 1));
    switch (kind) {
        case kFlyCoins:
            updateMoney(scene, true, shown);
            // The real balance also shows the remainder of the whole-number shares.
            if (last) updateMoney(scene, true, 0);
            break;
        case kFlyDiamonds:
            updateDiamond(scene, true, shown);
            if (last) updateDiamond(scene, true, 0);
            break;
        case kFlyTicket:
            updateTicket(scene, true, "");
            centre->postNotification("refreshChallenge");
            break;
        case kFlyPassExp: {
            // The level is worked out again from the points landed so far, starting at the level
            // before the credit, so the bar can pass a level during the flight. Both values must
            // be set before the notification, whose observers may read them.
            shownPassExp = dealExp(shown, oldLevel);
            shownPassLevel = dealLevel(shown, oldLevel);
            centre->postNotification("refreshBattlePassIntro");
            if (last) {
                // The values of the flight are cleared and the guard is removed before the second
                // notification, so its observers no longer find a flight under way.
                shownPassExp = 0;
                shownPassLevel = 0;
                if (scene) scene->removeChildByName(PassFlyInGuard::kName);
                centre->postNotification("refreshBattlePassIntro");
            }
            break;
        }
        default: break;
    }
}

// Credits first, then animates, so a flight cut short loses nothing. True means the credit was
// committed, even if no scene is running to show it. node is used as the target of pass points
// alone.
bool GameData::doAnim(int kind, int amount, engine::Node* node) {
    // A ticket fly-in spends a ticket: with none held there is nothing to spend, so nothing
    // flies and no level is started by its landing.
    if (kind == kFlyTicket && getCurrentTicket() < 1) {
        engine::log::warn(kTag, "no ticket to spend; the ticket fly-in does not start");
        return false;
    }
    int old = 0;
    int oldLevel = 0;
    {
        // The block ends the transaction before flyIn, which may land an earlier ticket at once
        // and so run other code that must not become part of this credit.
        engine::StoreTransaction credit;
        creditFlyIn(kind, amount, old, oldLevel);
        // Unsaved, nothing flies: the bars show what the store holds.
        if (!credit.commit()) return false;
    }
    flyIn(kind, amount, old, oldLevel, node);
    return true;
}

// For an amount that is already in the balance: nothing is stored here, and the starting value is
// worked back. A balance of 350 with 250 credited counts up from 100. Kinds other than coins and
// diamonds are ignored.
void GameData::doAnimCredited(int kind, int amount, engine::Node* node) {
    int old = 0;
    if (kind == kFlyCoins) old = saturating::add(getCurMoney(), -amount);
    if (kind == kFlyDiamonds) old = saturating::add(getCurDiamond(), -amount);
    if (kind != kFlyCoins && kind != kFlyDiamonds) return;
    flyIn(kind, amount, old, 0, node);
}

void GameData::addPendingCoins(int amount) {
    if (amount <= 0) return;
    // Must come before pendingCoins changes: it keeps the value that onStoreRolledBack puts back.
    // With 50 pending, adding 100 in a transaction that is undone leaves 50 again.
    rememberPendingBeforeTransaction();
    setCurMoney(saturating::add(getCurMoney(), amount));
    pendingCoins = saturating::add(pendingCoins, amount);
}

void GameData::addPendingDiamonds(int amount) {
    if (amount <= 0) return;
    // One snapshot holds both counters, and later calls in the same transaction leave it alone, so
    // coins and diamonds may be added in any order.
    rememberPendingBeforeTransaction();
    setCurDiamond(saturating::add(getCurDiamond(), amount));
    pendingDiamonds = saturating::add(pendingDiamonds, amount);
}

// Moves icons only; the balances were written by the caller. An earlier fly-in is settled and
// cleared first, even when the new kind turns out to be unknown.
void GameData::flyIn(int kind, int amount, int old, int oldLevel, engine::Node* node) {
    engine::Scene* scene = runningScene();
    if (!scene) return;
    // The ticket was spent when its fly-in started: one cut short here still lands at once, so
    // the level it paid for goes on and the ticket is never spent for nothing.
    engine::Node* ticket = scene->getChildByName(flyIconName(1));
    if (ticket && ticket->getTag() == kTicketInFlightTag) {
        // Cleared before the landing, so a fly-in started by an observer of that landing does not
        // land the same ticket twice.
        ticket->setTag(engine::Node::INVALID_TAG);
        arriveFlyIn(kFlyTicket, 0, 1, 1, 0, 0);
    }
    // Removing an icon also drops its pending arrival. The amount it stood for is already stored,
    // so only the counting on screen is cut short.
    for (int number = 1; number <= kFlyIconSlots; ++number) scene->removeChildByName(flyIconName(number));
    // The guard is normally removed by the last arrival, which no longer comes once the icons are
    // gone.
    scene->removeChildByName(PassFlyInGuard::kName);

    FlyKind fly;
    if (!flyKind(kind, fly)) return;
    const int count = flyIconCount(kind, amount);
    // Whole-number division: 250 coins over 4 icons give 62 each, and the 2 left over appear when
    // the last icon lands and the real balance is shown.
    const int share = kind == kFlyTicket ? 1 : amount / count;
    const engine::Size win = winSize();
    if (kind == kFlyPassExp) {
        if (PassFlyInGuard* guard = PassFlyInGuard::create()) scene->addChild(guard);
    }

    for (int i = 0; i < count; ++i) {
        engine::Sprite* icon = xal_CreateSprite(getRealPath(fly.picture));
        icon->setName(flyIconName(i + 1));
        scene->addChild(icon, kFlyIconZOrder);
        // The single ticket starts from its button and skips the rows below. Its tag lets a later
        // flyIn see that it has not landed.
        if (kind == kFlyTicket) {
            icon->setTag(kTicketInFlightTag);
            icon->setPosition(getTicketBtnPos(scene));
            continue;
        }
        const float w = icon->getContentSize().width * icon->getScaleX();
        const float h = icon->getContentSize().height * icon->getScaleY();
        // The first three icons form a row just below the middle of the window. The rest go one
        // icon height and 10 lower, shifted by half an icon: number 3 starts half a width in, and
        // eight icons make rows of three and five.
        if (i <= 2) {
            icon->setPosition(win.width / 2 + w * i + 10, win.height / 2 - 120);
        } else {
            icon->setPosition(win.width / 2 + (i - 3 + 0.5f) * w + 10, win.height / 2 - 120 - h - 10);
        }
    }

    engine::Vec2 target;
    switch (kind) {
        case kFlyCoins: target = getMoneyBtnPos(scene); break;
        case kFlyDiamonds: target = getDiamondBtnPos(scene); break;
        case kFlyTicket: target = engine::Vec2(win.width / 2, win.height / 2 - 200); break;
        default:
            if (node) {
                // node may sit deep in another layer, so its position is converted to world space.
                // The button below is a direct child of the scene, whose own position is used
                // unconverted.
                target = worldPosition(node) + engine::Vec2(node->getContentSize().width / 2, 0);
            } else if (engine::Node* passBtn = scene->getChildByName("mBattlePassBtn")) {
                target = passBtn->getPosition() + engine::Vec2(-90, -50);
            }
            break;
    }

    for (int i = 0; i < count; ++i) {
        engine::Node* icon = scene->getChildByName(flyIconName(i + 1));
        if (!icon) continue;
        // Scale 1 must be set before worldCentre measures the icon, since that adds the unscaled
        // half size.
        icon->setScale(1.0f);
        const engine::Vec2 start = worldCentre(icon);
        // The arrival asks for the instance again: the fly-in may outlive a reset in tests.
        auto arrive = [kind, i, count, share, old, oldLevel](engine::Node* landed) {
            // The icon is still in the scene during its arrival, as RemoveSelf comes after it.
            // Without its tag cleared, a fly-in started from the arrival would take the ticket for
            // one in flight and land it again.
            if (landed) landed->setTag(engine::Node::INVALID_TAG);
            GameData::getInstance()->arriveFlyIn(kind, i, count, share, old, oldLevel);
        };
        icon->runAction(engine::Sequence::create(
            engine::DelayTime::create(i * kFlyStagger),
            engine::Spawn::create(
                engine::EaseQuinticInOut::create(engine::MoveBy::create(fly.duration, target - start)),
                engine::EaseQuinticInOut::create(engine::ScaleTo::create(fly.duration, kFlyEndScale))),
            engine::CallFuncN::create(arrive), engine::RemoveSelf::create()));
    }
}
