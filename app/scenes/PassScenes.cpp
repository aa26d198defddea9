// Host scenes of the battle pass and the daily challenge, each page opened over an empty scene
// as the home scene opens it, on a virtual wall clock that runs with the game time. The host
// stands in for the home scene's removal of the page on its closing notification.
//   pass:  level, mics and need, the claimable rewards, the bonus level and the price of the
//          next level; --claim runs reward buttons as taps do (a locked one does nothing).
//   daily: plays left, the offered songs, the played rounds and the period's countdown; the
//          printed PLAY points can be tapped, --video gives the rewarded video's result.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/HostScenes.h"
#include "challenges/BattlePassDialog.h"
#include "challenges/DailyChallengeDialog.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "kit/MySprite.h"
#include "state/GameData.h"
#include "state/StringUtils.h"
#include "state/models/BattlePassModel.h"
#include "state/models/SongModel.h"

namespace {

// The virtual wall clock starts here (2026-03-01 12:00:00 UTC).
const double kHostClock = 1772366400.0;

// The scene that openHostScene made last, null before that. passPage and dailyPage search it by
// name on each call, so once the page is removed they return null instead of a stale pointer.
engine::Scene* gScene = nullptr;
std::string gLastPass;
std::string gLastDaily;
// The clock second of the last countdown line. frameDaily uses it to print one line per second and
// also to time the rewarded video's answer.
std::int64_t gLastPrinted = 0;
// Set when frameDaily has given the video result and not cleared afterwards, so --video answers
// one request per run.
bool gVideoAnswered = false;

GameData* gd() { return GameData::getInstance(); }
std::int64_t now() { return engine::clock::nowSeconds(); }
// Follows child names from the node down to a label. A step that is missing, or an end that is no
// label, gives an empty string, so callers need no checks of their own.
std::string labelAt(engine::Node* node, std::initializer_list<const char*> path) {
    for (const char* name : path) {
        if (!node) return "";
        node = node->getChildByName(name);
    }
    auto* label = dynamic_cast<engine::Label*>(node);
    return label ? label->getString() : "";
}

// An empty scene that removes a page on its closing notification, as the home scene does.
void openHostScene(const char* closing, const char* page) {
    // The clock is fixed before the data and the page are set up, so start times written by the
    // open functions and the countdowns read later share one time base.
    engine::clock::setFixed(kHostClock);
    gd()->setIsGoogleSH(false);
    gd()->addOtherList();
    gd()->addSongList();
    gScene = engine::Scene::create();
    auto* director = engine::Director::getInstance();
    director->replaceScene(gScene);
    // Puts the pending scene in place before the caller adds a page to it.
    director->applyPendingSceneChange();
    const std::string name = page;
    // The callback owns a copy of the page name but keeps closing as a bare pointer, so closing
    // must outlive the observer; both callers pass a string literal.
    engine::NotificationCenter::getInstance()->addObserver(
        gScene,
        [closing, name](engine::Ref*) {
            std::printf("page closed (%s)\n", closing);
            if (gScene) gScene->removeChildByName(name);
        },
        closing, nullptr);
}

// ---- Battle pass ------------------------------------------------------------------------

BattlePassDialog* passPage() {
    return gScene ? gScene->getChildByName<BattlePassDialog*>(BattlePassDialog::kNodeName) : nullptr;
}

// Finds a reward button by walking from the page through the scroll view and model node to the row
// and then the button. The result is null if a step is missing or the node found is no MySprite.
MySprite* passButton(const std::string& row, const std::string& button) {
    BattlePassDialog* page = passPage();
    engine::Node* node = page ? page->getChildByName("mBattlePassLayer") : nullptr;
    for (const std::string& name : {std::string("mBattlePassScrollView"), std::string("mBattlePassModelNode"), row, button}) {
        // An empty name ends the walk at the node reached so far. The buy button uses this: it
        // sits where a row would, so runClaim passes its name as the row and leaves the button
        // empty.
        if (!node || name.empty()) break;
        node = node->getChildByName(name);
    }
    return dynamic_cast<MySprite*>(node);
}

// Puts the whole pass state into one string. openPass and framePass compare it with gLastPass, so
// whatever is added here also decides when the state is printed again.
std::string passText() {
    std::string out;
    GameData* data = gd();
    const int level = data->getBattlePassLevel();
    char line[200];
    // The price is asked of the open page, so it prints "-" once the page has closed, while the
    // other values come from the game data.
    std::snprintf(line, sizeof line, "pass level %d, mics %d/%d, bonus level %d, next level costs %s, diamonds %d, coins %d\n",
                  level, data->getBattlePassExp(), data->getBattlePassNeed(level), data->getBattlePassSkipLevel(),
                  passPage() ? std::to_string(passPage()->levelPrice(level)).c_str() : "-", data->getCurDiamond(),
                  data->getCurMoney());
    out += line;
    const int rows = data->getBattlePassModelCount();
    std::string claimable;
    for (int index = 0; index < rows; ++index) {
        BattlePassModel* row = data->getBattlePassModel(index);
        if (!row) continue;
        const int at = row->getBattlePassLevel();
        // A level counts only if the row has a reward of that track and canClaim allows it. Level
        // 3 open on both tracks adds " free:3 pre:3", the same words that --claim accepts.
        if (!row->getBattlePassFree_type().empty() && BattlePassDialog::canClaim(at, BattlePassDialog::kFreeTrack)) {
            claimable += " free:" + std::to_string(at);
        }
        if (!row->getBattlePassPremium_type().empty() && BattlePassDialog::canClaim(at, BattlePassDialog::kPremiumTrack)) {
            claimable += " pre:" + std::to_string(at);
        }
    }
    if (BattlePassDialog::canClaimBonus()) claimable += " bonus:" + std::to_string(data->getBattlePassSkipLevel());
    out += "pass claimable:" + (claimable.empty() ? std::string(" none") : claimable) + "\n";
    // The rules page is looked up beside the pass page, as a child of the scene, so it can be open
    // or closed independently in this text.
    const bool rules = gScene && gScene->getChildByName("mPassBattleRuleDialog");
    out += std::string("pass rules page: ") + (rules ? "open" : "closed") + ", pass seen: " +
           (data->getIsFirstOpenPassPort() ? "yes" : "no") + "\n";
    if (BattlePassDialog* page = passPage()) {
        // The countdown is part of the compared text, so each change of that label prints the
        // whole pass state again.
        out += "pass countdown: " + labelAt(page, {"mBattlePassLayer", "mBattlePassLabel"}) + "\n";
    }
    return out;
}

// "free:L", "pre:L", "bonus" or "buy": the button of that reward, run as a tap runs it.
// "free:L,pre:L,bonus,buy": the buttons --claim runs, in order.
bool claimListIsWellFormed(const std::string& list) {
    // Accepts "free:3,bonus" and refuses "free:0", "pre:x" and unknown words. The number of pass
    // levels is not checked here: runClaim does that and reports a level above the table as no
    // such button.
    const std::vector<std::string> items = split(list, ",");
    if (items.empty()) return false;
    for (const std::string& what : items) {
        int level = 0;
        const bool levelled = what.rfind("free:", 0) == 0 || what.rfind("pre:", 0) == 0;
        // A levelled item must hold a whole number of at least 1 after its colon; an item without
        // a level must be exactly "bonus" or "buy".
        if (levelled ? !parseWholeNumber(what.substr(what.find(':') + 1), level) || level < 1
                     : what != "bonus" && what != "buy") {
            return false;
        }
    }
    return true;
}

// What a claim can give: the balances and the songs it unlocks.
struct Holdings {
    int coins = 0;
    int diamonds = 0;
    std::vector<int> lockedSongs;

