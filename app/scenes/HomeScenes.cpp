// Host scenes of the home menus: the home scene on the sample assets. The wall clock is made
// virtual and moves with the frames (unless --realtime), so --seconds lets its timers run.
#include <cstdio>
#include <string>
#include <vector>

#include "app/HostHome.h"
#include "app/HostScenes.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "home/HomeScene.h"
#include "state/GameData.h"

namespace {

// Indexed by the home tab index, 0 to 5; 3 and 4 share the word "user", so printTabs prints the
// index beside the name. printTabs checks the same range before indexing, so a new entry here
// needs its bound moved too.
const char* const kTabNames[] = {"song", "shop", "mod", "user", "user", "clothing"};

// What onFrame saw on the previous frame. The defaults differ from real readings: no tab in range
// is -1, and openPopUps gives "none" instead of an empty string while a scene runs, so the first
// frame after a reset prints the state in full.
struct Watch {
    int tab = -1;
    std::string popUps;
    std::string tickets;
};
Watch g_watch;

engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }

// Passes a null parent through, so lookups can be nested without a check at each level: one
// missing node makes the whole chain null.
engine::Node* child(engine::Node* parent, const std::string& name) {
    return parent ? parent->getChildByName(name) : nullptr;
}

// The cast yields null both for a null node and for a node that is no label, so either case prints
// as "-".
std::string labelText(engine::Node* node) {
    auto* label = dynamic_cast<engine::Label*>(node);
    return label ? label->getString() : "-";
}

// Pages and pop-ups over the tab pages, by name.
std::string openPopUps() {
    std::string out;
    engine::Scene* scene = running();
    if (!scene) return out;
    for (engine::Node* node : scene->getChildren()) {
        // Draw order 251 is the lowest that counts as a pop-up: a node at 250 is skipped and one
        // at 251 is listed. Unnamed nodes and mSwitchMc are left out even above that.
        if (node->getLocalZOrder() < 251 || node->getName().empty() || node->getName() == "mSwitchMc") continue;
        if (!out.empty()) out += ", ";
        out += node->getName();
    }
    return out.empty() ? "none" : out;
}

std::string ticketText() { return labelText(child(child(child(running(), "mUserBg"), "mTicketBtn"), "mLabel")); }

void printTabs() {
    GameData* gd = GameData::getInstance();
    const int index = gd->getHomeSceneTabIndex();
    std::printf("home: tab %s (index %d); pages:", index >= 0 && index <= 5 ? kTabNames[index] : "?", index);
    for (const char* page : {"mSongLayer", "mModLayer", "mShopLayer", "mClothingLayer", "mUserDialog"}) {
        engine::Node* node = child(running(), page);
        // A page that was not created is left out, while one that exists but is invisible is
        // marked, so the two states can be told apart.
        if (node) std::printf(" %s%s", page, node->isVisible() ? "" : " (hidden)");
    }
    std::printf("\n");
}

void printSideButtons() {
    struct Button {
        const char* name;
        // Name of the red dot's node under the button; an empty string means there is no dot to
        // look up.
        const char* red;
    };
    const Button buttons[] = {{"mSignInBtn", "mSignInBtnTip"},       {"mChristmasBtn", "mChristmasBtnRed"},
                              {"mRankBtn", ""},                      {"mBossBg", "bossRed"},
                              {"mDailyChallengeBtn", "dailyChallengeRed"}, {"mBattlePassBtn", ""}};
    std::printf("home: side buttons:");
    for (const Button& b : buttons) {
        engine::Node* node = child(running(), b.name);
        if (!node) continue;
        engine::Node* red = b.red[0] ? child(node, b.red) : nullptr;
        // Hidden wins over the dot: a button that is not visible prints "hidden" even if its dot
        // node is set visible.
        std::printf(" %s %s;", b.name,
                    !node->isVisible() ? "hidden" : (red && red->isVisible() ? "shown, red dot" : "shown"));
    }
    std::printf("\n");
    engine::Node* bar = child(running(), "mBtnDi");
    // A dot counts when the player can see it: on a shown button.
    auto dotOn = [bar](const char* button, const char* dot) {
        engine::Node* tab = child(bar, button);
        engine::Node* red = child(tab, dot);
        return tab && tab->isVisible() && red && red->isVisible();
    };
    std::printf("home: tab red dots: shop %s, profile %s\n", dotOn("mShopBtn", "mShopBtnRedTip") ? "on" : "off",
                dotOn("mUserBtn", "mBtnRedTip") ? "on" : "off");
    engine::Node* pass = child(running(), "mBattlePassBtn");
    engine::Node* claim = child(pass, "mBattlePassClaimBtn");
    if (pass) {
        // The claim button takes precedence: while it shows, the level and mics labels are not
        // printed.
        if (claim && claim->isVisible()) {
            std::printf("home: battle pass: claim\n");
        } else {
            std::printf("home: battle pass: level %s, mics %s\n", labelText(child(pass, "mBattlePassBtnLevel")).c_str(),
                        labelText(child(pass, "mBattlePassBtnProLabel")).c_str());
        }
    }
    std::printf("home: boss entrance: %s\n", labelText(child(child(running(), "mBossBg"), "bossTime")).c_str());
}

