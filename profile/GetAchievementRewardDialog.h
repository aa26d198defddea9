#pragma once
// The pop-up of a picture or banner won with an achievement: "NEW PICTURE", the reward, and a
// "USE" button that makes it the current picture or banner. It stays above the achievements
// page until its close or USE button removes it.
#include "engine/Node.h"

class GetAchievementRewardDialog : public engine::Node {
public:
    ENGINE_CREATE_FUNC(GetAchievementRewardDialog)

    static constexpr int kZOrder = 9999;
    static constexpr const char* kDialogName = "mGetAchievementRewardDialog";
    static constexpr const char* kMaskName = "mAchievementRewardGetLayer";
    static constexpr const char* kPanelName = "mAchievementBottom";
    static constexpr const char* kCloseButtonName = "mCloseBtn";
    static constexpr const char* kUseButtonName = "mUseBtn";
    static constexpr const char* kRewardName = "mRewardSp";
    static constexpr const char* kBannerPlacement = "banner_getAchievementReward";

    bool init() override;
    void onExit() override;

    // Builds the pop-up for the reward of achievement id.
    void initView(int id);
    // Removes the pop-up; only the first call does.
    void onExitBtn();

protected:
    GetAchievementRewardDialog() = default;
    ~GetAchievementRewardDialog() override;

private:
    // USE: selects the reward when it is a picture or banner the player owns.
    void onUseBtn(const std::string& rewardType, int rewardNum);

    bool m_closed = false;
};
