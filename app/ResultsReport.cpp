/*
 * Formats one snapshot from two sources: balances and pass values come from the game state in
 * memory, the song's progress from the key-value store, so a change not yet stored shows in the
 * first part only.
 */
#include "app/ResultsReport.h"

#include <cstdio>

#include "engine/UserDefault.h"
#include "state/GameData.h"

std::string describeResultProgress(int songId) {
    GameData* gd = GameData::getInstance();
    engine::UserDefault* store = engine::UserDefault::getInstance();
    const std::string id = std::to_string(songId);
    char line[512];
    // For song 7 the rating is read from "mSongRating_7". A key never stored prints its default:
    // -1 for the three ratings, 0 for the best score. Text beyond the buffer is cut off, not
    // overrun.
    std::snprintf(line, sizeof line,
                  "coins %d, diamonds %d, pass level %d exp %d, pending pass exp %d; song %d: rating %d, best %d, "
                  "bar %g, complete %s, mod rating %d, story rating %d",
                  gd->getCurMoney(), gd->getCurDiamond(), gd->getBattlePassLevel(), gd->getBattlePassExp(),
                  static_cast<int>(gd->pendingPassExp), songId, store->getIntegerForKey("mSongRating_" + id, -1),
                  store->getIntegerForKey("mSongBestScore_" + id, 0),
                  static_cast<double>(store->getFloatForKey("mSongBar_" + id, 0.0f)),
                  store->getBoolForKey("mSongComplete_" + id, false) ? "true" : "false",
                  store->getIntegerForKey("mSongModRating_" + id, -1),
                  store->getIntegerForKey("mSongStoryRating_" + id, -1));
    return line;
}
