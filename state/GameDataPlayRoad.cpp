// The road into play. Until the play scene exists this only records the request, so the
// pages that start a song (the shop's reward pop-up among them) have their call to make.
#include "engine/Log.h"
#include "state/GameData.h"

void GameData::onGoToGameScene() {
    engine::log::info("state", "go to game scene: song " + std::to_string(getCurSong()) + ", mode " +
                                   std::to_string(getCurModel()));
}
