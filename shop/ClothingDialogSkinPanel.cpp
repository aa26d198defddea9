// The wardrobe's skin panel: the preview of the selected skin and the buttons of its unlock
// state. Part of ClothingDialog.
#include <cstdio>
#include <vector>

#include "bridge/FirebaseAnalyticsService.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/SkeletonAnimation.h"
#include "engine/SkeletonDisplay.h"
#include "engine/UserDefault.h"
#include "home/MoneyDialog.h"
#include "kit/MySprite.h"
#include "kit/XalUtils.h"
#include "shop/ClothingDialog.h"
#include "shop/RewardCode.h"
#include "shop/ShopPopUpFrame.h"
#include "shop/ShopPurchase.h"
#include "shop/WardrobeKind.h"
#include "state/GameData.h"
#include "state/models/ShopGFModel.h"
#include "state/models/ShopHeroModel.h"
#include "state/models/ShopNoteModel.h"
#include "state/models/SongModel.h"

namespace {

const char* const kTag = "shop";
const char* const kLayerName = "mShopLayer";
const char* const kPanelName = "mFuncButtonNode";
const float kButtonRow = 0.18f;
const float kSongRow = 0.19f;
const float kSideOffset = 150.0f;
const float kVideoPollSeconds = 0.5f;
const float kNoteFrameSeconds = 4.0f / 15.0f;
const float kUnlockTextMaxWidth = 140.0f;
const int kVideoEarned = 3;
const int kVideoFailed = 4;
// Any unlock state besides these three leads rebuildPanel to the song, video or coin buttons.
const int kStateOwned = 0;
const int kStateDiamonds = 1;
const int kStateNeverOffered = 2;

// Placement of a skeleton preview: x counts from the middle of the window and y from its top edge,
// so a y of -400 lies 400 below the top. Any flip but 0 mirrors the figure.
struct Preview {
    std::string armature;
    float scale = 1, x = 0, y = 0;
    int flip = 0;
};

// An empty song list means no song condition, as for note skins, and the panel goes on to the
// video and coin buttons. A songUnlockOnly of 1 leaves out the video button beside the songs.
struct SongUnlock {
    std::vector<int> songs;
    std::string tabName;
    int songUnlockOnly = 0;
};

// Casts the record without a check, and reads every kind but the hero as a partner. rebuildPanel
// therefore calls it only after valid() and outside the branch for notes.
Preview previewOf(const ShopItem& skin) {
    if (skin.kind() == kRewardHeroSkin) {
        auto* r = static_cast<const ShopHeroModel*>(skin.record());
        return {r->getShopHeroDragonBones(), r->getShopHeroDragonBonesSc(), r->getShopHeroDragonBonesPosX(),
                r->getShopHeroDragonBonesPosY(), r->getShopHeroDragonBonesFlip()};
    }
    auto* r = static_cast<const ShopGFModel*>(skin.record());
    return {r->getShopGFDragonBones(), r->getShopGFDragonBonesSc(), r->getShopGFDragonBonesPosX(),
            r->getShopGFDragonBonesPosY(), r->getShopGFDragonBonesFlip()};
}

SongUnlock songUnlockOf(const ShopItem& skin) {
    if (skin.kind() == kRewardHeroSkin) {
        auto* r = static_cast<const ShopHeroModel*>(skin.record());
        return {r->ShopHeroSongIds, r->getTabName(), r->getIsSongUnlock()};
    }
    if (skin.kind() == kRewardPartnerSkin) {
        auto* r = static_cast<const ShopGFModel*>(skin.record());
        return {r->ShopGFSongIds, r->getTabName(), r->getIsSongUnlock()};
    }
    return {};
}

// An id without a song record counts as not done, while the caller takes the total from the full
// list: of three ids with one unknown, at most 2/3 is reached.
int completedSongs(const std::vector<int>& songs) {
    int done = 0;
    for (int id : songs) {
        SongModel* song = GameData::getInstance()->getSongByID(id);
        if (song && song->getSongComplete()) ++done;
    }
    return done;
}

// A text twice: black 2 px below the point, white 2 px above it.
void addDoubledText(engine::Node* parent, engine::Label* black, engine::Label* white, const engine::Vec2& at,
                    float maxWidth = 0) {
    if (!black || !white) return;
    black->setPosition(at + engine::Vec2(0, -2));
    white->setPosition(at + engine::Vec2(0, 2));
    // The black width sets the scale of both copies, so they stay aligned. Text 200 wide with a
    // limit of 140 gets 0.7; narrower text keeps its size, and a limit of 0 means none.
    const float width = black->getContentSize().width;
    if (maxWidth > 0 && width > maxWidth) {
        black->setScale(maxWidth / width);
        white->setScale(maxWidth / width);
    }
    // Only the white copy can be found by name; it is added last and so draws over the black one.
    white->setName("mText");
    parent->addChild(black);
    parent->addChild(white);
}

void addKeyText(engine::Node* parent, const std::string& key, float size, const engine::Vec2& at, float maxWidth = 0) {
    GameData* gd = GameData::getInstance();
    addDoubledText(parent, gd->onLabelStr(key, size, engine::Color3B::BLACK, at, ""),
                   gd->onLabelStr(key, size, engine::Color3B::WHITE, at, ""), at, maxWidth);
}

void addPlainText(engine::Node* parent, const std::string& text, float size, const engine::Vec2& at) {
    GameData* gd = GameData::getInstance();
    addDoubledText(parent, gd->onLabelDi(text, size, engine::Color3B::BLACK, at, ""),
                   gd->onLabelDi(text, size, engine::Color3B::WHITE, at, ""), at);
}

// In the node's own coordinates, in which its children are placed: a 200 by 80 button gives (100,
// 40), whatever its position or scale.
engine::Vec2 middle(const engine::Node* node) {
    return engine::Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2);
}

}  // namespace

