// Host scene of the results: enters the results scene with a result given on the command line,
// prints the balances and the song's stored progress before and after, each grade as the
// count-up reveals it, and what the page paid.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/DialogControls.h"
#include "app/HostScenes.h"
#include "app/ResultsReport.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "results/GameOver.h"
#include "songs/NewStoryChallengeDialog.h"
#include "state/GameData.h"

namespace {

// Both the per-frame step and the final report go through this cast. It gives null while a scene
// of another type runs, so callers must test the result.
GameOver* runningResults() {
    return dynamic_cast<GameOver*>(engine::Director::getInstance()->getRunningScene());
}

// "--bar": a percentage as the play scene hands it over, fractions allowed.
bool readPercentage(const std::string& text, float& out) {
    // The name comes from the shared number parser; here the value is a percentage. "42.5" and
    // "100" pass, while "100.5" parses but fails the upper limit. On failure out keeps what the
    // caller put there.
    double seconds = 0;
    // The same plain, finite form as a number of seconds, then the range.
    if (!parseSeconds(text, seconds) || seconds > 100) return false;
    out = static_cast<float>(seconds);
    return true;
}
// The option table needs a yes or no for a text, so the parsed value is dropped here and read
// again when the scene is entered.
bool isPercentage(const std::string& text) {
    float percent = 0;
    return readPercentage(text, percent);
}

// This and the two flags below outlive a single frame, which lets the per-frame step print a grade
// once per change and the other two events once per run.
std::string lastGrade;
bool countEnded = false;
bool exitRowShown = false;

// A node's position is relative to its parent, so the parent does the conversion; a node passed
// here must therefore have one. A null node is reported as "none".
std::string where(engine::Node* node) {
    if (!node) return "none";
    const engine::Vec2 at = node->getParent()->convertToWorldSpace(node->getPosition());
    char text[48];
    std::snprintf(text, sizeof text, "%.0f,%.0f", static_cast<double>(at.x), static_cast<double>(at.y));
    // The return type copies the local buffer into a string, so nothing points at the stack
    // afterwards.
    return text;
}

// The exit row once it is built: what the next button offers and where the buttons are.
void printExitRow(GameOver* scene, double now) {
    engine::Node* next = scene->getChildByName("mNextSong");
    std::string offer = "no next song";
    // A missing button means there is no next song to offer. A nonzero tag on the button is what
    // marks the offer as behind a video.
    if (next) offer = std::string("next song at ") + where(next) + (next->getTag() != 0 ? " behind a video" : "");
    std::printf("[%8.3f s] results: exit row: %s, home at %s, replay at %s\n", now, offer.c_str(),
                where(scene->getChildByName("mHomeBtn")).c_str(), where(scene->getChildByName("mReplayBtn")).c_str());
}

}  // namespace

HOST_SCENE(HostScene{
    "results",
    "the results scene entered with a result (defaults: free play, song 1002, bar 85, score 1000, completed)",
    {{"mode", true, "--mode M     game mode 0-5", kWholeNumber, 0, 5},
     hostText("bar", "--bar B      bar percentage (default 85)", "a percentage from 0 to 100", isPercentage),
     {"score", true, "--score S    score (default 1000)", kWholeNumber, 0},
     {"song", true, "--song ID    the song", kWholeNumber, 0, 1000000},
     {"failed", false, "--failed     the song was not completed"},
     {"misses", true, "--misses N   misses", kWholeNumber, 0},
     {"good", true, "--good N     good hits", kWholeNumber, 0},
     {"perfect", true, "--perfect N  perfect hits", kWholeNumber, 0},
     {"boss", true, "--boss B     with mode 3: the boss challenge (1 or 2)", kWholeNumber, 1, 2},
     {"level", true, "--level N    weekly story level index", kWholeNumber, 0}},
    [](const HostOptions& options) {
        GameData* gd = GameData::getInstance();
        // Without --song the song already current in the game data is kept, and the same id is
        // used for the "before" line.
        const int song = options.number("song", gd->getCurSong());
        gd->setCurSong(song);
        gd->setCurModel(options.number("mode", 0));
        gd->setIsBossChallenge(options.has("boss"));
        if (options.has("level")) gd->setLastStoryChallengeIndex(options.number("level", 0));
        float bar = 85;
        // The starting value and the fallback text are both 85, so bar holds a usable number
        // whatever readPercentage returns.
        readPercentage(options.value("bar", "85"), bar);
        gd->setCurSongBar(bar);
        gd->setCurSongScore(options.number("score", 1000));
        gd->setCurSongComplete(!options.has("failed"));
        gd->setCurSongMisses(options.number("misses", 0));
        gd->setCurSongGood(options.number("good", 0));
        gd->setCurSongPerfect(options.number("perfect", 0));
        // This has to stay ahead of GameOver::create(), so that the line shows the progress before
        // the results scene exists and can be compared with the "after" line of the report.
        std::printf("results: before: %s\n", describeResultProgress(song).c_str());
        GameOver* scene = GameOver::create();
        if (!scene) return false;
        engine::Director::getInstance()->replaceScene(scene);
        return true;
    },
    [](const HostOptions&) {
        // Placed before the scene test, so the prompt is still watched when the running scene is
        // not the results scene.
        watchRatingPrompt();
        GameOver* scene = runningResults();
        if (!scene) return;
        const double now = engine::Director::getInstance()->getTotalTime();
        // An empty grade means nothing is revealed yet. If the text goes from empty to "B" and
        // later to "A", two lines are printed, and the frames in between stay silent.
        if (scene->shownGrade != lastGrade && !scene->shownGrade.empty()) {
            lastGrade = scene->shownGrade;
            std::printf("[%8.3f s] results: grade shown %s at %.2f%%\n", now, lastGrade.c_str(),
                        static_cast<double>(scene->countPercent));
        }
        // The home button serves as the sign that the row has been built; the flag keeps later
        // frames from printing it again.
        if (!exitRowShown && scene->getChildByName("mHomeBtn")) {
            exitRowShown = true;
            printExitRow(scene, now);
        }
        // The two bools add up as integers, so either schedule being active gives at least 1 and
        // counts as the end of the count-up.
        if (!countEnded && scene->isScheduled("unUpdateRating") + scene->isScheduled("unUpdateRatingSp") > 0) {
            countEnded = true;
            std::printf("[%8.3f s] results: count-up ended at %.2f%%\n", now, static_cast<double>(scene->countPercent));
        }
    },
    [](const HostOptions&) {
        GameData* gd = GameData::getInstance();
        if (GameOver* scene = runningResults()) {
            std::printf("results: grade %s, stamps %d coins, challenge grant %d coins %d diamonds %d exp, video %s\n",
                        ResultRewards::gradeLetter(scene->gradeNum).c_str(), scene->stampCoinsPaid,
                        scene->challengeGrant.coins, scene->challengeGrant.diamonds, scene->challengeGrant.exp,
                        scene->videoRewardPaid ? "paid" : "not paid");
        }
        // Printed even when the results scene is gone, and for the song that is current at this
        // moment.
        std::printf("results: after: %s\n", describeResultProgress(gd->getCurSong()).c_str());
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        if (engine::Node* level = running ? running->getChildByName(NewStoryChallengeDialog::kName) : nullptr) {
            auto* dialog = dynamic_cast<NewStoryChallengeDialog*>(level);
            if (dialog) {
                std::printf("results: weekly level pop-up: week %d level %d (from %d)\n", dialog->getWeek(),
                            dialog->getLevel(), dialog->getFrom());
            }
        }
    }});
