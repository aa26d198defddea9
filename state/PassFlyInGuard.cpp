/*
 * Builds a named guard node that holds its own reference to GameData, zeroes the two display
 * values on exit and releases the reference on destruction.
 */
#include "state/PassFlyInGuard.h"

#include <new>

#include "state/GameData.h"

PassFlyInGuard* PassFlyInGuard::create() {
    auto* guard = new (std::nothrow) PassFlyInGuard();
    if (!guard) return nullptr;
    if (!guard->init()) {
        delete guard;
        return nullptr;
    }
    guard->setName(kName);
    guard->mGameData = GameData::getInstance();
    guard->mGameData->retain();
    guard->autorelease();
    return guard;
}

PassFlyInGuard::~PassFlyInGuard() {
    // Still null when init failed, as create deletes the guard before setting it.
    if (mGameData) mGameData->release();
}

void PassFlyInGuard::onExit() {
    if (mGameData) {
        mGameData->shownPassExp = 0;
        mGameData->shownPassLevel = 0;
    }
    engine::Node::onExit();
}