void ClothingDialog::onShopHeroBtnState(int id) { rebuildPanel(kRewardHeroSkin, id); }
void ClothingDialog::onShopGFBtnState(int id) { rebuildPanel(kRewardPartnerSkin, id); }
void ClothingDialog::onShopNoteBtnState(int id) { rebuildPanel(kRewardNoteSkin, id); }

// Throws the old panel away and builds a new one from the stored state, so the handlers call it
// after a change instead of patching single buttons. With no grid layer or an unknown kind it
// plays the click and leaves everything else alone.
void ClothingDialog::rebuildPanel(int kindCode, int id) {
    GameData* gd = GameData::getInstance();
    gd->playEffect(shoppopup::kClickSound, false);
    engine::Node* layer = getChildByName(kLayerName);
    const WardrobeKind* kind = wardrobeKind(kindCode);
    if (!layer || !kind) return;
    const int inUse = wardrobeCurUse(kindCode);
    if (auto* scroll = dynamic_cast<engine::ScrollView*>(layer->getChildByName(kind->scroll))) {
        if (engine::Node* container = scroll->getContainer()) {
            // All cells are gone through, since putting a skin on must also hide the marker of the
            // one worn before. Cells are matched by tag, which holds the skin id.
            for (engine::Node* cell : container->getChildren()) {
                if (engine::Node* marker = cell->getChildByName(kind->marker)) marker->setVisible(cell->getTag() == inUse);
            }
        }
    }
    m_selected[slot(kindCode)] = id;
    // Removed by name first, so that the layer does not end up with two panels whose buttons act
    // on different skins.
    layer->removeChildByName(kPanelName);
    engine::Node* panel = engine::Node::create();
    panel->setName(kPanelName);
    layer->addChild(panel, 10);

    const ShopItem skin = ShopItem::byId(kindCode, id);
    // For an unknown id the selection and an empty panel stay; the previous skin's buttons are
    // already gone.
    if (!skin.valid()) {
        engine::log::warn(kTag, "wardrobe: no skin " + std::to_string(id) + " of kind " + std::to_string(kindCode));
        return;
    }
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const float cx = win.width / 2;

    if (kindCode == kRewardNoteSkin) {
        engine::Sprite* note = xal_CreateSprite(gd->getRealPath(skin.icon()));
        note->setName("mNotePreview");
        note->setPosition(cx - 43, win.height - 290);
        panel->addChild(note);
        engine::Animation* frames = engine::Animation::create();
        for (const char* direction : {"up", "down", "left", "right"}) {
            char path[64];
            // Id 3 gives home/Block/block/up0_3.png and its three siblings. A direction whose path
            // resolves to nothing is skipped; with all four present, one loop lasts 4 * 4/15 s, a
            // little over a second.
            std::snprintf(path, sizeof(path), "home/Block/block/%s0_%d.png", direction, m_selected[slot(kindCode)]);
            const std::string real = gd->getRealPath(path);
            if (!real.empty()) frames->addSpriteFrameWithFile(real);
        }
        frames->setDelayPerUnit(kNoteFrameSeconds);
        if (engine::Animate* animate = engine::Animate::create(frames)) note->runAction(engine::RepeatForever::create(animate));
    } else {
        const Preview preview = previewOf(skin);
        if (auto* display = dynamic_cast<engine::SkeletonDisplay*>(gd->onAddDragonBonesDaiji(preview.armature, panel, ""))) {
            display->setName("mSkinPreview");
            display->setPosition(cx + preview.x, win.height + preview.y);
            display->setScale(preview.scale);
            if (display->getAnimation()) display->getAnimation()->gotoAndPlayByTime("daiji", 0, 0);
            if (preview.flip != 0) {
                display->setFlipX(true);
                display->invalidUpdate();
            }
        }
    }

    const int state = skin.unlock();
    const float row = win.height * kButtonRow;
    if (state == kStateOwned) {
        // inUse was read at the start of this call, so a handler must store the new choice before
        // it asks for the rebuild.
        if (skin.id() == inUse) {
            engine::Sprite* plate = xal_CreateSprite("shop/btn_in_use.png");
            plate->setName("mInUsePlate");
            plate->setPosition(cx, row);
            panel->addChild(plate);
            addKeyText(plate, "in_use", 45, middle(plate));
        } else {
            // The skin is captured by value: the local is gone by the time of the tap, and the
            // handler must act on the skin this button was drawn for.
            MySprite* use = xal_CreateMySprite("shop/btn_use.png", [this, skin](engine::Ref*) { onUseBtn(skin); },
                                               kClickEffectScale);
            use->setName("mUseBtn");
            use->setPosition(cx, row);
            panel->addChild(use);
            addKeyText(use, "use", 45, middle(use));
        }
        return;
    }
    const auto addPriceButton = [&](const char* name, const char* icon, int price, const MySpriteCallback& tap) {
        MySprite* button = xal_CreateMySprite("shop/btn_cash.png", tap, kClickEffectScale);
        button->setName(name);
        button->setPosition(cx - kSideOffset, row);
        panel->addChild(button);
        engine::Sprite* mark = xal_CreateSprite(icon);
        mark->setPosition(middle(button) + engine::Vec2(-55, 0));
        button->addChild(mark);
        addPlainText(button, std::to_string(price), 40, middle(button) + engine::Vec2(30, 0));
    };
    const auto addVideoButton = [&](const engine::Vec2& at) {
        MySprite* video = xal_CreateMySprite("shop/btn_AD.png", [this, skin](engine::Ref*) { onVideoBtn(skin); },
                                             kClickEffectScale);
        video->setName("mVideoBtn");
        video->setPosition(at);
        panel->addChild(video);
        engine::Sprite* mark = xal_CreateSprite("song/img_tubiao11.png");
        mark->setPosition(middle(video) + engine::Vec2(-59, 0));
        video->addChild(mark);
        addKeyText(video, "unlock", 40, middle(video) + engine::Vec2(30, 0), kUnlockTextMaxWidth);
    };
    if (state == kStateDiamonds) {
        addPriceButton("mDiamondBtn", "vip/txz_ic_5_3.png", skin.salePrice(),
                       [this, skin](engine::Ref*) { onDiamondBtn(skin); });
        return;
    }
    if (state == kStateNeverOffered) return;
    const SongUnlock songs = songUnlockOf(skin);
    if (!songs.songs.empty()) {
        const int done = completedSongs(songs.songs);
        const int total = static_cast<int>(songs.songs.size());
        if (done >= total) {
            // Earned by the songs: given once it is stored; unsaved, the panel shows the
            // songs done and the next build gives it again.
            engine::StoreTransaction unlock;
            shoppurchase::grant(skin);
            if (unlock.commit()) {
                // The nested call removes the panel built so far, so nothing may touch it
                // afterwards and the return must follow at once. The nesting ends because the
                // granted skin is expected to read as owned on the second pass.
                rebuildPanel(kindCode, id);
                return;
            }
        }
        char text[160];
        // With the tab "Week 1" and two of three songs done: "Finish All Week 1 Song to unlock
        // (2/3)". A very long tab name is cut off at the end of the buffer.
        std::snprintf(text, sizeof(text), "Finish All %s Song to unlock (%d/%d)", songs.tabName.c_str(), done, total);
        engine::Node* holder = engine::Node::create();
        holder->setName("mSongText");
        panel->addChild(holder);
        addPlainText(holder, text, 40, engine::Vec2(cx, win.height * kSongRow));
        MySprite* go = xal_CreateMySprite("shop/pfjs_bt_1.png",
                                          [this, tab = songs.tabName](engine::Ref*) { onGoBtn(tab); }, kClickEffectScale);
        go->setName("mGoBtn");
        go->setPosition(cx + 250, win.height * kSongRow - 65);
        panel->addChild(go);
        if (songs.songUnlockOnly != 1) addVideoButton(engine::Vec2(cx - kSideOffset, win.height * kSongRow - 65));
        return;
    }
    const int coinPrice = skin.unlockNum();
    // Without a coin price the video button stands alone in the middle; otherwise it moves right
    // to make room for the price.
    if (coinPrice <= 0) {
        addVideoButton(engine::Vec2(cx, row));
        return;
    }
    addVideoButton(engine::Vec2(cx + kSideOffset, row));
    addPriceButton("mCoinBtn", "song/img_tubiao12.png", coinPrice,
                   [this, skin, coinPrice](engine::Ref*) { onCoinBtn(skin, coinPrice); });
}

