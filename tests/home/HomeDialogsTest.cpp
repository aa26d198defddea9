// The not-enough-coins dialog, the ticket dialog and the community invitation.
#include <climits>

#include "HomeWorld.h"
#include "engine/Director.h"
#include "engine/UserDefault.h"
#include "engine/testing/StoreFaults.h"
#include "home/DCJoinDialog.h"
#include "home/MoneyDialog.h"
#include "home/TicketDialog.h"
#include "kit/AppSettings.h"
#include "kit/CollectRewardDialog.h"
#include "kit/MySprite.h"

using engine::testing::seedStore;

namespace {

// The dialogs are put on the scene directly, without the home scene, except where a test is about
// how the home scene opens one. Video results are played by hand through setVideoCallbackNum().
class HomeDialogsTest : public HomeWorld {
protected:
    // The name is what the findNode() paths in the tests begin with, so it has to match them.
    // initView() is left to the caller because its arguments differ: the coin and ticket dialogs
    // take a page word, the invitation takes none. The scene owns the dialog, and the returned
    // pointer must not be used after the dialog has gone.
    template <typename T>
    T* openOnScene(const std::string& name) {
        T* dialog = T::create();
        dialog->setName(name);
        scene->addChild(dialog, 9999);
        return dialog;
    }
    // The page word ends up in the ad placement and the analytics values: "shoppage" gives
    // "gainmoney_shoppage" and "gainmoney;shoppage".
    MoneyDialog* openMoney(const std::string& from) {
        MoneyDialog* dialog = openOnScene<MoneyDialog>("mMoneyDialog");
        dialog->initView(from);
        return dialog;
    }
    // Goes through a real tap, so anything lying over the button blocks it. Tests that need a
    // request in spite of the spinner call onVideoBtn() directly.
    void tapVideo() {
        tap(findNode("mMoneyDialog/mMoneyLayer/mRemoveAdsLayerNode/mBuyMoneyBtn"));
        advanceFrames(1);
    }
    // Bridge calls (of `method`, or of any method when empty) that carry `arg`.
    int bridgeCallsWith(const std::string& method, const std::string& arg) const {
        int count = 0;
        for (const auto& call : bridgeLog()) {
            if (!method.empty() && call.methodName != method) continue;
            // Counts matching arguments, not calls: a call that carries the same text twice adds
            // 2.
            for (const auto& a : call.args) count += a == arg;
        }
        return count;
    }
};

TEST_F(HomeDialogsTest, FinishedVideoPaysThreeHundredOnceAndCloses) {
    addBar();
    seedStore([&] { gd()->setCurMoney(100); });
    openMoney("shoppage");
    tapVideo();
    tapVideo();  // the overlay is held: one request
    EXPECT_EQ(clicks(), 1);
    // The page word reaches the ad placement and the analytics values.
    EXPECT_GE(bridgeCallsWith("", "gainmoney_shoppage"), 1);
    EXPECT_GE(bridgeCallsWith("", "gainmoney;shoppage"), 1);

    // 3 is the result of a finished video. The waiting dialog picks it up within the half second,
    // pays 100 + 300 = 400 and puts the number back to -1, so the same result cannot be read
    // twice.
    gd()->setVideoCallbackNum(3, false);
    advanceSeconds(0.5f);
    EXPECT_EQ(gd()->getCurMoney(), 400);
    EXPECT_EQ(gd()->getVideoCallbackNum(), -1);
    advanceFrames(2);
    EXPECT_EQ(findNode("mMoneyDialog"), nullptr);
    // A late second result pays nothing.
    gd()->setVideoCallbackNum(3, false);
    advanceSeconds(1.0f);
    EXPECT_EQ(gd()->getCurMoney(), 400);
    advanceSeconds(3.0f);
    EXPECT_EQ(counterText("mMoneyBtn"), "400");
}

TEST_F(HomeDialogsTest, FailedVideoLeavesTheDialogOpenForAnotherTry) {
    addBar();
    seedStore([&] { gd()->setCurMoney(100); });
    MoneyDialog* dialog = openMoney("homepage");
    tapVideo();
    // 4 is the result of a failed video: nothing is paid, the balance stays at 100 and the dialog
    // remains.
    gd()->setVideoCallbackNum(4, false);
    advanceSeconds(0.5f);
    EXPECT_NE(findNode("mMoneyDialog"), nullptr);
    EXPECT_EQ(gd()->getCurMoney(), 100);
    // The poll stopped: a result arriving now is not read.
    gd()->setVideoCallbackNum(3, false);
    advanceSeconds(1.0f);
    EXPECT_EQ(gd()->getCurMoney(), 100);
    // The 3 set above was never read. It is put back to -1 before the new request, or the new poll
    // could take that old result for its own.
    gd()->setVideoCallbackNum(-1, false);
    dialog->onVideoBtn();  // the first request's spinner still covers the window
    gd()->setVideoCallbackNum(3, false);
    advanceSeconds(0.5f);
    EXPECT_EQ(gd()->getCurMoney(), 400);
}

// A reward the store does not keep is not paid: the bar and a relaunch show the coins of
// before, the player is told, nothing flies in, and the dialog stays for another video.
TEST_F(HomeDialogsTest, AVideoRewardTheStoreDoesNotKeepIsNotPaid) {
    // Captures this rather than the scene, because each round of the loop below replaces the scene
    // and the count must be taken on the current one.
    const auto flyIns = [this] {
        int count = 0;
        for (engine::Node* child : scene->getChildren()) count += dynamic_cast<CollectRewardDialog*>(child) != nullptr;
        return count;
    };
    // Reopens the store and drops the GameData in memory, so what gd() returns afterwards comes
    // from what the store really kept.
    const auto relaunch = [] {
        engine::UserDefault::getInstance()->reopen();
        GameData::resetForTests();
    };
    for (const bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "a store that can only be read" : "a full disk");
        // The 100 coins are written before any fault is switched on, so both rounds begin from a
        // balance that the store does hold.
        seedStore([&] { gd()->setCurMoney(100); });
        // Has to come before relaunch(), since the refusal takes effect when the store is opened.
        // In the full-disk round this passes false and the store opens normally.
        engine::testing::StoreFaults::refuseWritingOpen(readOnly);
        relaunch();
        scene = runScene(engine::Scene::create());
        addBar();
        // Taken after the relaunch as a baseline, so that the lost reward must add exactly one
        // failure, whatever was counted before.
        const int failed = gd()->getSaveFailedCount();
        MoneyDialog* dialog = openMoney("homepage");
        tapVideo();
        // Switched on after the set-up and the video request but before the result arrives, so the
        // write that fails is the one for the reward.
        if (!readOnly) engine::testing::StoreFaults::failCommits(engine::UserDefault::getInstance()->getCommitCount());
        gd()->setVideoCallbackNum(3, false);
        advanceSeconds(0.5f);
        EXPECT_EQ(gd()->getCurMoney(), 100);
        EXPECT_EQ(counterText("mMoneyBtn"), "100");
        EXPECT_EQ(gd()->getSaveFailedCount(), failed + 1);
        EXPECT_NE(scene->getChildByName(GameData::kSaveFailedTipName), nullptr);
        EXPECT_EQ(flyIns(), 0);
        EXPECT_NE(findNode("mMoneyDialog"), nullptr);
        if (!readOnly) {
            // With space again, the next video pays once.
            advanceSeconds(2.0f);
            // The dialog stayed open after the unpaid reward, so the pointer from the first try is
            // still good and no new dialog is needed.
            dialog->onVideoBtn();
            gd()->setVideoCallbackNum(3, false);
            advanceSeconds(0.5f);
            EXPECT_EQ(gd()->getCurMoney(), 400);
            EXPECT_EQ(flyIns(), 1);
        }
        // Shows what reached the store and not just memory: 100 in the read-only round, and 400 in
        // the full-disk round, where the second video was paid.
        relaunch();
        EXPECT_EQ(gd()->getCurMoney(), readOnly ? 100 : 400);
        // Lifts the refusal and opens the store once more, so that the next round or test does not
        // inherit a store it cannot write.
        engine::testing::StoreFaults::refuseWritingOpen(false);
        relaunch();
    }
}

