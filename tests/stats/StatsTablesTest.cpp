// The achievement, banner, picture and gallery tables and the start-up achievement check.
#include <gtest/gtest.h>

#include "StatsWorld.h"
#include "engine/Node.h"
#include "stats/AchievementModel.h"
#include "stats/BannerModel.h"
#include "stats/GalleryModel.h"
#include "stats/PictureModel.h"

namespace {

class StatsTables : public StatsWorld {};

TEST_F(StatsTables, RowsReadTheirColumns) {
    InformationManager* info = start();
    ASSERT_EQ(info->getAchievementCount(), 8);
    const AchievementModel* a = info->getAchievementModelById(3);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getIndex(), 2);
    EXPECT_EQ(a->getAchievementName(), "Hard Stars");
    EXPECT_EQ(a->getAchievementStr(), "Two hard S+");
    EXPECT_EQ(a->getType(), "song");
    EXPECT_EQ(a->getNumber(), 2);
    EXPECT_EQ(a->getRating(), 4);
    EXPECT_EQ(a->getTabName(), "HardTab");
    EXPECT_EQ(a->getIcon(), "ach/3.png");
    EXPECT_EQ(a->getRewardType(), "banner");
    EXPECT_EQ(a->getRewardNum(), 5);
    EXPECT_EQ(info->getAchievementModelById(1)->getRating(), -1);
    EXPECT_EQ(info->getAchievementModelById(8)->getIcon(), "");

    const PictureModel* p = info->getPictureModel(1);
    EXPECT_EQ(p->getId(), 15);
    EXPECT_EQ(p->getDisplayName(), "Second");
    EXPECT_EQ(p->getIcon(), "picture/15.png");
    EXPECT_EQ(info->getPictureModel(-1), nullptr);
    EXPECT_EQ(info->getPictureModel(info->getPictureCount()), nullptr);
    EXPECT_EQ(info->getPictureModelById(99), nullptr);
    // Duplicate ids: the first row wins.
    EXPECT_EQ(info->getBannerModelById(6)->getDisplayName(), "Tide");

    const GalleryModel* g = info->getGalleryModelById(1);
    EXPECT_EQ(g->getModelIndex(), 0);
    EXPECT_EQ(g->getModelName(), "One");
    EXPECT_EQ(g->getModelIcon(), "gallery/1.png");
    EXPECT_EQ(g->getModelLabel(), "L1");
    EXPECT_EQ(g->getModelText(), "Hello");
    EXPECT_EQ(info->getGalleryModelById(2)->getModelText(), "0");
    EXPECT_EQ(info->getGalleryModelById(3)->getModelText(), "10");
    EXPECT_EQ(info->getGalleryModel(4), nullptr);
}

TEST_F(StatsTables, OwnershipAndUnlockKeys) {
    store()->setBoolForKey("mBannerModel_4", true);
    store()->setBoolForKey("mBannerModel_5", true);  // empty cell: the key is not read
    store()->setBoolForKey("mPictureModel_16", true);
    store()->setIntegerForKey("mGalleryModel_1", 0);
    store()->setIntegerForKey("mGalleryModel_4", 0);  // empty cell: the key is not read
    store()->setBoolForKey("mGalleryModelRed_1", true);
    InformationManager* info = start();
    EXPECT_EQ(info->getBannerModelById(4)->getIsUnlock(), 0);
    EXPECT_EQ(info->getBannerModelById(5)->getIsUnlock(), 1);
    EXPECT_EQ(info->getBannerModel(2)->getIsUnlock(), 1);
    EXPECT_EQ(info->getPictureModelById(14)->getIsUnlock(), 0);
    EXPECT_EQ(info->getPictureModelById(15)->getIsUnlock(), 1);
    EXPECT_EQ(info->getPictureModelById(16)->getIsUnlock(), 0);

    EXPECT_EQ(info->getGalleryModelById(1)->getModelUnlock(), 0);
    EXPECT_EQ(info->getGalleryModelById(2)->getModelUnlock(), 1);
    EXPECT_EQ(info->getGalleryModelById(3)->getModelUnlock(), 0);
    EXPECT_EQ(info->getGalleryModelById(4)->getModelUnlock(), 0);
    EXPECT_EQ(info->getGalleryCompleteNum(), 2);
    EXPECT_TRUE(info->getGalleryModelById(1)->getIsNewUnlock());
    EXPECT_EQ(info->getCurRedGalleryNum(), 1);
    EXPECT_EQ(lastUserProperty("gallery_num"), "2");
}

