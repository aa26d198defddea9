#pragma once
// The seven-day sign-in calendar. For now an empty pop-up that runs its finish callback when
// it closes; its days and claims come with the sign-in calendar.
#include <functional>
#include <utility>

#include "engine/Layer.h"

class SevenSignInDialog : public engine::Layer {
public:
    // Made inline by its opener: construct, init, autorelease. It builds its view on entry.
    SevenSignInDialog() = default;
    ~SevenSignInDialog() override = default;

    void onEnter() override;
    void setFinishCallback(const std::function<void()>& callback) { m_finishCallback = callback; }
    // Removes the calendar, then runs the finish callback.
    void onExitBtn();

    bool getIsBuilt() const { return m_built; }

private:
    void initView();

    bool m_built = false;
    std::function<void()> m_finishCallback;
};
