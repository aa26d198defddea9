// The rating prompt: when the results scene shows it (once), five stars, the questionnaire
// with its submit button, and closing once.
#include <string>
#include <vector>

#include "SettingsWorld.h"
#include "home/EvaluationDialog.h"

namespace {

// The helpers look the dialog up in the scene afresh on each call, so prompt() turns null once it
// has closed. complaint() and submit() start from prompt() and need the dialog to be open.
class EvaluationDialogTest : public SettingsWorld {
protected:
    // Keeps the first argument of each tracked call, the event name, in call order, so a test can
    // compare the whole sequence and an extra event fails it too.
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        for (const auto& args : analyticsCalls("trackEventThinking")) out.push_back(args.at(0));
        return out;
    }
    // Searches the scene's direct children by type and returns the first match, or null when no
    // prompt is showing.
    EvaluationDialog* prompt() const {
        for (engine::Node* child : scene->getChildren()) {
            if (auto* p = dynamic_cast<EvaluationDialog*>(child)) return p;
        }
        return nullptr;
    }
    // Sets the song-complete flag first, because showIfDue() gives null after a failed song. The
    // result is also null once the prompt has been shown in this installation. The scene owns the
    // dialog.
    EvaluationDialog* show() {
        gd()->setCurSongComplete(true);
        EvaluationDialog* p = EvaluationDialog::showIfDue(scene);
        advanceSeconds(0.3f);
        return p;
    }
    // Rows count from 0 and map straight to tags: row 2 is kFirstComplaintTag + 2.
    engine::Node* complaint(int row) const {
        return findNode(prompt(), "bg2")->getChildByTag(EvaluationDialog::kFirstComplaintTag + row);
    }
    MySprite* submit() const { return dynamic_cast<MySprite*>(findNode(prompt(), "bg2/mEvaluationBtn")); }
};

TEST_F(EvaluationDialogTest, ShownAfterACompletedSongOncePerInstallation) {
    gd()->setCurSongComplete(false);
    EXPECT_EQ(EvaluationDialog::showIfDue(scene), nullptr) << "not after a failed song";
    EXPECT_EQ(prompt(), nullptr);

    EvaluationDialog* first = show();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getLocalZOrder(), 9999);
    EXPECT_TRUE(store()->getBoolForKey("mEvaluation", false)) << "marked as soon as it is shown";
    EXPECT_EQ(events(), std::vector<std::string>{"rating_show"});
    tapAndSettle(findNode(first, "bg1")->getChildByName("mod/gst2_bt_1.png"));
    EXPECT_EQ(prompt(), nullptr) << "closed without an answer";

    EXPECT_EQ(EvaluationDialog::showIfDue(scene), nullptr);
    store()->reopen();
    relaunch();
    // The flag is set again so that the null below cannot come from the failed-song rule. Only the
    // stored mark, read back after the reopen, is left to explain it.
    gd()->setCurSongComplete(true);
    EXPECT_EQ(EvaluationDialog::showIfDue(scene), nullptr) << "not in a later run either";
}

TEST_F(EvaluationDialogTest, FiveStarsOpensTheStoreRatingAndClosesOnce) {
    EvaluationDialog* p = show();
    int finished = 0;
    p->setFinishCallback([&finished](engine::Ref* object) {
        EXPECT_EQ(object, nullptr);
        ++finished;
    });
    engine::Node* five = findNode(p, "bg1")->getChildByTag(EvaluationDialog::kFiveStarsTag);
    ASSERT_NE(five, nullptr);
    // Closing takes the dialog out of the scene. This reference keeps the object alive for the
    // second onQuitCallback() further down; without it p could dangle there.
    engine::RefPtr<EvaluationDialog> keep(p);
    tapAndSettle(five);
    EXPECT_EQ(events(), (std::vector<std::string>{"rating_show", "rating_5stars"}));
    int rates = 0;
    // The comparison adds 1 for a match and 0 otherwise, so the sum is the number of doRate calls.
    for (const auto& call : bridgeLog()) rates += call.methodName == "doRate";
    EXPECT_EQ(rates, 1);
    EXPECT_EQ(prompt(), nullptr);
    EXPECT_EQ(finished, 1);
    p->onQuitCallback(nullptr);
    EXPECT_EQ(finished, 1) << "a second close does nothing";
    EXPECT_EQ(effectsPlayed("Sound/click.mp3"), 1);
}

TEST_F(EvaluationDialogTest, QuestionnaireSendsTheTickedComplaintsInRowOrder) {
    EvaluationDialog* p = show();
    tapAndSettle(findNode(p, "bg1")->getChildByTag(EvaluationDialog::kFewStarsTag));
    EXPECT_FALSE(findNode(p, "bg1")->isVisible());
    EXPECT_EQ(events(), (std::vector<std::string>{"rating_show", "rating_4stars"}));
    advanceSeconds(0.3f);
    ASSERT_NE(submit(), nullptr);
    EXPECT_FALSE(submit()->isEnabled());
    EXPECT_EQ(submit()->getOpacity(), 150);

    // Ticking and unticking leaves nothing ticked and submit disabled.
    tapAndSettle(complaint(2));
    EXPECT_TRUE(submit()->isEnabled());
    EXPECT_EQ(submit()->getOpacity(), 255);
    EXPECT_EQ(findNode(submit(), "mEvaluationBtnLabel")->getOpacity(), 255);
    // The second tap on the same row takes the tick back: the count returns to 0, and the button
    // and its label drop from opacity 255 to 150 again.
    tapAndSettle(complaint(2));
    EXPECT_EQ(p->getTickedCount(), 0);
    EXPECT_FALSE(submit()->isEnabled());
    EXPECT_EQ(submit()->getOpacity(), 150);
    EXPECT_EQ(findNode(submit(), "mEvaluationBtnLabel")->getOpacity(), 150);
    tapAndSettle(submit());
    EXPECT_NE(prompt(), nullptr) << "a disabled submit takes no tap";

    // Ticked in the order 4, 1 but sent as "ads;music": the list follows the rows, so row 1 gives
    // "ads" and row 4 gives "music". Row 2 was unticked above and must not appear.
    tapAndSettle(complaint(4));
    tapAndSettle(complaint(1));
    EXPECT_TRUE(findNode(complaint(1), "getIdel")->isVisible());
    EXPECT_EQ(findNode(complaint(1), "getLabel")->getColor(), engine::Color3B(211, 222, 244));
    EXPECT_EQ(findNode(complaint(2), "getLabel")->getColor(), engine::Color3B(150, 150, 150));
    tapAndSettle(submit());
    const auto lists = analyticsCalls("trackEventThinking_StringList");
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0], (std::vector<std::string>{"rate_feedback", "ads;music"}));
    EXPECT_EQ(prompt(), nullptr);
    ASSERT_NE(findNode("thanks_feedback"), nullptr);
    // The text is present right after the submit and has to be gone 1.05 s later, so this wait
    // must outlast its jump.
    advanceSeconds(1.05f);
    EXPECT_EQ(findNode("thanks_feedback"), nullptr) << "the closing text goes after its jump";
}

}  // namespace
