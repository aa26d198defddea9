// The road into play. Until the play scene exists this only records the request, so the
// pages that start a song (the shop's reward pop-up among them) have their call to make.
#include "bridge/FirebaseAnalyticsService.h"
#include "engine/Log.h"
#include "state/GameData.h"

void GameData::onGoToGameScene() {
    engine::log::info("state", "go to game scene: song " + std::to_string(getCurSong()) + ", mode " +
                                   std::to_string(getCurModel()));
}

void GameData::onClickPlaySong(std::string songName, std::string enterType) {
    const std::string values = songName + ";" + enterType + ";" + mPlayGameModStr + ";" + mPlayGamePageStr;
    FirebaseAnalyticsService::getInstance()->trackEventThinking_String(
        "click_start_song", "songname;enter_type;game_mode;placement", values);
}
