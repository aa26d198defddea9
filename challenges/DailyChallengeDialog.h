#pragma once
// The daily challenge page. For now an empty page that closes; its songs and plays come
// with the daily challenge.
#include "engine/Layer.h"

class DailyChallengeDialog : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(DailyChallengeDialog)

    void initView();
    // Removes "mDailyChallengeLayer" from the running scene and posts "close_daily_challenge".
    void onExitBtn();

protected:
    DailyChallengeDialog() = default;
    ~DailyChallengeDialog() override = default;
};
