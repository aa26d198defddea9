// Host scene of the weekly story level pop-up: the home scene with the pop-up of one level on
// top, as the weekly story page or the results scene opens it. It prints the level shown, its
// prices and where its buttons are, then every change of the balances, the pop-up and the
// play it starts. The wall clock moves with the frames, as on the home scene.
#include <cstdio>
#include <string>

#include "app/HostHome.h"
#include "app/HostScenes.h"
#include "app/PlayWatch.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "home/HomeScene.h"
#include "songs/NewStoryChallengeDialog.h"
#include "state/GameData.h"

namespace {

struct Watch {
    bool opened = false;
    bool buttonsShown = false;
    std::string line;
};
Watch g_watch;

engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }

engine::Node* panel() {
    engine::Node* dialog = running() ? running()->getChildByName(NewStoryChallengeDialog::kName) : nullptr;
    engine::Node* layer = dialog ? dialog->getChildByName("mNewStoryChallengeLayer") : nullptr;
    return layer ? layer->getChildByName("mNewStoryChallengeBottom") : nullptr;
}

std::string text(engine::Node* parent, const std::string& name) {
    auto* label = parent ? dynamic_cast<engine::Label*>(parent->getChildByName(name)) : nullptr;
    return label ? label->getString() : "-";
}

// Where a button of the panel sits on the screen once the panel has slid in.
void printButton(const char* what, const std::string& name) {
    engine::Node* button = panel() ? panel()->getChildByName(name) : nullptr;
    if (!button) {
        std::printf("weekly level: no %s button\n", what);
        return;
    }
    const engine::Vec2 at = button->getParent()->convertToWorldSpace(button->getPosition());
    std::printf("weekly level: %s button at %.0f,%.0f\n", what, static_cast<double>(at.x), static_cast<double>(at.y));
}

void printLevel(NewStoryChallengeDialog* dialog) {
    engine::Node* p = panel();
    std::printf("weekly level: week %d level %d (from %d): %s, song %s\n", dialog->getWeek(), dialog->getLevel(),
                dialog->getFrom(), text(p, "mWeekTitle").c_str(), text(p, "mSongName").c_str());
    engine::Node* ticket = p ? p->getChildByName("mBuyMoneyBtn") : nullptr;
    engine::Node* coins = p ? p->getChildByName("mBuyDiamondBtn") : nullptr;
    std::printf("weekly level: ticket button %s, coin button %s\n", text(ticket, "mTicketNeed").c_str(),
                text(coins, "mCoinPrice").c_str());
}

std::string stateLine() {
    GameData* gd = GameData::getInstance();
    std::string line = "coins " + std::to_string(gd->getCurMoney()) + ", tickets " + std::to_string(gd->getCurrentTicket());
    engine::Node* dialog = running() ? running()->getChildByName(NewStoryChallengeDialog::kName) : nullptr;
    line += dialog ? ", pop-up open" : ", pop-up closed";
    if (engine::Node* p = panel()) {
        engine::Node* hint = p->getChildByName("mDefaultIcon");
        if (hint && hint->getOpacity() > 0) line += ", no-ticket hint shown";
    }
    if (running() && running()->getChildByName("mMoneyDialog")) line += ", not-enough-coins dialog open";
    line += ", mode " + std::to_string(gd->getCurModel()) + ", song " + std::to_string(gd->getCurSong());
    return line;
}

bool open(const HostOptions& options) {
    GameData* gd = GameData::getInstance();
    gd->setIsGoogleSH(false);
    gd->setFirstGame(false);
    gd->setIsShowSignDialog(false);
    setUpHostState([&options, gd] {
        if (options.has("tickets")) gd->setCurrentTicket(options.number("tickets", 0));
        if (options.has("coins")) gd->setCurMoney(options.number("coins", 0));
        if (options.has("last-level")) gd->setLastStoryChallengeIndex(options.number("last-level", 0));
        // The ticket refill clock starts now, so no ticket appears during the run.
        gd->setLastGetTicketTime(static_cast<int>(engine::clock::nowSeconds()));
    });
    if (!openHostHome(options)) return false;
    g_watch = Watch();
    return true;
}

void onFrame(const HostOptions& options) {
    auto* director = engine::Director::getInstance();
    advanceHostClock(options);
    if (!g_watch.opened) {
        if (!dynamic_cast<HomeScene*>(running())) return;
        g_watch.opened = true;
        const int from = options.number("from", NewStoryChallengeDialog::kFromPage);
        const int z = from == NewStoryChallengeDialog::kFromPage ? NewStoryChallengeDialog::kPageZOrder
                                                                 : NewStoryChallengeDialog::kResultsZOrder;
        NewStoryChallengeDialog* dialog =
            NewStoryChallengeDialog::open(options.number("week", 1), options.number("week-level", 1), from, z);
        if (dialog) printLevel(dialog);
    }
    // The panel slides in from above; its buttons are printed where it comes to rest.
    if (!g_watch.buttonsShown && panel() && panel()->getNumberOfRunningActions() == 0) {
        g_watch.buttonsShown = true;
        printButton("ticket play", "mBuyMoneyBtn");
        printButton("coin play", "mBuyDiamondBtn");
        printButton("close", "mCloseBtn");
    }
    const std::string line = stateLine();
    if (line != g_watch.line) std::printf("[%8.3f s] weekly level: %s\n", director->getTotalTime(), line.c_str());
    g_watch.line = line;
}

void report(const HostOptions&) { std::printf("weekly level: at the end: %s\n", stateLine().c_str()); }

}  // namespace

HOST_SCENE(HostScene{"weekly-level",
                     "the weekly story level pop-up over the home scene, paid by tickets or coins",
                     {{"week", true, "--week W  the week of the level", kWholeNumber, 1},
                      {"week-level", true, "--week-level N  the level within the week", kWholeNumber, 1},
                      {"from", true, "--from F  1 the weekly page, 2 the next level after a result, 3 the same level again", kWholeNumber, 1, 3},
                      {"last-level", true, "--last-level I  the index of the level played last", kWholeNumber, 0},
                      {"tickets", true, "--tickets N  story tickets held", kWholeNumber, 0},
                      {"coins", true, "--coins N  coins held", kWholeNumber, 0},
                      songAutoplayOption()},
                     open, onFrame, report});