    // Takes a snapshot of the balances and locked songs. runClaim takes one on each side of a tap
    // and lets gainedSince compare them.
    static Holdings now() {
        Holdings h;
        h.coins = gd()->getCurMoney();
        h.diamonds = gd()->getCurDiamond();
        for (int i = 0; i < gd()->getSongCount(); ++i) {
            SongModel* song = gd()->getSongList()[i];
            // A value other than 0 means the song is still locked, despite the getter's name.
            if (song && song->getSongIsUnlock() != 0) h.lockedSongs.push_back(song->getSongId());
        }
        return h;
    }

    // Lists what differs between two snapshots, with the later one as this object. Going from 100
    // to 150 coins gives "50 coins"; spending shows as a negative number, so a purchase for 20
    // diamonds gives "-20 diamonds". With no difference the string is empty.
    std::string gainedSince(const Holdings& before) const {
        std::string out;
        auto add = [&out](const std::string& what) { out += (out.empty() ? "" : ", ") + what; };
        if (coins != before.coins) add(std::to_string(coins - before.coins) + " coins");
        if (diamonds != before.diamonds) add(std::to_string(diamonds - before.diamonds) + " diamonds");
        for (int id : before.lockedSongs) {
            // A song that was locked before and still is has not been gained; only those gone from
            // the later list are reported.
            if (std::find(lockedSongs.begin(), lockedSongs.end(), id) != lockedSongs.end()) continue;
            SongModel* song = gd()->getSongByID(id);
            add("song " + std::to_string(id) + (song ? " \"" + song->getSongName() + "\"" : "") + " unlocked");
        }
        return out;
    }
};

// Turns one word of --claim into a button, taps it and prints what it gave. A word that leads to
// no button prints "no such button" and changes nothing.
void runClaim(const std::string& what) {
    const int rows = gd()->getBattlePassModelCount();
    MySprite* button = nullptr;
    if (what == "bonus") {
        // Row 0 holds the bonus reward, which is why the numbered levels below start at row 1.
        button = passButton("mBattlePassItemBg0", "mBattlePreRewardBg0");
    } else if (what == "buy") {
        button = passButton("mBattlePassSkipBtn", "");
    } else if (what.rfind("free:", 0) == 0 || what.rfind("pre:", 0) == 0) {
        const bool free = what[0] == 'f';
        int level = 0;
        // Skips the prefix, five characters for "free:" and four for "pre:". The upper limit keeps
        // the row number below from reaching 0, which is the bonus row.
        if (parseWholeNumber(what.substr(free ? 5 : 4), level) && level >= 1 && level <= rows) {
            // Rows are numbered from the top level down. With 30 levels, level 1 is in row 30 and
            // level 30 is in row 1.
            const std::string row = "mBattlePassItemBg" + std::to_string(rows + 1 - level);
            button = passButton(row, free ? "mBattleFreeRewardBg" : "mBattlePreRewardBg0");
        }
    }
    // Whether the button is enabled is read before the tap, so the line tells the state the tap
    // met. The button is not used again after activate.
    std::printf("claim %s: %s\n", what.c_str(), !button ? "no such button" : button->isEnabled() ? "tapped" : "locked");
    if (!button) return;
    // Must come before activate, or the gain would be measured from balances that already include
    // it.
    const Holdings before = Holdings::now();
    button->activate();
    const std::string gained = Holdings::now().gainedSince(before);
    if (!gained.empty()) std::printf("claim %s gave: %s\n", what.c_str(), gained.c_str());
}

// Opens the pass page in a fixed order: host scene and clock, then the state from the options,
// then the page, then the claims. The claims need the page, since passButton finds their buttons
// in it.
bool openPass(const HostOptions& options) {
    openHostScene("close_battle_pass", BattlePassDialog::kNodeName);
    GameData* data = gd();
    // The flag is true once the pass has been opened, so --first-visit sets it to false, and
    // passText then prints "pass seen: no" until it changes.
    data->setIsFirstOpenPassPort(!options.has("first-visit"));
    // Each value is written only if its option was given. The callback refers to options without
    // copying them, so it must run while they still exist.
    setUpHostState([&options, data] {
        if (options.has("level")) data->setBattlePassLevel(options.number("level", 1));
        if (options.has("mics")) data->setBattlePassExp(options.number("mics", 0));
        if (options.has("skip")) data->setBattlePassSkipLevel(options.number("skip", 0));
        if (options.has("diamonds")) data->setCurDiamond(options.number("diamonds", 0));
    });
    if (!BattlePassDialog::show()) return false;
    std::printf("battle pass opened, %d table levels\n", data->getBattlePassModelCount());
    gLastPass = passText();
    std::printf("%s", gLastPass.c_str());
    if (options.has("claim")) {
        for (const std::string& what : split(options.value("claim"), ",")) {
            // Items run one after another, and each meets the state the one before left behind.
            // With "buy,free:5" the level is bought before the free reward of level 5 is tried.
            runClaim(what);
            const std::string state = passText();
            if (state != gLastPass) std::printf("%s", state.c_str());
            gLastPass = state;
        }
    }
    gLastPrinted = now();
    return true;
}

void framePass(const HostOptions&) {
    // The clock moves on before the state is read, so a countdown step shows in the same frame.
    engine::clock::advanceFixed(engine::Director::getInstance()->getAnimationInterval());
    const std::string state = passText();
    if (state != gLastPass) std::printf("%s", state.c_str());
    gLastPass = state;
}

void reportPass(const HostOptions&) {
    std::printf("pass page: %s\n", passPage() ? "open" : "closed");
    std::printf("%s", passText().c_str());
}

// ---- Daily challenge --------------------------------------------------------------------

DailyChallengeDialog* dailyPage() {
    return gScene ? gScene->getChildByName<DailyChallengeDialog*>(DailyChallengeDialog::kNodeName) : nullptr;
}

// Id 0 stands for the tutorial song: the name is that song's, but the number printed stays 0, as
// stored in the slot.
std::string songText(int id) {
    SongModel* song = gd()->getSongByID(id == 0 ? DailyChallengeDialog::kTutorialSong : id);
    return std::to_string(id) + (song ? " " + song->getSongName() : " (not in the catalogue)");
}

// Collects the daily state for comparison with gLastDaily. The countdown is left to
// dailyCountdown; inside this text it would reprint the slots, rounds and cards each time it
// ticks.
std::string dailyText() {
    GameData* data = gd();
    std::string out = "daily plays left " + std::to_string(data->getDailyChallengeCnt()) + ", period " +
                      (DailyChallengeDialog::isPeriodValid(now()) ? "running" : "over") + "\n";
    for (int slot = 0; slot < DailyChallengeDialog::kSlots; ++slot) {
        out += "daily slot " + std::to_string(slot) + ": " + songText(data->getDailyChallengeSongList(slot)) + "\n";
    }
    for (int round = 0; round < DailyChallengeDialog::kRounds; ++round) {
        out += "daily round " + std::to_string(round) + ": song " + std::to_string(data->getDailyChallengeSongId(round)) +
               ", mics " + std::to_string(data->getDailyChallengeSongEarn(round)) + "\n";
    }
    if (DailyChallengeDialog* page = dailyPage()) {
        out += "daily title: " + labelAt(page, {"mDailyChallengeLabelTitle2"}) + "\n";
        out += "daily bar: level " + labelAt(page, {"mDailyChallengeProgressBg", "mDailyChallengeLevelLabel"}) + ", " +
               labelAt(page, {"mDailyChallengeProgressBg", "mDailyChallengeProgressLabel"}) + "\n";
        // The card nodes are named from 1, while the slots printed above count from 0.
        for (int card = 1; card <= DailyChallengeDialog::kSlots; ++card) {
            engine::Node* bg = page->getChildByName("mDailyChallengeSongBg" + std::to_string(card));
            if (!bg || !bg->isVisible()) continue;
            engine::Node* play = bg->getChildByName("mDailyChallengePlayBtn");
            engine::Node* video = bg->getChildByName("mVideoBtn");
            // PLAY is preferred when both buttons are visible, so a card prints at most one point
            // to tap.
            engine::Node* shown = play && play->isVisible() ? play : video && video->isVisible() ? video : nullptr;
            std::string button = "no button";
            if (shown) {
                const engine::Vec2 at = shown->convertToWorldSpaceAR(engine::Vec2(0, 0));
                char where[80];
                // The point is rounded to whole units and is part of the compared text, so a card
                // that moves prints the state again.
                std::snprintf(where, sizeof where, "%s at (%.0f, %.0f)", shown == play ? "PLAY" : "video", at.x, at.y);
                button = where;
            }
            out += "daily card " + std::to_string(card) + ": " + labelAt(bg, {"mDailyChallengeSongName"}) + " " +
                   labelAt(bg, {"mDailyChallengeMacDouble"}) + ", " + button + "\n";
        }
    }
    return out;
}

std::string dailyCountdown() {
    DailyChallengeDialog* page = dailyPage();
    return page ? labelAt(page, {"mDailyChallengeMid", "mDailyChallengeRight"}) : "";
}

// Writes the start state before the page is created and records the first text and second after it
// is built, so that frameDaily prints only what changes from there.
bool openDaily(const HostOptions& options) {
    openHostScene("close_daily_challenge", DailyChallengeDialog::kNodeName);
    GameData* data = gd();
    data->setIsFirstOpenDailyChallenge(!options.has("guide"));
    // --plays is read only inside this branch. With --elapsed alone the period starts with the
    // full number of plays.
    if (options.has("elapsed")) {
        setUpHostState([&options, data] {
            // Counted back from the fixed clock: with --elapsed 3600 the start is 1772366400 -
            // 3600 = 1772362800. openHostScene must therefore have set the clock already.
            data->setDailyChallengeStartTime(static_cast<int>(now() - options.number("elapsed", 0)));
            data->setDailyChallengeCnt(options.number("plays", DailyChallengeDialog::kPlaysPerPeriod));
        });
    }
    DailyChallengeDialog* page = DailyChallengeDialog::create();
    if (!page) return false;
    gScene->addChild(page, DailyChallengeDialog::kZOrder, DailyChallengeDialog::kNodeName);
    // Called once the page is in the scene under the name dailyPage looks for; the text below
    // reads labels and cards from the page.
    page->initView();
    gLastDaily = dailyText();
    std::printf("daily challenge opened\n%s", gLastDaily.c_str());
    std::printf("daily countdown: %s\n", dailyCountdown().c_str());
    gLastPrinted = now();
    return true;
}

// Runs in a set order: the clock, the video answer, the state and last the countdown. A change
// caused by the video answer is thus printed in the frame that gave it.
void frameDaily(const HostOptions& options) {
    engine::clock::advanceFixed(engine::Director::getInstance()->getAnimationInterval());
    // The rewarded video answers a second after it was asked for.
    if (options.has("video") && !gVideoAnswered && gd()->getVideoCallbackNum() == -1 && now() - gLastPrinted >= 1) {
        gVideoAnswered = true;
        gd()->setVideoCallbackNum(options.number("video", 4), false);
        std::printf("video result %d\n", gd()->getVideoCallbackNum());
    }
    const std::string state = dailyText();
    if (state != gLastDaily) std::printf("%s", state.c_str());
    gLastDaily = state;
    // Frames within the same clock second stop here. This check has to stay last, since it leaves
    // the function.
    if (now() == gLastPrinted) return;
    gLastPrinted = now();
    std::printf("daily countdown: %s\n", dailyCountdown().c_str());
}

// Prints the mode and the daily flag besides the page state, which tells whether a tap on PLAY
// started a daily song even if the page has closed since.
void reportDaily(const HostOptions&) {
    std::printf("daily page: %s, mode %d, daily song started: %s\n", dailyPage() ? "open" : "closed",
                gd()->getCurModel(), gd()->getIsDailyChallenge() ? "yes" : "no");
    std::printf("%s", dailyText().c_str());
}

}  // namespace

