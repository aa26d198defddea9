// Host scenes of the start-up: the application's own road from the splash scene, printing the
// content update's progress as it is reported and the splash's tap states.
#include <algorithm>
#include <cstdio>
#include <string>

#include "app/HostScenes.h"
#include "app/PlayWatch.h"
#include "app/StateSummary.h"
#include "engine/Director.h"
#include "engine/NotificationCenter.h"
#include "engine/Ref.h"
#include "startup/SplashScene.h"
#include "state/GameData.h"

namespace {

struct SplashWatch : engine::Ref {
    SplashScene* scene = nullptr;
    int fileCount = -1;
    int tapState = -1;
    bool statisticsShown = false;
};
SplashWatch watch;

double now() { return engine::Director::getInstance()->getTotalTime(); }

SplashScene* runningSplash() {
    return dynamic_cast<SplashScene*>(engine::Director::getInstance()->getRunningScene());
}

// After the splash's own observers (they were registered when it was made), so the values
// read here are those the splash has just shown.
void onProgress(engine::Ref*) {
    SplashScene* splash = runningSplash();
    if (!splash || splash->getFileCount() <= 0) return;
    if (splash->getFileCount() != watch.fileCount) {
        watch.fileCount = splash->getFileCount();
        std::printf("[%8.3f s] content update: a pass of %d file(s)\n", now(), watch.fileCount);
    }
    // The list still holds the file whose progress this is, until it is done.
    const int pending = static_cast<int>(GameData::getInstance()->pendingDownloadList.size());
    std::printf("[%8.3f s] content update: %.0f%% (file %d of %d)\n", now(), splash->getShownPercent(),
                std::min(watch.fileCount - pending + 1, watch.fileCount), watch.fileCount);
}

void onUpdateClosed(engine::Ref*) {
    std::printf("[%8.3f s] content update: phase ended, updates %s, content version %d\n", now(),
                GameData::getInstance()->getIsHotUpdate() ? "on" : "off",
                GameData::getInstance()->getCurrentVersion());
    // The splash has read the statistics as the phase ended, once a launch.
    if (!watch.statisticsShown) std::printf("%s", describeStatisticsTables().c_str());
    watch.statisticsShown = true;
}

bool openSplash(const HostOptions& options) {
    // Nobody taps the lanes of the tutorial song the first launch goes into.
    if (options.has("autoplay")) GameData::getInstance()->devAutoPlay = true;
    auto* center = engine::NotificationCenter::getInstance();
    center->addObserver(&watch, onProgress, "onProgressCallBack", nullptr);
    center->addObserver(&watch, onUpdateClosed, "onHotUpdateClose", nullptr);
    return true;
}

// The tap state as a player meets it: a tap acts only once the tap screen shows (when the
// content-update phase ends), however early the scene is ready for it.
int shownTapState(SplashScene* splash) {
    const engine::Node* tapScreen = splash->getChildByName("mVideoMcSp");
    const int state = splash->getTapState();
    return state == 1 && !(tapScreen && tapScreen->isVisible()) ? 0 : state;
}

void watchTaps(const HostOptions&) {
    SplashScene* splash = runningSplash();
    if (!splash || shownTapState(splash) == watch.tapState) return;
    watch.tapState = shownTapState(splash);
    static const char* const states[] = {"waiting", "tap accepted", "tapped"};
    if (watch.tapState >= 0 && watch.tapState <= 2) std::printf("[%8.3f s] splash: %s\n", now(), states[watch.tapState]);
}

std::string splashWaitsFor() {
    SplashScene* splash = runningSplash();
    if (!splash) return playWaitsFor();
    // The tap screen covers the window.
    return shownTapState(splash) == 1 ? "the splash's tap screen: tap anywhere (" + tapAnywhere() + ")" : "";
}

HostScene splashScene() {
    HostScene scene{"splash",
                    "the application's own road from the splash scene (default)",
                    {{"autoplay", false, "--autoplay       the first launch's tutorial song played automatically, its taps given"}},
                    openSplash,
                    watchTaps};
    scene.openBeforeFirstFrame = true;
    scene.waitsFor = splashWaitsFor;
    return scene;
}

}  // namespace

HOST_SCENE(splashScene());
