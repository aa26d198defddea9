// The host program: runs the application on the engine layer off the phone. It starts the
// application object, drives the main loop for a number of seconds (as fast as possible, or in
// real time), prints each scene change and, at the end, the running scene's node tree.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>

#include "app/DesktopJavaSide.h"
#include "app/HostOptions.h"
#include "app/HostScenes.h"
#include "app/PlayWatch.h"
#include "app/StateSummary.h"
#include "engine/Director.h"
#include "engine/Downloader.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/NodeDump.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/TextureCache.h"
#include "engine/UserDefault.h"
#include "engine/testing/StoreFaults.h"
#include "kit/AppDelegate.h"
#include "kit/AppSettings.h"
#include "state/GameData.h"
#include "stats/InformationManager.h"

namespace {

void printSceneChange(engine::Scene* scene, double time) {
    std::printf("[%8.3f s] scene: %s\n", time, scene ? scene->getTypeName().c_str() : "(none)");
}

// Real time a virtual frame waits at most for the network. Far above any loopback reply on a
// busy machine, so game time does not run ahead of a reply and a run is the same on every
// machine; a server that never answers still lets a frame pass now and then.
constexpr std::chrono::seconds kNetworkWait(2);
// Game time a run goes on after a tap timed from a scene, or given past --seconds, so that what
// it leads to shows.
constexpr double kAfterTapSeconds = 1.0;

size_t networkWork() {
    return engine::HttpClient::getInstance()->pendingRequestCount() + engine::Downloader::unfinishedTaskCount();
}

// Virtual time must not outrun the network: while requests or downloads are under way, the
// host waits between frames until one of them has ended (at most kNetworkWait) and hands over
// what has arrived before the next frame.
void waitForNetwork() {
    if (networkWork() == 0) return;
    auto* scheduler = engine::Director::getInstance()->getScheduler();
    const auto until = std::chrono::steady_clock::now() + kNetworkWait;
    const size_t before = networkWork();
    while (std::chrono::steady_clock::now() < until) {
        scheduler->runFunctionsQueuedForMainThread();
        if (networkWork() < before) return;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
}

// When a run goes on past --seconds.
void printRunsOn(const HostScene& scene, const HostOptions& options) {
    std::string why;
    for (const HostTap& tap : options.taps) {
        if (!tap.scene.empty() && why.find(tap.scene) == std::string::npos) {
            why += std::string(why.empty() ? "" : ", ") + tap.scene;
        }
    }
    if (!why.empty()) why = "for taps timed from " + why + " once it shows";
    if (scene.busy) why += std::string(why.empty() ? "" : " and ") + "while the scene is busy";
    if (why.empty()) return;
    std::printf("host: runs on past %.2f s %s, at most %.0f s more\n", options.seconds, why.c_str(),
                HostScene::kMaxExtraSeconds);
}

// "--tap X,Y@T" as it was given.
std::string tapText(const HostTap& tap) {
    char text[96];
    if (tap.lane >= 0) {
        std::snprintf(text, sizeof text, "--tap %d@%g", tap.lane, tap.at);
    } else {
        std::snprintf(text, sizeof text, "--tap %g,%g@%s%s%g", tap.x, tap.y, tap.scene.c_str(),
                      tap.scene.empty() ? "" : "+", tap.at);
    }
    return text;
}

void printSceneOptions(const HostScene& scene, const char* indent) {
    for (const auto& option : scene.options) std::printf("%s%s\n", indent, option.help.c_str());
}

void printHelp(const HostScene* only) {
    if (only) {
        std::printf("game-host --scene %s: %s\n", only->name.c_str(), only->help.c_str());
        if (only->options.empty()) std::printf("  (no options of its own)\n");
        printSceneOptions(*only, "  ");
        std::printf("common options:\n%s", hostUsage());
        return;
    }
    std::printf("%s", hostUsage());
    std::printf("scenes:\n");
    for (const HostScene* scene : hostScenes()) {
        std::printf("  %-14s %s\n", scene->name.c_str(), scene->help.c_str());
        printSceneOptions(*scene, "      ");
    }
}

// A command line the host does not take: a short usage, then what is wrong, last, so that it
// is the line left in view.
int usageError(const std::string& error) {
    std::fprintf(stderr, "%sgame-host: %s\n", hostShortUsage(), error.c_str());
    return 2;
}

// The folders and the settings file the run reads, checked (and the settings read) before
// anything is written.
std::string checkRunInputs(const HostOptions& options, const std::string& assets, const std::string& writable) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (!fs::is_directory(assets, error)) return "--assets " + options.assets + ": no such folder";
    if (!fs::is_directory(fs::path(assets) / "data", error)) {
        return "--assets " + options.assets + " is not an asset folder (it has no data/ folder)";
    }
    if (fs::exists(writable, error) && !fs::is_directory(writable, error)) {
        return "--writable " + options.writable + " is not a folder";
    }
    // The settings are read now: a file that is missing or not JSON stops the run.
    const char* environment = std::getenv("RHYTHM_SETTINGS");
    const std::string settings = !options.settings.empty() ? options.settings : environment ? environment : "";
    std::string problem;
    if (!settings.empty() && !AppSettings::getInstance()->loadFile(settings, &problem)) {
        return (!options.settings.empty() ? "--settings " : "RHYTHM_SETTINGS ") + settings + ": " + problem;
    }
    return "";
}

}  // namespace

