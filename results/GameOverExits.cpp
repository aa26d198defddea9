// Where the results page hands over to its exits once the rewards are shown. The song list,
// the exit row and the challenge buttons' actions come with the song list; until then the
// page records that it reached them and shows the achievements the result completed.
#include <string>

#include "bridge/FirebaseAnalyticsService.h"
#include "engine/Log.h"
#include "results/GameOver.h"
#include "state/GameData.h"
#include "stats/AchievementModel.h"

namespace {
const char* const kTag = "results";
}

void GameOver::addSongList() {
    if (exitsReached < 1) exitsReached = 1;
    for (size_t i = 0; i < newAchievements.size(); ++i) {
        AchievementModel* a = newAchievements[i];
        if (!a) continue;
        FirebaseAnalyticsService::getInstance()->trackEventThinking_String("achievement_fnish", "achievementname",
                                                                          a->getAchievementName());
        showAchievementTip(a->getIcon(), a->getAchievementName(), a->getAchievementStr(), static_cast<int>(i));
    }
    engine::log::info(kTag, "song list offered");
}

void GameOver::addHomeBtn() {
    if (GameData::getInstance()->getCurModel() > 2) return;
    exitsReached = 2;
    isLeaving = false;
    engine::log::info(kTag, "exit row offered");
}

void GameOver::onGiveUpBtnCallback(engine::Ref*) {}

void GameOver::onNextBtnCallback(engine::Ref*) {}
