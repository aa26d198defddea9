// Host scenes of the start-up: the application's own road from the splash scene, with the
// content update's progress as it happens.
#include <cstdio>

#include "app/HostScenes.h"
#include "engine/Director.h"
#include "startup/SplashScene.h"

namespace {

// What the splash scene showed last, so only changes are printed.
struct SplashWatch {
    SplashScene* seen = nullptr;
    int fileCount = -1;
    int percent = -1;
    int tapState = -1;
};
SplashWatch watch;

void watchSplash(const HostOptions&) {
    auto* director = engine::Director::getInstance();
    auto* splash = dynamic_cast<SplashScene*>(director->getRunningScene());
    if (!splash) return;
    if (splash != watch.seen) watch = SplashWatch{splash};
    const double now = director->getTotalTime();
    if (splash->getFileCount() != watch.fileCount && splash->getFileCount() > 0) {
        watch.fileCount = splash->getFileCount();
        std::printf("[%8.3f s] content update: a pass of %d file(s)\n", now, watch.fileCount);
    }
    const int percent = static_cast<int>(splash->getShownPercent());
    if (percent != watch.percent && splash->getFileCount() > 0) {
        watch.percent = percent;
        std::printf("[%8.3f s] content update: %d%%\n", now, percent);
    }
    if (splash->getTapState() != watch.tapState) {
        watch.tapState = splash->getTapState();
        static const char* const states[] = {"waiting", "tap accepted", "tapped"};
        if (watch.tapState >= 0 && watch.tapState <= 2) {
            std::printf("[%8.3f s] splash: %s\n", now, states[watch.tapState]);
        }
    }
}

}  // namespace

HOST_SCENE(HostScene{"splash", "the application's own road from the splash scene (default)", {},
                     [](const HostOptions&) { return true; }, watchSplash, nullptr});
