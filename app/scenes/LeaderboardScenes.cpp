// Host scenes of the leaderboard: the leaderboard dialog against the leaderboard server that
// the settings name (with none set it opens on its load-failed state).
#include <cstdio>
#include <string>

#include "app/HostScenes.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "stats/InformationManager.h"
#include "stats/RankDialog.h"

namespace {

const int kRankDialogZOrder = 251;

// Looks the dialog up again on each call instead of keeping a pointer, so a dialog that has left
// the scene reads as null, which the callers print as closed.
RankDialog* shownDialog() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene ? dynamic_cast<RankDialog*>(scene->getChildByName("mRankDialog")) : nullptr;
}

// A missing parent, a missing child and a child that is no label all give an empty string, which
// placeText uses to move on to the next kind of place.
std::string text(engine::Node* parent, const char* name) {
    auto* label = parent ? dynamic_cast<engine::Label*>(parent->getChildByName(name)) : nullptr;
    return label ? label->getString() : "";
}

// The place a row shows: its number, its medal, "Top p%", or nothing.
std::string placeText(engine::Node* row) {
    const std::string number = text(row, "mRankNum");
    if (!number.empty()) return number;
    // A medal carries its place as its tag.
    if (engine::Node* medal = row->getChildByName("mRankMedal")) return std::to_string(medal->getTag());
    // The label holds the share with its own sign if it has one: "5%" becomes "Top 5%". A row with
    // none of the three kinds prints "-".
    const std::string share = text(row, "mRankShare");
    return share.empty() ? "-" : "Top " + share;
}

// The row itself must not be null, but its grades may be: text() accepts a null parent and the
// three counts then print empty.
void printRow(const std::string& what, engine::Node* row) {
    engine::Node* grades = row->getChildByName("mGrades");
    std::printf("leaderboard: %s: %s, %s (S+ %s, S %s, A %s)\n", what.c_str(), text(row, "mName").c_str(),
                text(row, "mScore").c_str(), text(grades, "mRating5").c_str(), text(grades, "mRating4").c_str(),
                text(grades, "mRating3").c_str());
}

// One line of what the dialog shows now, printed when it changes.
std::string summary(RankDialog* dialog) {
    // This return also covers the scene used below: a dialog from shownDialog was found in the
    // running scene, so that scene exists.
    if (!dialog) return "closed";
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // Rank type 2 is the weekly tab; each other value is printed as all-time.
    std::string line = dialog->getRankType() == 2 ? "weekly tab" : "all-time tab";
    auto* list = dynamic_cast<engine::ScrollView*>(dialog->getChildByName("mRankScrollView"));
    if (list) line += ", " + std::to_string(list->getContainer()->getChildrenCount()) + " rows";
    // Counted: each load-failed dialog is one more OK for the player to tap.
    int failed = 0;
    // The comparison adds 0 or 1 per child, so two dialogs give "load failed (2 dialogs)".
    for (engine::Node* child : scene->getChildren()) failed += child->getName() == "mErrorDialog";
    if (failed > 0) line += ", load failed (" + std::to_string(failed) + (failed == 1 ? " dialog)" : " dialogs)");
    if (scene->getChildByName("mRankRewardDialog")) line += ", weekly reward";
    return line;
}

// Cleared on opening. summary returns text even for a closed dialog, so the first frame after that
// prints a line.
std::string lastSummary;

}  // namespace

HOST_SCENE(HostScene{
    "leaderboard",
    "the leaderboard dialog against the rankServer of the settings",
    {hostWords("rank-tab", "--rank-tab all|weekly  the leaderboard tab to show (default all)", {"all", "weekly"})},
    [](const HostOptions& options) {
        auto* director = engine::Director::getInstance();
        director->replaceScene(engine::Scene::create());
        // Puts the replacement into effect now, so that getRunningScene below returns the new
        // empty scene and the dialog is added to that one.
        director->applyPendingSceneChange();
        engine::Scene* scene = director->getRunningScene();
        // As the home scene's leaderboard button does.
        InformationManager::getInstance()->setOpenRankWeek(true);
        RankDialog* dialog = RankDialog::create();
        if (!scene || !dialog) return false;
        // shownDialog finds the dialog by this exact name; with another one the frame and report
        // steps would print "closed".
        dialog->setName("mRankDialog");
        scene->addChild(dialog, kRankDialogZOrder);
        dialog->initView();
        // Runs the tab button's own handler, and only after initView has built the dialog. With
        // "all" nothing is pressed and the tab stays as the dialog opened it.
        if (options.value("rank-tab", "all") == "weekly") dialog->onRankBtn(2);
        lastSummary.clear();
        return true;
    },
    [](const HostOptions&) {
        // The summary holds the tab, the number of rows and the extra dialogs, so new scores in
        // the same number of rows are not printed here; the report prints each row.
        const std::string now = summary(shownDialog());
        if (now == lastSummary) return;
        lastSummary = now;
        std::printf("[%8.3f s] leaderboard: %s\n", engine::Director::getInstance()->getTotalTime(), now.c_str());
    },
    [](const HostOptions&) {
        RankDialog* dialog = shownDialog();
        if (!dialog) {
            std::printf("leaderboard: closed\n");
            return;
        }
        std::printf("leaderboard: %s\n", summary(dialog).c_str());
        if (engine::Node* header = dialog->getChildByName("mTopBg")) {
            engine::Node* dates = header->getChildByName("mRankTimeNum");
            // The week is printed only while its label is visible; the label's text alone does not
            // show that it applies to the current tab.
            if (dates && dates->isVisible()) std::printf("leaderboard: week %s\n", text(header, "mRankTimeNum").c_str());
        }
        auto* list = dynamic_cast<engine::ScrollView*>(dialog->getChildByName("mRankScrollView"));
        if (list) {
            for (engine::Node* row : list->getContainer()->getChildren()) {
                printRow("row " + placeText(row), row);
                // A band hangs under the row it follows, so it is looked up in the row and not in
                // the list.
                if (engine::Node* band = row->getChildByName("mBand")) {
                    std::printf("leaderboard: band after %s: %s coins\n", placeText(row).c_str(),
                                text(band, "mBandCoins").c_str());
                }
            }
        } else {
            std::printf("leaderboard: no list shown\n");
        }
        // The player's own row is a child of the dialog, outside the scroll list, so it prints
        // even when no list is shown.
        if (engine::Node* own = dialog->getChildByName("mRankSp")) printRow("own row " + placeText(own), own);
    }});
