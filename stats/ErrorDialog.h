#pragma once
// The load-failed pop-up of the leaderboard: "TIPS", the failure message and an OK button that
// closes it. It changes no state of the game; the leaderboard dialog opens one at a time. Made
// with new, init and autorelease; it builds itself when it enters the running scene.
#include "stats/RankPopup.h"

class ErrorDialog : public RankPopup {
public:
    static const char* const kMessage;

    ErrorDialog() = default;

    void initView() override;

private:
    void onOkBtn(engine::Ref* sender);
};
