// Account deletion: cancel, confirm (keys gone, memory back to the defaults, writers stopped,
// the application ended 0.2 s later) and the next start, taps during a scene switch, and
// repeated confirms.
#include <string>

#include "SettingsWorld.h"
#include "engine/UserDefault.h"
#include "engine/testing/StoreFaults.h"
#include "home/DeleteAccountDialog.h"

using engine::testing::seedStore;

namespace {

class DeleteAccountDialogTest : public SettingsWorld {
protected:
    void TearDown() override {
        store()->setReadOnly(false);
        SettingsWorld::TearDown();
    }

    DeleteAccountDialog* openDeletion() {
        openSettings();
        scrollTo(9);
        tapAndSettle(row(9));
        return dynamic_cast<DeleteAccountDialog*>(findNode(DeleteAccountDialog::kNodeName));
    }
    engine::Node* button(const char* name) const {
        return findNode(findNode(DeleteAccountDialog::kNodeName)->getChildren().front()->getChildren().front(), name);
    }
    static engine::Director* director() { return engine::Director::getInstance(); }

    // A screen timer that writes a key every frame, as the home scene's ticket refill does.
    struct Writer : engine::Node {
        static Writer* make() {
            auto* w = new Writer();
            w->init();
            w->autorelease();
            return w;
        }
        void onEnter() override {
            engine::Node::onEnter();
            schedule([](float) {
                auto* ud = engine::UserDefault::getInstance();
                seedStore([&] {
                    ud->setIntegerForKey("lastGetTicketTime", ud->getIntegerForKey("lastGetTicketTime", 0) + 1);
                });
            }, "refill");
        }
    };
};

TEST_F(DeleteAccountDialogTest, CancelClosesAtOnceAndChangesNothing) {
    seedStore([&] {
        gd()->setIsGoogleSH(false);
        gd()->setCurMoney(4321);
    });
    DeleteAccountDialog* dialog = openDeletion();
    ASSERT_NE(dialog, nullptr);
    tapAndSettle(button("cancel"));
    EXPECT_EQ(findNode(DeleteAccountDialog::kNodeName), nullptr);
    EXPECT_NE(findNode("mSetLayer"), nullptr) << "the settings dialog stays";
    EXPECT_EQ(effectsPlayed("Sound/close.mp3"), 1);
    EXPECT_EQ(store()->getIntegerForKey("mCurMoney", 0), 4321);
    advanceSeconds(1);
    EXPECT_FALSE(director()->hasEnded());
}

TEST_F(DeleteAccountDialogTest, ConfirmDeletesTheAccountForGoodAndEndsTheApplication) {
    seedStore([&] {
        gd()->setIsGoogleSH(false);
        gd()->setCurMoney(4321);
        gd()->setCheckTime(-60);
        gd()->setIsVoiceEnable(false);
        gd()->setIsVibrationEnable(false);
        gd()->setRivalBlock(1);
        gd()->setFirstGame(false);
        gd()->setEvaluation(true);
        gd()->setBgmVolume(0.3f);
        store()->setStringForKey("game_lang", "japanese");
        store()->setIntegerForKey("mSongIsUnlock_1002", 0);
    });
    scene->addChild(Writer::make());
    advanceFrames(3);
    ASSERT_EQ(store()->getIntegerForKey("lastGetTicketTime", 0), 3);

    DeleteAccountDialog* dialog = openDeletion();
    ASSERT_NE(dialog, nullptr);
    tapAndSettle(button("confirm"));
    EXPECT_TRUE(dialog->isEnding());
    for (const char* key : {"mCurMoney", "mCheckTime", "mIsVoiceEnable", "mIsVibrationEnable", "mRivalBlock_New",
                            "mFirstGame", "mEvaluation", "lastGetTicketTime"}) {
        EXPECT_FALSE(store()->hasKey(key)) << key;
    }
    EXPECT_FLOAT_EQ(store()->getFloatForKey("mBgmVolume", 0), 0.3f) << "kept on purpose";
    EXPECT_EQ(store()->getStringForKey("game_lang"), "japanese");
    EXPECT_TRUE(store()->hasKey("mSongIsUnlock_1002"));
    // Memory is back at the defaults, so nothing of the account can be written from it.
    EXPECT_EQ(gd()->getCurMoney(), 100);
    EXPECT_EQ(gd()->getCheckTime(), 0);
    EXPECT_TRUE(gd()->getIsVoiceEnable());
    EXPECT_TRUE(gd()->getFirstGame());
    EXPECT_FALSE(gd()->getEvaluation());
    EXPECT_FLOAT_EQ(gd()->getBgmVolume(), 0.3f);

    // The writers are stopped and the store takes nothing more until the end.
    gd()->setCurMoney(999);
    advanceSeconds(0.1f);
    EXPECT_FALSE(store()->hasKey("lastGetTicketTime"));
    EXPECT_FALSE(store()->hasKey("mCurMoney"));
    EXPECT_FALSE(director()->hasEnded());
    advanceSeconds(0.15f);
    EXPECT_TRUE(director()->hasEnded()) << "ended 0.2 s after the confirmation";

    // The next start.
    store()->setReadOnly(false);
    store()->reopen();
    GameData* next = relaunch();
    EXPECT_TRUE(next->getFirstGame()) << "starts as a first start";
    EXPECT_EQ(next->getCurMoney(), 100);
    EXPECT_TRUE(next->getIsVoiceEnable());
    EXPECT_TRUE(next->getIsVibrationEnable());
    EXPECT_EQ(next->getRivalBlock(), 0);
    EXPECT_EQ(next->getCheckTime(), 0);
    EXPECT_FLOAT_EQ(next->getBgmVolume(), 0.3f) << "the volume chosen before stays";
    EXPECT_EQ(store()->getStringForKey("game_lang"), "japanese");
}

// The deletion is one transaction: refused (a full disk), nothing is deleted, in the store or
// in memory, and the game goes on with the dialog waiting for another confirm; cut by a kill,
// the next start finds the whole account or none of it.
TEST_F(DeleteAccountDialogTest, ADeletionIsSavedWholeOrNotAtAll) {
    seedStore([&] {
        gd()->setIsGoogleSH(false);
        gd()->setCurMoney(4321);
        gd()->setCheckTime(-60);
        gd()->setFirstGame(false);
    });
    // Kept for the whole test: a deletion that ended the game would take it with the scene.
    engine::RefPtr<DeleteAccountDialog> dialog(openDeletion());
    ASSERT_NE(dialog.get(), nullptr);
    engine::testing::StoreFaults::failCommits(store()->getCommitCount(), -1);
    tapAndSettle(button("confirm"));
    EXPECT_FALSE(dialog->isEnding());
    EXPECT_EQ(gd()->getCurMoney(), 4321);
    EXPECT_EQ(gd()->getCheckTime(), -60);
    EXPECT_FALSE(gd()->getFirstGame());
    advanceSeconds(1);
    EXPECT_FALSE(director()->hasEnded());
    EXPECT_EQ(findNode(DeleteAccountDialog::kNodeName), dialog.get());
    store()->reopen();
    EXPECT_EQ(relaunch()->getCurMoney(), 4321);

    // Killed right after the deletion's first commit.
    engine::testing::StoreFaults::stopPersistingAfterCommits(store()->getCommitCount() + 1);
    dialog->onConfirm();
    EXPECT_TRUE(dialog->isEnding());
    store()->setReadOnly(false);
    store()->reopen();
    for (const char* key : {"mCurMoney", "mCheckTime", "mFirstGame"}) EXPECT_FALSE(store()->hasKey(key)) << key;
}

TEST_F(DeleteAccountDialogTest, TapsDuringASceneSwitchAreIgnored) {
    seedStore([&] {
        gd()->setIsGoogleSH(false);
        gd()->setCurMoney(4321);
    });
    DeleteAccountDialog* dialog = openDeletion();
    ASSERT_NE(dialog, nullptr);
    gd()->onSwitchScene(false, false, 99, 1.0f);
    dialog->onConfirm();
    dialog->onCancel();
    EXPECT_FALSE(dialog->isEnding());
    EXPECT_EQ(store()->getIntegerForKey("mCurMoney", 0), 4321);
    EXPECT_EQ(findNode(DeleteAccountDialog::kNodeName), dialog);
    advanceSeconds(0.5f);
    EXPECT_FALSE(director()->hasEnded());
}

TEST_F(DeleteAccountDialogTest, RepeatedConfirmsLeaveOneEnd) {
    gd()->setIsGoogleSH(false);
    DeleteAccountDialog* dialog = openDeletion();
    ASSERT_NE(dialog, nullptr);
    dialog->onConfirm();
    advanceSeconds(0.1f);
    dialog->onConfirm();
    advanceSeconds(0.12f);
    EXPECT_TRUE(director()->hasEnded()) << "the first confirmation's end holds";
}

// A pop-up that leaves the stage before its end does not leave the game running on a store
// that takes no writes.
TEST_F(DeleteAccountDialogTest, LeavingTheStageAfterConfirmingEndsAtOnce) {
    gd()->setIsGoogleSH(false);
    DeleteAccountDialog* dialog = openDeletion();
    ASSERT_NE(dialog, nullptr);
    dialog->onConfirm();
    advanceFrames(1);
    scene->removeChild(dialog);
    advanceFrames(1);
    EXPECT_TRUE(director()->hasEnded());
}

}  // namespace
