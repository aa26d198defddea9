// The leaderboard dialog, its list and rows, the help page and the two pop-ups, against the
// loopback leaderboard server.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RankWorld.h"
#include "engine/HttpClient.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "kit/MySprite.h"
#include "state/GameData.h"
#include "stats/ErrorDialog.h"
#include "stats/RankDialog.h"
#include "stats/RankRewardDialog.h"

using engine::testing::seedStore;

namespace {

using Fault = servers::RankTestServer::Fault;
using servers::RankEntry;

// The dialog puts its spinner, error dialog, reward pop-up and help page into the scene beside
// itself, not below itself. The tests therefore look for them among the scene's direct children,
// and an empty scene after closing proves that nothing was left behind.
class RankDialogs : public RankWorld {
protected:
    void SetUp() override {
        RankWorld::SetUp();
        // The client starts in the server's week, so a weekly reply does not end a week. A week
        // change would clear the weekly results and could leave a reward that opens a pop-up in
        // tests that expect none.
        store()->setIntegerForKey("mRankWeekIndex", server.weekIndex());
        info = start();
        scene = runScene(engine::Scene::create());
        server.setRows(1, rows("all", {900, 800, 700}));
        server.setRows(2, rows("week", {90, 80}));
    }

    // The uid has no space and the name has one: rows("all", {900, 800}) gives uid "all1" with the
    // name "all 1". The prefix tells an all-time row from a weekly one on screen.
    static std::vector<RankEntry> rows(const std::string& prefix, std::initializer_list<long long> scores) {
        std::vector<RankEntry> list;
        int n = 0;
        for (long long score : scores) {
            ++n;
            list.push_back(RankEntry{prefix + std::to_string(n), prefix + " " + std::to_string(n), score, "1_2_3", "15_5"});
        }
        return list;
    }

    // As the home scene's leaderboard button does.
    RankDialog* open() {
        // Setting the flag for the first time sends the time request, which is then queued ahead
        // of the dialog's submission. initView() comes after addChild(): it starts the first load,
        // whose spinner is expected in the scene as soon as this helper returns.
        info->setOpenRankWeek(true);
        RankDialog* dialog = RankDialog::create();
        dialog->setName("mRankDialog");
        scene->addChild(dialog, 251);
        dialog->initView();
        return dialog;
    }

    void tapAndSettle(const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        tap(node);
        // Gives the handler, and the nodes it removes or adds, some frames before the test looks
        // at the result.
        advanceFrames(3);
    }

    // Walks down the names separated by slashes and returns the label's text. For
    // "mGrades/mRating5" it takes "mGrades" first, then the rest after the slash. A missing node
    // or one that is no label gives "(none)", so it cannot be mistaken for a label with empty
    // text.
    static std::string text(const engine::Node* parent, const std::string& path) {
        const engine::Node* node = parent;
        size_t from = 0;
        while (node && from <= path.size()) {
            const size_t slash = path.find('/', from);
            node = node->getChildByName(path.substr(from, slash - from));
            if (slash == std::string::npos) break;
            from = slash + 1;
        }
        auto* label = dynamic_cast<const engine::Label*>(node);
        return label ? label->getString() : "(none)";
    }

    // Null as long as the dialog has no list. The tests use this to tell "nothing shown yet" from
    // an empty list.
    engine::Node* listContent(RankDialog* dialog) const {
        auto* list = dynamic_cast<engine::ScrollView*>(dialog->getChildByName("mRankScrollView"));
        return list ? list->getContainer() : nullptr;
    }

    // The names in child order, which is place order from the top. Without a list the vector is
    // empty, the same as for a list without rows.
    std::vector<std::string> shownNames(RankDialog* dialog) const {
        std::vector<std::string> names;
        if (engine::Node* content = listContent(dialog)) {
            for (engine::Node* row : content->getChildren()) names.push_back(text(row, "mName"));
        }
        return names;
    }

    // Counts direct children of the scene only. Used where a second copy would be the mistake,
    // because getChildByName() would find one and hide the other.
    int childrenNamed(const std::string& name) const {
        int count = 0;
        for (engine::Node* child : scene->getChildren()) count += child->getName() == name;
        return count;
    }

    size_t requestsTo(const std::string& target) const {
        size_t n = 0;
        for (const servers::RecordedRequest& r : server.requests()) n += r.target == target;
        return n;
    }

