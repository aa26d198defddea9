#pragma once
// The song and skin cells that the shop page and its full list share: one layout, found again
// by the names below when a list is re-sorted or an item bought. Children of a skin cell use
// the prefix "bf" for every skin kind, those of a song cell the prefix "song".
#include <functional>
#include <string>

#include "engine/Types.h"
#include "shop/ShopItem.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace shopcells {

using Tap = std::function<void()>;

// Gives `sprite` the picture `name` (a frame or a file); a missing picture leaves it as it was.
void setPicture(engine::Node* sprite, const std::string& name);

// Song cell: disc "songBg" with "songImg" and "mSongNdType", "songName", the struck-out price
// "songDis1", "songDis2", "songDisLabel", "songOwn", the buy button "songBtn" with "songUseImg"
// and "songUseNum", the badge "songRightUpDis" with "songRightUpLabel", the preview button
// "shiTingBtn" and its spinner "mCounterProgressSp".
engine::Node* buildSongCell(engine::Node* parent, const std::string& name, const engine::Vec2& at,
                            const Tap& buy, const Tap& preview);
// Skin cell: frame "bfBg" with "bfImg" and the badge "bfRightUpDis"/"bfRightUpLabel",
// "bfName", "bfDis1", "bfDis2", "bfDisLabel", "bfOwn", the buy button "bfBtn" with "bfUseImg"
// and "bfUseNum".
engine::Node* buildSkinCell(engine::Node* parent, const std::string& name, const engine::Vec2& at,
                            const Tap& buy);

// Fill a cell from its item; false (and nothing more done) when a child is missing. The cell's
// tag becomes the id of the item it shows, which its tap buys.
bool fillSongCell(engine::Node* cell, const ShopItem& song, float previewProgress);
bool fillSkinCell(engine::Node* cell, const ShopItem& skin);
// The preview state of the song-list cell layout: in `node`, "mSongIcon" holding the button
// "mShiTingtBtn" (tag: the song id) holding "mCounterProgressSp".
void showPreviewStateOnIcon(engine::Node* node);
// The owned mark in place of the buy button; prefix "bf" or "song".
void showOwned(engine::Node* cell, const std::string& prefix);

}  // namespace shopcells
