#pragma once
// The hub scene the player returns to between songs: the characters on a background, the
// currency bar, a column of event and challenge buttons and a bottom tab bar whose tabs host
// the song list, the mod or story page, the shop, the wardrobe and the profile page. It runs
// the ticket refill, the boss cycle and the daily challenge period, flies in rewards won
// elsewhere, and after a song opens the right page and the automatic pop-ups.
//
// Split by concern: HomeScene.cpp (construction, notifications, lifecycle),
// HomeSceneLayout.cpp (view build, tab bar, page hosting), HomeSceneTimers.cpp (timers and
// the boss entrance), HomeSceneRouting.cpp (routing after a song, automatic pop-ups),
// HomeSceneSideButtons.cpp (characters, side buttons, red dots, battle-pass button, fly-ins).
#include <cstdint>
#include <string>

#include "engine/Types.h"
#include "kit/CSceneEx.h"

namespace engine {
class Node;
}

class HomeScene : public CSceneEx {
public:
    // Tab indices kept by GameData::getHomeSceneTabIndex (3 is never set and reads as 4).
    static constexpr int kTabSong = 0;
    static constexpr int kTabShop = 1;
    static constexpr int kTabMod = 2;
    static constexpr int kTabUserAlias = 3;
    static constexpr int kTabUser = 4;
    static constexpr int kTabClothing = 5;

    static constexpr float kInitViewDelay = 0.032f;
    static constexpr float kPageSlideSeconds = 0.35f;
    static constexpr float kTabButtonSeconds = 0.2f;
    static constexpr float kTapBlockSeconds = 0.1f;
    static constexpr float kMusicKeeperInterval = 2.0f;

    // Daily challenge: a period lasts kDailyPeriodSeconds (inclusive).
    static constexpr std::int64_t kDailyPeriodSeconds = 86400;

    // Songs started before a side button or pop-up shows.
    static constexpr int kBattlePassSongs = 2;
    static constexpr int kDailyChallengeSongs = 3;
    static constexpr int kBossSongs = 5;
    static constexpr int kInvitationSongs = 7;
    static constexpr int kSignInDays = 7;

    // The characters bob once every 1 / 0.85 seconds.
    static constexpr float kIdleBeatsPerSecond = 0.85f;
    // The need shown for a pass level that has no row.
    static constexpr int kDefaultPassNeed = 15;

    HomeScene();
    ~HomeScene() override;

    // Allocated, constructed, initialised and autoreleased; null when init fails.
    ENGINE_CREATE_FUNC(HomeScene)

    void onEnter() override;
    void onExit() override;

    // ---- View build, tab bar and page hosting ----------------------------------------------
    void initView();
    void onMyBtnSp(std::string name);
    void addSongLayer();
    void addModLayer();
    void addClothingLayer();
    void addShopLayer(int page);
    void onShopBtnCallback(int page);
    void onClothingBtnCallback();
    void onUserBtnCallback();
    void onRankBtnCallback();
    void doLastIndexCharge(int index, std::string name, bool hide, int direction,
                           bool moveBackground, bool moveCurrencyBar);
    void doPageAnim(std::string name, bool hide, int direction);

    // ---- Timers -----------------------------------------------------------------------------
    void refreshBossTime();
    void onUpdateBossTime(float dt);
    void initmp3(float dt);

    // ---- Routing after a song and the automatic pop-ups ------------------------------------
    void doAutoOpen(engine::Ref* object);
    void showSignDialog();
    void onShowSignInDialog();
    void openDcJoinDialog();

    // ---- Characters, side buttons, red dots, battle-pass button ----------------------------
    void initAction(engine::Ref* object);
    void onDragonBonesUpdate(float dt);
    void refreshBattlePassInfo();
    void refreshBar();

    // ---- Notification handlers --------------------------------------------------------------
    void onClickSongBtn(engine::Ref* object);
    void onPumpkinCallBack(engine::Ref* object);
    void addChristmasBtnRed(engine::Ref* object);
    void onLanguageNotified(engine::Ref* object);
    void onUpdateRed(engine::Ref* object);
    void onCloseBossChallenge(engine::Ref* object);
    void onCloseBattlePass(engine::Ref* object);
    void onClickShopBtn(engine::Ref* object);
    void closeRank(engine::Ref* object);
    void refreshBattlePassProperty(engine::Ref* object);
    void refreshBattlePassInfo(engine::Ref*) { refreshBattlePassInfo(); }
    void refreshShopFreeRed(engine::Ref* object);
    void doDiamondAction(engine::Ref* object);
    void firstDailyChallengeAppear(engine::Ref* object);
    void doMoneyAction(engine::Ref* object);

    // Read by tests and the host.
    int getShownHeroId() const { return shownHeroId; }
    int getShownPartnerId() const { return shownPartnerId; }
    float getIdlePeriod() const { return idlePeriod; }
    float getIdleTimeScale() const { return idleTimeScale; }
    bool getFullBar() const { return fullBar; }
    bool getIsViewBuilt() const { return m_viewBuilt; }

private:
    // The tab a name stands for; -1 for "rank" and unknown names.
    static int tabIndexOf(const std::string& name);
    // The stored tab index, with 3 read as 4 and values out of range as the song tab.
    int currentTab() const;
    engine::Node* tabBar() const;
    // Tab-button animation of the full bar towards the selected tab.
    void animateTabButtons(int selected);
    // Slides `page` in from x = start to x 0, unless the tab is already the current one.
    void slideIn(engine::Node* page, float start, bool slide);
    // Brings "bg" or "mUserBg" back from the side of start.
    void bringBack(engine::Node* node, float start, float centreX);
    void takeAwayPagesFor(int tab);
    void buildBackground();
    void buildSideButtons();
    void buildBossEntrance();
    void buildTabBar();
    void buildBattlePassButton();
    void routeEntry();
    void openChristmasPromotion();
    void onBossBtn();
    void onSignInBtn();
    void onChristmasBtn();
    void onDailyChallengeBtn();
    void onBattlePassBtn();
    void onPumpkinBtn();
    void onModBtn(engine::Ref* sender);
    void onSongTabBtn();
    void onShopTabBtn();
    void onClothingTabBtn();
    void onSignInClosed();
    void refreshTickets(std::int64_t now);
    void refreshDailyPeriod(std::int64_t now);
    // Builds one character display under "bg"; null when it has no armature.
    engine::Node* addCharacter(std::string base, const std::string& name, engine::Vec2 offset,
                               float scale, bool flip);

    int shownHeroId = 0;
    int shownPartnerId = 0;
    float idleClock = 0;
    float idlePeriod = 1.0f / kIdleBeatsPerSecond;
    float idleTimeScale = 1;
    bool fullBar = false;
    engine::Vec2 songTabPos;
    engine::Vec2 clothingTabPos;
    engine::Vec2 shopTabPos;
    engine::Vec2 userTabPos;
    engine::Vec2 modTabPos;

    bool m_viewBuilt = false;
    // A stored time in the future is logged once a scene, not every frame.
    bool m_futureDailyLogged = false;
};
