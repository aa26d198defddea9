// The weekly story rules pop-up: its first close is stored and asks for the introductory scroll
// once; it closes once; it ignores its buttons while a scene switch runs.
#include <gtest/gtest.h>

#include "StoryWorld.h"
#include "kit/MySprite.h"
#include "songs/NewStoryRuleDialog.h"

namespace {

class NewStoryRuleDialogTest : public StoryWorld {
protected:
    // Puts the dialog up without the story page, so only its own behaviour is tested. The name is
    // needed because the node paths in these tests start with it.
    NewStoryRuleDialog* openRules() {
        NewStoryRuleDialog* dialog = NewStoryRuleDialog::create();
        scene->addChild(dialog, NewStoryRuleDialog::kZOrder);
        dialog->initView();
        dialog->setName(NewStoryRuleDialog::kNodeName);
        return dialog;
    }

    engine::Node* gotIt() const { return findNode("NewStoryRuleDialog/mNewStoryRuleLayer/mNewStoryRuleBottom/mBuyMoneyBtn"); }
    // Named after its picture, whose path the node paths cannot hold.
    engine::Node* closeButton() const {
        // The panel is gone once the dialog has closed, and the result is then nullptr.
        engine::Node* panel = findNode("NewStoryRuleDialog/mNewStoryRuleLayer/mNewStoryRuleBottom");
        if (!panel) return nullptr;
        for (engine::Node* child : panel->getChildren()) {
            if (child->getName() == "mod/gst2_bt_1.png") return child;
        }
        return nullptr;
    }
};

TEST_F(NewStoryRuleDialogTest, OnlyTheFirstCloseEverAsksForTheScroll) {
    // The counter is set up before the dialog closes and keeps adding up over both openings, so
    // staying at 1 proves the second close posted nothing.
    int* scrolls = countPosts("doSpScroll");
    openRules();
    ASSERT_NE(gotIt(), nullptr);
    tap(gotIt());
    advanceFrames(2);
    EXPECT_EQ(findNode("NewStoryRuleDialog"), nullptr);
    EXPECT_TRUE(store()->getBoolForKey("isFirstOpenStory", false));
    EXPECT_EQ(*scrolls, 1);
    EXPECT_EQ(effectsPlayed("Sound/close.mp3"), 1);

    openRules();
    tap(gotIt());
    advanceFrames(2);
    EXPECT_EQ(findNode("NewStoryRuleDialog"), nullptr);
    EXPECT_EQ(*scrolls, 1);
}

TEST_F(NewStoryRuleDialogTest, TwoQuickTapsCloseItOnce) {
    int* scrolls = countPosts("doSpScroll");
    NewStoryRuleDialog* dialog = openRules();
    // Closing takes the dialog off the scene, which could free it; this reference keeps it alive
    // for the checks below and is given back at the end.
    dialog->retain();
    tap(closeButton());
    // No frame passes between the two taps, so this one arrives while the first close is still
    // under way.
    tap(gotIt());
    advanceFrames(2);
    EXPECT_TRUE(dialog->getIsClosing());
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(*scrolls, 1);
    // One more exit on a dialog that already has no parent has to be harmless too.
    dialog->onExitBtn();
    dialog->release();
}

TEST_F(NewStoryRuleDialogTest, ButtonsDoNothingWhileASceneSwitchRuns) {
    int* scrolls = countPosts("doSpScroll");
    openRules();
    gd()->onSwitchScene(false, false, 999, 1.0f);
    for (engine::Node* button : {gotIt(), closeButton()}) {
        ASSERT_NE(button, nullptr);
        auto* sprite = dynamic_cast<MySprite*>(button);
        sprite->activate();
    }
    advanceFrames(2);
    EXPECT_NE(findNode("NewStoryRuleDialog"), nullptr);
    EXPECT_EQ(effectsPlayed("Sound/close.mp3"), 0);
    // With the flag still unset, the next real close counts as the first and can ask for the
    // scroll.
    EXPECT_FALSE(store()->getBoolForKey("isFirstOpenStory", false));
    EXPECT_EQ(*scrolls, 0);
}

}  // namespace