void printBars() {
    engine::Node* bar = child(running(), "mUserBg");
    if (!bar) {
        std::printf("home: currency bar: none\n");
        return;
    }
    std::printf("home: currency bar: coins %s, diamonds %s, tickets %s%s\n",
                labelText(child(child(bar, "mMoneyBtn"), "mLabel")).c_str(),
                labelText(child(child(bar, "mDiamondBtn"), "mLabel")).c_str(), ticketText().c_str(),
                bar->isVisible() ? "" : " (hidden)");
}

// Sets the game data before the home scene opens, then resets g_watch so that onFrame prints the
// new scene from scratch.
bool openHome(const HostOptions& options) {
    GameData* gd = GameData::getInstance();
    gd->setIsGoogleSH(options.has("review"));
    gd->setFirstGame(options.has("first-launch"));
    // The mode is written on each opening and falls back to 0, whereas songs and tickets are
    // written only when their option is given and otherwise keep their present value.
    gd->setCurModel(options.number("mode", 0));
    if (options.has("songs")) gd->setStartGameNum(options.number("songs", 0));
    if (options.has("tickets")) setUpHostState([&options, gd] { gd->setCurrentTicket(options.number("tickets", 0)); });
    if (!openHostHome(options)) return false;
    g_watch = Watch();
    return true;
}

// Compares the running home scene with g_watch and prints only what differs. A page that is merely
// shown or hidden prints nothing until the tab index changes or report runs.
void onFrame(const HostOptions& options) {
    auto* director = engine::Director::getInstance();
    // Comes before the scene check, so the clock also moves on while another scene runs.
    advanceHostClock(options);
    // Returns without touching g_watch, so on coming back to the home scene only differences from
    // the last home frame are printed.
    if (!dynamic_cast<HomeScene*>(running())) return;
    const int tab = GameData::getInstance()->getHomeSceneTabIndex();
    const std::string popUps = openPopUps();
    const std::string tickets = ticketText();
    if (tab != g_watch.tab) {
        std::printf("[%8.3f s] ", director->getTotalTime());
        printTabs();
    }
    if (popUps != g_watch.popUps) std::printf("[%8.3f s] home: pop-ups: %s\n", director->getTotalTime(), popUps.c_str());
    if (tickets != g_watch.tickets) std::printf("[%8.3f s] home: tickets %s\n", director->getTotalTime(), tickets.c_str());
    g_watch.tab = tab;
    g_watch.popUps = popUps;
    g_watch.tickets = tickets;
}

void report(const HostOptions&) {
    if (!dynamic_cast<HomeScene*>(running())) {
        std::printf("home: the home scene is not running\n");
        return;
    }
    printTabs();
    printSideButtons();
    printBars();
    std::printf("home: pop-ups: %s\n", openPopUps().c_str());
}

}  // namespace

// openHome reads these options by the same name strings, so a renamed option must be changed in
// both places.
HOST_SCENE(HostScene{"home",
                     "the home scene: tabs, side buttons, currency bar and pop-ups; the wall clock moves with the frames",
                     {{"mode", true, "--mode N  the mode of the last song (0 free play .. 5 daily challenge)", kWholeNumber, 0, 5},
                      {"songs", true, "--songs N  songs started so far", kWholeNumber, 0},
                      {"tickets", true, "--tickets N  story tickets held", kWholeNumber, 0},
                      {"review", false, "--review  review mode"},
                      {"first-launch", false, "--first-launch  the first launch's dialogue"}},
                     openHome, onFrame, report});
