#include "challenges/BossChallenge.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "bridge/FirebaseAnalyticsService.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/UserDefault.h"
#include "state/GameData.h"
#include "state/models/ChallengeBotModel.h"
#include "state/models/SongModel.h"
#include "stats/BannerModel.h"
#include "stats/InformationManager.h"
#include "stats/PictureModel.h"

namespace {

const char* const kTag = "boss";

const char* const kNamePool[BossChallenge::kNamePoolSize] = {
    "Vela",   "Orrin",  "Tamsin", "Juno",   "Kestrel", "Nyx",    "Bramble", "Cosmo",
    "Dax",    "Ember",  "Fable",  "Gale",   "Harlow",  "Indigo", "Jett",    "Kai",
    "Lumen",  "Mako",   "Nova",   "Onyx",   "Pip",     "Quill",  "Rook",    "Sable",
    "Tully",  "Umber",  "Vesper", "Wren",   "Zephyr",
};

// The built-in analytics words of the two bosses.
const char* const kBossWords[] = {"", "dragon", "phantom"};

// Place bands: the last place of a band and its diamonds; later places earn kLastBandDiamonds.
struct RewardBand {
    int lastPlace;
    int diamonds;
};
const RewardBand kRewardBands[] = {{1, 200}, {2, 150}, {3, 100}, {5, 80}, {10, 50}, {15, 30}};
const int kLastBandDiamonds = 10;

GameData* gd() { return GameData::getInstance(); }

// A whole decimal number and nothing else (blanks around it allowed).
bool parseNumber(const std::string& text, long long& out) {
    const char* begin = text.c_str();
    char* end = nullptr;
    out = std::strtoll(begin, &end, 10);
    if (end == begin) return false;
    while (*end == ' ' || *end == '\t' || *end == '\r') ++end;
    return *end == '\0';
}

// The two numbers of a phase field ("a_b"); false for fewer parts or a part that is no number.
bool parsePair(const std::vector<std::string>& parts, long long& a, long long& b) {
    return parts.size() >= 2 && parseNumber(parts[0], a) && parseNumber(parts[1], b);
}

int clampToInt(long long v) {
    return static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, v)));
}

bool drawChance() {
    return engine::random::range(0, BossChallenge::kDrawMax) % BossChallenge::kChanceModulo <=
           BossChallenge::kChanceLimit;
}

// Raises the entry to a score drawn from the range; the counter is stored whatever the draw.
void raiseEntry(BossChallenge::RankEntry& entry, int slot, long long s0, long long s1, int maxScore,
                int counter) {
    const int score = BossChallenge::raiseScore(clampToInt(s0), clampToInt(s1), maxScore);
    if (entry.score < score) {
        entry.score = score;
        gd()->setChallengeBotScore(slot, score);
    }
    gd()->setChallengeBotAddScoreCnt(slot, counter);
}

void logBadRow(bool& logged, int slot, const char* field) {
    if (logged) return;
    logged = true;
    engine::log::warn(kTag, std::string("bot of slot ") + std::to_string(slot) + " has a broken " + field +
                                "; it does not grow in that phase");
}

// A cool-down end further ahead than a cool-down lasts (the clock was set back) is cut to the
// longest cool-down from now.
std::int64_t capCoolDown(std::int64_t now) {
    const std::int64_t t = now + BossChallenge::kCooldownCapSeconds;
    engine::log::info(kTag, "the cool-down ended more than 8 hours ahead; it now ends 8 hours from now");
    gd()->setBossChallengeLastTime(clampToInt(t));
    return t;
}

}  // namespace

// ---- The cycle ---------------------------------------------------------------------------

std::int64_t BossChallenge::windowElapsed(std::int64_t now) {
    return now - (static_cast<std::int64_t>(gd()->getBossChallengeLastTime()) - kCycleSeconds);
}

bool BossChallenge::isWindowRunning(std::int64_t now) {
    return gd()->getBossChallengeLastTime() != 0 && gd()->getIsBossChallengeOpen() &&
           windowElapsed(now) <= kWindowSeconds;
}

int BossChallenge::cycleState(std::int64_t now) {
    const std::int64_t t = gd()->getBossChallengeLastTime();
    if (t == 0) return kAvailable;
    if (gd()->getIsBossChallengeOpen() && windowElapsed(now) <= kWindowSeconds) return kRunning;
    // A window that ran out is read as closed: its cool-down, or none once T has passed (the
    // app was away longer than the whole cycle).
    return now < t ? kCoolDown : kAvailable;
}

int BossChallenge::applyCycle(std::int64_t now) {
    GameData* data = gd();
    const std::int64_t t = data->getBossChallengeLastTime();
    const bool windowEnded = t != 0 && data->getIsBossChallengeOpen() && windowElapsed(now) > kWindowSeconds;
    // An ended window reads as closed whether or not its flag is cleared yet.
    const int state = cycleState(now);
    const bool tooFar = state == kCoolDown && t - now > kCooldownCapSeconds;
    if (windowEnded || tooFar) {
        // Checked every frame: not saved, a later frame tries again, and the state is the same.
        (void)data->periodicSaves.bossCycle.save([data, now, windowEnded, tooFar] {
            if (windowEnded) data->setIsBossChallengeOpen(false);
            if (tooFar) capCoolDown(now);
        });
    }
    data->setBossChallengeType(state);
    return state;
}

