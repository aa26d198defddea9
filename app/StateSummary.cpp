#include "app/StateSummary.h"

#include <utility>
#include <vector>

#include "state/GameData.h"
#include "stats/InformationManager.h"

std::string describeGameState() {
    GameData* data = GameData::getInstance();
    InformationManager* info = InformationManager::getInstance();
    std::string out = "state: coins " + std::to_string(data->getCurMoney()) + ", diamonds " +
                      std::to_string(data->getCurDiamond()) + ", game day " +
                      std::to_string(data->getCurGameDay()) + "\n";
    const std::vector<std::pair<const char*, int>> tables = {
        {"songs", data->getSongCount()},
        {"mods", data->getModModelCount()},
        {"stories", data->getStoryModelCount()},
        {"weekly stories", data->getNewStoryModelCount()},
        {"tabs", data->getTabModelCount()},
        {"hero skins", data->getShopHeroModelCount()},
        {"partner skins", data->getShopGFModelCount()},
        {"note skins", data->getShopNoteModelCount()},
        {"splash tips", data->getSplashTipListModelCount()},
        {"tasks", data->getTaskModelCount()},
        {"christmas rewards", data->getChristmasRewardCount()},
        {"pumpkin rewards", data->getPumpkinModelCount()},
        {"challenge bots", data->getChallengeBotModelCount()},
        {"battle pass levels", data->getBattlePassModelCount()},
        {"sign-in days", data->getSevenSignModelCount()},
        {"content packages", data->getHotUpateListModelCount()},
        {"achievements", info->getAchievementCount()},
        {"pictures", info->getPictureCount()},
        {"banners", info->getBannerCount()},
        {"gallery", info->getGalleryModelCount()},
    };
    out += "tables:";
    for (size_t i = 0; i < tables.size(); ++i) {
        out += (i == 0 ? " " : ", ");
        out += tables[i].first;
        out += " " + std::to_string(tables[i].second);
    }
    out += "\n";
    return out;
}
