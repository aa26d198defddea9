// Host scenes of the sign-in calendars and the seasonal events: each opens its page as its
// opener would, prints the days or the track with the window points of the buttons to tap,
// then what changed after every tap, and at the end the stored progress.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/HostScenes.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "events/SevenSignInDialog.h"
#include "events/SignInCalendarKit.h"
#include "events/SignInDialog.h"
#include "home/HomeScene.h"
#include "state/GameData.h"

namespace {

const int kPageZOrder = 9999;
const HostOptionSpec kDayOption{"day", true, "--day N  days of the calendar already claimed (0..7)"};
const HostOptionSpec kTakenOption{"taken", false, "--taken  today's claim is already taken"};

engine::Director* director() { return engine::Director::getInstance(); }
GameData* gd() { return GameData::getInstance(); }

engine::Vec2 worldCentre(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

const char* lookWord(const engine::Node* cell) {
    const engine::Node* stamp = cell->getChildByName(signincal::kStampName);
    const engine::Node* claim = cell->getChildByName(signincal::kClaimButtonName);
    if (stamp && stamp->isVisible()) return "claimed";
    if (claim && claim->isVisible()) return "open";
    return "later";
}

// One line a day: its look, its amount when shown, and where to tap an open day's button.
void printDays(const char* title, engine::Node* page, int claimed, bool waiting) {
    engine::Node* panel = page ? page->getChildByName(signincal::kPanelName) : nullptr;
    std::printf("%s: %d claimed, today's claim %s\n", title, claimed, waiting ? "waiting" : "taken");
    if (!panel) return;
    for (int i = 0; i < signincal::kDays; ++i) {
        engine::Node* cell = panel->getChildByName(signincal::cellName(i));
        if (!cell) continue;
        std::printf("  day %d: %s", i + 1, lookWord(cell));
        const engine::Node* claim = cell->getChildByName(signincal::kClaimButtonName);
        if (claim && claim->isVisible()) {
            const engine::Vec2 at = worldCentre(claim);
            std::printf(", claim at (%.0f, %.0f)", at.x, at.y);
        }
        std::printf("\n");
    }
}

void applyProgress(const HostOptions& options, void (GameData::*setDay)(int), void (GameData::*setState)(bool)) {
    if (options.has("day")) (gd()->*setDay)(std::atoi(options.value("day").c_str()));
    if (options.has("taken")) (gd()->*setState)(false);
}

// ---- seven-day sign-in calendar --------------------------------------------------------

std::string s_lastSignIn;

engine::Node* signInPage() {
    engine::Scene* scene = director()->getRunningScene();
    return scene ? scene->getChildByName("mSignInDialog") : nullptr;
}

std::string signInState() {
    return std::to_string(gd()->getNewCurSignInDay()) + (gd()->getNewSignInState() ? "w" : "t") +
           (signInPage() ? "o" : "c") + std::to_string(gd()->getCurMoney()) + "/" +
           std::to_string(gd()->getCurDiamond());
}

void printSignIn() {
    printDays("sign-in calendar", signInPage(), gd()->getNewCurSignInDay(), gd()->getNewSignInState());
    if (!signInPage()) std::printf("sign-in calendar closed\n");
    std::printf("balance: %d coins, %d diamonds\n", gd()->getCurMoney(), gd()->getCurDiamond());
}

bool openSignIn(const HostOptions& options) {
    applyProgress(options, &GameData::setNewCurSignInDay, &GameData::setNewSignInState);
    HomeScene* home = HomeScene::create();
    director()->replaceScene(home);
    director()->applyPendingSceneChange();
    home->onShowSignInDialog();
    // The panel grows in first; the days are printed once it stands.
    s_lastSignIn.clear();
    return true;
}

void signInFrame(const HostOptions&) {
    engine::Node* page = signInPage();
    if (page && page->getChildByName(signincal::kPanelName) &&
        page->getChildByName(signincal::kPanelName)->getScale() < 1.0f) {
        return;
    }
    const std::string state = signInState();
    if (state == s_lastSignIn) return;
    s_lastSignIn = state;
    printSignIn();
}

void signInReport(const HostOptions&) {
    std::printf("stored: mNewCurSignInDay=%d mNewSignInState=%d\n", gd()->getNewCurSignInDay(),
                gd()->getNewSignInState() ? 1 : 0);
}

HOST_SCENE(HostScene{"signin", "the seven-day sign-in calendar on the home scene (--tap its claim button)",
                     {kDayOption, kTakenOption}, openSignIn, signInFrame, signInReport});

// ---- daily gift calendar ---------------------------------------------------------------

std::string s_lastGift;

engine::Node* giftPage() {
    engine::Scene* scene = director()->getRunningScene();
    return scene ? scene->getChildByName("mDailyGiftDialog") : nullptr;
}

std::string giftState() {
    engine::Node* page = giftPage();
    return std::to_string(gd()->getCurSignInDay()) + (gd()->getSignInState() ? "w" : "t") + (page ? "o" : "c") +
           (page && page->getChildByName("mRewardLayer") ? "p" : "") + std::to_string(gd()->getCurMoney()) + "/" +
           std::to_string(gd()->getCurUseNote()) + "/" + std::to_string(gd()->getCurUseHero());
}

bool openDailyGift(const HostOptions& options) {
    applyProgress(options, &GameData::setCurSignInDay, &GameData::setSignInState);
    engine::Scene* scene = engine::Scene::create();
    director()->replaceScene(scene);
    director()->applyPendingSceneChange();
    auto* calendar = new SignInDialog();
    calendar->init();
    calendar->autorelease();
    calendar->setName("mDailyGiftDialog");
    calendar->setFinishCallback([]() { std::printf("daily gift calendar closing\n"); });
    scene->addChild(calendar, kPageZOrder);
    s_lastGift.clear();
    return true;
}

void dailyGiftFrame(const HostOptions&) {
    engine::Node* page = giftPage();
    if (page && page->getChildByName(signincal::kPanelName)->getScale() < 1.0f) return;
    const std::string state = giftState();
    if (state == s_lastGift) return;
    s_lastGift = state;
    printDays("daily gift calendar", page, gd()->getCurSignInDay(), gd()->getSignInState());
    if (!page) std::printf("daily gift calendar closed\n");
    if (engine::Node* popUp = page ? page->getChildByName("mRewardLayer") : nullptr) {
        engine::Node* use = popUp->getChildByName("mRewardPanel")->getChildByName("mUseBtn");
        const engine::Vec2 at = worldCentre(use);
        std::printf("reward pop-up: USE at (%.0f, %.0f)\n", at.x, at.y);
    }
    std::printf("balance: %d coins; note skin %d, hero skin %d in use\n", gd()->getCurMoney(), gd()->getCurUseNote(),
                gd()->getCurUseHero());
}

void dailyGiftReport(const HostOptions&) {
    std::printf("stored: mCurSignInDay=%d mSignInState=%d\n", gd()->getCurSignInDay(), gd()->getSignInState() ? 1 : 0);
}

HOST_SCENE(HostScene{"dailygift", "the daily gift calendar on an empty scene (--tap its claim button)",
                     {kDayOption, kTakenOption}, openDailyGift, dailyGiftFrame, dailyGiftReport});

}  // namespace