    // Tests that start the store again have to assign this anew, and those that run a new scene
    // assign the scene too, because the helpers above work on these two members.
    InformationManager* info = nullptr;
    engine::Scene* scene = nullptr;
};

TEST_F(RankDialogs, OpensOnTheAllTimeTabAndShowsTheListWhenTheReplyComes) {
    setGrades(info, 5, 0, 0, 0, 0);  // 50 points: fourth
    RankDialog* dialog = open();
    EXPECT_EQ(dialog->getRankType(), 1);
    // The spinner covers the wait and there is no list yet. The reply has to reverse both.
    ASSERT_NE(scene->getChildByName("mCircleProgress"), nullptr);
    EXPECT_EQ(listContent(dialog), nullptr);
    ASSERT_TRUE(untilNotified(1));
    EXPECT_EQ(scene->getChildByName("mCircleProgress"), nullptr);
    EXPECT_EQ(shownNames(dialog), (std::vector<std::string>{"all 1", "all 2", "all 3", info->getGameName()}));

    // The first row at the top: rows 150 apart, the content (n + 0.5) x 150 high, the view at
    // its top.
    auto* list = dynamic_cast<engine::ScrollView*>(dialog->getChildByName("mRankScrollView"));
    // Four rows: (4 + 0.5) x 150 = 675. The view is 1280 - 780 = 500 high, so the offset that
    // shows the top is 500 - 675 = -175, and the first row's centre lies at 675 - 75 = 600.
    const float height = 4.5f * 150;
    EXPECT_FLOAT_EQ(list->getContainer()->getContentSize().height, height);
    EXPECT_FLOAT_EQ(list->getContentOffset().y, (1280 - 780) - height);
    EXPECT_FLOAT_EQ(list->getContainer()->getChildren()[0]->getPosition().y, height - 75);
    EXPECT_FLOAT_EQ(list->getPosition().y, 330);

    // The own row, fixed below the list: place, name, score and counts.
    engine::Node* own = dialog->getChildByName("mRankSp");
    // Built from the player's own results, 5 x S+ = 50 points, and placed in the dialog itself, so
    // it does not scroll with the list.
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(text(own, "mRankNum"), "4");
    EXPECT_EQ(text(own, "mScore"), "50");
    EXPECT_EQ(text(own, "mGrades/mRating5"), "5");
    EXPECT_FLOAT_EQ(own->getPosition().y, 215);
    // The header shows the week's dates on the weekly tab only.
    EXPECT_FALSE(findNode(dialog, "mTopBg/mRankTimeNum")->isVisible());
}

TEST_F(RankDialogs, TabsSwitchTheirLookAndSubmitOnlyWhatIsNotCurrent) {
    RankDialog* dialog = open();
    ASSERT_TRUE(untilNotified(1));
    auto* allTime = dynamic_cast<MySprite*>(dialog->getChildByName("mRankBtn"));
    auto* weekly = dynamic_cast<MySprite*>(dialog->getChildByName("mWeekRankBtn"));
    ASSERT_TRUE(allTime && weekly);
    // Each tab carries several labels and shows the one for its state: the chosen all-time tab
    // shows label2 and the other state label3, the chosen weekly tab shows label1. The width
    // changes as well, 300 when chosen and 240 when not, as the weekly tab shows.
    EXPECT_TRUE(allTime->getChildByName("label2")->isVisible());
    EXPECT_FALSE(allTime->getChildByName("label3")->isVisible());
    EXPECT_FALSE(weekly->getChildByName("label2")->isVisible());
    EXPECT_FLOAT_EQ(weekly->getContentSize().width, 240);

    // The tab shown takes no tap: no sound, no request.
    advanceSeconds(0.2f);
    // A tap that is taken would add a sound even if no request followed, so the log length shows
    // that the tap was ignored altogether.
    const size_t sounds = audioLog().size();
    tapAndSettle(allTime);
    EXPECT_EQ(audioLog().size(), sounds);
    EXPECT_EQ(requestsTo("/submitdatagetrank?param=?"), 1u);

    tapAndSettle(weekly);
    EXPECT_EQ(dialog->getRankType(), 2);
    EXPECT_FLOAT_EQ(weekly->getContentSize().width, 300);
    EXPECT_TRUE(weekly->isFlippedX());
    EXPECT_TRUE(weekly->getChildByName("label1")->isVisible());
    EXPECT_TRUE(allTime->getChildByName("label3")->isVisible());
    EXPECT_TRUE(findNode(dialog, "mTopBg/mRankTimeNum")->isVisible());
    ASSERT_TRUE(untilNotified(2));
    EXPECT_EQ(shownNames(dialog).front(), "week 1");

    // Both lists are current now: switching shows them from memory.
    tapAndSettle(allTime);
    EXPECT_EQ(shownNames(dialog).front(), "all 1");
    tapAndSettle(weekly);
    EXPECT_EQ(shownNames(dialog).front(), "week 1");
    // One submission for each list so far. The switches back and forth found both markers filled
    // and sent nothing.
    EXPECT_EQ(requestsTo("/submitdatagetrank?param=?"), 2u);
    // A better score makes the next visit submit it.
    setWeekGrades(info, 1, 0, 0, 0, 0);
    // The weekly score goes from 0 to 10, a new best, which empties the weekly marker. The way
    // leads over the all-time tab because the tab already shown takes no tap.
    tapAndSettle(allTime);
    tapAndSettle(weekly);
    EXPECT_TRUE(framesUntil([&] { return requestsTo("/submitdatagetrank?param=?") == 3u; }));
}

TEST_F(RankDialogs, RepliesAreRoutedToTheTabTheyAreFor) {
    struct Case {
        const char* label;
        Fault allTimeFault;
        Fault weeklyFault;
        // Decides which tab is open when the all-time reply comes. The dialog compares the type of
        // the last reply with its open tab, so this one flag separates a reply to show from a
        // reply to pass over.
        bool switchAtOnce;  // to the weekly tab before the all-time reply arrives
        const char* shownFirst;  // the first row shown at the end, "" for none
        int errorDialogs;
    };
    const Case cases[] = {
        {"switched before the all-time reply", Fault::None, Fault::None, true, "week 1", 0},
        {"the shown tab's request fails", Fault::NotFound, Fault::None, false, "", 1},
        {"a refusal for the shown tab", Fault::Refused, Fault::None, false, "", 1},
        // A failure leaves the type of the last reply, the other tab's: nothing happens.
        {"the weekly request fails after an all-time reply", Fault::None, Fault::NoAnswer, true, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        info = start();
        scene = runScene(engine::Scene::create());
        const int before = rankNotified;
        server.setListFault(c.allTimeFault, 1);
        server.setListFault(c.weeklyFault, 2);
        // Each reply waits until it is let go: the all-time one comes first and alone.
        server.holdReplies(1);
        // Holding both types fixes the order: no reply can arrive before the switch of tabs, and
        // the all-time reply always comes before the weekly one.
        server.holdReplies(2);
        RankDialog* dialog = open();
        if (c.switchAtOnce) dialog->onRankBtn(2);
        server.releaseReplies(1);
        ASSERT_TRUE(untilNotified(before + 1));
        if (c.switchAtOnce) {
            // The all-time reply came while the weekly tab showed: nothing on screen changes.
            EXPECT_EQ(listContent(dialog), nullptr);
            EXPECT_EQ(info->getRankList(), "mRankList");
            server.releaseReplies(2);
            ASSERT_TRUE(untilNotified(before + 2));
        }
        // Also lets go the weekly replies in the cases that never switched, so that holding does
        // not carry over into the next case.
        server.releaseReplies(2);
        const std::vector<std::string> names = shownNames(dialog);
        EXPECT_EQ(names.empty() ? "" : names.front(), c.shownFirst);
        EXPECT_EQ(childrenNamed("mErrorDialog"), c.errorDialogs);
        // Holds for each case, also for the one where the weekly request fails and neither a list
        // nor an error appears: the spinner must not stay behind.
        EXPECT_EQ(scene->getChildByName("mCircleProgress"), nullptr);
        server.setListFault(Fault::None);
    }
}

TEST_F(RankDialogs, AReplyAfterTheDialogClosedTouchesNothing) {
    // A failure is the harder case: a dialog still listening would open an error dialog in the
    // scene after it was closed.
    server.setListFault(Fault::NotFound);
    // Held back, so the reply surely comes after the close and not before it.
    server.holdReplies(1);
    RankDialog* dialog = open();
    // Keeps the object alive past its removal, so the reply meets a living dialog. Closing itself
    // has to stop the listening; leaving that to the destructor would be too late here.
    engine::RefPtr<RankDialog> held(dialog);  // also while someone still holds it
    bool closed = false;
    engine::NotificationCenter::getInstance()->addObserver(
        &observer, [&](engine::Ref*) { closed = true; }, "closeRank", nullptr);
    advanceSeconds(0.2f);
    tapAndSettle(dialog->getChildByName("mCloseBtn"));
    EXPECT_TRUE(closed);
    EXPECT_EQ(scene->getChildByName("mRankDialog"), nullptr);
    EXPECT_EQ(scene->getChildByName("mCircleProgress"), nullptr);
    server.releaseReplies(1);
    ASSERT_TRUE(untilNotified(1));
    advanceFrames(2);
    // Neither the spinner nor the dialog nor an error dialog is left.
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(RankDialogs, ALoadHasOneDeadlineWhateverIsQueuedAheadOfIt) {
    // The client's time-out, in game time for the dialog: the time request queued ahead of the
    // submission does not add its own.
    const float timeOut = 5.0f;
    engine::HttpClient::getInstance()->setTimeoutForRead(timeOut);
    // Up to the moment a held reply is let go, game time passes in single frames: the client
    // times out in real time too, and must not do so first, however slowly frames run.
    const auto oneFrameOf = [](float seconds) { engine::Director::getInstance()->mainLoop(seconds); };
    // Counts submissions and plain list requests together and leaves the time request out. rfind()
    // at position 0 compares the beginning only, so the query part after the path does not matter.
    const auto listsAsked = [&] {
        size_t count = 0;
        for (const auto& request : server.requests()) {
            count += request.target.rfind(servers::RankTestServer::kSubmitPath, 0) == 0 ||
                     request.target.rfind(servers::RankTestServer::kFetchPath, 0) == 0;
        }
        return count;
    };
    // How a load ends: with an answer before the deadline, with one let go after it, or with the
    // server stopped while both requests still hang.
    enum class End { InTime, AfterTheDeadline, ServerGone };
    struct Case {
        const char* label;
        Fault fault;  // of the time request and the lists
        End end;
        int errorDialogs;
        bool listShown;
    };
    const Case cases[] = {
        {"answered in time", Fault::None, End::InTime, 0, true},
        {"failed in time: the deadline adds nothing", Fault::NotFound, End::InTime, 1, false},
        {"answered after the deadline: the list still shows", Fault::None, End::AfterTheDeadline, 1, true},
        // Last: the server stays stopped.
        {"both requests hang: the late failure adds nothing", Fault::Hang, End::ServerGone, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        info = start();
        scene = runScene(engine::Scene::create());
        // Each load posts exactly one notification, whether it succeeds, fails or comes late. The
        // count taken here lets the end of the case check for that one.
        const int before = rankNotified;
        server.setTimeFault(c.fault);
        server.setListFault(c.fault);
        if (c.end == End::AfterTheDeadline) server.holdReplies(1);
        const size_t listsBefore = listsAsked();
        RankDialog* dialog = open();
        if (c.end == End::InTime) {
            ASSERT_TRUE(untilNotified(before + 1));
        }
        if (c.end == End::AfterTheDeadline) {
            // The time reply has come and the list is asked: what was queued ahead is done.
            ASSERT_TRUE(framesUntil([&] { return listsAsked() > listsBefore; }));
        }
        // The two frames stand on both sides of the deadline: after 4.9 s only a load that has
        // already failed shows its error, and 0.2 s later the unanswered loads must show theirs.
        oneFrameOf(timeOut - 0.1f);
        EXPECT_EQ(childrenNamed("mErrorDialog"), c.end == End::InTime ? c.errorDialogs : 0);
        oneFrameOf(0.2f);
        EXPECT_EQ(childrenNamed("mErrorDialog"), c.errorDialogs);
        // The late reply is not thrown away. The list appears behind the error dialog, which stays
        // the only one.
        if (c.end == End::AfterTheDeadline) server.releaseReplies(1);
        // Stopping the server makes the hanging requests fail at last. That failure arrives after
        // the deadline has already reported the load, so no second dialog may open.
        if (c.end == End::ServerGone) server.stop();
        ASSERT_TRUE(untilNotified(before + 1));
        // Twice the time-out passes once more. A deadline still running after the reply, or a
        // second one for the time request, would show up here.
        advanceSeconds(2 * timeOut);
        EXPECT_EQ(childrenNamed("mErrorDialog"), c.errorDialogs);
        EXPECT_EQ(!shownNames(dialog).empty(), c.listShown);
        EXPECT_EQ(rankNotified, before + 1);
    }
}

TEST_F(RankDialogs, NamesAreShownCleanAndNoLongerThanTheRenameDialogAllows) {
    // The player's own name may hold what the rename dialog let through.
    info->setGameName("\xe2\x80\xae" "Own\xe2\x81\xa6 name of twenty-five");
    server.setListFault(Fault::BadNames, 1);
    RankDialog* dialog = open();
    ASSERT_TRUE(untilNotified(1));
    const std::string bad = "\xef\xbf\xbd";
    // The names come from the server's row fixture. Whatever the server sent, a row shows 15
    // characters at most, as "abcdefghijklmno" does.
    EXPECT_EQ(shownNames(dialog), (std::vector<std::string>{bad + bad + bad + "(" + bad + bad, "a[31mred", "Mallory",
                                                            "abcdefghijklmno"}));
    // The marks inside the stored name are gone and are not counted: "Own name of twe" is 15
    // characters long, spaces included.
    EXPECT_EQ(text(dialog->getChildByName("mRankSp"), "mName"), "Own name of twe");
}

TEST_F(RankDialogs, TheWeeklyRewardWaitsUntilItIsClaimedAndPaysOnce) {
    // Place 15 lies in the band 11 to 30, which pays 600. Both values are written before start(),
    // as if an earlier run had ended the week and the player had not yet opened the weekly tab.
    seedStore([&] {
        store()->setIntegerForKey("mWeekRankingReward", 600);
        store()->setIntegerForKey("mLastWeekRanking", 15);
    });
    info = start();
    scene = runScene(engine::Scene::create());
    const int coins = GameData::getInstance()->getCurMoney();

    RankDialog* dialog = open();
    // Opening the weekly tab brings up the pop-up at once, before the weekly reply has come.
    dialog->onRankBtn(2);
    auto* reward = dynamic_cast<RankRewardDialog*>(scene->getChildByName("mRankRewardDialog"));
    ASSERT_NE(reward, nullptr);
    // Far above the 251 of the leaderboard dialog, so the pop-up covers it.
    EXPECT_EQ(reward->getLocalZOrder(), 9999);
    EXPECT_EQ(text(reward, "mBgLayer/mPanel/mMessageBox/mMessage"),
              "You got No.15 in the last leaderboard.");
    EXPECT_EQ(reward->getShownAmount(), 600);
    bool analytics = false;
    // Looks for a bridge call whose only argument is "rank_reward"; other calls in the log do not
    // matter.
    for (const auto& call : bridgeLog()) analytics = analytics || (call.args.size() == 1 && call.args[0] == "rank_reward");
    EXPECT_TRUE(analytics);
    // Shown, not yet paid: it stays stored, so closing the application now loses nothing.
    EXPECT_EQ(store()->getIntegerForKey("mWeekRankingReward", 0), 600);
    EXPECT_EQ(store()->getIntegerForKey("mLastWeekRanking", 0), 15);
    // The mask swallows every touch: the close button behind it takes no tap.
    tapAndSettle(dialog->getChildByName("mCloseBtn"));
    // Had the tap reached the close button, the leaderboard dialog would be gone from the scene.
    EXPECT_NE(scene->getChildByName("mRankDialog"), nullptr);

    // The next start offers it again.
    info = start();
    scene = runScene(engine::Scene::create());
    dialog = open();
    // Called twice in a row: with the pop-up already open, the second call must not add another,
    // as each copy would offer the same reward.
    dialog->onRankBtn(2);
    dialog->onRankBtn(2);
    EXPECT_EQ(childrenNamed("mRankRewardDialog"), 1);
    reward = dynamic_cast<RankRewardDialog*>(scene->getChildByName("mRankRewardDialog"));
    ASSERT_NE(reward, nullptr);
    engine::Node* button = findNode(reward, "mBgLayer/mPanel/mGetMoneyBtn");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(text(button, "mTitle1"), "OK");
    advanceSeconds(0.2f);
    // The position is taken before the first tap, because that tap removes the button. The second
    // tap at the same spot must find nothing left to claim.
    const engine::Vec2 at = centreOf(button);
    tap(at);
    advanceFrames(3);
    tap(at);
    advanceFrames(3);
    EXPECT_EQ(GameData::getInstance()->getCurMoney(), coins + 600);
    EXPECT_EQ(store()->getIntegerForKey("mCurMoney", 0), coins + 600);
    // The default of -1 makes a missing key fail: claiming has to write 0 for both values, not
    // just forget them in memory.
    EXPECT_EQ(store()->getIntegerForKey("mWeekRankingReward", -1), 0);
    EXPECT_EQ(store()->getIntegerForKey("mLastWeekRanking", -1), 0);
    EXPECT_EQ(scene->getChildByName("mRankRewardDialog"), nullptr);

    // Leaves the weekly tab and returns. With nothing stored any more, neither a pop-up nor
    // further coins may come.
    dialog->onRankBtn(1);
    dialog->onRankBtn(2);
    EXPECT_EQ(scene->getChildByName("mRankRewardDialog"), nullptr);
    EXPECT_EQ(GameData::getInstance()->getCurMoney(), coins + 600);
}

TEST_F(RankDialogs, TheRewardPaysOnlyWhatIsStillStored) {
    seedStore([&] {
        store()->setIntegerForKey("mWeekRankingReward", 1000);
        store()->setIntegerForKey("mLastWeekRanking", 4);
    });
    info = start();
    scene = runScene(engine::Scene::create());
    const int coins = GameData::getInstance()->getCurMoney();
    // Built without the leaderboard dialog. After autorelease() the scene holds the reference that
    // counts, so closing the pop-up can free it.
    auto* reward = new RankRewardDialog();
    reward->init();
    reward->autorelease();
    scene->addChild(reward, 9999);
    EXPECT_EQ(text(findNode(reward, "mBgLayer/mPanel"), "mTitle1"), "1000");
    // Cleared in the meantime (another copy of the dialog paid it): nothing more is paid.
    seedStore([&] { info->setWeekRankingReward(0); });
    advanceSeconds(0.2f);
    tapAndSettle(findNode(reward, "mBgLayer/mPanel/mGetMoneyBtn"));
    EXPECT_EQ(GameData::getInstance()->getCurMoney(), coins);
    // With nothing to pay, the button still closes the pop-up, so the player is never stuck behind
    // it.
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

// One load-failed dialog at a time: a failure while it shows (another failed reply, the other
// tab's load deadline) opens no second one for the player to close; once it is closed, the
// next failure opens a new one.
TEST_F(RankDialogs, OneLoadFailedDialogShowsAtATimeAndItsOkClosesIt) {
    const float timeOut = 5.0f;
    engine::HttpClient::getInstance()->setTimeoutForRead(timeOut);
    // The two tabs fail in different ways: the all-time list is answered at once with an empty
    // body, the weekly one not at all, which leaves its failure to the deadline.
    server.setListFault(Fault::EmptyBody, 1);
    server.setListFault(Fault::Hang, 2);
    RankDialog* dialog = open();
    ASSERT_TRUE(untilNotified(1));
    ASSERT_EQ(childrenNamed("mErrorDialog"), 1);
    // The failed load left the all-time marker empty, so calling the same tab again sends a new
    // submission instead of showing a list from memory.
    dialog->onRankBtn(1);
    ASSERT_TRUE(untilNotified(2));
    EXPECT_EQ(childrenNamed("mErrorDialog"), 1) << "a second failed reply";
    auto* shown = dynamic_cast<ErrorDialog*>(scene->getChildren().back());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getLocalZOrder(), 99999);
    EXPECT_EQ(text(shown, "mBgLayer/mPanel/mMessageBox/mMessage"), ErrorDialog::kMessage);

    advanceSeconds(0.2f);
    engine::Node* ok = findNode(shown, "mBgLayer/mPanel/mOkBtn");
    ASSERT_NE(ok, nullptr);
    // Holds the dialog beyond its removal, because it is asked and told to close once more after
    // it has left the scene.
    engine::RefPtr<ErrorDialog> keep(shown);
    tap(centreOf(ok));
    advanceFrames(3);
    EXPECT_EQ(childrenNamed("mErrorDialog"), 0) << "one OK closes it";
    // A second close request of the same dialog is harmless.
    EXPECT_TRUE(shown->getIsClosing());
    shown->onExitBtn(nullptr);
    EXPECT_EQ(childrenNamed("mErrorDialog"), 0);

    dialog->onRankBtn(1);
    ASSERT_TRUE(untilNotified(3));
    EXPECT_EQ(childrenNamed("mErrorDialog"), 1) << "the next failure opens one again";
    dialog->onRankBtn(2);  // its request is never answered
    // Goes past the read time-out, so the weekly deadline fires while the dialog from the all-time
    // failure is still open.
    advanceSeconds(timeOut + 0.2f);
    EXPECT_EQ(childrenNamed("mErrorDialog"), 1) << "the weekly tab's deadline";
    // Ends the hanging weekly request, which now reports a failure of its own: the third reason
    // for a dialog while one is showing.
    server.stop();
    ASSERT_TRUE(untilNotified(4));
    EXPECT_EQ(childrenNamed("mErrorDialog"), 1);
    // The errors close nothing but themselves; the leaderboard stays open below them.
    EXPECT_NE(scene->getChildByName("mRankDialog"), nullptr);
}

TEST_F(RankDialogs, TheOwnRowShowsItsPlaceOrItsShareOfTheList) {
    struct Case {
        const char* label;
        int rank;
        int score;
        // Together with the score it gives the share. The expected values fit (last place score -
        // score) / 5, cut to a whole number and kept within 1 to 80: (400 - 120) / 5 = 56, (400 -
        // 211) / 5 = 37.8 shown as 37, (1000 - 120) / 5 = 176 shown as 80, and a score above the
        // last place gives 1.
        int lastPlace;  // of the list of the row's type
        bool blackListed;
        bool own;
        const char* place;  // "medal", a number, "Top n%", or "" for nothing
        float scale;
    };
    // Place 1 gets a medal, and places up to 100 a number. Beyond that only the own row falls back
    // to its share, so another player's place 101 stays empty. A black-listed player and one
    // without a score get no share either, although the other conditions for it are met.
    const Case cases[] = {
        {"first", 1, 500, 0, false, true, "medal", 1},
        {"fourth", 4, 500, 0, false, true, "4", 1},
        {"99th", 99, 50, 0, false, false, "99", 1},
        {"100th drawn smaller", 100, 50, 0, false, false, "100", 0.7f},
        {"another player's 101st", 101, 50, 0, false, false, "", 1},
        {"not listed", -1, 120, 400, false, true, "Top 56%", 1},
        {"never listed", 0, 120, 400, false, true, "Top 56%", 1},
        {"above the last place", 101, 120, 100, false, true, "Top 1%", 1},
        {"far below the last place", -1, 120, 1000, false, true, "Top 80%", 1},
        {"a share with a fraction", -1, 211, 400, false, true, "Top 37%", 1},
        {"black-listed", -1, 120, 400, true, true, "", 1},
        {"no score", -1, 0, 400, false, true, "", 1},
    };
    RankDialog* dialog = open();
    for (RankType type : {1, 2}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.label) + (type == 1 ? " (all-time)" : " (weekly)"));
            // Only the list of the row's own type counts.
            info->setRankingLastPlaceScore(type == 1 ? c.lastPlace : 99999);
            // The list of the other type gets 99999. A row reading the wrong one would show the
            // upper limit, "Top 80%", where 56% is expected.
            info->setWeekRankingLastPlaceScore(type == 2 ? c.lastPlace : 99999);
            info->setBlackList(c.blackListed);
            engine::RefPtr<RankModel> model(new RankModel());
            // The RefPtr took its own reference, so the one from new is given back here and the
            // model is freed at the end of each pass.
            model->release();
            model->setRRanking(c.rank);
            model->setRScore(c.score);
            engine::RefPtr<engine::Sprite> row(dialog->onRankSp(model.get(), c.own, type));
            std::string shown;
            float scale = 1;
            if (row->getChildByName("mRankMedal")) shown = "medal";
            if (auto* number = dynamic_cast<engine::Label*>(row->getChildByName("mRankNum"))) {
                shown = number->getString();
                scale = number->getScaleX();
            }
            // The share is made of two labels, joined here with a space to match "Top 56%" in the
            // table.
            if (row->getChildByName("mRankTop")) shown = text(row.get(), "mRankTop") + " " + text(row.get(), "mRankShare");
            EXPECT_EQ(shown, c.place);
            EXPECT_FLOAT_EQ(scale, c.scale);
            // The mark depends on the flag alone: it is there even when the own row shows no
            // place.
            EXPECT_EQ(row->getChildByName("mOwnMark") != nullptr, c.own);
        }
    }
}

TEST_F(RankDialogs, RowsShowDefaultsForWhatTheTablesDoNotKnow) {
    RankDialog* dialog = open();
    engine::RefPtr<RankModel> model(new RankModel());
    model->release();
    model->setRIcon(15);
    // A number for which the table has no entry. The row falls back to the default banner's image
    // instead of failing to load one.
    model->setRBanner(77);
    model->setRRating5(-3);
    model->setRRating4(2);
    engine::RefPtr<engine::Sprite> row(dialog->onRankSp(model.get(), false, 1));
    // A picture the table knows; a banner it does not know gives the default one.
    auto resource = [&](const char* name) { return dynamic_cast<engine::Sprite*>(row->getChildByName(name))->getResourceName(); };
    EXPECT_NE(resource("mPicture").find("picture/15.png"), std::string::npos);
    EXPECT_NE(resource("mBanner").find("rank/phz_bg_7_2.png"), std::string::npos);
    // A model whose name was never set shows "name", and one without a score shows 0. The S+ count
    // of -3 is shown as 0.
    EXPECT_EQ(text(row.get(), "mName"), "name");
    EXPECT_EQ(text(row.get(), "mGrades/mRating5"), "0");
    EXPECT_EQ(text(row.get(), "mGrades/mRating4"), "2");
    EXPECT_EQ(text(row.get(), "mScore"), "0");
    // A null model still gives a sprite, just without children, so the caller always has a node to
    // add.
    engine::RefPtr<engine::Sprite> empty(dialog->onRankSp(nullptr, false, 1));
    EXPECT_EQ(empty->getChildrenCount(), 0u);
}

TEST_F(RankDialogs, TheWeeklyListCarriesRewardBandsAndTheAllTimeListNone) {
    struct Case {
        int type;
        int rows;
        std::vector<int> bandsAfter;
    };
    // A band comes after the last row of a reward group, and only if the list reaches that row: 9
    // rows carry none, 10 rows carry the first, 79 rows miss the one at 80. The all-time list has
    // none even with 85 rows.
    const Case cases[] = {
        {2, 9, {}}, {2, 10, {10}}, {2, 79, {10, 30, 50}}, {2, 85, {10, 30, 50, 80}}, {1, 85, {}},
    };
    RankDialog* dialog = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + ": " + std::to_string(c.rows) + " rows");
        std::string body = "{\"serverCode\":1,\"type\":" + std::to_string(c.type) + ",\"list\":[";
        // Scores fall from 1000 by one, so the rows are in place order. The comma goes before each
        // entry but the first.
        for (int i = 0; i < c.rows; ++i) body += std::string(i ? "," : "") + "{\"uid\":\"u\",\"score\":" + std::to_string(1000 - i) + "}";
        info->onSetRankList(body + "]}");
        // The rows are handed to the client as a reply and the list is then built directly, for
        // either type, without switching tabs or waiting for the server.
        dialog->onRankNode(c.type == 2);
        engine::Node* content = listContent(dialog);
        ASSERT_NE(content, nullptr);
        ASSERT_EQ(content->getChildrenCount(), static_cast<size_t>(c.rows));
        std::vector<int> bands;
        for (size_t i = 0; i < content->getChildrenCount(); ++i) {
            if (engine::Node* band = content->getChildren()[i]->getChildByName("mBand")) {
                bands.push_back(static_cast<int>(i) + 1);
                // The band's coins belong to the row it hangs on: 1000 below row 10, 600 below row
                // 30, 500 below row 50 and 400 below row 80.
                EXPECT_EQ(text(band, "mBandCoins"), std::to_string(RankDialog::onRewardNum(static_cast<int>(i) + 1)));
            }
        }
        EXPECT_EQ(bands, c.bandsAfter);
        const float extra = 90.0f * c.bandsAfter.size();
        // For 85 weekly rows: 85.5 x 150 + 4 x 90 = 13185, with the first row at 13110. For 10
        // rows: 10.5 x 150 + 90 = 1665.
        const float height = (c.rows + 0.5f) * 150 + extra;
        EXPECT_FLOAT_EQ(content->getContentSize().height, height);
        EXPECT_FLOAT_EQ(content->getChildren()[0]->getPosition().y, height - 75);
        // Each banner moves the rows after it 90 further down: the last row ends 150 up,
        // or 90 higher when its own banner lies below it.
        const bool lastHasBand = !c.bandsAfter.empty() && c.bandsAfter.back() == c.rows;
        // Traced for 10 weekly rows: the first row at 1590, nine steps of 150 further down gives
        // 240, which is 150 + 90, because the band of row 10 lies below it. With 85 rows all four
        // bands lie above the last row, which ends at 150.
        EXPECT_FLOAT_EQ(content->getChildren().back()->getPosition().y, 150.0f + (lastHasBand ? 90.0f : 0.0f));
    }
    EXPECT_TRUE(RankDialog::isRewardSp(30));
    EXPECT_FALSE(RankDialog::isRewardSp(31));
    // The amount is known only for the last place of a band. Place 11 does win 600 when the week
    // changes, but this function answers 0 for it, so it is no substitute for working out a
    // reward.
    EXPECT_EQ(RankDialog::onRewardNum(50), 500);
    EXPECT_EQ(RankDialog::onRewardNum(11), 0);
}