TEST_F(HomeDialogsTest, ClosingWhileWaitingStopsThePoll) {
    seedStore([&] { gd()->setCurMoney(100); });
    MoneyDialog* dialog = openMoney("freeplay");
    tapVideo();
    // Closes the dialog while the request is still open. The pointer is cleared next because the
    // dialog may already be freed.
    dialog->onExitBtn();
    dialog = nullptr;
    advanceFrames(1);
    // A finished result with no dialog left to read it: the balance must still be 100 a second
    // later.
    gd()->setVideoCallbackNum(3, false);
    advanceSeconds(1.0f);
    EXPECT_EQ(gd()->getCurMoney(), 100);
}

TEST_F(HomeDialogsTest, TicketClaimMovesTheStoredTicketsAndRestartsTheClock) {
    addBar();
    // A last-ticket time of 0 stands for a clock that has not started. The dialog sets it to the
    // present time within its first frame.
    seedStore([&] { gd()->setLastGetTicketTime(0); });
    TicketDialog* dialog = openOnScene<TicketDialog>("mTicket");
    dialog->initView("homepage");
    advanceFrames(1);
    EXPECT_EQ(gd()->getLastGetTicketTime(), now()) << "seeded within one frame";

    seedStore([&] { gd()->setCurrentTicket(2); });
    // setNow() takes an offset from the base time that now() returns, so a claim made at this
    // moment is stored as now() + 100.
    setNow(100);
    tap(findNode("mTicket/mTicketLayer/mTicketLayerNode/mBuyTicketBtn"));
    advanceFrames(1);
    EXPECT_EQ(gd()->getCurrentTicket(), 2) << "nothing stored";
    EXPECT_EQ(gd()->getLastGetTicketTime(), now() + 100);
    EXPECT_EQ(findNode("mTicket"), nullptr);

    seedStore([&] { gd()->setTicketStoreNum(3); });
    dialog = openOnScene<TicketDialog>("mTicket");
    dialog->initView("");
    // Two claims with no frame between them must pay once: 2 held + 3 stored = 5, not 8, with the
    // stored count left at 0.
    dialog->onClaimBtn();
    dialog->onClaimBtn();
    EXPECT_EQ(gd()->getCurrentTicket(), 5);
    EXPECT_EQ(gd()->getTicketStoreNum(), 0);
    EXPECT_EQ(counterText("mTicketBtn"), "5");
}

