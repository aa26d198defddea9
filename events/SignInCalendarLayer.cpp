/*
 * Guards the one-time build with m_built, set before initView runs, and leaves hiding the banner
 * to the destructor.
 */
#include "events/SignInCalendarLayer.h"

#include "state/GameData.h"

SignInCalendarLayer::~SignInCalendarLayer() { GameData::getInstance()->setBannerVisible(false, ""); }

void SignInCalendarLayer::onEnter() {
    engine::Layer::onEnter();
    if (m_built) return;
    m_built = true;
    initView();
}

void SignInCalendarLayer::onExit() {
    unscheduleAllCallbacks();
    engine::Layer::onExit();
}
