#pragma once
// The first scene of every launch: logo, partner and a loading tip while the ad settings and
// the list configuration are asked for; the content update when one is due (two passes
// through a hidden download screen, the progress on the splash's own bar); the start-up data
// loading; then a tap anywhere leads to the home scene, or on the very first launch straight
// into the tutorial song.
#include <string>
#include <vector>

#include "kit/CSceneEx.h"

class DownLoadLayer;

class SplashScene : public CSceneEx {
public:
    static constexpr float kConfigurationTimeout = 2.0f;
    static constexpr float kSkipDelay = 5.0f;
    static constexpr float kTapDelay = 0.5f;
    static constexpr float kTapDelayLong = 1.0f;
    static constexpr float kCurtainDelay = 1.0f;
    static constexpr float kStartDelay = 1.25f;
    static constexpr int kDownloadLayerZ = 9999;
    static constexpr int kTutorialSong = 1001;
    // The whole update phase, both passes, ends by then at the latest (game time from the
    // start of the first pass): a server that trickles cannot hold the launch for the
    // downloader's own ten minutes.
    static constexpr float kUpdateDeadline = 60.0f;
    // A download still running at the deadline is abandoned; its own time limit, in wall-clock
    // seconds, ends it this long after the deadline would have come. The margin keeps a slow
    // machine, whose frames run late, from ending a download before the deadline in game time.
    static constexpr float kAbandonedDownloadMargin = 60.0f;

    static SplashScene* create();
    SplashScene();
    ~SplashScene() override;

    void onEnter() override;
    void onExit() override;
    void onKeyReleased(engine::KeyCode keyCode, engine::Event* event) override;
    void initUI() override;
    virtual void onKeyBack();

    void ininAction();
    void doUIVis(bool tapScreen);
    // The start-up data loading; runs once a launch.
    void doSth();
    void startGame(float dt);
    void setBar(float percent);
    void updateDownLoad(float percent);

    // The content update.
    void downloadUpdate();
    void downloadNext();
    void onJsonComplete(engine::Ref* object);
    void onHotUpdateClose(engine::Ref* object);
    void onHotUpdateSkip(engine::Ref* object);
    void onHotUpdateRetry(engine::Ref* object);
    void onHotUpdateClean(engine::Ref* object);
    void onProgressCallBack(engine::Ref* object);

    SplashScene* initView() { return this; }
    void addLoadNextTextures(std::string pattern, int count);

    // What tests and the host read.
    int getTapState() const { return m_tapState; }
    bool isConfigurationPending() const { return m_configurationPending; }
    bool isConfigurationAnswered() const { return m_configurationAnswered; }
    bool isStarted() const { return m_started; }
    int getFileCount() const { return m_fileCount; }
    float getShownPercent() const { return m_shownPercent; }
    int getStartupLoads() const { return m_startupLoads; }
    const std::vector<std::string>& getPreloadList() const { return m_preloadList; }

private:
    enum class Pass { None, First, Second };

    void onTap();
    void onSkip();
    // A download screen for the pending list, hidden; the splash shows the progress itself.
    DownLoadLayer* addDownloadLayer(bool transparent);
    // The ends of the update phase that run the start-up loading and show the tap screen.
    void endUpdate(bool keepHotUpdate, const char* event);
    // The update phase's deadline: the running pass is abandoned as failed.
    void onUpdateDeadline();
    void playScaled(engine::Node* armature, const std::string& animation, int playTimes);

    bool m_configurationPending = false;
    bool m_configurationAnswered = false;
    bool m_started = false;
    bool m_entered = false;
    int m_tapState = 0;
    int m_fileCount = 0;
    float m_shownPercent = 0.0f;
    float m_percentCap = 100.0f;
    std::vector<std::string> m_preloadList;
    // The running pass; a pass dropped on the way to the background is the one a return to
    // the foreground starts again.
    Pass m_pass = Pass::None;
    bool m_passDropped = false;
    bool m_sthDone = false;
    int m_startupLoads = 0;
    double m_updateStartedAt = 0.0;
};
