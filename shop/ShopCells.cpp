/*
 * Builds the song and skin cells of the shop and fills them from a ShopItem. Building creates the
 * children under fixed names, and filling looks them up again by those names, so a name changed on
 * one side must change on the other. A new cell shows its price block unsorted until the first
 * fill decides between the owned mark and the buy button. Filling can be repeated on the same
 * cell, and it reports false when the item is invalid or a child is missing. The preview button
 * and spinner follow the download and playback state that GameData keeps for each song.
 */
#include "shop/ShopCells.h"

#include "engine/Actions.h"
#include "engine/Label.h"
#include "kit/MySprite.h"
#include "kit/XalUtils.h"
#include "shop/ShopPopUpFrame.h"
#include "shop/ShopPrice.h"
#include "state/GameData.h"
#include "state/models/SongModel.h"

namespace shopcells {

namespace {

const engine::Color3B kOldPriceColour(109, 108, 192);
const engine::Color3B kOwnedColour(157, 160, 251);
const engine::Color3B kBadgeColour(252, 255, 0);
const char* const kIdlePreview = "shop/sdst_bt_1_1.png";
const char* const kPlayingPreview = "shop/sdst_bt_1_2.png";
const char* const kSpinnerPicture = "shop/sdst_bt_1_3.png";
const float kSpinnerDegreesPerSecond = 180.0f;
// Time for half a turn, since the action using it rotates by 180 degrees: the disc needs 6 seconds
// for a full circle, the spinner 2.
const float kDiscTurnSeconds = 3.0f;
const int kPreviewDownloading = 22;

engine::Sprite* addSprite(engine::Node* parent, const std::string& picture, const std::string& name,
                          const engine::Vec2& at) {
    engine::Sprite* sprite = xal_CreateSprite(GameData::getInstance()->getRealPath(picture));
    sprite->setName(name);
    sprite->setPosition(at);
    parent->addChild(sprite);
    return sprite;
}

engine::Label* addLabel(engine::Node* parent, const std::string& name, float size, const engine::Color3B& colour,
                        const engine::Vec2& at, int outline = 0) {
    engine::Label* label = outline > 0
                               ? shoppopup::outlinedLabel("", size, colour, at, engine::Color4B::BLACK, outline)
                               : shoppopup::label("", size, colour, at);
    if (!label) return nullptr;
    label->setName(name);
    parent->addChild(label);
    return label;
}

// The tap may be empty, as it is for the cells themselves, which are buttons without an action;
// the wrapper then does nothing.
MySprite* addButton(engine::Node* parent, const std::string& picture, const std::string& name,
                    const engine::Vec2& at, const Tap& tap, EClickEffect effect) {
    MySprite* button = xal_CreateMySprite(picture, [tap](engine::Ref*) { if (tap) tap(); }, effect);
    button->setName(name);
    button->setPosition(at);
    // Inside scroll content: a drag that starts on a button still scrolls.
    button->setIsSwallowTouch(false);
    parent->addChild(button);
    return button;
}

engine::Vec2 centre(const engine::Node* node) {
    return engine::Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2);
}

// The price block common to both cells: struck-out full price, owned mark, buy button.
void addPriceBlock(engine::Node* cell, const std::string& prefix, const Tap& buy) {
    const engine::Vec2 c = centre(cell);
    addSprite(cell, "shop/dis1.png", prefix + "Dis1", c + engine::Vec2(-25, -85));
    addSprite(cell, "shop/dis2.png", prefix + "Dis2", c + engine::Vec2(0, -85));
    addLabel(cell, prefix + "DisLabel", 31, kOldPriceColour, c + engine::Vec2(15, -85));
    if (engine::Label* owned = addLabel(cell, prefix + "Own", 28, kOwnedColour, c + engine::Vec2(0, -140), 5)) {
        owned->setString("Owned");
    }
    // Stands on the same spot as the owned mark, so exactly one of the two should be visible;
    // fillPrice and showOwned see to that.
    MySprite* button = addButton(cell, "shop/btn.png", prefix + "Btn", c + engine::Vec2(0, -140), buy, kClickEffectScale);
    const engine::Vec2 b = centre(button);
    addSprite(button, "vip/txz_ic_5_3.png", prefix + "UseImg", b + engine::Vec2(-23, 0));
    addLabel(button, prefix + "UseNum", 28, engine::Color3B::WHITE, b + engine::Vec2(20, 0), 3);
}

// Songs hang the badge on the cell, skins on the picture frame. fillPrice must be given that same
// parent or it will not find the badge.
engine::Node* addBadge(engine::Node* parent, const std::string& prefix, const engine::Vec2& at) {
    engine::Sprite* badge = addSprite(parent, "shop/disImg.png", prefix + "RightUpDis", at);
    addLabel(badge, prefix + "RightUpLabel", 34, kBadgeColour, centre(badge) + engine::Vec2(-25, 0), 4);
    return badge;
}

// Texts and visibility of the price block and badge from the item; false when a child is
// missing.
bool fillPrice(engine::Node* cell, engine::Node* badgeParent, const std::string& prefix, const ShopItem& item) {
    engine::Node* dis1 = cell->getChildByName(prefix + "Dis1");
    engine::Node* dis2 = cell->getChildByName(prefix + "Dis2");
    auto* oldPrice = dynamic_cast<engine::Label*>(cell->getChildByName(prefix + "DisLabel"));
    engine::Node* owned = cell->getChildByName(prefix + "Own");
    engine::Node* button = cell->getChildByName(prefix + "Btn");
    engine::Node* badge = badgeParent ? badgeParent->getChildByName(prefix + "RightUpDis") : nullptr;
    auto* price = button ? dynamic_cast<engine::Label*>(button->getChildByName(prefix + "UseNum")) : nullptr;
    auto* badgeText = badge ? dynamic_cast<engine::Label*>(badge->getChildByName(prefix + "RightUpLabel")) : nullptr;
    // Checked before the first write, so a missing child leaves the whole price block as it was.
    if (!dis1 || !dis2 || !oldPrice || !owned || !button || !badge || !price || !badgeText) return false;
    const float discount = item.discount();
    const bool discounted = shopprice::hasDiscount(discount);
    // The struck-out number is the full price and the button carries the sale price. Without a
    // discount the old price, its two pictures and the badge are hidden, but the button still
    // shows salePrice().
    oldPrice->setString(std::to_string(item.unlockNum()));
    price->setString(std::to_string(item.salePrice()));
    badgeText->setString(discounted ? shopprice::badgeText(discount) : "");
    for (engine::Node* node : {dis1, dis2, static_cast<engine::Node*>(oldPrice), badge}) node->setVisible(discounted);
    const bool isOwned = item.unlock() == 0;
    owned->setVisible(isOwned);
    button->setVisible(!isOwned);
    return true;
}

// Difficulties other than 1 and 2 share the default pictures. The label is a base name that the
// caller still has to pass through getLanguageSpStr.
void difficultyPictures(int difficulty, std::string& disc, std::string& label) {
    switch (difficulty) {
        case 1: disc = "shop/sdst_pic_1_2.png"; label = "language/song_img_zimu10"; break;
        case 2: disc = "shop/sdst_pic_1_3.png"; label = "language/song_img_zimu4"; break;
        default: disc = "shop/sdst_pic_1_1.png"; label = "language/song_img_zimu7"; break;
    }
}

}  // namespace

