#include <string>

#include "ProfileWorld.h"
#include "engine/TextField.h"
#include "profile/InputDialog.h"
#include "state/StringUtils.h"

using engine::testing::seedStore;

namespace {

class InputDialogTest : public ProfileWorld {
protected:
    void SetUp() override {
        ProfileWorld::SetUp();
        info()->setGameName("Mira");
    }

    InputDialog* openDialog() {
        InputDialog* dialog = InputDialog::create();
        dialog->setName(InputDialog::kNodeName);
        scene->addChild(dialog, 9999);
        return dialog;
    }

    engine::TextField* field() const {
        auto* dialog = dynamic_cast<InputDialog*>(findNode(InputDialog::kNodeName));
        return dialog ? dialog->getTextField() : nullptr;
    }
    engine::Node* box() const { return findNode("mInputDialog/bg1/mLabelDi"); }
    engine::Node* button(const char* name) const { return findNode(std::string("mInputDialog/bg1/") + name); }

    // A touch on the input box at x in the text field's own coordinates.
    void touchField(float x) {
        engine::TextField* f = field();
        tap(f->convertToWorldSpace(engine::Vec2(x, f->getContentSize().height / 2)));
        advanceFrames(1);
    }

    // Just right of the text, inside the box: the cursor goes to the end.
    void touchEnd() { touchField(field()->getContentSize().width + 5); }

    void replaceText(const std::string& text) {
        field()->setString(text);
    }

    void tapAndSettle(engine::Node* node) {
        tap(node);
        advanceFrames(2);
    }
};

TEST_F(InputDialogTest, PayingRenamesForThreeHundredCoinsOrOffersCoins) {
    const struct {
        int coins;
        bool renamed;
    } cases[] = {{300, true}, {299, false}, {5000, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coins);
        seedStore([&] {
            info()->setGameName("Mira");
            gd()->setCurMoney(c.coins);
        });
        int* posts = countPosts("onInputName");
        *posts = 0;
        openDialog();
        replaceText("Koda");
        tapAndSettle(button("mPayBtn"));
        EXPECT_EQ(info()->getGameName(), c.renamed ? "Koda" : "Mira");
        EXPECT_EQ(store()->getStringForKey("mGameName", ""), c.renamed ? "Koda" : "Mira");
        EXPECT_EQ(gd()->getCurMoney(), c.renamed ? c.coins - 300 : c.coins);
        EXPECT_EQ(*posts, c.renamed ? 1 : 0);
        EXPECT_EQ(findNode("mInputDialog") == nullptr, c.renamed) << "closed after a rename only";
        EXPECT_EQ(findNode("mMoneyDialog") != nullptr, !c.renamed);
        engine::NotificationCenter::getInstance()->removeAllObservers(&observer);
        scene->removeChildByName("mMoneyDialog");
        scene->removeChildByName("mInputDialog");
    }
}

TEST_F(InputDialogTest, AnEmptyNameOrOneOfSpacesDoesNothing) {
    seedStore([&] { gd()->setCurMoney(1000); });
    openDialog();
    replaceText("");
    tapAndSettle(button("mPayBtn"));
    tapAndSettle(button("mVideoBtn"));
    EXPECT_EQ(gd()->getCurMoney(), 1000);
    EXPECT_EQ(findNode("mVideoMcSp"), nullptr);
    EXPECT_EQ(clicks(), 0) << "silently";
    ASSERT_NE(findNode("mInputDialog"), nullptr);

    // Spaces show as nothing: no name either, and nothing is charged.
    replaceText("   ");
    tapAndSettle(button("mPayBtn"));
    tapAndSettle(button("mVideoBtn"));
    EXPECT_EQ(info()->getGameName(), "Mira");
    EXPECT_EQ(gd()->getCurMoney(), 1000);
    EXPECT_EQ(findNode("mVideoMcSp"), nullptr);
    EXPECT_EQ(clicks(), 0);
    EXPECT_NE(findNode("mInputDialog"), nullptr);
}

TEST_F(InputDialogTest, TheVideoStoresTheTextPresentWhenTheRewardArrives) {
    seedStore([&] { gd()->setCurMoney(0); });
    int* posts = countPosts("onInputName");
    InputDialog* dialog = openDialog();
    touchEnd();
    typeText("X");
    tapAndSettle(button("mVideoBtn"));
    ASSERT_NE(findNode("mVideoMcSp"), nullptr);
    tapAndSettle(button("mVideoBtn"));
    EXPECT_EQ(clicks(), 1) << "a second tap while the overlay is up does nothing";

    // A failed video leaves the dialog open with its text.
    gd()->setVideoCallbackNum(4, false);
    advanceSeconds(0.6f);
    EXPECT_EQ(findNode("mVideoMcSp"), nullptr);
    ASSERT_NE(findNode("mInputDialog"), nullptr);
    EXPECT_EQ(field()->getString(), "MiraX");

    // The first request's spinner still covers the window.
    dialog->onVideoBtn();
    ASSERT_NE(findNode("mVideoMcSp"), nullptr);
    ASSERT_TRUE(typeText("Y")) << "typed while the video plays";
    gd()->setVideoCallbackNum(3, false);
    advanceSeconds(0.6f);
    EXPECT_EQ(info()->getGameName(), "MiraXY");
    EXPECT_EQ(*posts, 1);
    EXPECT_EQ(findNode("mInputDialog"), nullptr);
    EXPECT_EQ(gd()->getCurMoney(), 0);
    advanceSeconds(1.0f);
    EXPECT_EQ(*posts, 1) << "applied and closed once";
}

TEST_F(InputDialogTest, TypingCountsCodePointsAndTakesOnlyValidText) {
    const struct {
        std::string before, typed;
        bool taken;
    } cases[] = {
        {"abcdefghijklmn", "o", true},             // the 15th character
        {"abcdefghijklmno", "p", false},           // a 16th
        {"ééééééééééééééé", "a", false},           // 15 two-byte characters are full
        {"éééééééééééééé", "日", true},            // 14 two-byte characters and one more: 15
        {"éééééééééééééé", "日本", false},         // a paste that would make 16
        {"Zo", "\xc3", false},                     // half of a character
        {"Zo", "\xff", false},                     // a stray byte
        {"Zo", "\xed\xa0\x80", false},             // a surrogate
        {"", "😀 ok", true},
    };
    openDialog();
    touchField(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before + " + " + c.typed);
        replaceText(c.before);
        EXPECT_EQ(field()->insertText(c.typed), c.taken);
        EXPECT_TRUE(isValidUtf8(field()->getString()));
    }
    EXPECT_EQ(logLinesContaining("typed text is not valid UTF-8"), 3) << "one line for each refusal";
}

