// The sub-pages opened from the profile page: the page hears a claim through its
// notifications, the gallery clears the page's dot, and both sub-pages go with the page while
// a reward pop-up stays.
#include <gtest/gtest.h>

#include <string>

#include "SubPageWorld.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "profile/AchievementLayer.h"
#include "profile/GalleryLayer.h"
#include "profile/GetAchievementRewardDialog.h"
#include "profile/UserDialog.h"

namespace {

// Runs the profile page and its two sub-pages in one scene on the "pages" fixture, where the page
// learns of changes only as a real claim or visit makes them.
class SubPagesOnTheProfilePage : public SubPageWorld {
protected:
    // The name is set first because entry() looks nodes up by a path starting with it, and
    // initView() runs once the page is in the scene.
    UserDialog* openProfile() {
        UserDialog* profile = UserDialog::create();
        profile->setName("mUserDialog");
        scene->addChild(profile);
        profile->initView();
        advanceFrames(1);
        return profile;
    }
    engine::Node* entry(const std::string& panel) const {
        return findNode("mUserDialog/mUserScrollView/mUserNode/" + panel);
    }
};

TEST_F(SubPagesOnTheProfilePage, AClaimAndAGalleryVisitReachTheProfilePageAndTheSubPagesGoWithIt) {
    // Both flags go into the store before start(), which resets the statistics and initialises
    // them again from that store.
    store()->setBoolForKey("mAchievementModelTip_4", true);
    store()->setBoolForKey("mGalleryModelRed_2", true);
    start();
    info()->setCurSongMisses(1);
    UserDialog* profile = openProfile();
    ASSERT_NE(entry("mAchievementBottom/mBtnRedTip"), nullptr);
    EXPECT_TRUE(entry("mAchievementBottom/mBtnRedTip")->isVisible());
    EXPECT_TRUE(entry("mGalleryBottom/mBtnRedTip")->isVisible());

    profile->onAchievementLayer();
    advanceFrames(1);
    engine::Node* rows = container(AchievementLayer::kLayerName, AchievementLayer::kScrollName);
    // A row's tag is its achievement's id, so tag 4 is the row whose flag was stored as
    // mAchievementModelTip_4.
    tapAndSettle(button(rows->getChildByTag(4), AchievementLayer::kClaimButtonName));
    EXPECT_EQ(labelText("mUserDialog/mUserScrollView/mUserNode/mAchievementBottom/mAchievementNum"), "(1 / 7)");
    // Achievement 4 was the one waiting claim, so claiming it also puts the dot out.
    EXPECT_FALSE(entry("mAchievementBottom/mBtnRedTip")->isVisible());
    ASSERT_NE(scene->getChildByName(GetAchievementRewardDialog::kDialogName), nullptr);

    profile->onGalleryLayer();
    advanceFrames(1);
    EXPECT_FALSE(entry("mGalleryBottom/mBtnRedTip")->isVisible());
    EXPECT_EQ(info()->getCurRedGalleryNum(), 0);

    scene->removeChild(profile);
    advanceFrames(1);
    EXPECT_EQ(scene->getChildByName(AchievementLayer::kLayerName), nullptr);
    EXPECT_EQ(scene->getChildByName(GalleryLayer::kLayerName), nullptr);
    // The pop-up outlives the page and still closes once.
    tapAndSettle(findNode(std::string(GetAchievementRewardDialog::kDialogName) +
                          "/mAchievementRewardGetLayer/mAchievementBottom/mUseBtn"));
    // The reward of achievement 4 is a picture, and the button makes it the current one even
    // though the page that started the claim has gone.
    EXPECT_EQ(info()->getCurPictureNum(), 15);
    EXPECT_EQ(scene->getChildByName(GetAchievementRewardDialog::kDialogName), nullptr);
}

}  // namespace