int main(int argc, char** argv) {
    HostOptions options;
    std::string error;
    const std::string sceneName = hostSceneArgument(argc, argv);
    const HostScene* scene = findHostScene(sceneName);
    if (!scene) return usageError("unknown scene " + sceneName + " (game-host --help lists the scenes)");
    if (!parseHostOptions(argc, argv, options, error, scene->options, scene->name)) return usageError(error);
    if (options.help) {
        // "--help SCENE", or "--scene SCENE --help".
        if (options.helpScene.empty() && scene->name != "splash") options.helpScene = scene->name;
        const HostScene* only = options.helpScene.empty() ? nullptr : findHostScene(options.helpScene);
        if (!options.helpScene.empty() && !only) {
            return usageError("unknown scene " + options.helpScene + " (game-host --help lists the scenes)");
        }
        printHelp(only);
        return 0;
    }
    if (options.writable.empty()) options.writable = hostDefaultWritable(scene->name);

    // The file utilities take relative names against these roots, so the roots are absolute.
    std::error_code ignored;
    const std::string assets = std::filesystem::absolute(options.assets, ignored).string();
    const std::string writable = std::filesystem::absolute(options.writable, ignored).string();
    error = checkRunInputs(options, assets, writable);
    if (error.empty() && scene->check) error = scene->check(options);
    if (!error.empty()) return usageError(error);
    if (options.verbose) {
        engine::log::setMinimumLevel(engine::log::Level::Debug);
        // A screen asks again for the same missing file each time it is built.
        engine::log::setMissingAssetsNamedOnce(true);
    } else {
        // The sample assets carry art for some screens only: one line at the end counts the rest.
        engine::log::setMissingAssetsNamed(false);
    }
    auto* files = engine::FileUtils::getInstance();
    files->setAssetRoot(assets);
    if (!files->createDirectory(writable)) {
        std::fprintf(stderr, "game-host: --writable %s cannot be made\n", options.writable.c_str());
        return 2;
    }
    files->setWritablePath(writable);
    if (!files->lockWritablePath()) {
        std::fprintf(stderr, "game-host: --writable %s is in use by another running game; one folder serves one game at a time\n",
                     options.writable.c_str());
        return 1;
    }
#if RHYTHM_DEVELOPER
    // What the player meets on a phone whose storage is full, or whose folder may only be read.
    if (options.store == "full") {
        engine::testing::StoreFaults::failCommits(0, -1);
        std::printf("host: the store refuses every save (--store full)\n");
    } else if (options.store == "read-only") {
        engine::testing::StoreFaults::refuseWritingOpen(true);
        std::printf("host: the store opens for reading only (--store read-only)\n");
    }
#endif

    installDesktopJavaSide(files->getWritablePath());

    appNativeEntry(nullptr);
    AppDelegate* app = appNativeOwner();
    std::printf("host: assets %s, writable %s, %.2f s of game time, %s\n", assets.c_str(),
                files->getWritablePath().c_str(), options.seconds,
                options.realTime ? "at the frame rate" : "as fast as possible");
    printRunsOn(*scene, options);
    if (!app->launch()) {
        std::fprintf(stderr, "host: the application did not launch\n");
        return 1;
    }
    std::printf("host: application launched\n");
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    if (window.width != kWindowWidth || window.height != kWindowHeight) {
        std::fprintf(stderr, "host: the window is %g x %g, not the %g x %g that --tap is checked against\n",
                     window.width, window.height, kWindowWidth, kWindowHeight);
    }

    // The start-up load of the game state. The splash scene loads the statistics itself; a
    // scene opened directly never runs it, so the host does that part for it.
    GameData::getInstance();
    if (scene->name != "splash") InformationManager::getInstance()->init();
    std::printf("%s", describeGameState(scene->name != "splash").c_str());

    auto* director = engine::Director::getInstance();
    const float frame = director->getAnimationInterval();
    const int frames = static_cast<int>(options.seconds / frame + 0.5);
    // Every scene can lead into a song, whose waits are announced alike.
    const std::function<std::string()> waitsForOf = scene->waitsFor ? scene->waitsFor : playWaitsFor;
    engine::Scene* shown = nullptr;
    size_t nextTap = 0;
    const auto start = std::chrono::steady_clock::now();
    // A scene that is still busy (a song being played) runs on past --seconds.
    const int extraFrames = static_cast<int>(HostScene::kMaxExtraSeconds / frame);
    const int openAt = scene->openBeforeFirstFrame ? 0 : 1;
    // When each scene class first became the running scene, for taps timed from a scene.
    std::map<std::string, double> sceneSince;
    // When the last tap that is given time to act was given (-1: none).
    double lastSettlingTapAt = -1.0;
    // When a tap happens on the director's clock; negative while its scene has not shown.
    auto tapTime = [&](const HostTap& tap) {
        if (tap.scene.empty()) return tap.at;
        auto since = sceneSince.find(tap.scene);
        return since != sceneSince.end() ? since->second + tap.at : -1.0;
    };
    auto tapDue = [&](const HostTap& tap) {
        const double at = tapTime(tap);
        return at >= 0 && isHostInputDue(at);
    };
    std::string waitsFor;
    bool songRunsOnTold = false;
    // Save-failed messages shown so far: each one shown gets a line.
    int refusalsTold = 0;
    for (int i = 0; !director->hasEnded(); ++i) {
        // A tap timed from a scene that is showing is waited for, and what it leads to is
        // given a second to show.
        const bool tapWaiting = nextTap < options.taps.size() && !options.taps[nextTap].scene.empty() &&
                                sceneSince.count(options.taps[nextTap].scene) != 0;
        const bool tapSettling = lastSettlingTapAt >= 0 && director->getTotalTime() < lastSettlingTapAt + kAfterTapSeconds;
        // Taps are given in order, so none comes after one timed from a scene not yet shown.
        const bool tapToCome = nextTap < options.taps.size() &&
                               (options.taps[nextTap].scene.empty() || sceneSince.count(options.taps[nextTap].scene) != 0);
        // A scene without a rule of its own runs on while a song entered from it plays to its results.
        const bool sceneBusy = i >= 1 && (scene->busy ? scene->busy(options) : songPlaysOn()) &&
                               (waitsFor.empty() || tapToCome);
        const bool busy = sceneBusy || tapWaiting || tapSettling;
        if (i >= frames && sceneBusy && !scene->busy && !songRunsOnTold) {
            songRunsOnTold = true;
            std::printf("[%8.3f s] host: runs on past %.2f s while the song started plays to its results, at most %.0f s more\n",
                        director->getTotalTime(), options.seconds, HostScene::kMaxExtraSeconds);
        }
        if (i >= frames && !busy) {
            if (!waitsFor.empty()) {
                std::printf("host: ended at %.3f s: the scene waits for a tap and no --tap is left for it\n",
                            director->getTotalTime());
            }
            break;
        }
        if (i >= frames + extraFrames) {
            std::printf("host: stopped at the cap of %.0f s past --seconds: the scene was still busy\n",
                        HostScene::kMaxExtraSeconds);
            break;
        }
        if (i == openAt && scene->open && !scene->open(options)) {
            std::fprintf(stderr, "host: the scene %s could not be opened\n", scene->name.c_str());
            return 1;
        }
        director->mainLoop(frame);
        while (nextTap < options.taps.size() && tapDue(options.taps[nextTap])) {
            HostTap tap = options.taps[nextTap++];
            const double at = hostInputTime(tapTime(tap));
            if (!tap.scene.empty() || i >= frames) lastSettlingTapAt = at;
            if (tap.lane >= 0 && !(scene->laneTapPoint && scene->laneTapPoint(tap.lane, tap.x, tap.y))) {
                std::printf("[%8.3f s] tap lane %d: no such lane now\n", director->getTotalTime(), tap.lane);
                continue;
            }
            const std::string moment = hostInputMoment(at);
            if (tap.lane >= 0) std::printf("[%8.3f s] tap lane %d%s\n", director->getTotalTime(), tap.lane, moment.c_str());
            std::printf("[%8.3f s] tap (%g, %g)%s\n", director->getTotalTime(), tap.x, tap.y, moment.c_str());
            auto* input = director->getEventDispatcher();
            input->dispatchTouchBegan(0, engine::Vec2(tap.x, tap.y), at);
            input->dispatchTouchEnded(0, engine::Vec2(tap.x, tap.y), at);
        }
        if (director->getRunningScene() != shown) {
            shown = director->getRunningScene();
            printSceneChange(shown, director->getTotalTime());
            if (shown) sceneSince.emplace(shown->getTypeName(), director->getTotalTime());
        }
        for (const int told = GameData::getInstance()->getSaveFailedShownCount(); refusalsTold < told; ++refusalsTold) {
            std::printf("[%8.3f s] save refused: nothing was charged or given\n", director->getTotalTime());
        }
        if (i >= openAt) followPlay(options);
        if (i >= openAt && scene->frame) scene->frame(options);
        const std::string waiting = i >= openAt ? waitsForOf() : "";
        if (waiting != waitsFor) {
            waitsFor = waiting;
            if (!waitsFor.empty()) std::printf("[%8.3f s] waits for a tap: %s\n", director->getTotalTime(), waitsFor.c_str());
        }
        // The pictures of a loading screen come from the texture cache's worker: waiting for it
        // makes the run the same on every machine.
        engine::TextureCache::getInstance()->waitForWorkerForTests();
        if (options.realTime) {
            std::this_thread::sleep_until(start + std::chrono::duration<double>((i + 1) * frame));
        } else {
            waitForNetwork();
        }
    }

    std::printf("host: ran %.3f s of game time\n", director->getTotalTime());
    if (nextTap < options.taps.size()) {
        std::string left;
        for (size_t t = nextTap; t < options.taps.size(); ++t) left += (left.empty() ? "" : ", ") + tapText(options.taps[t]);
        std::printf("host: not given, the run ended first: %s\n", left.c_str());
    }
    const std::string missing = engine::log::missingAssetSummary();
    if (!missing.empty()) {
        std::fprintf(stderr, "assets: %s%s\n", missing.c_str(), options.verbose ? "" : "; --verbose names them");
    }
    if (scene->report) scene->report(options);
    GameData* data = GameData::getInstance();
    auto* store = engine::UserDefault::getInstance();
    if (store->isReadOnly() && !store->hasKey("mCurMoney")) {
        // The account was deleted: memory still holds the old balances until the application
        // is gone, but nothing of them is stored for the next launch.
        std::printf("host: balances at the end: none stored (the account was deleted)\n");
    } else {
        std::printf("host: balances at the end: coins %d, diamonds %d, tickets %d\n", data->getCurMoney(),
                    data->getCurDiamond(), data->getCurrentTicket());
    }
    std::printf("host: node tree of the running scene\n%s",
                engine::dumpNodeTree(director->getRunningScene()).c_str());
    // The run ends as a player's exit does: the store is left whole in its one file.
    director->end();
    director->mainLoop();
    return 0;
}
