#pragma once
// The revive offer after a death: 5 s to tap the revive button, else (or with the give-up
// button) the song ends as failed. It reports through exactly one of its two callbacks, once,
// then removes itself; it covers the window and swallows every touch while it is shown.
#include <functional>

#include "engine/Node.h"

class GameReliveDialog : public engine::Node {
public:
    using Callback = std::function<void(engine::Ref*)>;

    static constexpr float kCountdownSeconds = 5.0f;

    GameReliveDialog() = default;
    ~GameReliveDialog() override;
    // Constructed and initialised; null when that fails.
    static GameReliveDialog* create();

    void setConfirmCallback(const Callback& callback) { confirmCallback = callback; }
    void setDismissCallback(const Callback& callback) { dismissCallback = callback; }
    // Builds the view and starts the countdown; the flag changes nothing.
    void initView(bool unused);
    void noBtnCallback(engine::Ref* sender);
    void onCountingDown(float dt);
    // Gives up without a sound and leaves the countdown running.
    void onCancelClick(engine::Ref* sender);
    // Runs the countdown step every frame again.
    void onRewardCoinsCallback(engine::Ref* sender);
    void initDoubleReliveView();

    void onEnter() override;
    void onExit() override;

    float getTimeLeft() const { return timeLeft; }
    bool getIsClosed() const { return isClosed; }

private:
    void confirm();
    // The dismiss path, once: callback, then removal.
    void dismiss();
    void startCountdown();
    void stopCountdown();

    float timeLeft = kCountdownSeconds;
    bool isClosed = false;
    bool isDoubleRevive = false;
    Callback dismissCallback;
    Callback confirmCallback;
};
