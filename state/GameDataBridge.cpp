// What the platform bridges need of the game state.
#include "state/GameData.h"

#include "bridge/FunctionLibrary.h"

void GameData::doAddNotice() {
    FunctionLibrary::getInstance()->addNotice("title", "content");
}