TEST_F(StatsTables, TheStartUpCheckMarksMetAchievements) {
    store()->setBoolForKey("mRefreshSongRating", false);
    store()->setStringForKey("mInformationStr2", "perfect:1000_miss:4");
    store()->setStringForKey("mSongStr_301", "301_1_1_0_0_0_0_1");
    store()->setStringForKey("mSongStr_302", "302_1_0_0_0_0_0_1");
    store()->setBoolForKey("mAchievementModelTip_2", true);  // met on an earlier start
    store()->setBoolForKey("mAchievementModel_6", true);     // claimed
    InformationManager* info = start();

    struct Case {
        int id;
        bool tip;
    };
    for (const Case& c : {Case{1, true}, Case{2, true}, Case{3, true}, Case{4, true}, Case{5, false},
                          Case{6, false}, Case{7, false}, Case{8, true}}) {
        EXPECT_EQ(info->getAchievementModelById(c.id)->getIsTip(), c.tip) << c.id;
        EXPECT_EQ(store()->getBoolForKey("mAchievementModelTip_" + std::to_string(c.id), false), c.tip) << c.id;
    }
    EXPECT_TRUE(info->getAchievementModelById(6)->getIsComplete());
    EXPECT_EQ(info->getAchievementCompleteNum(), 1);
    EXPECT_EQ(info->getCurRedAchievementNum(), 5);
    EXPECT_EQ(lastUserProperty("achievement_num"), "1");

    info->setCurSongMisses(100);
    info->setAchievementTip();  // runs once per load
    EXPECT_EQ(info->getCurRedAchievementNum(), 5);
}

TEST_F(StatsTables, MissingTablesAreEmpty) {
    setAssetRoot(std::string(RHYTHM_FIXTURES) + "/stats/no-such-folder");
    GameData::resetForTests();
    InformationManager::resetForTests();
    InformationManager* info = InformationManager::getInstance();
    info->init();
    EXPECT_EQ(info->getAchievementCount(), 0);
    EXPECT_EQ(info->getGalleryModelCount(), 0);
    EXPECT_EQ(info->getBannerModelById(4), nullptr);
    EXPECT_EQ(info->getCurRedAchievementNum(), 0);
    EXPECT_EQ(lastUserProperty("achievement_num"), "0");
    EXPECT_EQ(lastUserProperty("gallery_num"), "0");
}

TEST_F(StatsTables, ScrollViewShieldsAreAddedOncePerNode) {
    InformationManager* info = start();
    engine::Node* page = engine::Node::create();
    info->onAddScrollViewDi(page, 200.0f, 150.0f);
    info->onAddScrollViewDi(page, 200.0f, 150.0f);
    info->onAddScrollViewDi(nullptr, 200.0f, 150.0f);
    ASSERT_EQ(page->getChildrenCount(), 2u);
    const engine::Node* below = page->getChildByName("diHeight");
    const engine::Node* above = page->getChildByName("mHeight");
    ASSERT_NE(below, nullptr);
    ASSERT_NE(above, nullptr);
    EXPECT_EQ(below->getOpacity(), 0);
    EXPECT_FLOAT_EQ(below->getAnchorPoint().y, 1.0f);
    EXPECT_FLOAT_EQ(below->getPosition().x, 360.0f);
    EXPECT_FLOAT_EQ(below->getPosition().y, 195.0f);
    EXPECT_FLOAT_EQ(above->getAnchorPoint().y, 0.0f);
    EXPECT_FLOAT_EQ(above->getPosition().y, 1280.0f - 150.0f + 5.0f);
}

}  // namespace