// Checks and commits nothing itself: callers first make sure the skin is owned, or grant it in the
// same transaction.
void ClothingDialog::equip(const ShopItem& skin) {
    wardrobeSetCurUse(skin.kind(), skin.id());
}

// The player may have changed tabs since the tap, above all during a video; the layer then holds
// another grid and its panel must stay. When the grid is open, the rebuild also selects the given
// skin.
void ClothingDialog::refreshAfterUnlock(const ShopItem& skin) {
    const WardrobeKind* kind = wardrobeKind(skin.kind());
    engine::Node* layer = getChildByName(kLayerName);
    if (kind && layer && layer->getChildByName(kind->scroll)) rebuildPanel(skin.kind(), skin.id());
}

// Ownership is asked again because the button was drawn earlier. The choice is stored before the
// refresh, which reads it to move the marker.
void ClothingDialog::onUseBtn(const ShopItem& skin) {
    const WardrobeKind* kind = wardrobeKind(skin.kind());
    if (!kind || !skin.isOwned()) return;
    FirebaseAnalyticsService::getInstance()->trackEventThinking_User(kind->equipProperty, skin.name(), "string");
    GameData::getInstance()->playEffect(shoppopup::kClickSound, false);
    equip(skin);
    refreshAfterUnlock(skin);
}

