#pragma once
// The rules of the boss challenge that its pages share: the cycle of play window and cool-down
// on the wall clock, the start of a challenge with its roster of bots, the growth of the bots'
// scores, the ranking order, the diamonds of a place and the launch of a boss play. Every value
// lives in GameData's store, so the rules hold across restarts; times are whole wall-clock
// seconds passed in by the caller.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
}
class SongModel;

class BossChallenge {
public:
    // The stored end time T is the start + kCycleSeconds. The play window runs while at most
    // kWindowSeconds have passed since the start; the cool-down then lasts until T and never
    // lies more than kCooldownCapSeconds ahead, so a clock set back cannot lengthen it.
    static constexpr std::int64_t kCycleSeconds = 30000;
    static constexpr std::int64_t kWindowSeconds = 1200;
    static constexpr std::int64_t kCooldownCapSeconds = 28800;
    // Plays a start grants; further plays come from rewarded videos.
    static constexpr int kStartChances = 1;
    // Bot names: a pool name and a number 0 .. kNameNumberMax printed with at least 4 digits.
    static constexpr int kNamePoolSize = 29;
    static constexpr int kNameNumberMax = 99999;
    // Growth draws take 0 .. kDrawMax; a phase's chance succeeds when draw % 100 <= 49.
    static constexpr int kDrawMax = 2147483647;
    static constexpr int kChanceModulo = 100;
    static constexpr int kChanceLimit = 49;
    // A launch runs its steps this long after the curtain, by a timer of this key.
    static constexpr float kLaunchDelay = 0.25f;
    static constexpr const char* kLaunchKey = "GameScene";
    // Growth counters: no raise yet, phase 1 done, phase 2 done.
    static constexpr int kCounterFresh = 0;
    static constexpr int kCounterPhase1 = 1;
    static constexpr int kCounterPhase2 = 2;
    // The play mode of a boss play.
    static constexpr int kBossMode = 3;
    static constexpr const char* kPlayerId = "my";

    enum CycleState { kCoolDown = 1, kAvailable = 2, kRunning = 3 };

    // One ranking entry: a bot's roster slot in decimal, or kPlayerId, and its score.
    struct RankEntry {
        std::string id;
        int score = 0;
    };
    using RankList = std::vector<RankEntry>;

    // The cycle state at now, read only (a window that ran out reads as the cool-down).
    static int cycleState(std::int64_t now);
    // The whole cycle: closes a window that ran out and caps a cool-down end too far ahead
    // (both stored), stores the state with GameData::setBossChallengeType and returns it.
    static int applyCycle(std::int64_t now);
    // Seconds since the current window opened: now - (T - kCycleSeconds).
    static std::int64_t windowElapsed(std::int64_t now);
    // True while the window is open and at most kWindowSeconds old.
    static bool isWindowRunning(std::int64_t now);
    // "ENDS IN:" with minutes and seconds to the end of the window.
    static std::string runningCountdown(std::int64_t now);
    // "BEGINS IN:" with hours and minutes to T, after capping T (stored).
    static std::string coolDownCountdown(std::int64_t now);
    // True when the stored T cannot come from a start on this clock: before 1970, or its
    // window opening after now. Pages log it once.
    static bool isCycleTimeOdd(std::int64_t now);

    // Starts a challenge with boss 1 or 2: draws the roster and resets the player's values.
    // False (nothing changed) for another boss number, a boss without its song, or a start the
    // store could not save.
    [[nodiscard]] static bool startChallenge(int boss, std::int64_t now);

    // Slots 0 .. botCount - 1 with their stored scores, then the player with playerScore.
    static RankList buildRankList(int botCount, int playerScore);
    // Descending by score; equal scores keep their order (a neighbour swap only when the first
    // scores strictly less).
    static void doSort(RankList& list);
    // Position of the entry with that id, -1 when none.
    static int positionOf(const RankList& list, const std::string& id);
    // Diamonds a place (1 = first) earns.
    static int diamondsForPlace(int place);

    // A bot's new score drawn from the percentage range s0 .. s1 of maxScore: the draw's
    // value v, times maxScore div 100, over 100, whole, times 100. Equal bounds give s0.
    static int raiseScore(int s0, int s1, int maxScore);
    // One growth pass over the list at now (only inside the running window): raises bots by
    // their phases and stores their scores and counters. True when the rows must be
    // refreshed. badRowLogged is set once a row with a broken phase field was logged.
    static bool growBots(RankList& list, std::int64_t now, bool& badRowLogged);

    // The song of boss 1 or 2 (entry boss - 1 of the special songs), null when missing.
    static SongModel* bossSong(int boss);
    // Starts a boss play of the chosen boss with the enter type: the curtain now, and
    // kLaunchDelay later by a timer of page, pay (if any) and the road into the play scene. What
    // pay takes is owed until the song enters play, and given back if it never does (its files
    // fail or stay incomplete, or the download screen is closed); a pay that returns false (its
    // payment was not saved) stops the play there. False when no boss or song.
    static bool launchPlay(engine::Node* page, const std::string& enterType, const std::function<bool()>& pay);

    // The analytics word of boss 1 or 2.
    static const char* bossWord(int boss);
    // Index i (0 .. kNamePoolSize - 1) of the built-in name pool.
    static const char* poolName(int i);
};