void setPicture(engine::Node* node, const std::string& name) { xal_SetSpritePicture(node, name); }

engine::Node* buildSongCell(engine::Node* parent, const std::string& name, const engine::Vec2& at, const Tap& buy,
                            const Tap& preview) {
    MySprite* cell = addButton(parent, "shop/song store_di.png", name, at, nullptr, kClickEffectNone);
    const engine::Vec2 c = centre(cell);
    engine::Sprite* disc = addSprite(cell, "shop/sdst_pic_1_1.png", "songBg", c + engine::Vec2(0, 50));
    engine::Sprite* icon = addSprite(disc, "", "songImg", centre(disc) + engine::Vec2(0, 20));
    icon->setScale(0.8f);
    engine::Sprite* level = addSprite(disc, "", "mSongNdType", engine::Vec2(disc->getContentSize().width / 2, 15));
    level->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    addLabel(cell, "songName", 22, engine::Color3B::WHITE, c + engine::Vec2(0, -50));
    addPriceBlock(cell, "song", buy);
    addBadge(cell, "song", c + engine::Vec2(110, 125));
    MySprite* listen = addButton(cell, kIdlePreview, "shiTingBtn", c + engine::Vec2(0, 35), preview, kClickEffectNone);
    // The touch area is as large as the disc, so a tap anywhere on the disc starts the preview,
    // not just one on the small icon.
    listen->setTouchAreaSize(disc->getContentSize());
    engine::Sprite* spinner = addSprite(cell, kSpinnerPicture, "mCounterProgressSp", c + engine::Vec2(0, 35));
    spinner->setVisible(false);
    // Started once and left running; later code only switches the spinner's visibility.
    spinner->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, kSpinnerDegreesPerSecond)));
    return cell;
}

engine::Node* buildSkinCell(engine::Node* parent, const std::string& name, const engine::Vec2& at, const Tap& buy) {
    MySprite* cell = addButton(parent, "shop/bf_di.png", name, at, nullptr, kClickEffectNone);
    const engine::Vec2 c = centre(cell);
    engine::Sprite* frame = addSprite(cell, "shop/img_frame_nor.png", "bfBg", c + engine::Vec2(0, 60));
    // The scale also applies to the children: the badge offset of (60, 90) in the frame becomes
    // (48, 72) on the cell.
    frame->setScale(0.8f);
    addSprite(frame, "", "bfImg", centre(frame));
    addBadge(frame, "bf", centre(frame) + engine::Vec2(60, 90));
    addLabel(cell, "bfName", 22, engine::Color3B::WHITE, c + engine::Vec2(0, -50));
    addPriceBlock(cell, "bf", buy);
    return cell;
}

