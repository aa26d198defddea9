#pragma once
// The "DAILY GIFT" calendar: seven days of fixed rewards (coins, a note skin on day 3, a hero
// skin on day 7), one claim a game day, in order, kept apart from the seven-day sign-in
// calendar in its own two keys. No screen opens it yet; a host constructs it, may give it a
// finish callback and adds it to the running scene.
#include <functional>

#include "events/SignInCalendarLayer.h"

class SignInDialog : public SignInCalendarLayer {
public:
    struct Day {
        const char* picture;
        const char* icon;
        float iconScale;
        int coins;
        int rewardCode;  // coins, or the skin's kind
        int skinId;
    };
    static const Day kDays[7];

    SignInDialog() = default;
    void setFinishCallback(const std::function<void()>& callback) { m_finishCallback = callback; }
    // Runs the finish callback and removes the calendar; only the first call.
    void onExitBtn(engine::Ref* sender = nullptr);
    // The claim of cell i (0..6); it pays only for today's cell while today's claim waits.
    void onClaim(int cell);

    bool isClosing() const { return m_isClosing; }

private:
    void initView() override;
    // The pop-up of a day that paid a skin; granted: the skin is known and was unlocked.
    void showSkinReward(const Day& day, bool granted);
    void onUse(const Day& day);

    bool m_isClosing = false;
    std::function<void()> m_finishCallback;
};
