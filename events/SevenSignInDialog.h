#pragma once
// The seven-day sign-in calendar: seven day cells from the first rows of the sign-in table,
// one claim a game day, in order. A claim pays by reward code: coins and diamonds are left
// for the home scene to fly in, items are granted, put on or selected at once and announced
// with the item reward pop-up. The daily reset of GameData re-arms the claim.
#include <functional>
#include <utility>
#include <vector>

#include "events/SignInCalendarLayer.h"

class MySprite;

class SevenSignInDialog : public SignInCalendarLayer {
public:
    static constexpr float kCloseTime = 0.1f;

    // Made inline by its opener: construct, init, autorelease. It builds its view on entry.
    SevenSignInDialog() = default;
    void setFinishCallback(const std::function<void()>& callback) { m_finishCallback = callback; }
    // Runs the finish callback and removes the calendar 0.1 s later; only the first call.
    void onExitBtn(engine::Ref* sender = nullptr);
    // The claim of cell i (0..6); it pays only for today's cell while today's claim waits.
    void onClaim(int cell);

    bool isClosing() const { return m_closing; }
    // Cells built: the table's rows, at most seven.
    int getCellCount() const { return m_cells; }

private:
    void initView() override;
    void buildPanel();
    // What shows a claim once it is stored: analytics, notifications, the reward pop-up.
    using AfterSave = std::vector<std::function<void()>>;
    // Inside the claim's transaction: stores the reward and adds what shows it to `shown`.
    void giveReward(int code, int number, AfterSave& shown);

    bool m_closing = false;
    int m_cells = 0;
    engine::Vec2 m_panelRest;
    std::function<void()> m_finishCallback;
};
