#pragma once
// The daily challenge page: two plays (rounds) in each 24-hour period, three drawn songs per
// round, the first round free and the second after a rewarded video; after both rounds the two
// songs played and the mics they earned. The mics bar at the top opens the battle pass.
//
// The period is valid while 0 <= now - start <= 86400; otherwise the period rolls over (two
// plays, earnings and offered songs cleared) and the page draws new songs. A round spends its
// play in the same step that starts its song.
#include <cstdint>
#include <vector>

#include "engine/Layer.h"

class SongModel;

namespace engine {
class Node;
class Ref;
}  // namespace engine

class DailyChallengeDialog : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(DailyChallengeDialog)

    static constexpr const char* kNodeName = "mDailyChallengeLayer";
    static constexpr int kZOrder = 251;
    static constexpr int kPeriodSeconds = 86400;
    static constexpr int kPlaysPerPeriod = 2;
    static constexpr int kSlots = 3;
    static constexpr int kRounds = 2;
    // The tutorial song: never drawn, and what an empty slot reads as.
    static constexpr int kTutorialSong = 1001;
    static constexpr int kHardDifficulty = 2;
    // Songs with this unlock value are never offered.
    static constexpr int kNeverOffered = 2;
    static constexpr int kDailyMode = 5;
    static constexpr float kStartDelay = 0.25f;
    static constexpr float kVideoPollInterval = 0.5f;
    static constexpr float kGuideStepSeconds = 3.0f;

    // The period rules, shared with the home scene's timer.
    static bool isPeriodValid(std::int64_t now);
    // Starts a new period at now: two plays, no earnings, empty slots (no draw). False when the
    // store could not save it (the period stands as before).
    [[nodiscard]] static bool startPeriod(std::int64_t now);
    // The song number of a slot, the tutorial song for an empty one.
    static int slotSong(int slot);

    void initView();
    // The close button: removes the page and posts "close_daily_challenge".
    void onExitBtn();

    // Appends drawn songs to list until it holds three: at most one hard song, songs never
    // offered and the tutorial song left out. With no candidate the list stays short.
    std::vector<SongModel*> refreshSongList(std::vector<SongModel*> list, bool excludeHard);
    // Draws three songs and stores them in the slots.
    void drawSongs();
    // The period rollover of the page: a new period and its draw; false when not stored.
    [[nodiscard]] bool rollOver(std::int64_t now);
    // Starts the round of the selected slot when a play is left.
    void doChallenge();
    // One poll of the rewarded-video result of the second round.
    void updateVideoCallback(float dt);
    // The PLAY and video buttons of a card.
    void onPlayBtn(int slot);
    void onVideoBtn(int slot);

    void refreshStatus();
    void refreshCnt();
    void refreshCountDown();
    void refreshCountDown(float dt);
    void refreshBar(engine::Ref* object);
    void refreshLevel();
    void refreshGuide();
    void onGuideBtn();
    void onBarBtn();

    int getSelectedSlot() const { return selectedSlot; }
    const std::vector<SongModel*>& getDrawnSongs() const { return drawnSongs; }
    int getGuideStep() const { return guideStep; }

    void onExit() override;

protected:
    DailyChallengeDialog();
    ~DailyChallengeDialog() override;

private:
    void startRound(int songId, int slotValue);
    void buildCard(int slot, SongModel* song);
    bool showCard(int card, SongModel* song, float x, bool choose);
    void fadeInCards();

    int guideStep = -1;
    float guideTimer = 0;
    int selectedSlot = 0;
    std::vector<SongModel*> drawnSongs;
    bool mStatusRolling = false;
};
