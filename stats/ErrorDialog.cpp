/*
 * Builds the pop-up on the panel that buildFrame returns, so the frame has to come first;
 * decorations and the button are then attached to that panel.
 */
#include "stats/ErrorDialog.h"

#include "engine/Sprite.h"

const char* const ErrorDialog::kMessage = "Load Failed.Please check your internet and try again.";

namespace {

const char* const kTitleKey = "TIPS";
const float kTitleKerning = 5.0f;
const char* const kMiddleDecoration = "user/jlff_pic_1.png";
const engine::Vec2 kMiddleDecorationAt(0, -105);

}  // namespace

void ErrorDialog::initView() {
    engine::Sprite* panel = buildFrame(kTitleKey, kTitleKerning, kMessage);
    addSideDecorations(panel);
    engine::Sprite* middle = rankPicture(kMiddleDecoration);
    middle->setPosition(rankCentre(panel, kMiddleDecorationAt));
    panel->addChild(middle);
    addOkButton(panel, "mOkBtn", [this](engine::Ref* sender) { onOkBtn(sender); });
}

// The click is played before the exit handler runs, and the handler gets the same sender.
void ErrorDialog::onOkBtn(engine::Ref* sender) {
    playRankClick();
    onExitBtn(sender);
}
