#include "app/PlayWatch.h"

#include <cstdio>
#include <string>

#include "app/DialogControls.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "play/GameScene.h"
#include "play/ScenarioDialog.h"
#include "results/GameOver.h"
#include "state/GameData.h"

namespace {

// An automatic player waits this long on a screen before it taps, so the screen is seen.
const double kAutomaticTapWait = 1.0;

struct Followed {
    GameScene* scene = nullptr;
    ScenarioDialog* dialogue = nullptr;
    int shownLine = 0;
    // When the screen that waits for the automatic player's tap was first seen (-1: none).
    double waitingSince = -1.0;
};
Followed followed;
// A song was followed whose result has not been printed yet.
bool resultToPrint = false;

void printResult() {
    GameData* gd = GameData::getInstance();
    std::printf("play: complete %s, percentage %.0f, grade %s, score %d, misses %d, max combo %d, good %d, perfect %d\n",
                gd->getCurSongComplete() ? "yes" : "no", gd->getCurSongBar(), gd->getCurSongRating().c_str(),
                gd->getCurSongScore(), gd->getCurSongMisses(), gd->getCurSongCombo(), gd->getCurSongGood(),
                gd->getCurSongPerfect());
}

double now() { return engine::Director::getInstance()->getTotalTime(); }

engine::Vec2 windowCentre() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    return engine::Vec2(win.width / 2, win.height / 2);
}

void tapCentre() {
    auto* input = engine::Director::getInstance()->getEventDispatcher();
    input->dispatchTouchBegan(0, windowCentre());
    input->dispatchTouchEnded(0, windowCentre());
}

void printLine(const ScenarioDialog* dialogue) {
    const int index = dialogue->getLineIndex();
    const std::vector<std::string>& lines = dialogue->getLines();
    if (index < 1 || index > static_cast<int>(lines.size())) return;
    std::printf("[%8.3f s] story: line %d of %zu: %s\n", now(), index, lines.size(),
                lines[static_cast<size_t>(index - 1)].c_str());
}

// What waits for a player's tap before the notes: the guide of the first song, or a dialogue
// whose last line is shown.
bool waitsForATap(GameScene* scene, ScenarioDialog* dialogue) {
    if (dialogue) return dialogue->getIsEnded();
    return scene->getChildByName("mNewbieGuideMc") && !scene->getChildByName("mReadyMc") &&
           !scene->getChildByName("mLoadingDialog") && scene->isWaitingForTap;
}

void listen(GameScene* scene, const HostOptions& options) {
    if (!scene || !options.verbose || scene->flowListener) return;
    scene->flowListener = [](const std::string& step) { std::printf("[%8.3f s] flow: %s\n", now(), step.c_str()); };
}

}  // namespace

std::string tapAnywhere() {
    char text[64];
    std::snprintf(text, sizeof text, "--tap %g,%g@T", windowCentre().x, windowCentre().y);
    return text;
}

std::string playWaitsFor() {
    auto* scene = dynamic_cast<GameScene*>(engine::Director::getInstance()->getRunningScene());
    if (!scene) return ratingPromptWaitsFor();
    if (GameData::getInstance()->devAutoPlay) return "";
    auto* dialogue = dynamic_cast<ScenarioDialog*>(scene->getChildByName("mScenarioDialog"));
    const char* what = scene->getChildByName("mGuideBlockBtn") ? "the guide's pause at a note"
                       : !waitsForATap(scene, dialogue)        ? nullptr
                       : dialogue                              ? "the end of the story dialogue"
                                                               : "the newbie guide's \"tap to start\"";
    // Each covers the window.
    return what ? std::string(what) + ": tap anywhere (" + tapAnywhere() + ")" : "";
}

bool playLaneTapPoint(int lane, float& x, float& y) {
    auto* scene = dynamic_cast<GameScene*>(engine::Director::getInstance()->getRunningScene());
    if (!scene || lane < 0 || lane >= scene->laneCount) return false;
    const engine::Vec2 point = scene->laneTapPoint(lane);
    x = point.x;
    y = point.y;
    return true;
}

HostOptionSpec songAutoplayOption() {
    return hostFlag("autoplay", "--autoplay  a song started from the page is played automatically, its taps given");
}

bool songPlaysOn() {
    return resultToPrint || dynamic_cast<GameScene*>(engine::Director::getInstance()->getRunningScene()) != nullptr;
}

void followPlay(const HostOptions& options) {
    engine::Director* director = engine::Director::getInstance();
    auto* next = dynamic_cast<GameScene*>(director->getNextScene());
    auto* scene = dynamic_cast<GameScene*>(director->getRunningScene());
    if ((next || scene) && options.has("autoplay")) GameData::getInstance()->devAutoPlay = true;
    // A scene about to enter is told before its first steps.
    listen(next, options);
    listen(scene, options);
    if (scene != followed.scene) {
        followed = Followed();
        followed.scene = scene;
    }
    if (!scene) {
        watchRatingPrompt();
        // The results scene shows what the song handed over, whichever road led into it; a
        // song left for another scene (quit from its pause) hands over nothing.
        if (resultToPrint && dynamic_cast<GameOver*>(director->getRunningScene())) printResult();
        resultToPrint = false;
        return;
    }
    resultToPrint = true;
    auto* dialogue = dynamic_cast<ScenarioDialog*>(scene->getChildByName("mScenarioDialog"));
    if (dialogue != followed.dialogue) {
        followed.dialogue = dialogue;
        followed.shownLine = 0;
    }
    if (dialogue && dialogue->getLineIndex() != followed.shownLine) {
        followed.shownLine = dialogue->getLineIndex();
        if (options.verbose) printLine(dialogue);
    }

    if (!GameData::getInstance()->devAutoPlay || !waitsForATap(scene, dialogue)) {
        followed.waitingSince = -1.0;
        return;
    }
    if (followed.waitingSince < 0) followed.waitingSince = now();
    if (now() - followed.waitingSince < kAutomaticTapWait) return;
    followed.waitingSince = -1.0;
    std::printf("[%8.3f s] autoplay: tap to go on\n", now());
    tapCentre();
}