// The purchase is left to shoppurchase::buy, and putOn goes along with it, so no equip() follows
// here. Any result but Bought leaves the panel as it was.
void ClothingDialog::onDiamondBtn(const ShopItem& skin) {
    shoppurchase::Options options;
    options.tipMode = 3;
    options.pulse = false;
    options.refreshPage = false;
    options.rewardPopUp = false;
    options.equipProperty = true;
    options.putOn = true;
    if (shoppurchase::buy(skin, this, options) != shoppurchase::Result::Bought) return;
    refreshAfterUnlock(skin);
}

void ClothingDialog::onCoinBtn(const ShopItem& skin, int price) {
    GameData* gd = GameData::getInstance();
    const std::string what = "wardrobe: skin " + std::to_string(skin.id()) + " of kind " + std::to_string(skin.kind());
    // The check of the stored state, the skin, its price and putting it on: one transaction.
    engine::StoreTransaction sale;
    // The stored state decides: an owned skin, or one not sold for coins, is never charged.
    if (!skin.valid() || skin.isOwned()) {
        engine::log::warn(kTag, what + " is already owned; not charged");
        return;
    }
    // The price is the one drawn on the button: if it showed 300 and the item now says 350, the
    // sale is refused instead of charging either amount. A price of zero or less is refused too,
    // as subtracting it would not lower the balance.
    if (skin.unlock() == kStateDiamonds || skin.unlock() == kStateNeverOffered || price <= 0 || price != skin.unlockNum()) {
        engine::log::warn(kTag, what + " is not sold for coins; not charged");
        return;
    }
    const int balance = gd->getCurMoney();
    // Nothing has been written yet, so leaving here changes no stored state. A balance equal to
    // the price is enough: 300 against 300 leaves 0.
    if (balance < price) {
        if (engine::Scene* scene = shoppopup::runningScene()) {
            if (MoneyDialog* dialog = MoneyDialog::create()) {
                dialog->setName("mMoneyDialog");
                scene->addChild(dialog, 9999);
                dialog->initView("shoppage");
            }
        }
        return;
    }
    shoppurchase::grant(skin);
    gd->setCurMoney(balance - price);
    equip(skin);
    // The money display, the analytics and the panel come after the commit, so none of them
    // reports a sale that was not stored.
    if (!sale.commit()) return;
    if (getParent()) gd->updateMoney(getParent(), false, 0);
    shoppurchase::sendUnlockAnalytics(skin, "money", wardrobeKind(skin.kind()) != nullptr);
    refreshAfterUnlock(skin);
}