TEST_F(RankDialogs, TheHelpPageOpensOnceAndEitherButtonClosesIt) {
    RankDialog* dialog = open();
    advanceSeconds(0.2f);
    engine::Node* help = findNode(dialog, "mTopBg/mTipSp");
    // Taken before the page opens, so that the second tap lands on the same spot while the page
    // covers the button.
    const engine::Vec2 at = centreOf(help);
    tap(at);
    advanceFrames(3);
    tap(at);  // swallowed by the page itself
    advanceFrames(3);
    // The direct call goes past the touch handling, so here the dialog itself has to notice the
    // open page and add no second one.
    dialog->onTipShow();
    EXPECT_EQ(childrenNamed("mTipLayer"), 1);
    engine::Node* page = scene->getChildByName("mTipLayer");
    EXPECT_EQ(page->getLocalZOrder(), 999);
    EXPECT_EQ(text(page, "mTipLayerNode/mTipTitle1"),
              "Complete songs to get points, higher level equals higher score.");
    tapAndSettle(findNode(page, "mTipLayerNode/mOkBtn"));
    EXPECT_EQ(scene->getChildByName("mTipLayer"), nullptr);

    dialog->onTipShow();
    tapAndSettle(findNode(scene->getChildByName("mTipLayer"), "mTipLayerNode/mTipCloseBtn"));
    EXPECT_EQ(scene->getChildByName("mTipLayer"), nullptr);
    dialog->onTipShow();
    // The page is a child of the scene, not of the dialog, so closing the dialog has to remove it
    // explicitly.
    dialog->onExitBtn();
    EXPECT_EQ(scene->getChildByName("mTipLayer"), nullptr);
}