TEST_F(HomeDialogsTest, CoinAndTicketCreditsStopAtTheIntLimit) {
    // The reward is 300 but only 100 fit below the limit. A plain addition would overflow a signed
    // int, which is undefined in C++, so the credit has to stop at INT_MAX.
    seedStore([&] { gd()->setCurMoney(INT_MAX - 100); });
    openMoney("shoppage");
    tapVideo();
    gd()->setVideoCallbackNum(3, false);
    advanceSeconds(0.5f);
    EXPECT_EQ(gd()->getCurMoney(), INT_MAX);

    // Only one of the three stored tickets fits. The stored count still goes to 0, so the other
    // two are dropped and not kept for later.
    seedStore([&] {
        gd()->setCurrentTicket(INT_MAX - 1);
        gd()->setTicketStoreNum(3);
    });
    TicketDialog* dialog = openOnScene<TicketDialog>("mTicket");
    dialog->initView("");
    dialog->onClaimBtn();
    EXPECT_EQ(gd()->getCurrentTicket(), INT_MAX);
    EXPECT_EQ(gd()->getTicketStoreNum(), 0);
}

TEST_F(HomeDialogsTest, InvitationOpensOnceFromHomeAndJoinKeepsItOpen) {
    AppSettings::getInstance()->communityInviteUrl = "https://invite.example/abc";
    HomeScene* home = openHome();
    // The second call comes while the first invitation is on the scene and must not add another.
    // The count below goes by node name, so the home scene has to give the dialog this name.
    home->openDcJoinDialog();
    home->openDcJoinDialog();
    int invitations = 0;
    for (engine::Node* child : runningScene()->getChildren()) invitations += child->getName() == "mDCJoinDialog";
    EXPECT_EQ(invitations, 1);
    EXPECT_TRUE(gd()->getIsfirstOpenDiscordWnd());
    EXPECT_TRUE(gd()->getIsShowOpenDiscordWnd());
    // The panel slides in for 0.3 s. A tap sent earlier would aim at a button that is still
    // moving.
    advanceSeconds(0.3f);

    tap(findNode("mDCJoinDialog/mBuyPassBattleLayer/mAchievementBottom/mBuyMoneyBtn"));
    advanceFrames(2);
    EXPECT_EQ(bridgeCallsWith("openWebUrl", "https://invite.example/abc"), 1);
    EXPECT_TRUE(gd()->getIsChooseOpenDiscordWnd());
    EXPECT_NE(findNode("mDCJoinDialog"), nullptr) << "joining does not close it";

    auto* dialog = dynamic_cast<DCJoinDialog*>(findNode("mDCJoinDialog"));
    dialog->onCloseBtn();
    EXPECT_EQ(findNode("mDCJoinDialog"), nullptr);
    EXPECT_EQ(effectsPlayed("Sound/close.mp3"), 1);
}