// The pictures and name are written before fillPrice runs, so a false from there can leave the
// cell partly updated.
bool fillSongCell(engine::Node* cell, const ShopItem& song, float previewProgress) {
    if (!cell || !song.valid()) return false;
    GameData* gd = GameData::getInstance();
    engine::Node* disc = cell->getChildByName("songBg");
    engine::Node* icon = disc ? disc->getChildByName("songImg") : nullptr;
    engine::Node* level = disc ? disc->getChildByName("mSongNdType") : nullptr;
    auto* name = dynamic_cast<engine::Label*>(cell->getChildByName("songName"));
    engine::Node* listen = cell->getChildByName("shiTingBtn");
    engine::Node* spinner = cell->getChildByName("mCounterProgressSp");
    if (!disc || !icon || !level || !name || !listen || !spinner) return false;
    cell->setTag(song.id());
    auto* record = static_cast<const SongModel*>(song.record());
    std::string discPicture;
    std::string levelBase;
    difficultyPictures(record->getSongDifficulty(), discPicture, levelBase);
    setPicture(disc, gd->getRealPath(discPicture));
    setPicture(icon, gd->getRealPath(song.icon()));
    setPicture(level, gd->getRealPath(gd->getLanguageSpStr(levelBase)));
    name->setString(song.name());
    if (!fillPrice(cell, cell, "song", song)) return false;

    // A cell may be filled again while its disc turns. Without the stop each fill would add
    // another rotation and the disc would spin faster; the reset returns it to upright.
    disc->stopAllActions();
    disc->setRotation(0);
    const bool playing = song.id() == gd->getCurShiTingId();
    if (gd->getShiTingId(song.id()) == kPreviewDownloading) {
        // Hidden through opacity, not visibility, so the normal path below has to set 255 again.
        // The early return also leaves the disc standing still during the download.
        listen->setOpacity(0);
        spinner->setVisible(true);
        return true;
    }
    setPicture(listen, playing ? kPlayingPreview : kIdlePreview);
    if (playing) {
        disc->runAction(engine::RepeatForever::create(engine::RotateBy::create(kDiscTurnSeconds, 180.0f)));
    }
    listen->setOpacity(255);
    spinner->setVisible(false);
    // A progress of exactly -1 means there is none to show. Any other value, 0 included, puts the
    // spinner in place of the button, but only on the song being played; its disc keeps turning.
    if (previewProgress != -1.0f && playing) {
        listen->setOpacity(0);
        spinner->setVisible(true);
    }
    return true;
}

bool fillSkinCell(engine::Node* cell, const ShopItem& skin) {
    if (!cell || !skin.valid()) return false;
    engine::Node* frame = cell->getChildByName("bfBg");
    engine::Node* icon = frame ? frame->getChildByName("bfImg") : nullptr;
    auto* name = dynamic_cast<engine::Label*>(cell->getChildByName("bfName"));
    if (!frame || !icon || !name) return false;
    cell->setTag(skin.id());
    setPicture(icon, GameData::getInstance()->getRealPath(skin.icon()));
    name->setString(skin.name());
    return fillPrice(cell, frame, "bf", skin);
}

// The same states for a song icon outside the cells. Here the song id comes from the button's tag
// and the spinner is a child of the button; a missing spinner is tolerated, a missing button ends
// the call.
void showPreviewStateOnIcon(engine::Node* node) {
    engine::Node* icon = node ? node->getChildByName("mSongIcon") : nullptr;
    engine::Node* button = icon ? icon->getChildByName("mShiTingtBtn") : nullptr;
    engine::Node* spinner = button ? button->getChildByName("mCounterProgressSp") : nullptr;
    if (!button) return;
    GameData* gd = GameData::getInstance();
    const int songId = button->getTag();
    if (gd->getShiTingId(songId) == kPreviewDownloading) {
        button->setOpacity(0);
        if (spinner) spinner->setVisible(true);
        return;
    }
    setPicture(button, songId == gd->getCurShiTingId() ? kPlayingPreview : kIdlePreview);
    // Measured from the icon's middle: an icon of 200 by 200 puts the button at (260, 80).
    button->setPosition(icon->getContentSize().width / 2 + 160, icon->getContentSize().height / 2 - 20);
    button->setOpacity(255);
    if (spinner) spinner->setVisible(false);
}

// Switches a cell to owned without a full fill: prefix "song" looks for "songOwn" and "songBtn",
// "bf" for the skin cell's pair. Prices and the discount badge stay as they are until the next
// fill.
void showOwned(engine::Node* cell, const std::string& prefix) {
    if (!cell) return;
    if (engine::Node* owned = cell->getChildByName(prefix + "Own")) owned->setVisible(true);
    if (engine::Node* button = cell->getChildByName(prefix + "Btn")) button->setVisible(false);
}

}  // namespace shopcells