TEST_F(RankDialogs, TheSpinnerGoesAfterFiveSecondsWithoutAReply) {
    // Never answered while the test runs, however slowly its frames go.
    server.setListFault(Fault::Hang);
    open();
    // 4.9 s and then 0.2 s more stand on both sides of the five seconds. The spinner has to last
    // until then, not merely disappear at some point.
    advanceSeconds(4.9f);
    EXPECT_NE(scene->getChildByName("mCircleProgress"), nullptr);
    advanceSeconds(0.2f);
    EXPECT_EQ(scene->getChildByName("mCircleProgress"), nullptr);
    // Ends the request that still hangs, so it does not outlast the test.
    server.stop();
}

TEST_F(RankDialogs, WithNoServerNothingIsSentAndEitherTabFailsAtOnce) {
    // Only the address is emptied; the loopback server keeps running. A request sent in spite of
    // that could still be recorded, which gives the check for an empty request list its weight.
    AppSettings::getInstance()->rankServer.clear();
    // A later launch of a player who has opened the leaderboard before.
    store()->setBoolForKey("mOpenRankWeek", true);
    info = start();
    engine::HttpClient* http = engine::HttpClient::getInstance();
    EXPECT_EQ(http->pendingRequestCount(), 0u) << "no time request at start";

    RankDialog* dialog = open();
    EXPECT_EQ(http->pendingRequestCount(), 0u);
    // open() has only just returned and no frame has run: the failure is reported during the call
    // itself, and the spinner is gone with it.
    EXPECT_EQ(childrenNamed("mErrorDialog"), 1);
    EXPECT_EQ(scene->getChildByName("mCircleProgress"), nullptr);

    // The player closes it and turns to the weekly tab.
    scene->removeChildByName("mErrorDialog");
    tapAndSettle(dialog->getChildByName("mWeekRankBtn"));
    EXPECT_EQ(dialog->getRankType(), 2);
    EXPECT_EQ(http->pendingRequestCount(), 0u);
    EXPECT_EQ(childrenNamed("mErrorDialog"), 1) << "at once, not at the read deadline";
    // Runs past the point where the load deadline would fire. A deadline left running after the
    // immediate failure would open a second dialog here.
    advanceSeconds(http->getTimeoutForRead() + 1);
    EXPECT_EQ(childrenNamed("mErrorDialog"), 1) << "and not once more at the deadline";

    EXPECT_TRUE(server.requests().empty());
    int lines = 0;
    for (const LogLine& line : logLines()) lines += line.text.find("no leaderboard server set") != std::string::npos;
    // One line for each attempt: the time request at start and the submission of each tab. Opening
    // the dialog sets the flag again, but it was already set, so no second time request is tried.
    EXPECT_EQ(lines, 3) << "the time request and the two submissions";
}

}  // namespace