std::string BossChallenge::runningCountdown(std::int64_t now) {
    const std::int64_t end = gd()->getBossChallengeLastTime() - kCooldownCapSeconds;
    return "ENDS IN:" + gd()->setTimeString(2, clampToInt(end), clampToInt(now));
}

std::string BossChallenge::coolDownCountdown(std::int64_t now) {
    std::int64_t t = gd()->getBossChallengeLastTime();
    if (t - now > kCooldownCapSeconds) t = capCoolDown(now);
    return "BEGINS IN:" + gd()->setTimeString(1, clampToInt(t), clampToInt(now));
}

bool BossChallenge::isCycleTimeOdd(std::int64_t now) {
    const std::int64_t t = gd()->getBossChallengeLastTime();
    if (t == 0) return false;
    return t < 0 || (gd()->getIsBossChallengeOpen() && windowElapsed(now) < 0);
}

// ---- Start -------------------------------------------------------------------------------

bool BossChallenge::startChallenge(int boss, std::int64_t now) {
    if (boss != 1 && boss != 2) {
        engine::log::warn(kTag, "no boss " + std::to_string(boss) + " to start");
        return false;
    }
    if (!bossSong(boss)) {
        engine::log::warn(kTag, "boss " + std::to_string(boss) + " has no special song; not started");
        return false;
    }
    GameData* data = gd();
    // A new challenge is stored whole: half of one would keep the last one's paid mark, bots
    // or chances.
    engine::StoreTransaction start;
    data->setMyChallengeBossType(boss);
    data->getChallengeTypeListAndMax(boss);
    const int botCount = data->getChallengeTypeBotCount();
    if (botCount == 0) engine::log::warn(kTag, "boss " + std::to_string(boss) + " has no bots");

    InformationManager* info = InformationManager::getInstance();
    for (int k = 0; k < botCount; ++k) {
        data->setChallengeBotScore(k, 0);
        data->setChallengeBotAddScoreCnt(k, kCounterFresh);
        const int nameIndex = engine::random::range(0, kNamePoolSize - 1);
        const int number = engine::random::range(0, kNameNumberMax);
        char name[64];
        std::snprintf(name, sizeof name, "%s%04d", kNamePool[nameIndex], number);
        data->setChallengeBotName(k, name);
        // An empty table has no index to draw; the slot keeps its earlier text.
        if (info->getBannerCount() > 0) {
            if (BannerModel* banner = info->getBannerModel(engine::random::range(0, info->getBannerCount() - 1))) {
                data->setChallengeBotBanner(k, banner->getIcon());
            }
        }
        if (info->getPictureCount() > 0) {
            if (PictureModel* picture = info->getPictureModel(engine::random::range(0, info->getPictureCount() - 1))) {
                data->setChallengeBotPicture(k, picture->getIcon());
            }
        }
    }
    data->setBossChallengeLastTime(clampToInt(now + kCycleSeconds));
    data->setIsBossChallengeOpen(true);
    data->setMyChallengeScore(0);
    data->setMyLastChallengeScore(0);
    data->setMyChallengeCnt(kStartChances);
    data->setMyChallengeGrade(0);
    data->setMyChallengeHasGetReward(false);
    if (!start.commit()) return false;
    FirebaseAnalyticsService::getInstance()->trackEventThinking_String("start_nightmare", "character",
                                                                       bossWord(boss));
    return true;
}

// ---- Ranking -----------------------------------------------------------------------------

BossChallenge::RankList BossChallenge::buildRankList(int botCount, int playerScore) {
    RankList list;
    for (int k = 0; k < botCount; ++k) list.push_back({std::to_string(k), gd()->getChallengeBotScore(k)});
    list.push_back({kPlayerId, playerScore});
    doSort(list);
    return list;
}

void BossChallenge::doSort(RankList& list) {
    for (size_t pass = 0; pass + 1 < list.size(); ++pass) {
        for (size_t i = 0; i + 1 < list.size() - pass; ++i) {
            if (list[i].score < list[i + 1].score) std::swap(list[i], list[i + 1]);
        }
    }
}

int BossChallenge::positionOf(const RankList& list, const std::string& id) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].id == id) return static_cast<int>(i);
    }
    return -1;
}

int BossChallenge::diamondsForPlace(int place) {
    for (const RewardBand& band : kRewardBands) {
        if (place <= band.lastPlace) return band.diamonds;
    }
    return kLastBandDiamonds;
}

// ---- Growth ------------------------------------------------------------------------------

