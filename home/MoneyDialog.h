#pragma once
// The not-enough-coins dialog: offers 300 coins for one rewarded video. The opener's page
// word travels with the video request, so analytics and the ad placement tell where the
// coins were wanted. Openers name it "mMoneyDialog" and add it to the running scene at 9999.
#include <string>

#include "engine/Layer.h"

class MoneyDialog : public engine::Layer {
public:
    static constexpr int kRewardCoins = 300;
    static constexpr float kVideoPollSeconds = 0.5f;

    // Autoreleased, not yet added anywhere; null when init fails.
    ENGINE_CREATE_FUNC(MoneyDialog)

    // from: the opener's page word ("homepage", "settlement", "InputDialog", "freeplay",
    // "storymode", "shoppage").
    void initView(std::string from);
    const std::string& getFrom() const { return m_from; }
    // Closes once; a second call does nothing.
    void onExitBtn();
    void onExit() override;

    // The video button and its poll of the rewarded-video result.
    void onVideoBtn();
    void updateMoneyCallback(float dt);

protected:
    MoneyDialog() = default;
    ~MoneyDialog() override;

private:
    std::string m_from;
    bool m_closed = false;
    // Set once the reward of this dialog's video was paid, so no later result pays again.
    bool m_paid = false;
};