// The invite link is a setting: like the settings page's links, only a web page leaves the game.
TEST_F(HomeDialogsTest, JoinOpensOnlyAWebAddress) {
    struct Case {
        const char* link;
        bool opened;
    };
    const Case cases[] = {
        {"https://invite.example/abc", true},
        {"file:///data/data/app/shared_prefs/store.xml", false},
        {"intent://invite#Intent;end", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        AppSettings::getInstance()->communityInviteUrl = c.link;
        DCJoinDialog* dialog = openOnScene<DCJoinDialog>("mDCJoinDialog");
        dialog->initView();
        clearLog();
        // The bridge log keeps growing over the rounds, so only the calls from this index on
        // belong to the current link. The text log is emptied instead, just above.
        const size_t before = bridgeLog().size();
        dialog->onJoinBtn();
        int opened = 0;
        const auto calls = bridgeLog();
        for (size_t i = before; i < calls.size(); ++i) opened += calls[i].methodName == "openWebUrl";
        EXPECT_EQ(opened, c.opened ? 1 : 0);
        int refusals = 0;
        for (const auto& line : logLines()) refusals += line.text.find("nothing opened") != std::string::npos;
        EXPECT_EQ(refusals, c.opened ? 0 : 1);
        // The choice to join is recorded for refused links too, not only when a page opens.
        EXPECT_TRUE(gd()->getIsChooseOpenDiscordWnd());
        // Closes the dialog so that the next round works with a new one under the same name.
        dialog->onExitBtn();
    }
}

TEST_F(HomeDialogsTest, InvitationOpenedElsewhereTouchesNoFlag) {
    DCJoinDialog* dialog = openOnScene<DCJoinDialog>("mDCJoinDialog");
    // Calls initView() directly and so bypasses openDcJoinDialog(), the home scene's way in, after
    // which the first two flags are set. The third belongs to the join button, which is not
    // pressed here.
    dialog->initView();
    EXPECT_FALSE(gd()->getIsfirstOpenDiscordWnd());
    EXPECT_FALSE(gd()->getIsShowOpenDiscordWnd());
    EXPECT_FALSE(gd()->getIsChooseOpenDiscordWnd());
    // It slides down from above into the window centre.
    engine::Node* panel = findNode("mDCJoinDialog/mBuyPassBattleLayer/mAchievementBottom");
    // The panel's resting height is half the window's. It has to start above that and land on it
    // exactly after 0.3 s.
    const float rest = runningScene()->getContentSize().height / 2;
    EXPECT_GT(panel->getPosition().y, rest);
    advanceSeconds(0.3f);
    EXPECT_FLOAT_EQ(panel->getPosition().y, rest);
}

}  // namespace
