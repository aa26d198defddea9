// The statistics tables (achievements, banners, pictures, gallery): the first byte picks the
// table, the rest is its text; then the statistics start-up reads it.
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "state/GameData.h"
#include "stats/AchievementModel.h"
#include "stats/InformationManager.h"

namespace {
const char* const kTables[] = {"achievementlist", "bannerlist", "picturelist", "gallerylist"};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = [] {
        fuzz::setUp();
        GameData::getInstance();
        return true;
    }();
    (void)once;
    if (size == 0) return 0;
    const std::string table = std::string("data/") + kTables[data[0] % 4] + ".csv";
    fuzz::writeInput(data + 1, size - 1, table);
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
