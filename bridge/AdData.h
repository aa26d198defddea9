#pragma once
// Interstitial pacing: whether an interstitial may be shown now. Keeps the settings the
// configuration server sends in "KRB_ServerConfig.json", a timer since the last interstitial,
// the game counters and a per-day count of main-tab interstitials that survives restarts.
// Main thread only.
#include <string>

#include "engine/Ref.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

class AdData : public engine::Ref {
public:
    // Defaults used until a settings reply says otherwise.
    static constexpr float kDefaultServerAdTime = 15.0f;
    static constexpr int kDefaultServerPlayCount = 1;
    static constexpr int kDefaultServerMainTab = 0;
    static constexpr int kDefaultServerMainTabLimit = 0;
    static constexpr int kDefaultServerNuPlayCount = 2;
    // Seconds between timer ticks.
    static constexpr float kTickInterval = 1.0f;

    // Created on first use (start-up load included); lives until the process ends.
    static AdData* getInstance();
    // Tests only: drops the instance and its timer; the next getInstance starts afresh.
    static void resetForTests();

    ~AdData() override = default;

    // The start-up step: counters and settings to their start values, the stored daily count
    // (reset when the day changed), then the timer.
    void initKey();
    void initData();

    void onAdsTimeUpdate(float dt);

    // The three questions; each may change the counters.
    bool onShowAdsGame();
    bool onShowAdsTab();
    bool onShowAdsNewUser();

    void setCurPlayCount();
    void setCurNuPlayCount();
    void setCurMainTabLimit(int count);
    // Also sets the daily main-tab count back to 0.
    void setCurDay(int day);

    // GET of base + file (an empty base is the configuration server setting); key unused.
    void onServerConfiguration(std::string file, std::string base, std::string key);
    void onHttpRequestCompletedPrice(engine::HttpClient* client, engine::HttpResponse* response);

    int getCurDay() const { return CurDay; }
    float getCurAdTime() const { return mCurAdTime; }
    int getCurPlayCount() const { return CurPlayCount; }
    int getCurNuPlayCount() const { return CurNuPlayCount; }
    int getCurMainTabLimit() const { return CurMainTabLimit; }
    bool getIsAdTimeReady() const { return mIsAdTimeReady; }
    float getServerAdTime() const { return mServerAdTime; }
    int getServerPlayCount() const { return mServerPlayCount; }
    int getServerMainTab() const { return mServerMainTab; }
    int getServerMainTabLimit() const { return mServerMainTabLimit; }
    int getServerNuPlayCount() const { return mServerNuPlayCount; }
    const std::string& getDisableModelsAll() const { return mDisableModels_All; }
    const std::string& getDisableModelsBanner() const { return mDisableModels_Banner; }
    const std::string& getDisableModelsFull() const { return mDisableModels_Full; }
    const std::string& getDisableModelsReward() const { return mDisableModels_Reward; }

private:
    AdData() = default;
    // Reads the members of "ServerConfiguration" that are present and well formed.
    void applyServerConfiguration(const std::string& body);

    static AdData* addata;

    int CurDay = 0;
    float mCurAdTime = 0.0f;
    int CurPlayCount = 0;
    int CurNuPlayCount = 0;
    int CurMainTabLimit = 0;
    bool mIsAdTimeReady = false;
    float mServerAdTime = kDefaultServerAdTime;
    int mServerPlayCount = kDefaultServerPlayCount;
    int mServerMainTab = kDefaultServerMainTab;
    int mServerMainTabLimit = kDefaultServerMainTabLimit;
    int mServerNuPlayCount = kDefaultServerNuPlayCount;
    std::string mDisableModels_All;
    std::string mDisableModels_Banner;
    std::string mDisableModels_Full;
    std::string mDisableModels_Reward;
};
