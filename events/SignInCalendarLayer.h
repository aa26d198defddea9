#pragma once
// The layer both seven-day calendars stand on: the view is built once, on the first entry,
// every scheduled callback stops when the calendar leaves the stage, and the banner it shows
// is hidden again when it goes.
#include "engine/Layer.h"

class SignInCalendarLayer : public engine::Layer {
public:
    ~SignInCalendarLayer() override;

    void onEnter() override;
    void onExit() override;

    bool getIsBuilt() const { return m_built; }

protected:
    SignInCalendarLayer() = default;
    // Builds the calendar's view; run once, on the first entry.
    virtual void initView() = 0;

private:
    bool m_built = false;
};