// claimListIsWellFormed is handed over as the check for the claim text, so its grammar and the
// prefixes runClaim cuts off must be changed together.
HOST_SCENE(HostScene{"pass",
                     "the battle pass page: level, mics, claimable rewards; --claim runs reward buttons",
                     {{"level", true, "--level L  the pass level", kWholeNumber, 0},
                      {"mics", true, "--mics M  the mics toward the next level", kWholeNumber, 0},
                      {"skip", true, "--skip S  the next bonus level", kWholeNumber, 0},
                      {"diamonds", true, "--diamonds D  the diamond balance", kWholeNumber, 0},
                      {"first-visit", false, "--first-visit  the pass was never opened (the rules page shows)"},
                      hostText("claim", "--claim free:L,pre:L,bonus,buy  run those buttons as taps do",
                               "a list of free:LEVEL, pre:LEVEL, bonus and buy", claimListIsWellFormed)},
                     openPass, framePass, reportPass});

// openDaily reads elapsed, plays and guide once, on opening; frameDaily looks at video on each
// frame until it has answered.
HOST_SCENE(HostScene{"daily",
                     "the daily challenge page: plays left, drawn songs, rounds and the countdown",
                     {{"elapsed", true, "--elapsed S  the period started S seconds ago", kWholeNumber, 0},
                      {"plays", true, "--plays N  with --elapsed: plays left", kWholeNumber, 0},
                      {"guide", false, "--guide  the page was never opened (the guide shows)"},
                      hostWords("video", "--video R  the rewarded video's result (3 earned, 4 failed)", {"3", "4"})},
                     openDaily, frameDaily, reportDaily});
