// The statistics string and a per-song record read from the store (split at the first line
// feed), then counted up and scored.
#include <cstdint>
#include <string>

#include "engine/UserDefault.h"
#include "fuzz/FuzzSupport.h"
#include "state/GameData.h"
#include "stats/InformationManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUpGame();
    const std::string input = fuzz::text(data, size);
    const size_t split = input.find('\n');
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setBoolForKey("mRefreshSongRating", false);
    store->setStringForKey("mInformationStr2", input.substr(0, split));
    store->setStringForKey("mSongStr_1001", split == std::string::npos ? "" : input.substr(split + 1));
    InformationManager::resetForTests();
    InformationManager* info = InformationManager::getInstance();
    info->init();
    info->getScore(1);
    info->getScore(2);
    info->setSongVector(1001, true, 4);
    info->setSongVector(1001, false, 0);
    info->getInformationForSong("", 10);
    info->onSave();
    InformationManager::resetForTests();
    fuzz::endInput();
    return 0;
}