void ClothingDialog::onVideoBtn(const ShopItem& skin) {
    GameData* gd = GameData::getInstance();
    const WardrobeKind* kind = wardrobeKind(skin.kind());
    if (!kind || !skin.valid()) return;
    if (!gd->addVideoMc()) return;
    // The skin is the one of the tap, kept by the poll: the page may show another by the
    // time the video ends.
    const std::string key = kind->videoPollKey;
    // One video pays one unlock: a poll still waiting for an earlier request of another kind
    // would read this video's result too.
    for (int other : {kRewardHeroSkin, kRewardPartnerSkin, kRewardNoteSkin}) unschedule(wardrobeKind(other)->videoPollKey);
    // The loop above also drops a poll of the same kind, so a second tap leaves a single poll, for
    // the skin tapped last.
    schedule([this, skin, key](float) { pollVideo(skin, key); }, kVideoPollSeconds, key);
    gd->showVideo("ad_reward_click", "type;placement", kind->videoValues);
}

// Runs every half second until a result arrives: a value that is neither earned nor failed means
// keep waiting. Both outcomes call removeVideoMc() and cancel the timer.
void ClothingDialog::pollVideo(ShopItem skin, std::string key) {
    GameData* gd = GameData::getInstance();
    const int result = gd->getVideoCallbackNum();
    if (result == kVideoFailed) {
        gd->removeVideoMc();
        unschedule(key);
        return;
    }
    if (result != kVideoEarned) return;
    gd->removeVideoMc();
    unschedule(key);
    // The skin and putting it on reach the store together.
    engine::StoreTransaction unlock;
    // The skin may have become owned while the video ran. It is then only put on, without a second
    // grant or an unlock event.
    const bool unlocked = !skin.isOwned();
    if (unlocked) shoppurchase::grant(skin);
    equip(skin);
    if (!unlock.commit()) return;
    if (unlocked) shoppurchase::sendUnlockAnalytics(skin, "ad", wardrobeKind(skin.kind()) != nullptr);
    refreshAfterUnlock(skin);
}

// The tab name is stored before the notification goes out, because the notification carries no
// data of its own.
void ClothingDialog::onGoBtn(const std::string& tabName) {
    GameData::getInstance()->setCurTabName(tabName);
    engine::NotificationCenter::getInstance()->postNotification("onClickSongBtn");
}
