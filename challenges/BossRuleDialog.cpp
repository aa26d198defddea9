/*
 * Builds the rules page out of the kPieces table: initView hands the table, a placement rule and
 * the OK callback to rulepage::build. OK runs through onOkBtn to onExitBtn, which takes the page
 * off its parent. The banner goes on in initView and off in the destructor.
 */
#include "challenges/BossRuleDialog.h"

#include <vector>

#include "challenges/RulePage.h"
#include "state/GameData.h"

namespace {

// Goes to the left-hand plate's caption; the two right-hand plates pass 0.
const float kMiddleCaptionShift = -15;

// The page's pictures top to bottom; a caption goes on the plates.
const std::vector<rulepage::Piece> kPieces = {
    {"mPassBattleRuleBg", "vip/bg.png", 0.5f, 0.5f, nullptr, 0},
    {"mPassBattleRuleAppear1", "boss/Nightmare Challenge.png", 0.5f, 0.88f, nullptr, 0},
    {"mPassBattleRuleAppear2", "boss/part1.png", 0.27f, 0.72f, nullptr, 0},
    {"mPassBattleRuleAppear3", "vip/di.png", 0.7f, 0.72f, "Play nightmare songs\nto get scores", 0},
    {"mPassBattleRuleAppear4", "vip/arrow1.png", 0.5f, 0.62f, nullptr, 0},
    {"mPassBattleRuleAppear5", "boss/part2.png", 0.73f, 0.52f, nullptr, 0},
    {"mPassBattleRuleAppear6", "vip/di.png", 0.3f, 0.52f, "Compete with other\nplayers", kMiddleCaptionShift},
    {"mPassBattleRuleAppear7", "vip/arrow2.png", 0.5f, 0.42f, nullptr, 0},
    {"mPassBattleRuleAppear8", "boss/part3.png", 0.27f, 0.32f, nullptr, 0},
    {"mPassBattleRuleAppear9", "vip/di.png", 0.7f, 0.32f, "Claim Rewards", 0},
};

}  // namespace

BossRuleDialog::~BossRuleDialog() { GameData::getInstance()->setBannerVisible(false, ""); }

void BossRuleDialog::onExit() {
    unscheduleAllCallbacks();
    engine::Node::onExit();
}

void BossRuleDialog::initView() {
    mClosing = false;
    GameData::getInstance()->setBannerVisible(true, "rulepage");
    rulepage::build(
        this, kPieces,
        [](const rulepage::Piece& piece, const engine::Size& win) {
            // The table holds fractions of the window, so 0.5, 0.88 in a 720 x 1280 window gives
            // 360, 1126.4.
            return engine::Vec2(win.width * piece.x, win.height * piece.y);
        },
        [this](engine::Ref*) { onOkBtn(); });
}

void BossRuleDialog::onOkBtn() {
    GameData* data = GameData::getInstance();
    // A true here drops the tap: no sound, and the page stays.
    if (data->onIsSwitchScene()) return;
    data->playEffect("Sound/close.mp3", false);
    onExitBtn();
}

void BossRuleDialog::onExitBtn() {
    if (mClosing) return;
    // Set before the removal, which may destroy this object; no member may be touched after it.
    mClosing = true;
    removeFromParent();
}
