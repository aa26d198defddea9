/*
 * Turns the row counts of the loaded catalogues into printable text, one line per group, each
 * ending in a newline. Both public functions build their lines through one helper and only read
 * from the managers, so the counts are those at the moment of the call.
 */
#include "app/StateSummary.h"

#include <utility>
#include <vector>

#include "state/GameData.h"
#include "stats/InformationManager.h"

namespace {
// Joins a header and its name-count pairs in the order given: "tables:" with songs 3 and mods 2
// becomes "tables: songs 3, mods 2". An empty list leaves the header alone on its line.
std::string tableLine(const char* header, const std::vector<std::pair<const char*, int>>& tables) {
    std::string out = header;
    for (size_t i = 0; i < tables.size(); ++i) {
        // The first pair follows the header after a space, later ones follow a comma, so no
        // separator trails at the end.
        out += (i == 0 ? " " : ", ");
        out += tables[i].first;
        out += " " + std::to_string(tables[i].second);
    }
    return out + "\n";
}
}  // namespace

std::string describeStatisticsTables() {
    InformationManager* info = InformationManager::getInstance();
    return tableLine("statistics tables:", {
                                               {"achievements", info->getAchievementCount()},
                                               {"pictures", info->getPictureCount()},
                                               {"banners", info->getBannerCount()},
                                               {"gallery", info->getGalleryModelCount()},
                                           });
}

std::string describeGameState(bool statisticsRead) {
    GameData* data = GameData::getInstance();
    std::string out = "state: coins " + std::to_string(data->getCurMoney()) + ", diamonds " +
                      std::to_string(data->getCurDiamond()) + ", game day " +
                      std::to_string(data->getCurGameDay()) + "\n";
    // Appended to the balances line, which already ends in a newline, so the catalogues start a
    // line of their own.
    out += tableLine("tables:", {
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
                                });
    // With false, the statistics manager is not touched at all: the fixed text stands in for
    // counts that would otherwise be taken before their tables are loaded. Either way the text
    // ends in a newline, so the caller can print it as it is.
    return out + (statisticsRead ? describeStatisticsTables() : "statistics tables: read when the update phase ends\n");
}
