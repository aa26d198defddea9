#pragma once
// The download screen: works through a list of relative file paths from the front, passing
// over every file that is already usable and fetching the others from the content server into
// the writable folder, one after the other. It ends in exactly one of: the success callback
// (every file present), the failure callback (a download failed; the rest is abandoned), or the
// close button (shown after 15 s; no callback). After a callback it removes itself, once.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Layer.h"

namespace engine {
class Downloader;
class EventListenerTouchOneByOne;
}  // namespace engine
class MySprite;

class DownLoadLayer : public engine::Layer {
public:
    using Callback = std::function<void(engine::Ref*)>;

    static constexpr float kCloseButtonDelay = 15.0f;
    static constexpr float kLoadTimeInterval = 1.0f;
    static constexpr float kPercentCap = 49.0f;

    DownLoadLayer();
    ~DownLoadLayer() override;
    bool init() override;
    void onEnter() override;

    void setSuccessCallback(const Callback& callback) { m_successCallback = callback; }
    void setFailureCallback(const Callback& callback) { m_failureCallback = callback; }

    // Builds the screen and starts the list. false: a song's files before play; true: the
    // content update at start-up. An empty list does nothing more.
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

    // The files still to handle, front first; the creator fills it before initView.
    std::vector<std::string> downloadList;

    bool isClosed() const { return m_closed; }

private:
    // Runs after the screen has finished; guards against a second removal.
    void finish(const Callback& callback);
    void initListener();

    int m_fileCount = 0;
    bool m_hotUpdateMode = false;
    float m_shownPercent = 0.0f;
    bool m_closed = false;
    float m_elapsed = 0.0f;
    MySprite* m_closeButton = nullptr;
    engine::EventListenerTouchOneByOne* m_touchListener = nullptr;
    Callback m_successCallback;
    Callback m_failureCallback;
    std::unique_ptr<engine::Downloader> m_downloader;
    // Cleared at destruction, so reports of a download still running reach nobody.
    std::shared_ptr<DownLoadLayer*> m_self;
};
