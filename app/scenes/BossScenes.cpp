// Host scene of the boss challenge: the boss page as the home scene opens it (chooser, ranking
// or result, by the stored cycle), on a virtual wall clock that runs with the game time, so
// --seconds lets the bots grow. The host stands in for the home scene's per-frame cycle check
// and for its removal of the page on "close_boss_challenge".
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/HostScenes.h"
#include "challenges/BossChallenge.h"
#include "challenges/BossDialog.h"
#include "challenges/BossGetRewardDialog.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "state/GameData.h"

namespace {

// The virtual wall clock starts here (2026-03-01 12:00:00 UTC).
const double kHostClock = 1772366400.0;
// openBoss adds the page under this name, and both page() and the close observer find it by the
// same string. The page also has a child called "mBossLayer", its ranking view, which viewOf tests
// for.
const char* const kPageName = "mBossLayer";
const int kPageZ = 251;

// Held by the director as the running scene.
engine::Scene* gScene = nullptr;
// This and the next three hold what was last printed; frameBoss compares against them so that a
// line appears only on a change.
std::string gLastRanking;
std::string gLastView;
int gLastState = 0;
std::int64_t gLastPrinted = 0;

std::int64_t now() { return engine::clock::nowSeconds(); }

// Looked up afresh on each call instead of being kept as a pointer, because the close observer
// removes the page; after that this returns null.
BossDialog* page() { return gScene ? gScene->getChildByName<BossDialog*>(kPageName) : nullptr; }

const char* stateWord(int state) {
    switch (state) {
        case BossChallenge::kCoolDown: return "cool-down";
        case BossChallenge::kAvailable: return "available";
        default: return "running";
    }
}

// Follows the path one child name per step. A missing node on the way, or a last node that is not
// a label, gives "", since dynamic_cast turns null into null.
std::string textAt(engine::Node* node, std::initializer_list<const char*> path) {
    for (const char* name : path) {
        if (!node) return "";
        node = node->getChildByName(name);
    }
    auto* label = dynamic_cast<engine::Label*>(node);
    return label ? label->getString() : "";
}

// The order of the tests decides the word: a result dialog wins over whatever else the page still
// holds, and the ranking is tried only after the chooser.
std::string viewOf(BossDialog* p) {
    if (!p) return "closed";
    if (p->getChildByName("mBossGetRewardDialog")) return "result";
    if (engine::Node* chooser = p->getChildByName("mBossFirstLayer")) {
        // The chooser counts only when the outer layer holds an inner node of the same name; an
        // outer layer alone falls through to the ranking test.
        if (chooser->getChildByName("mBossFirstLayer")) return "chooser";
    }
    if (p->getChildByName("mBossLayer")) return "ranking";
    return "empty";
}

// Builds the whole ranking as one string, so that frameBoss can detect any change in place, name
// or score with a single comparison. A null page gives "".
std::string rankingText(BossDialog* p) {
    if (!p) return "";
    std::string out;
    GameData* data = GameData::getInstance();
    // The result page keeps standings of its own; the ranking page's list is the other view's.
    auto* result = p->getChildByName<BossGetRewardDialog*>("mBossGetRewardDialog");
    const BossChallenge::RankList& list = result ? result->getRankList() : p->getRankList();
    if (result) {
        out += "boss result: place " + std::to_string(result->getPlace()) + ", " +
               std::to_string(result->getRewardDiamonds()) + " diamonds to take\n";
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const BossChallenge::RankEntry& entry = list[i];
        // An id other than the player's is read as a number by atoi to find the bot's name; text
        // without leading digits would read as 0.
        const bool mine = entry.id == BossChallenge::kPlayerId;
        const std::string name = mine ? "(you)" : data->getChallengeBotName(std::atoi(entry.id.c_str()));
        char line[160];
        // Places count from 1 while the list counts from 0, so entry 0 prints as rank 1 and is
        // priced with diamondsForPlace(1).
        std::snprintf(line, sizeof line, "boss rank %2zu: %-12s %7d  %d diamonds\n", i + 1, name.c_str(), entry.score,
                      BossChallenge::diamondsForPlace(static_cast<int>(i) + 1));
        out += line;
    }
    return out;
}

// Tries the ranking's countdown first and falls back to the chooser's title. When neither label
// has text, the result is "".
std::string countdownText(BossDialog* p) {
    if (!p) return "";
    const std::string ranking = textAt(p, {"mBossLayer", "mBossTitleCountDownBg", "mBossCountDownTitle"});
    if (!ranking.empty()) return ranking;
    return textAt(p, {"mBossFirstLayer", "mBossFirstLayer", "mBossFirstTitle"});
}

void printState(const char* when) {
    GameData* data = GameData::getInstance();
    std::printf("boss state (%s): %s, end time %d, window %s, boss %d, plays left %d, ranking score %d, "
                "latest play %d, grade %s, reward %s, diamonds %d\n",
                when, stateWord(BossChallenge::cycleState(now())), data->getBossChallengeLastTime(),
                data->getIsBossChallengeOpen() ? "open" : "closed", data->getMyChallengeBossType(),
                data->getMyChallengeCnt(), data->getMyLastChallengeScore(), data->getMyChallengeScore(),
                data->getHeroRatingForNum(data->getMyChallengeGrade()).c_str(),
                data->getMyChallengeHasGetReward() ? "taken" : "not taken", data->getCurDiamond());
}

// The clock must be fixed before anything else, because startChallenge and applyCycle are both
// given times taken from now(). A challenge that cannot start returns false before a scene or an
// observer exists.
bool openBoss(const HostOptions& options) {
    engine::clock::setFixed(kHostClock);
    GameData* data = GameData::getInstance();
    const std::int64_t elapsed = options.number("elapsed", 0);
    if (options.has("boss")) {
        const int boss = options.number("boss", 0);
        // Moving the start back makes part of the window already spent: with --elapsed 3600 the
        // challenge starts at 1772366400 - 3600 = 1772362800.
        if (!BossChallenge::startChallenge(boss, now() - elapsed)) {
            std::fprintf(stderr, "host: boss %d could not be started\n", boss);
            return false;
        }
        // The start grants its play; the host's play is the given score.
        if (options.has("score")) data->setMyChallengeScore(options.number("score", 0));
        // Score and grade are written after startChallenge, so nothing the start stores can
        // replace them. Without --boss both options are ignored, as is --elapsed.
        if (options.has("grade")) data->setMyChallengeGrade(options.number("grade", 0));
    }

    gScene = engine::Scene::create();
    auto* director = engine::Director::getInstance();
    director->replaceScene(gScene);
    director->applyPendingSceneChange();
    engine::NotificationCenter::getInstance()->addObserver(
        gScene,
        [](engine::Ref*) {
            std::printf("boss page closed (close_boss_challenge)\n");
            if (gScene) gScene->removeChildByName(kPageName);
        },
        "close_boss_challenge", nullptr);

    // The home scene's entrance: the mode by the cycle.
    const int state = BossChallenge::applyCycle(now());
    // Cool-down is the fallback. Available and running both open in choose mode, but only
    // available clears the boss type first, so a running challenge keeps its boss.
    int mode = BossDialog::kCoolDownMode;
    if (state == BossChallenge::kAvailable) {
        data->setMyChallengeBossType(0);
        mode = BossDialog::kChooseMode;
    } else if (state == BossChallenge::kRunning) {
        mode = BossDialog::kChooseMode;
    }
    BossDialog* boss = BossDialog::create();
    gScene->addChild(boss, kPageZ, kPageName);
    boss->initView(mode);
    // The baselines are taken after initView has built the page, so the first frame reports only
    // what differs from the lines printed here.
    gLastState = state;
    gLastView = viewOf(boss);
    gLastRanking = rankingText(boss);
    gLastPrinted = now();
    std::printf("boss page opened in mode %d: %s\n", mode, gLastView.c_str());
    printState("open");
    std::printf("%s", gLastRanking.c_str());
    std::printf("boss countdown: %s\n", countdownText(boss).c_str());
    return true;
}

// Moves the virtual clock on by one frame, applies the cycle at the new time, and only then reads
// the page, so a view changed by the cycle is reported in the same frame.
void frameBoss(const HostOptions&) {
    engine::clock::advanceFixed(engine::Director::getInstance()->getAnimationInterval());
    const int state = BossChallenge::applyCycle(now());
    if (state != gLastState) {
        std::printf("boss cycle: %s -> %s\n", stateWord(gLastState), stateWord(state));
        gLastState = state;
    }
    // May be null once the page has closed; viewOf, countdownText and rankingText each accept
    // that, and the view is then reported as "closed".
    BossDialog* p = page();
    const std::string view = viewOf(p);
    if (view != gLastView) {
        std::printf("boss view: %s -> %s\n", gLastView.c_str(), view.c_str());
        gLastView = view;
    }
    // Once a wall-clock second: the countdown, and the ranking when it changed.
    if (now() == gLastPrinted) return;
    // now() gives whole seconds, so with a frame interval of 1/60 s about sixty frames pass
    // between two prints.
    gLastPrinted = now();
    std::printf("boss countdown: %s\n", countdownText(p).c_str());
    const std::string ranking = rankingText(p);
    if (ranking != gLastRanking) {
        // The offset is counted from the host's start time, not from the challenge's start: 90
        // seconds into the run prints "+90 s", whatever --elapsed was.
        std::printf("boss ranking at %+lld s\n%s", static_cast<long long>(now() - kHostClock), ranking.c_str());
        gLastRanking = ranking;
    }
}

// Prints the final state without comparing it with the last printed one, so it appears even if
// nothing changed.
void reportBoss(const HostOptions&) {
    BossDialog* p = page();
    std::printf("boss view: %s\n", viewOf(p).c_str());
    printState("end");
    std::printf("%s", rankingText(p).c_str());
    std::printf("boss countdown: %s\n", countdownText(p).c_str());
}

}  // namespace

// The option names must match the strings openBoss asks for. The trailing numbers are bounds:
// --boss takes 1 or 2, while --elapsed and --score have only a lower bound of 0.
HOST_SCENE(HostScene{"boss",
                     "the boss challenge page as the home scene opens it, on a virtual wall clock",
                     {{"boss", true, "--boss B  start a challenge with boss 1 or 2 first", kWholeNumber, 1, 2},
                      {"elapsed", true, "--elapsed S  with --boss: the window opened S seconds ago", kWholeNumber, 0},
                      {"score", true, "--score N  with --boss: the latest boss play scored N", kWholeNumber, 0},
                      {"grade", true, "--grade G  with --boss: the best grade code of the challenge (0 C .. 4 S+)", kWholeNumber, 0, 4}},
                     openBoss, frameBoss, reportBoss});
