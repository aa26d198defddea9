/*
 * Feeds a fixed table of pictures to rulepage::build and handles the OK tap that comes back from
 * it. Setting the page up turns the banner on and the destructor turns it off, so the banner is
 * tied to the life of the object, not to its time on screen. A tap runs onOkBtn, which does the
 * first-time work and then goes through onExitBtn for the removal.
 */
#include "challenges/PassBattleRuleDialog.h"

#include <string>
#include <vector>

#include "challenges/RulePage.h"
#include "engine/NotificationCenter.h"
#include "state/GameData.h"

namespace {

// The pictures top to bottom, alternating sides; the strips carry a caption.
const std::vector<rulepage::Piece> kPieces = {
    {"mPassBattleRuleBg", "vip/bg.png", 0.5f, 0.5f, nullptr, 0},
    {"mPassBattleRuleAppear1", "vip/battle pass.png", 0.5f, 0.98f, nullptr, 0},
    {"mPassBattleRuleAppear2", "vip/part1.png", 0.27f, 0.74f, nullptr, 0},
    {"mPassBattleRuleAppear3", "vip/di.png", 0.7f, 0.74f, "Play songs to get mics", 0},
    {"mPassBattleRuleAppear4", "vip/arrow1.png", 0.5f, 0.64f, nullptr, 0},
    {"mPassBattleRuleAppear5", "vip/part2.png", 0.73f, 0.54f, nullptr, 0},
    {"mPassBattleRuleAppear6", "vip/di.png", 0.3f, 0.54f, "Unlock Pass Levels", 0},
    {"mPassBattleRuleAppear7", "vip/arrow2.png", 0.5f, 0.44f, nullptr, 0},
    {"mPassBattleRuleAppear8", "vip/part3.png", 0.27f, 0.34f, nullptr, 0},
    {"mPassBattleRuleAppear9", "vip/di.png", 0.7f, 0.34f, "Claim Rewards", 0},
};
// The title stands this far above the window's centre.
const float kTitleAboveCentre = 620;

}  // namespace

PassBattleRuleDialog::~PassBattleRuleDialog() { GameData::getInstance()->setBannerVisible(false, ""); }

void PassBattleRuleDialog::onExit() {
    unscheduleAllCallbacks();
    engine::Node::onExit();
}

void PassBattleRuleDialog::initView() {
    mClosing = false;
    GameData::getInstance()->setBannerVisible(true, "rulepage");
    rulepage::build(
        this, kPieces,
        [](const rulepage::Piece& piece, const engine::Size& win) {
            // The title ignores its table y of 0.98: in a window 1600 high it stands at 800 + 620
            // = 1420, not at 1568. The std::string makes this compare text, not pointers.
            const bool title = std::string(piece.name) == "mPassBattleRuleAppear1";
            return engine::Vec2(win.width * piece.x, title ? win.height / 2 + kTitleAboveCentre : win.height * piece.y);
        },
        [this](engine::Ref*) { onOkBtn(); });
}

void PassBattleRuleDialog::onOkBtn() {
    GameData* gd = GameData::getInstance();
    if (gd->onIsSwitchScene()) return;
    gd->playEffect("Sound/close.mp3", false);
    if (!gd->getIsFirstOpenPassPort()) {
        // Set before the posts, so an observer that reads the flag finds it true.
        gd->setIsFirstOpenPassPort(true);
        retain();
        engine::NotificationCenter::getInstance()->postNotification("firstDailyChallengeAppear");
        engine::NotificationCenter::getInstance()->postNotification("refreshScroll");
        release();
    }
    onExitBtn();
}

void PassBattleRuleDialog::onExitBtn() {
    if (mClosing) return;
    // Marked before the removal, because removeFromParent can drop the last reference and destroy
    // the page; no member may be touched after it.
    mClosing = true;
    removeFromParent();
}
