#pragma once
// The achievements page over the profile page: one row for every achievement of the table,
// each claimed (a stamp), claimable (a claim button with a red dot) or in progress (its
// counter, and a "go" button to the song-list tab it counts). A claim records the achievement
// and pays its reward in one step: coins (1..1999), or a profile picture or banner, which the
// reward pop-up offers to use at once. The sort button switches between table order and the
// "Ownership" order (claimable rows first, then the claimed ones, then the rest) and is
// remembered.
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "profile/ProfileSubPage.h"

class AchievementModel;
class MySprite;

class AchievementLayer : public ProfileSubPage {
public:
    ENGINE_CREATE_FUNC(AchievementLayer)

    static constexpr const char* kLayerName = "mAchievementLayer";
    static constexpr const char* kScrollName = "mAchievementkScrollView";
    static constexpr const char* kContainerName = "mAchievementNode";
    static constexpr const char* kRowName = "mAchievementRow";  // tagged with the achievement's Id
    static constexpr const char* kRowTitleName = "mRowName";
    static constexpr const char* kRowTextName = "mRowText";
    static constexpr const char* kRewardIconName = "mRewardIcon";
    static constexpr const char* kRewardNumName = "mRewardNum";
    static constexpr const char* kStampName = "mStamp";
    static constexpr const char* kClaimButtonName = "mClaimBtn";
    static constexpr const char* kProgressName = "mProgress";
    static constexpr const char* kGoButtonName = "mGoBtn";
    static constexpr const char* kRewardPicture = "profilepicture";
    static constexpr const char* kRewardBanner = "banner";
    static constexpr float kRowHeight = 185.0f;
    // Coin rewards outside this range pay nothing.
    static constexpr int kMinCoinReward = 1;
    static constexpr int kMaxCoinReward = 1999;

    // Replaces any achievements page of the running scene with a new one at z 999 and builds
    // it; null when there is no running scene.
    static AchievementLayer* open();

    // Builds the page once: frame, list, close button.
    void initView();
    // Rebuilds the list in the current order from the statistics of now.
    void onAchievementNode();
    // Records the claim of achievement id and pays its reward in the same step; opens the
    // reward pop-up for a picture or banner. Nothing at all when it is already claimed. True
    // when the claim was saved.
    [[nodiscard]] bool onRewardCallback(int id);
    // The claim button of a row: counts the claim, pays it, and stamps the row. Nothing when
    // the achievement is unknown, already claimed or not reached.
    void onClaim(int id, MySprite* button);

    // The rows in display order for an order word.
    static std::vector<AchievementModel*> listFor(const std::string& sortWord);
    // Reached and not yet claimed.
    static bool isClaimable(AchievementModel* achievement);
    // The claimed flag of the record, or of the store when the record does not say so.
    static bool isClaimed(const AchievementModel* achievement, int id);

protected:
    AchievementLayer() = default;
    ~AchievementLayer() override = default;

    void refreshTitle() override;
    void storeSortStr(const std::string& word) override;
    void rebuildList() override { onAchievementNode(); }

private:
    engine::Node* buildRow(engine::Node* container, AchievementModel* achievement, float y);
    void addReward(engine::Node* row, AchievementModel* achievement);
    void addState(engine::Node* row, AchievementModel* achievement);
    void onGo(const std::string& tabName);
    // The balances on the page and the profile page after a coin reward.
    void showCoins();
    void stampRow(MySprite* button);
};