int BossChallenge::raiseScore(int s0, int s1, int maxScore) {
    const int r = engine::random::range(0, kDrawMax);
    const long long lo = std::min(s0, s1);
    const long long hi = std::max(s0, s1);
    // Equal bounds would divide by zero: the value is then the bound.
    const long long v = hi > lo ? lo + r % (hi - lo) : lo;
    // Whole-number arithmetic: v / 100 of (maxScore div 100), truncated, then hundreds.
    const long long hundreds = maxScore / 100;
    return clampToInt(v * hundreds / 100 * 100);
}

bool BossChallenge::growBots(RankList& list, std::int64_t now, bool& badRowLogged) {
    GameData* data = gd();
    if (!data->getIsBossChallengeOpen() || data->getBossChallengeLastTime() == 0) return false;
    const std::int64_t e = windowElapsed(now);
    if (e < 0 || e > kWindowSeconds) return false;
    const int maxScore = data->getChallengeTypeListAndMax(data->getMyChallengeBossType());

    bool changed = false;
    for (RankEntry& entry : list) {
        if (entry.id == kPlayerId) continue;
        long long slotNumber = 0;
        ChallengeBotModel* bot =
            parseNumber(entry.id, slotNumber) ? data->getChallengeTypeBotModelById(clampToInt(slotNumber)) : nullptr;
        // A slot without its bot ends the pass; the rows stay as they are.
        if (!bot) return false;
        const int slot = clampToInt(slotNumber);
        int counter = data->getChallengeBotAddScoreCnt(slot);

        long long t0 = 0, t1 = 0, s0 = 0, s1 = 0;
        if (bot->getmChallenge1_time().size() < 2) continue;
        if (!parsePair(bot->getmChallenge1_time(), t0, t1) || !parsePair(bot->getmChallenge1_score(), s0, s1)) {
            logBadRow(badRowLogged, slot, "first phase");
            continue;
        }
        if (e > t1) {
            if (counter == kCounterFresh) {
                raiseEntry(entry, slot, s0, s1, maxScore, kCounterPhase1);
                counter = kCounterPhase1;
                changed = true;
            }
        } else if (e <= t0 || e == t1) {
            continue;
        } else {
            if (counter == kCounterFresh && drawChance()) {
                raiseEntry(entry, slot, s0, s1, maxScore, kCounterPhase1);
                changed = true;
            }
            continue;
        }

        if (bot->getmChallenge2_time().size() < 2) continue;
        if (!parsePair(bot->getmChallenge2_time(), t0, t1) || !parsePair(bot->getmChallenge2_score(), s0, s1)) {
            logBadRow(badRowLogged, slot, "second phase");
            continue;
        }
        if (e > t1) {
            if (counter == kCounterPhase1) {
                raiseEntry(entry, slot, s0, s1, maxScore, kCounterPhase2);
                changed = true;
            }
        } else if (e > t0 && e < t1) {
            if (counter == kCounterPhase1 && drawChance()) {
                raiseEntry(entry, slot, s0, s1, maxScore, kCounterPhase2);
                changed = true;
            }
        }
    }
    return changed;
}

// ---- Plays -------------------------------------------------------------------------------

SongModel* BossChallenge::bossSong(int boss) {
    if (boss < 1) return nullptr;
    return gd()->getSpecialSongModel(boss - 1);
}

bool BossChallenge::launchPlay(engine::Node* page, const std::string& enterType, const std::function<bool()>& pay) {
    GameData* data = gd();
    SongModel* song = bossSong(data->getMyChallengeBossType());
    if (!song || !page) {
        engine::log::warn(kTag, "no song for boss " + std::to_string(data->getMyChallengeBossType()) +
                                    "; the play does not start");
        return false;
    }
    const std::string name = song->getSongName();
    // The play scene, the pre-song layer, the results and the road into play find a special
    // song by its second id (getSpecialSongByID), so that is the current song of a boss play.
    const int songId = song->getSongCsvId();
    data->setCurSong(songId);
    data->setCurModel(kBossMode);
    data->setIsBossChallenge(true);
    data->onSwitchScene(false, true, 999, 0.1f);
    page->scheduleOnce(
        [name, enterType, pay, songId](float) {
            GameData* g = GameData::getInstance();
            g->setPlayGameModStr("freeplay");
            g->setPlayGamePageStr("nightmare");
            g->setPlayGameStr(enterType);
            g->onClickPlaySong(name, enterType);
            // An unsaved payment starts no play; the curtain lifts by itself over the page.
            if (pay && !pay()) return;
            g->onGoToGameScene([songId] {
                // Its files failed, the download screen was closed or its entry was not saved. Not
                // saved either: it stays owed, and comes back after the next save that works.
                (void)GameData::getInstance()->giveBackOwedPlay(songId, "the boss play did not start");
            });
        },
        kLaunchDelay, kLaunchKey);
    return true;
}

const char* BossChallenge::bossWord(int boss) {
    return boss == 1 || boss == 2 ? kBossWords[boss] : "";
}

const char* BossChallenge::poolName(int i) {
    return i >= 0 && i < kNamePoolSize ? kNamePool[i] : "";
}
