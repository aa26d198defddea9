// Values read back from the store by the game state and the statistics: the input holds
// "key=value" lines, stored as they stand, then the start-up load and the progress reads run.
#include <cstdint>
#include <string>

#include "engine/UserDefault.h"
#include "fuzz/FuzzSupport.h"
#include "state/GameData.h"
#include "stats/InformationManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    fuzz::freshStore();
    engine::UserDefault* store = engine::UserDefault::getInstance();
    const std::string input = fuzz::text(data, size);
    for (size_t start = 0; start < input.size();) {
        size_t end = input.find('\n', start);
        if (end == std::string::npos) end = input.size();
        const std::string line = input.substr(start, end - start);
        const size_t eq = line.find('=');
        if (eq != std::string::npos) store->setStringForKey(line.substr(0, eq), line.substr(eq + 1));
        start = end + 1;
    }
    GameData::resetForTests();
    GameData* game = GameData::getInstance();
    (void)game->refreshPassPortLevel(game->getBattlePassExp());
    game->dealLevel(game->getBattlePassExp(), game->getBattlePassLevel());
    InformationManager::resetForTests();
    InformationManager* info = InformationManager::getInstance();
    info->init();
    info->getScore(1);
    info->getScore(2);
    InformationManager::resetForTests();
    GameData::resetForTests();
    fuzz::endInput();
    return 0;
}
