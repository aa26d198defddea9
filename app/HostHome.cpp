/*
 * Opens the home scene on a fixed clock and steps that clock by one animation interval a frame, or
 * leaves the clock alone under --realtime.
 */
#include "app/HostHome.h"

#include "engine/Clock.h"
#include "engine/Director.h"
#include "home/HomeScene.h"

bool openHostHome(const HostOptions& options) {
    // Done before the scene is created, so clock readings during its creation already come from
    // the fixed clock.
    if (!options.realTime) engine::clock::setFixed(engine::clock::now());
    HomeScene* home = HomeScene::create();
    if (!home) return false;
    engine::Director::getInstance()->replaceScene(home);
    return true;
}

void advanceHostClock(const HostOptions& options) {
    if (!options.realTime) engine::clock::advanceFixed(engine::Director::getInstance()->getAnimationInterval());
}
