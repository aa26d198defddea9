// Host scenes of the sign-in calendars and the seasonal events: each opens its page as its
// opener would, prints the days or the track with the window points of the buttons to tap,
// then what changed after every tap, and at the end the stored progress.
#include <cstdio>
#include <string>

#include "app/HostScenes.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Label.h"
#include "events/ChristmasLayer.h"
#include "events/PumpkinLayer.h"
#include "events/PumpkinNode.h"
#include "events/SevenSignInDialog.h"
#include "events/SignInCalendarKit.h"
#include "events/SignInDialog.h"
#include "home/HomeScene.h"
#include "state/GameData.h"

namespace {

// Used for the daily gift calendar alone; the pumpkin and Christmas pages bring a kZOrder of their
// own.
const int kPageZOrder = 9999;
// Shared by both calendars. It counts claimed days, so 0 means none claimed and 7 the whole
// calendar; applyProgress decides which stored counter receives it.
const HostOptionSpec kDayOption{"day", true, "--day N  days of the calendar already claimed (0..7)", kWholeNumber, 0, 7};
const HostOptionSpec kTakenOption{"taken", false, "--taken  today's claim is already taken"};

engine::Director* director() { return engine::Director::getInstance(); }
GameData* gd() { return GameData::getInstance(); }

// Converts the middle of the node's own box to window coordinates: a node of 200 by 80 converts
// its local point (100, 40). The scales and positions of its parents enter the result, so a point
// taken while a panel is still growing would be off. The node must not be null.
engine::Vec2 worldCentre(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

// The stamp is tested first, so a day that shows both the stamp and the button reads as claimed. A
// node that exists but is hidden counts as absent.
const char* lookWord(const engine::Node* cell) {
    const engine::Node* stamp = cell->getChildByName(signincal::kStampName);
    const engine::Node* claim = cell->getChildByName(signincal::kClaimButtonName);
    if (stamp && stamp->isVisible()) return "claimed";
    if (claim && claim->isVisible()) return "open";
    return "later";
}

// One line a day: its look, its amount when shown, and where to tap an open day's button.
void printDays(const char* title, engine::Node* page, int claimed, bool waiting) {
    // With no page or no panel only the heading is printed, which lets the callers use this for a
    // closed calendar too.
    engine::Node* panel = page ? page->getChildByName(signincal::kPanelName) : nullptr;
    std::printf("%s: %d claimed, today's claim %s\n", title, claimed, waiting ? "waiting" : "taken");
    if (!panel) return;
    // Cells are numbered from 0 and days from 1, so cellName(0) is printed as day 1. A missing
    // cell is skipped without shifting the numbers of the others.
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

// The pointers to members let both calendars share this code, each naming its own day and state
// setters. The lambda copies the two pointers but refers to the options, so the options must
// outlive its run.
void applyProgress(const HostOptions& options, void (GameData::*setDay)(int), void (GameData::*setState)(bool)) {
    setUpHostState([&options, setDay, setState] {
        if (options.has("day")) (gd()->*setDay)(options.number("day", 0));
        // The stored flag is true while a claim is waiting, so --taken writes false. Without the
        // option the flag is left alone.
        if (options.has("taken")) (gd()->*setState)(false);
    });
}

// ---- seven-day sign-in calendar --------------------------------------------------------

std::string s_lastSignIn;

// Null both when no scene is running and when the dialog is gone; callers treat either as a closed
// calendar.
engine::Node* signInPage() {
    engine::Scene* scene = director()->getRunningScene();
    return scene ? scene->getChildByName("mSignInDialog") : nullptr;
}

// Packs all that should trigger a new print into one string. Three days claimed, a claim waiting,
// the page open, 500 coins and 20 diamonds give "3wo500/20"; taking the claim changes it, and so
// does closing the page.
std::string signInState() {
    return std::to_string(gd()->getNewCurSignInDay()) + (gd()->getNewSignInState() ? "w" : "t") +
           (signInPage() ? "o" : "c") + std::to_string(gd()->getCurMoney()) + "/" +
           std::to_string(gd()->getCurDiamond());
}

// After closing, printDays still gives the heading with the stored count, then the closed line and
// the balance follow.
void printSignIn() {
    printDays("sign-in calendar", signInPage(), gd()->getNewCurSignInDay(), gd()->getNewSignInState());
    if (!signInPage()) std::printf("sign-in calendar closed\n");
    std::printf("balance: %d coins, %d diamonds\n", gd()->getCurMoney(), gd()->getCurDiamond());
}

// The stored progress and the first-game flag are written before the home scene is created, so
// they are in place when it is built and when it opens the dialog.
bool openSignIn(const HostOptions& options) {
    applyProgress(options, &GameData::setNewCurSignInDay, &GameData::setNewSignInState);
    // A player past the first launch: the first-launch dialogue would stand over the page.
    gd()->setFirstGame(false);
    HomeScene* home = HomeScene::create();
    director()->replaceScene(home);
    director()->applyPendingSceneChange();
    // The home scene opens the dialog itself, so signInPage has to find it by name; no pointer to
    // it is kept here.
    home->onShowSignInDialog();
    // The panel grows in first; the days are printed once it stands.
    s_lastSignIn.clear();
    return true;
}

void signInFrame(const HostOptions&) {
    engine::Node* page = signInPage();
    // Waits while the panel is below full size, because the claim points printed earlier would not
    // match where the button ends up. A closed page passes this test, so the closing is still
    // reported.
    if (page && page->getChildByName(signincal::kPanelName) &&
        page->getChildByName(signincal::kPanelName)->getScale() < 1.0f) {
        return;
    }
    const std::string state = signInState();
    // The remembered string starts empty and a real state never is, so the first frame that gets
    // here always prints.
    if (state == s_lastSignIn) return;
    s_lastSignIn = state;
    printSignIn();
}

// Prints the raw stored values, with 1 for a claim still waiting, so a run can be checked after
// the page has closed.
void signInReport(const HostOptions&) {
    std::printf("stored: mNewCurSignInDay=%d mNewSignInState=%d\n", gd()->getNewCurSignInDay(),
                gd()->getNewSignInState() ? 1 : 0);
}

HOST_SCENE(HostScene{"signin", "the seven-day sign-in calendar on the home scene (--tap its claim button)",
                     {kDayOption, kTakenOption}, openSignIn, signInFrame, signInReport});

// ---- daily gift calendar ---------------------------------------------------------------

std::string s_lastGift;

// Finds the calendar by the name openDailyGift gives it; the two strings must stay the same.
engine::Node* giftPage() {
    engine::Scene* scene = director()->getRunningScene();
    return scene ? scene->getChildByName("mDailyGiftDialog") : nullptr;
}

// Works like signInState, with a "p" while the reward pop-up stands and the skins in use in place
// of the diamonds. Two days claimed, today's taken, page and pop-up open, 100 coins, note skin 1
// and hero skin 0 give "2top100/1/0".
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
    // Built by hand in two steps: init follows the constructor, and autorelease gives up the
    // reference that new returned, so adding the calendar to the scene below is what keeps it
    // alive.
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
    // Compared as a whole, so the pop-up opening, the USE button changing a skin and the page
    // closing each cause one new print.
    const std::string state = giftState();
    if (state == s_lastGift) return;
    s_lastGift = state;
    printDays("daily gift calendar", page, gd()->getCurSignInDay(), gd()->getSignInState());
    if (!page) std::printf("daily gift calendar closed\n");
    // The pop-up is a child of the calendar and is looked for only while the calendar is there;
    // its appearance alone changes giftState, which is how its USE point gets printed.
    if (engine::Node* popUp = page ? page->getChildByName("mRewardLayer") : nullptr) {
        engine::Node* use = popUp->getChildByName("mRewardPanel")->getChildByName("mUseBtn");
        const engine::Vec2 at = worldCentre(use);
        std::printf("reward pop-up: USE at (%.0f, %.0f)\n", at.x, at.y);
    }
    std::printf("balance: %d coins; note skin %d, hero skin %d in use\n", gd()->getCurMoney(), gd()->getCurUseNote(),
                gd()->getCurUseHero());
}

// The daily gift calendar has its own pair of stored values, separate from the day and state of
// the seven-day calendar.
void dailyGiftReport(const HostOptions&) {
    std::printf("stored: mCurSignInDay=%d mSignInState=%d\n", gd()->getCurSignInDay(), gd()->getSignInState() ? 1 : 0);
}

HOST_SCENE(HostScene{"dailygift", "the daily gift calendar on an empty scene (--tap its claim button)",
                     {kDayOption, kTakenOption}, openDailyGift, dailyGiftFrame, dailyGiftReport});

// ---- pumpkin event page and its results counter -----------------------------------------

const HostOptionSpec kPumpkinsOption{"pumpkins", true, "--pumpkins N  pumpkins collected", kWholeNumber, 0};
// Set independently of the number collected; neither option adjusts the other.
const HostOptionSpec kClaimedOption{"claimed", true, "--claimed N  pumpkin rewards claimed", kWholeNumber, 0};
const HostOptionSpec kNoFreeOption{"no-free", false, "--no-free  today's free pumpkin is taken"};
// Read in two places that must agree: openPumpkin builds the counter in place of the home scene
// and page, and pumpkinFrame then looks for the counter.
const HostOptionSpec kCounterOption{"counter", false, "--counter  the results page's counter instead of the page"};

std::string s_lastPumpkin;

// A null node or one that is not a label gives "", so a nested lookup that finds nothing prints as
// an empty word.
std::string labelOf(engine::Node* node) {
    auto* label = dynamic_cast<engine::Label*>(node);
    return label ? label->getString() : "";
}

// Passes null through, so nested calls can walk several levels without a check at each one; a gap
// anywhere makes the final result null.
engine::Node* child(engine::Node* node, const char* name) { return node ? node->getChildByName(name) : nullptr; }

// The page itself must not be null, since its row and reached counts are read directly;
// pumpkinFrame makes sure of that.
void printPumpkinPage(PumpkinLayer* page) {
    engine::Node* body = child(page, "mActivityBoxes");
    std::printf("pumpkin page: %s; %d pumpkins, %d claimed, %d free waiting\n", labelOf(child(body, "mDaysLeft")).c_str(),
                gd()->getPumpkinNum(), gd()->getPumpkinRewardNum(), gd()->getGetPumpkinNum());
    // The bar lies inside a clipping node and scrolls there, so its own position, printed below,
    // tells how far the track has moved.
    engine::Node* bar = child(child(child(body, "clipNode"), "mPumpkinsTypeNode"), "mBarNode");
    for (int i = 0; i < page->getRowCount(); ++i) {
        // Segments are named by row index, and a row without a segment is left out while the later
        // rows keep their numbers. The built string lives until the call returns, so its c_str()
        // stays valid for the lookup.
        engine::Node* segment = child(bar, ("mSegment" + std::to_string(i)).c_str());
        if (!segment) continue;
        // Rows are counted from 0 and compared with the reached count, so a count of 2 marks rows
        // 0 and 1 as reached.
        engine::Node* marker = child(segment, "mRewardPoints");
        std::printf("  track row %d: needs %s, width %.0f, fill %.0f%s\n", i, labelOf(child(marker, "title")).c_str(),
                    segment->getContentSize().width, child(segment, "mFill")->getContentSize().width,
                    i < page->getReachedCount() ? ", reached" : "");
    }
    if (engine::Node* dot = child(bar, "mBarNodeDian")) std::printf("  track dot at %.0f\n", dot->getPosition().x);
    if (bar) std::printf("  track scrolled to %.0f\n", bar->getPosition().x);
    engine::Node* panel = child(body, "mRewardPanel");
    engine::Node* button = child(panel, "mRewardBtn");
    std::printf("  panel: %s %s", labelOf(child(panel, "mPanelWord")).c_str(), labelOf(child(panel, "mPanelName")).c_str());
    // A hidden button gets no tap point, because the panel then offers nothing to press.
    if (button && button->isVisible()) {
        const engine::Vec2 at = worldCentre(button);
        const std::string progress = labelOf(child(button, "mProgressLabel"));
        // A button with progress text prints that text; one without it is printed as "get".
        std::printf(", button %s at (%.0f, %.0f)", progress.empty() ? "get" : progress.c_str(), at.x, at.y);
    }
    std::printf("\n");
    engine::Node* corner = child(body, "mFreeCorner");
    // The corner is described by one line at most: the free pumpkin if it is there, otherwise the
    // bubble's text with its OK button. With neither, nothing is printed.
    if (engine::Node* free = child(corner, "mPumpkinNumSp")) {
        const engine::Vec2 at = worldCentre(free);
        std::printf("  free pumpkin at (%.0f, %.0f)\n", at.x, at.y);
    } else if (engine::Node* ok = child(corner, "mOkBtn")) {
        const engine::Vec2 at = worldCentre(ok);
        std::printf("  %s; OK at (%.0f, %.0f)\n", labelOf(child(child(corner, "mBubble"), "mBubbleText")).c_str(), at.x,
                    at.y);
    }
    // The reward pop-up hangs on the page, beside "mActivityBoxes", so it is looked up from the
    // page and not from the body.
    if (engine::Node* popUp = child(page, "mRewardLayer")) {
        engine::Node* get = child(child(popUp, "mRewardPanel"), "mGetBtn");
        const engine::Vec2 at = worldCentre(get);
        std::printf("  reward pop-up: %s [%s] at (%.0f, %.0f)\n",
                    labelOf(child(child(popUp, "mRewardPanel"), "mRewardTitle")).c_str(),
                    labelOf(child(get, "mRewardButtonText")).c_str(), at.x, at.y);
    }
}

// Prints the fill against the full bar width, so the share reached can be read from the two
// numbers. A missing fill counts as width 0.
void printCounter(engine::Node* counter) {
    engine::Node* root = child(counter, "mPumpkinNode");
    engine::Node* start = child(root, "mStartDot");
    engine::Node* fill = child(child(start, "mBar"), "mFill");
    std::printf("pumpkin counter: %s, fill %.0f of %.0f%s\n", labelOf(child(child(root, "mNextNum"), "mNextNumLabel")).c_str(),
                fill ? fill->getContentSize().width : 0.0f, PumpkinNode::kBarWidth,
                child(child(child(start, "mBar"), "mEndDot"), "mRewardBox") ? ", reward box shown" : "");
    // The landing point comes from the stored game data and is not measured from the counter's
    // nodes.
    const engine::Vec2 at = gd()->getPumpkinRewardPos();
    std::printf("pumpkin counter landing point (%.0f, %.0f)\n", at.x, at.y);
}

// The slashes keep neighbouring numbers apart, so 1 and 12 cannot read like 11 and 2. Five
// pumpkins, one claimed, one free, 200 coins, page and pop-up open give "5/1/1/200op". A "b"
// follows while "mMcSp" is on the page. In counter mode there is no page, so only the numbers can
// change the string.
std::string pumpkinState() {
    engine::Scene* scene = director()->getRunningScene();
    auto* page = scene ? scene->getChildByName<PumpkinLayer*>("mPumpkinLayer") : nullptr;
    return std::to_string(gd()->getPumpkinNum()) + "/" + std::to_string(gd()->getPumpkinRewardNum()) + "/" +
           std::to_string(gd()->getGetPumpkinNum()) + "/" + std::to_string(gd()->getCurMoney()) +
           (page ? "o" : "c") + (page && page->getChildByName("mRewardLayer") ? "p" : "") +
           (page && page->getChildByName("mMcSp") ? "b" : "");
}

bool openPumpkin(const HostOptions& options) {
    setUpHostState([&options] {
        // Only the options given are written; a value without its option stays as it was stored.
        if (options.has("pumpkins")) gd()->setPumpkinNum(options.number("pumpkins", 0));
        if (options.has("claimed")) gd()->setPumpkinRewardNum(options.number("claimed", 0));
        // The stored value is the number of free pumpkins waiting, so 0 stands for "already
        // taken".
        if (options.has("no-free")) gd()->setGetPumpkinNum(0);
    });
    s_lastPumpkin.clear();
    if (options.has("counter")) {
        engine::Scene* scene = engine::Scene::create();
        director()->replaceScene(scene);
        director()->applyPendingSceneChange();
        // The counter gets its name, position and parent before initView builds its content. The
        // name is the one pumpkinFrame searches for.
        PumpkinNode* counter = PumpkinNode::create();
        counter->setName("mPumpkinNode");
        const engine::Size win = director()->getWinSize();
        counter->setPosition(win.width / 2, win.height * 0.63f);
        scene->addChild(counter, 1);
        counter->initView();
        // Printed at once, without waiting for a frame. s_lastPumpkin is still empty here, so the
        // first frame prints the counter again.
        printCounter(counter);
        return true;
    }
    // As the event character of the home scene opens it; the sign-in calendar stays shut.
    gd()->setIsShowSignDialog(false);
    // A player past the first launch: the first-launch dialogue would stand over the page.
    gd()->setFirstGame(false);
    // Both flags above are written before the home scene is created, so neither the calendar nor
    // the dialogue should cover the page.
    HomeScene* home = HomeScene::create();
    director()->replaceScene(home);
    director()->applyPendingSceneChange();
    PumpkinLayer* page = PumpkinLayer::create();
    // pumpkinState and pumpkinFrame search for the literal "mPumpkinLayer", so this constant has
    // to hold the same text.
    page->setName(PumpkinLayer::kNodeName);
    home->addChild(page, PumpkinLayer::kZOrder);
    page->initView();
    return true;
}

void pumpkinFrame(const HostOptions& options) {
    engine::Scene* scene = director()->getRunningScene();
    if (!scene) return;
    // The counter branch returns early: it has no page to wait for and prints no balance.
    if (options.has("counter")) {
        const std::string state = pumpkinState();
        if (state == s_lastPumpkin) return;
        s_lastPumpkin = state;
        if (engine::Node* counter = scene->getChildByName("mPumpkinNode")) printCounter(counter);
        return;
    }
    auto* page = scene->getChildByName<PumpkinLayer*>("mPumpkinLayer");
    engine::Node* body = page ? page->getChildByName("mActivityBoxes") : nullptr;
    // Holds back while the page is still growing in, as the tap points are final only at full
    // size. With the page gone, body is null and the closing gets through.
    if (body && body->getScale() < 1.0f) return;
    const std::string state = pumpkinState();
    if (state == s_lastPumpkin) return;
    s_lastPumpkin = state;
    // The page was found by its type, so a node of that name but another type would also be
    // reported as closed.
    if (page) {
        printPumpkinPage(page);
    } else {
        std::printf("pumpkin page closed\n");
    }
    std::printf("balance: %d coins\n", gd()->getCurMoney());
}

// Reads the same three stored numbers that openPumpkin can set, so the end of a run can be
// compared with its options.
void pumpkinReport(const HostOptions&) {
    std::printf("stored: mPumpkinNum=%d mPumpkinRewardNum=%d mGetPumpkinNum=%d\n", gd()->getPumpkinNum(),
                gd()->getPumpkinRewardNum(), gd()->getGetPumpkinNum());
}

HOST_SCENE(HostScene{"pumpkin", "the pumpkin event page on the home scene, or with --counter the results counter",
                     {kPumpkinsOption, kClaimedOption, kNoFreeOption, kCounterOption}, openPumpkin, pumpkinFrame,
                     pumpkinReport});

// ---- Christmas event page -------------------------------------------------------------

const HostOptionSpec kStockingsOption{"stockings", true, "--stockings N  Christmas stockings earned", kWholeNumber, 0};
// This is the stocking count of the step and not its index: a step that needs 20 stockings is
// given as 20.
const HostOptionSpec kLastStepOption{"last-step", true, "--last-step N  stockings of the last reward step claimed", kWholeNumber, 0};
const HostOptionSpec kTaskAdsOption{"task-ads", true, "--task-ads N  rewarded videos watched today", kWholeNumber, 0};
const HostOptionSpec kPromotionOption{"promotion", false, "--promotion  the promotion pop-up the home scene opens once"};

std::string s_lastChristmas;

ChristmasLayer* christmasPage() {
    engine::Scene* scene = director()->getRunningScene();
    return scene ? scene->getChildByName<ChristmasLayer*>("mChristmasLayer") : nullptr;
}

// 40 stockings, last step 20, 300 coins and the page with its promotion open give "40/20/300od".
// The countdown is left out on purpose of the comparison, so a ticking clock alone causes no new
// print.
std::string christmasState() {
    ChristmasLayer* page = christmasPage();
    return std::to_string(gd()->getChristmasStockings()) + "/" + std::to_string(gd()->getUserChristmasStockings()) +
           "/" + std::to_string(gd()->getCurMoney()) + (page ? "o" : "c") +
           (page && page->getChildByName("mRewardLayer") ? "p" : "") +
           (page && page->getChildByName("mChristmasDialogBg") ? "d" : "");
}

void printChristmas(ChristmasLayer* page) {
    engine::Node* backdrop = child(page, "mActivityBoxes");
    // The promotion is checked before the backdrop, because it can stand on the page alone; its
    // button is then the only thing to tap.
    if (engine::Node* promotion = child(page, "mChristmasDialogBg")) {
        engine::Node* go = child(promotion, "mGoBtn");
        const engine::Vec2 at = worldCentre(go);
        std::printf("christmas promotion: go at (%.0f, %.0f)\n", at.x, at.y);
    }
    // Without the backdrop there are no tasks, no track and no countdown to read, so printing ends
    // here.
    if (!backdrop) return;
    std::printf("christmas page: %s, tasks end in %s\n", labelOf(child(backdrop, "mDaysLeft")).c_str(),
                labelOf(child(backdrop, "titleTime")).c_str());
    if (engine::Node* all = child(backdrop, "mAllTaskNode")) {
        int k = 0;
        // Tasks are numbered from 0 in child order. A row without a button still takes a number,
        // so the numbers match the rows on the page.
        for (engine::Node* row : all->getChildren()) {
            engine::Node* button = child(row, "mTaskBtn");
            const std::string word = labelOf(child(button, "mTaskBtnLabel"));
            std::printf("  task %d: %s, %s, pays %s, %s", k++, labelOf(child(row, "mTaskStr")).c_str(),
                        labelOf(child(child(row, "mTaskProgress"), "mTaskProgressLabel")).c_str(),
                        labelOf(child(child(row, "mTaskStocking"), "mTaskRewardLabel")).c_str(),
                        button ? (word.empty() ? "claimed" : word.c_str()) : "empty");
            // The button decides the row's outcome: none prints "empty", one without a word prints
            // "claimed", and one with a word prints that word. Only the last kind gets a tap
            // point.
            if (button && !word.empty()) {
                const engine::Vec2 at = worldCentre(button);
                std::printf(" at (%.0f, %.0f)", at.x, at.y);
            }
            std::printf("\n");
        }
    }
    std::printf("  stockings: %s\n",
                labelOf(child(child(backdrop, "mChristmasStockingsTip"), "mChristmasStockingsLabel")).c_str());
    engine::Node* bar = child(backdrop, "mRewardBar");
    std::printf("  track fill %.2f %%\n", page->getFillPercent());
    if (bar) {
        // The step markers all share one name, so a lookup by name could not tell them apart; the
        // loop goes through the bar's children and passes over the rest.
        for (engine::Node* marker : bar->getChildren()) {
            if (marker->getName() != "mRewardPoints") continue;
            std::printf("  step %s at %.1f\n", labelOf(child(marker, "title")).c_str(), marker->getPosition().x);
        }
    }
    // The track button is a child of the bar. Its ad tip decides the wording: with the tip it
    // prints "video +10", without it "claim".
    if (engine::Node* button = child(bar, "mRewardBtn")) {
        const engine::Vec2 at = worldCentre(button);
        std::printf("  track button: %s at (%.0f, %.0f)\n", child(button, "mRewardAdTip") ? "video +10" : "claim", at.x,
                    at.y);
    }
    // Looked up from the page, not from the backdrop, so the pop-up is printed last and with its
    // own button point.
    if (engine::Node* popUp = child(page, "mRewardLayer")) {
        engine::Node* get = child(child(popUp, "mRewardPanel"), "mGetBtn");
        const engine::Vec2 at = worldCentre(get);
        std::printf("  reward pop-up: %s [%s] at (%.0f, %.0f)\n",
                    labelOf(child(child(popUp, "mRewardPanel"), "mRewardTitle")).c_str(),
                    labelOf(child(get, "mRewardButtonText")).c_str(), at.x, at.y);
    }
}

// The order matters: stored values, clock and flags are set first, then the home scene, and the
// page last, so that each is built on the chosen state.
bool openChristmas(const HostOptions& options) {
    setUpHostState([&options] {
        if (options.has("stockings")) gd()->setChristmasStockings(options.number("stockings", 0));
        if (options.has("last-step")) gd()->setUserChristmasStockings(options.number("last-step", 0));
    });
    // Counts today's watched videos and is written apart from the two stocking values above,
    // before the page is created.
    if (options.has("task-ads")) gd()->setTaskAdNum(options.number("task-ads", 0));
    // A fixed local time, so the countdown and the days left read the same on every run:
    // 2022-12-20 18:30:00.
    if (!options.realTime) engine::clock::setFixed(1671561000.0);
    gd()->setIsShowSignDialog(false);
    // A player past the first launch: the first-launch dialogue would stand over the page.
    gd()->setFirstGame(false);
    HomeScene* home = HomeScene::create();
    director()->replaceScene(home);
    director()->applyPendingSceneChange();
    ChristmasLayer* page = ChristmasLayer::create();
    // The same literal is used by christmasPage; if the two differed, every frame would see the
    // page as closed.
    page->setName("mChristmasLayer");
    home->addChild(page, ChristmasLayer::kZOrder);
    // Either the pop-up or the full page is opened here, not both; for the promotion initView is
    // not called from this scene.
    if (options.has("promotion")) {
        page->onChristmasDialog(false);
    } else {
        page->initView();
    }
    s_lastChristmas.clear();
    return true;
}

// Has no wait for a growing panel, unlike the other event scenes: the first frame prints at once.
// It does not advance the fixed clock either, unlike frameBoss.
void christmasFrame(const HostOptions&) {
    const std::string state = christmasState();
    if (state == s_lastChristmas) return;
    s_lastChristmas = state;
    if (ChristmasLayer* page = christmasPage()) {
        printChristmas(page);
    } else {
        std::printf("christmas page closed\n");
    }
    std::printf("balance: %d coins\n", gd()->getCurMoney());
}

// The countdown can be read only while the page is open, so after a closing just the stored line
// is printed.
void christmasReport(const HostOptions&) {
    if (ChristmasLayer* page = christmasPage()) {
        engine::Node* backdrop = child(page, "mActivityBoxes");
        std::printf("christmas countdown at the end: %s\n", labelOf(child(backdrop, "titleTime")).c_str());
    }
    std::printf("stored: mChristmasStockings=%d mUserChristmasStockings=%d\n", gd()->getChristmasStockings(),
                gd()->getUserChristmasStockings());
}

// Each option listed here is read by openChristmas alone; the frame and report functions ignore
// the options they are given.
HOST_SCENE(HostScene{"christmas", "the Christmas event page on the home scene (or its promotion pop-up)",
                     {kStockingsOption, kLastStepOption, kTaskAdsOption, kPromotionOption}, openChristmas,
                     christmasFrame, christmasReport});

}  // namespace
