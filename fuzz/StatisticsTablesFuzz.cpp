// The statistics tables (achievements, banners, pictures, gallery): the first byte picks the
// table, the rest is its text; then the statistics start-up reads it.
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "state/GameData.h"
#include "stats/AchievementModel.h"
#include "stats/InformationManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUpGame();
    const std::string table = fuzz::writeStatisticsTable(data, size);
    if (table.empty()) return 0;
    InformationManager::resetForTests();
    InformationManager* info = InformationManager::getInstance();
    info->init();
    info->setAchievementTip();
    for (int i = 0; i < info->getAchievementCount(); ++i) info->getAchievementModelById(info->getAchievementModel(i)->getId());
    InformationManager::resetForTests();
    fuzz::removeInput(table);
    fuzz::endInput();
    return 0;
}