TEST_F(InputDialogTest, NamesAreCleanedAsTypedAndAsStored) {
    // Typed: what the store would drop is not taken.
    const struct {
        const char* typed;
        bool taken;
    } typed[] = {
        {"\x07", false},                  // a control character
        {"ra\n", false},                  // a paste ending in a line break
        {"\xc2\x85", false},              // a C1 control
        {"\xe2\x80\xae" "ariM", false},   // a right-to-left override
        {"\xe2\x81\xa6" "x", false},      // an isolate
        {"\xe2\x80\x8b", false},          // a zero-width space
        {"\xef\xbb\xbf", false},          // a byte-order mark
        {"ra", true},
    };
    openDialog();
    touchField(0);
    for (const auto& c : typed) {
        SCOPED_TRACE(c.typed);
        replaceText("Mi");
        EXPECT_EQ(field()->insertText(c.typed), c.taken);
        EXPECT_EQ(field()->getString(), c.taken ? std::string("Mi") + c.typed : "Mi");
    }
    EXPECT_EQ(logLinesContaining("control, direction or invisible characters; not taken"), 7);
    scene->removeChildByName("mInputDialog");

    // Stored: the store keeps a name as the leaderboard would show it, whoever sets it; the
    // dialog charges nothing for a name that shows as nothing once cleaned.
    const struct {
        std::string before, inField;
        bool charged;
        std::string stored;
    } stored[] = {
        {"Mira", "\xe2\x80\xae" "ariM", true, "ariM"},
        {"Mira", "Mi\tra\x7f", true, "Mira"},
        {"Mira", "abcdefghijklmnopq", true, "abcdefghijklmno"},  // set whole, stored at 15
        {"Mira", "\x01\x02", false, "Mira"},
        {"Mira", "Mi\xe2\x80\x8bra\xe2\x80\x8e", true, "Mira"},     // a zero-width space, a mark
        {"Mira", "\xe2\x80\x8b\xe2\x80\x8b\xe2\x80\x8b", false, "Mira"},  // zero-width spaces
        {"Mira", "\xe2\x81\xa0\xef\xbb\xbf", false, "Mira"},         // a word joiner, a byte-order mark
        {"Mira", "   ", false, "Mira"},                                 // spaces only
        {"Mira", " \xe3\x80\x80\xe2\x80\x8d\xd8\x9c", false, "Mira"},  // wide space, joiner, letter mark
    };
    for (const auto& c : stored) {
        SCOPED_TRACE(c.inField);
        seedStore([&] {
            info()->setGameName(c.before);
            gd()->setCurMoney(300);
        });
        openDialog();
        replaceText(c.inField);
        tapAndSettle(button("mPayBtn"));
        EXPECT_EQ(gd()->getCurMoney(), c.charged ? 0 : 300);
        EXPECT_EQ(info()->getGameName(), c.stored);
        EXPECT_EQ(store()->getStringForKey("mGameName", ""), c.stored);
        scene->removeChildByName("mInputDialog");

        EXPECT_EQ(info()->setGameName(c.inField), c.charged);
        EXPECT_EQ(info()->getGameName(), c.stored) << "the same without the dialog";
    }
}

