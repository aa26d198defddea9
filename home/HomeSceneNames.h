/*
 * Holds the strings, z-orders and small sprite helpers that the home scene's code has in common.
 * The node names act as lookup keys: one method builds a node and calls setName, and others find
 * it later with getChildByName on its parent, so a name must stay unique among its siblings. Some
 * nodes hang under the scene itself, others under a button or the background. The constants have
 * internal linkage and the functions are inline, so several .cpp files can include the header
 * without clashing definitions.
 */
#pragma once
// Node names, pictures, sounds and small helpers shared by the HomeScene*.cpp files; private
// to home/.
#include <string>

#include "engine/Actions.h"
#include "engine/Easing.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "kit/XalUtils.h"

namespace home {

const char* const kTag = "home";
const char* const kClickSound = "Sound/click.mp3";
const char* const kCloseSound = "Sound/close.mp3";
const char* const kMenuMusic = "Sound/menu.mp3";
const int kMenuMusicId = 1;
const char* const kFont = "over/fonts/BadComic-Italic.ttf";

// Pages, one a tab.
const char* const kSongLayer = "mSongLayer";
const char* const kShopLayer = "mShopLayer";
const char* const kModLayer = "mModLayer";
const char* const kUserDialog = "mUserDialog";
const char* const kClothingLayer = "mClothingLayer";
// Tab bar and its buttons.
const char* const kTabBar = "mBtnDi";
const char* const kSongBtn = "mSongBtn";
const char* const kShopBtn = "mShopBtn";
const char* const kModBtn = "mModBtn";
const char* const kUserBtn = "mUserBtn";
const char* const kClothingBtn = "mClothingBtn";
const char* const kTabIcon = "spIcon";
const char* const kTabCaption = "spLabel";
const char* const kGuideArrow = "mBtnArmature";
// Scene nodes.
const char* const kBackground = "bg";
const char* const kCurrencyBar = "mUserBg";
const char* const kSignInBtn = "mSignInBtn";
// A child of the sign-in button, so it is looked up on kSignInBtn and not on the scene.
const char* const kSignInTip = "mSignInBtnTip";
const char* const kChristmasBtn = "mChristmasBtn";
const char* const kChristmasRed = "mChristmasBtnRed";
const char* const kRankBtn = "mRankBtn";
const char* const kBossBg = "mBossBg";
const char* const kBossBtn = "mBossBtn";
const char* const kBossClock = "mBossClock";
const char* const kBossTime = "bossTime";
const char* const kBossRed = "bossRed";
const char* const kBossPattern = "mCrazyPatternSp";
const char* const kDailyBtn = "mDailyChallengeBtn";
const char* const kDailyRed = "dailyChallengeRed";
const char* const kBattlePassBtn = "mBattlePassBtn";
const char* const kShopRed = "mShopBtnRedTip";
const char* const kUserRed = "mBtnRedTip";
// Pop-ups and pages opened over the scene.
const char* const kRankDialog = "mRankDialog";
const char* const kBossLayer = "mBossLayer";
const char* const kDailyLayer = "mDailyChallengeLayer";
const char* const kBattlePassLayer = "mBattlePassLayer";
const char* const kChristmasLayer = "mChristmasLayer";
const char* const kPumpkinLayer = "mPumpkinLayer";
const char* const kSignInDialog = "mSignInDialog";
const char* const kDCJoinDialog = "mDCJoinDialog";

// Passed to addChild, so these values order siblings of the scene: side buttons (2) over tab pages
// (1), challenge pages (251) over both, and pop-ups (9999) over everything else listed here.
const int kPageZOrder = 1;
const int kSideButtonZOrder = 2;
const int kChallengePageZOrder = 251;
const int kPopUpZOrder = 9999;
const char* const kRedDotPicture = "christmas/sdj_pic_6.png";

inline engine::ActionInterval* circleOut(engine::ActionInterval* action) {
    return engine::EaseCircleOut::create(action);
}

// Gives `sprite` the picture of `name` (its frame, else its texture), as the pages change an
// existing sprite's picture.
inline void swapPicture(engine::Node* node, const std::string& name) {
    // A null node or one that is not a Sprite fails this cast and is left alone, so callers may
    // pass a lookup result straight in.
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    if (!sprite) return;
    engine::Sprite* source = xal_CreateSprite(name);
    if (source->getSpriteFrame()) {
        sprite->setSpriteFrame(source->getSpriteFrame());
    } else if (source->getTexture()) {
        sprite->setTexture(source->getTexture());
    }
}

// Half the content size, in the node's own coordinates and without its scale: a 100 x 60 node
// gives (50, 30). It therefore suits placing children of `node`, not its siblings.
inline engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return engine::Vec2(size.width / 2, size.height / 2);
}

}  // namespace home
