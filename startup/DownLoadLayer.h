#pragma once
// The download screen: works through a list of relative file paths from the front, passing
// over every file that is already usable and fetching the others from the content server into
// the writable folder, one after the other. It ends in exactly one of: the success callback
// (every file present), the failure callback (a download failed; the rest is abandoned), or the
// close button (shown after 15 s; no callback). After a callback it removes itself, once.
// Each download reports to the screen that started it and to that task only; the screen also
// posts "onSuccessCallBack", "onProgressCallBack" and "onFailureCallBack" with itself as the
// object for whoever shows its progress (the splash scene's bar).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Layer.h"

namespace engine {
class Downloader;
class EventListenerTouchOneByOne;
class HttpClient;
class HttpResponse;
}  // namespace engine
class MySprite;

class DownLoadLayer : public engine::Layer {
public:
    static constexpr int kRunnerFrames = 14;
    static constexpr float kRunnerFrameTime = 0.048f;
    using Callback = std::function<void(engine::Ref*)>;

    static constexpr float kCloseButtonDelay = 15.0f;
    static constexpr float kLoadTimeInterval = 1.0f;
    static constexpr float kPercentCap = 49.0f;

    DownLoadLayer();
    ~DownLoadLayer() override;
    bool init() override;
    void onEnter() override;
    // Leaving the stage (its scene replaced) closes the screen without a callback: a reply
    // still under way, which keeps it alive, finds it closed.
    void onExit() override;

    void setSuccessCallback(const Callback& callback) { m_successCallback = callback; }
    void setFailureCallback(const Callback& callback) { m_failureCallback = callback; }
    // Told when the screen is closed before either callback ran (the close button), so a
    // caller that took something for the song can give it back.
    void setClosedCallback(const std::function<void()>& callback) { m_closedCallback = callback; }

    // Builds the screen and starts the list. false: a song's files before play; true: the
    // content update at start-up. With nothing to fetch it reports success at once and removes
    // itself, so no empty screen is left swallowing touches.
    void initView(bool hotUpdateMode);
    // Handles the front of the list.
    void onDownLoadStr();
    // Starts the download of one relative path.
    void onHotUpdateValue(std::string path, std::string stamp);
    void onSuccessCallBack(engine::Ref* sender);
    void onFailureCallBack(engine::Ref* sender);
    void onProgressCallBack(engine::Ref* sender);
    // Removes the screen without running either callback; a second close does nothing.
    void onClose(engine::Ref* sender);
    void updateLoadTime(float dt);
    void setBar(float percent);
    void updateDownLoad(float percent);
    void removeListener();

    // The web time retry of the front file (nothing in the game starts it): "onHttpRequest"
    // asks the web time service and fetches the front again after a proper answer;
    // "onFixedTimeRequest" fetches it again next frame.
    void onHttpRequest(engine::Ref* sender);
    void onFixedTimeRequest(engine::Ref* sender);
    void onHttpComplete(engine::HttpClient* client, engine::HttpResponse* response);
    bool readJson(const std::string& body);

    float getShownPercent() const { return m_shownPercent; }
    bool isHotUpdateMode() const { return m_hotUpdateMode; }

    // The files still to handle, front first; the creator fills it before initView.
    std::vector<std::string> downloadList;

    bool isClosed() const { return m_closed; }

    // The longest each download started afterwards may take (wall clock; the downloader's
    // own limit by default). A table is also never taken past the table reader's bound.
    void setTimeLimitSeconds(double seconds) { m_timeLimitSeconds = seconds; }

private:
    // Runs after the screen has finished; guards against a second removal.
    void finish(const Callback& callback);
    void initListener();
    void buildView();
    // The end of the download numbered `task`; reports of any other task are stale.
    void onTaskEnded(unsigned task, bool succeeded);
    void onTaskProgress(unsigned task, int64_t received, int64_t expected);
    void post(const char* name);

    int m_fileCount = 0;
    bool m_hotUpdateMode = false;
    // Started for the content update (the mode above is cleared once the list is sent): its
    // files are also the splash scene's pending list.
    bool m_updateScreen = false;
    float m_shownPercent = 0.0f;
    bool m_closed = false;
    float m_elapsed = 0.0f;
    MySprite* m_closeButton = nullptr;
    engine::EventListenerTouchOneByOne* m_touchListener = nullptr;
    Callback m_successCallback;
    Callback m_failureCallback;
    std::function<void()> m_closedCallback;
    std::unique_ptr<engine::Downloader> m_downloader;
    // The number of the download in flight (0: none); a file's reports carry its number.
    unsigned m_task = 0;
    unsigned m_nextTask = 0;
    double m_timeLimitSeconds = 0.0;
    // Cleared at destruction, so reports of a download still running reach nobody.
    std::shared_ptr<DownLoadLayer*> m_self;
};