TEST_F(InputDialogTest, TheCursorLandsBetweenCharactersNeverInsideOne) {
    openDialog();
    replaceText("日本語ab");
    const float width = field()->getContentSize().width;
    touchField(-5);
    EXPECT_TRUE(field()->isAttachedWithIME());
    EXPECT_EQ(field()->getCursorPosition(), 0u);
    touchField(width + 5);
    EXPECT_EQ(field()->getCursorPosition(), 5u);
    touchField(width * 0.5f);
    EXPECT_EQ(field()->getCursorPosition(), 2u) << "half of 5 characters, not of 11 bytes";
    typeText("x");
    EXPECT_EQ(field()->getString(), "日本x語ab");

    // A touch outside the box closes the keyboard and keeps the dialog.
    tap(engine::Vec2(20, 20));
    advanceFrames(1);
    EXPECT_FALSE(field()->isAttachedWithIME());
    EXPECT_NE(findNode("mInputDialog"), nullptr);
}

TEST_F(InputDialogTest, AStoredNameThatIsNotValidIsNeitherChargedNorStored) {
    // Written by an older build or broken on disk.
    store()->setStringForKey("mGameName", "Bad\xff");
    start();
    seedStore([&] { gd()->setCurMoney(1000); });
    openDialog();
    EXPECT_EQ(field()->getString(), "Bad\xff") << "shown as it is";
    tapAndSettle(button("mPayBtn"));
    tapAndSettle(button("mVideoBtn"));
    EXPECT_EQ(gd()->getCurMoney(), 1000);
    EXPECT_EQ(findNode("mVideoMcSp"), nullptr);
    EXPECT_NE(findNode("mInputDialog"), nullptr);
    EXPECT_EQ(logLinesContaining("not valid UTF-8; it cannot be taken"), 2);

    // Deleting the stray byte makes it a name again.
    touchEnd();
    deleteBackward();
    tapAndSettle(button("mPayBtn"));
    EXPECT_EQ(info()->getGameName(), "Bad");
    EXPECT_EQ(gd()->getCurMoney(), 700);

    info()->setGameName("Half\xe6\x97");
    EXPECT_EQ(info()->getGameName(), "Bad") << "the store refuses it too";
}

TEST_F(InputDialogTest, CloseRemovesTheDialogOnceWithoutASound) {
    InputDialog* dialog = openDialog();
    dialog->retain();
    touchField(0);
    tapAndSettle(button("mCloseBtn"));
    EXPECT_EQ(findNode("mInputDialog"), nullptr);
    EXPECT_FALSE(engine::TextField::isKeyboardShown());
    EXPECT_EQ(clicks(), 0);
    dialog->onExitBtn(nullptr);
    dialog->onInput(nullptr);
    EXPECT_EQ(info()->getGameName(), "Mira") << "a closed dialog stores nothing";
    dialog->release();
}

TEST_F(InputDialogTest, TheDialogsCoinCountFollowsChangesMadeElsewhere) {
    seedStore([&] { gd()->setCurMoney(120); });
    openDialog();
    EXPECT_EQ(counterText("mMoneyBtn", findNode("mInputDialog")), "120");
    seedStore([&] { gd()->setCurMoney(420); });
    gd()->updateMoney(scene, false, 0);
    EXPECT_EQ(counterText("mMoneyBtn", findNode("mInputDialog")), "420");
}

}  // namespace
