// The achievement, banner, picture and gallery tables and the start-up achievement check.
#include <gtest/gtest.h>

#include "StatsWorld.h"
#include "engine/Node.h"
#include "engine/UserDefault.h"
#include "engine/testing/StoreFaults.h"
#include "stats/AchievementModel.h"
#include "stats/BannerModel.h"
#include "stats/GalleryModel.h"
#include "stats/InformationAttribute.h"
#include "stats/PictureModel.h"

using engine::testing::seedStore;

namespace {

// Checks how InformationManager combines the table files with the key-value store into records,
// running counts and tracked user properties. A test that depends on stored state writes it first
// and then calls start(), which rebuilds both singletons so that loading sees those keys. Records
// are then fetched by id or by row index and compared with the counts kept beside them. The last
// test goes the other way: it changes records, counts and store together inside one transaction,
// has the commit refused, and expects the earlier state back.
class StatsTables : public StatsWorld {};

TEST_F(StatsTables, RowsReadTheirColumns) {
    InformationManager* info = start();
    ASSERT_EQ(info->getAchievementCount(), 8);
    const AchievementModel* a = info->getAchievementModelById(3);
    ASSERT_NE(a, nullptr);
    // The index is the zero-based row and the id is a column of its own, so id 3 sits at index 2.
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
    // Row lookup tolerates an index on either side of the range: -1 and the count itself, one past
    // the last row, both give null, as does an unknown id.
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
    // The keys must be in the store before start(), because ownership is worked out while the
    // tables load.
    seedStore([&] {
        store()->setBoolForKey("mBannerModel_4", true);
        store()->setBoolForKey("mBannerModel_5", true);  // empty cell: the key is not read
        store()->setBoolForKey("mPictureModel_16", true);
        store()->setIntegerForKey("mGalleryModel_1", 0);
        store()->setIntegerForKey("mGalleryModel_4", 0);  // empty cell: the key is not read
        store()->setBoolForKey("mGalleryModelRed_1", true);
    });
    InformationManager* info = start();
    // Ownership reads inverted: 0 is the owned value. Banner 4 has true under its key and gives 0,
    // while banner 5 stays at 1 although its key is also true, because that key is not read.
    EXPECT_EQ(info->getBannerModelById(4)->getIsUnlock(), 0);
    EXPECT_EQ(info->getBannerModelById(5)->getIsUnlock(), 1);
    EXPECT_EQ(info->getBannerModel(2)->getIsUnlock(), 1);
    EXPECT_EQ(info->getPictureModelById(14)->getIsUnlock(), 0);
    // With nothing stored under its key, picture 15 stays at 1, while picture 16, stored as true,
    // gives 0.
    EXPECT_EQ(info->getPictureModelById(15)->getIsUnlock(), 1);
    EXPECT_EQ(info->getPictureModelById(16)->getIsUnlock(), 0);

    // Gallery keys hold the number itself, so a stored 0 is the unlocked value, unlike the
    // booleans used for banners and pictures.
    EXPECT_EQ(info->getGalleryModelById(1)->getModelUnlock(), 0);
    EXPECT_EQ(info->getGalleryModelById(2)->getModelUnlock(), 1);
    EXPECT_EQ(info->getGalleryModelById(3)->getModelUnlock(), 0);
    EXPECT_EQ(info->getGalleryModelById(4)->getModelUnlock(), 0);
    // Three of the four items above read 0, yet the count is 2, so it cannot be worked out from
    // getModelUnlock alone.
    EXPECT_EQ(info->getGalleryCompleteNum(), 2);
    EXPECT_TRUE(info->getGalleryModelById(1)->getIsNewUnlock());
    EXPECT_EQ(info->getCurRedGalleryNum(), 1);
    // The property carries the same figure as the completed count, sent as text.
    EXPECT_EQ(lastUserProperty("gallery_num"), "2");
}

TEST_F(StatsTables, TheStartUpCheckMarksMetAchievements) {
    seedStore([&] {
        store()->setBoolForKey("mRefreshSongRating", false);
        store()->setStringForKey("mInformationStr2", "perfect:1000_miss:4");
        // The first field is the song id and the second its play count, so both songs start with
        // one play.
        store()->setStringForKey("mSongStr_301", "301_1_1_0_0_0_0_1");
        store()->setStringForKey("mSongStr_302", "302_1_0_0_0_0_0_1");
        store()->setBoolForKey("mAchievementModelTip_2", true);  // met on an earlier start
        store()->setBoolForKey("mAchievementModel_6", true);  // claimed
    });
    InformationManager* info = start();

    struct Case {
        int id;
        bool tip;
    };
    // Five of the eight cases are true: 1, 2, 3, 4 and 8. Number 2 was already marked in the store
    // and still counts, while the claimed number 6 has no tip.
    for (const Case& c : {Case{1, true}, Case{2, true}, Case{3, true}, Case{4, true}, Case{5, false},
                          Case{6, false}, Case{7, false}, Case{8, true}}) {
        EXPECT_EQ(info->getAchievementModelById(c.id)->getIsTip(), c.tip) << c.id;
        // The tip must reach the store as well as the record; the false default makes a key that
        // was never written read as not met.
        EXPECT_EQ(store()->getBoolForKey("mAchievementModelTip_" + std::to_string(c.id), false), c.tip) << c.id;
    }
    EXPECT_TRUE(info->getAchievementModelById(6)->getIsComplete());
    EXPECT_EQ(info->getAchievementCompleteNum(), 1);
    // This matches the five tips in the table above; the claimed achievement goes into the
    // completed count instead.
    EXPECT_EQ(info->getCurRedAchievementNum(), 5);
    EXPECT_EQ(lastUserProperty("achievement_num"), "1");

    // The check has already run inside start(), so a changed miss count followed by a second call
    // must leave the total at 5.
    info->setCurSongMisses(100);
    info->setAchievementTip();  // runs once per load
    EXPECT_EQ(info->getCurRedAchievementNum(), 5);
}

TEST_F(StatsTables, MissingTablesAreEmpty) {
    // start() would point the asset root back at the fixture, so its resets are repeated by hand
    // here, with the root changed before the instance is created and initialised.
    setAssetRoot(std::string(RHYTHM_FIXTURES) + "/stats/no-such-folder");
    GameData::resetForTests();
    InformationManager::resetForTests();
    InformationManager* info = InformationManager::getInstance();
    info->init();
    EXPECT_EQ(info->getAchievementCount(), 0);
    EXPECT_EQ(info->getGalleryModelCount(), 0);
    EXPECT_EQ(info->getBannerModelById(4), nullptr);
    EXPECT_EQ(info->getCurRedAchievementNum(), 0);
    // lastUserProperty gives "-" when nothing was sent, so "0" shows that the count is reported
    // even when the tables are empty.
    EXPECT_EQ(lastUserProperty("achievement_num"), "0");
    EXPECT_EQ(lastUserProperty("gallery_num"), "0");
}

TEST_F(StatsTables, ScrollViewShieldsAreAddedOncePerNode) {
    InformationManager* info = start();
    engine::Node* page = engine::Node::create();
    info->onAddScrollViewDi(page, 200.0f, 150.0f);
    info->onAddScrollViewDi(page, 200.0f, 150.0f);
    info->onAddScrollViewDi(nullptr, 200.0f, 150.0f);
    // Two children after three calls: the repeated call adds nothing and the null node is
    // accepted.
    ASSERT_EQ(page->getChildrenCount(), 2u);
    const engine::Node* below = page->getChildByName("diHeight");
    const engine::Node* above = page->getChildByName("mHeight");
    ASSERT_NE(below, nullptr);
    ASSERT_NE(above, nullptr);
    EXPECT_EQ(below->getOpacity(), 0);
    // Anchored at its top edge, the lower shield reaches down from 200 - 5 = 195. The upper one is
    // anchored at its bottom edge and reaches up from 1280 - 150 + 5 = 1135, so the area between
    // them stays clear with 5 units to spare at each end.
    EXPECT_FLOAT_EQ(below->getAnchorPoint().y, 1.0f);
    EXPECT_FLOAT_EQ(below->getPosition().x, 360.0f);
    EXPECT_FLOAT_EQ(below->getPosition().y, 195.0f);
    EXPECT_FLOAT_EQ(above->getAnchorPoint().y, 0.0f);
    EXPECT_FLOAT_EQ(above->getPosition().y, 1280.0f - 150.0f + 5.0f);
}

// A store transaction that does not commit (a full disk): whatever flow changed the
// statistics, they come back as stored, in place (screens keep the same records), with no
// copy kept by the flow; the counts kept in memory only go back to where they stood.
TEST_F(StatsTables, ARefusedTransactionReadsTheStatisticsBackInPlace) {
    store()->setStringForKey("mSongStr_301", "301_3_2_1_0_1_0_0");
    store()->setIntegerForKey("mWeekRanking", 4);
    InformationManager* info = start();
    info->setGameName("Mira");
    // These pointers are taken before the flow and used again after it, which is how the test sees
    // whether records are restored in place or replaced.
    InformationAttribute* record = info->getSongVector(301);
    AchievementModel* achievement = info->getAchievementModelById(5);
    BannerModel* banner = info->getBannerModelById(4);
    PictureModel* picture = info->getPictureModelById(15);
    GalleryModel* gallery = info->getGalleryModelById(1);
    ASSERT_TRUE(record && achievement && banner && picture && gallery);
    // Flattens the state into one string so a single comparison covers it. It reads through the
    // held pointers, so a record that was swapped for a new one would not go unnoticed.
    auto held = [&]() {
        std::string out = std::to_string(info->getPlaySongNum()) + " " + std::to_string(info->getSongRating5()) +
                          " " + std::to_string(info->getSongWeekRating5()) + " " +
                          std::to_string(info->getCurSongPerfect()) + " | " + std::to_string(record->getPlaySongNum()) +
                          " " + std::to_string(info->getSongVector(302)->getPlaySongNum()) + " | " +
                          std::to_string(achievement->getIsComplete()) + std::to_string(achievement->getIsTip()) + " " +
                          std::to_string(banner->getIsUnlock()) + " " + std::to_string(picture->getIsUnlock()) + " " +
                          std::to_string(gallery->getModelUnlock()) + std::to_string(gallery->getIsNewUnlock()) +
                          " | counts " + std::to_string(info->getAchievementCompleteNum()) + " " +
                          std::to_string(info->getCurRedAchievementNum()) + " " +
                          std::to_string(info->getGalleryCompleteNum()) + " " + std::to_string(info->getCurRedGalleryNum()) +
                          " | " + info->getGameName() + " " + std::to_string(info->getCurBannerNum()) + " " +
                          std::to_string(info->getWeekRanking()) + " " + std::to_string(info->getWeekRankingReward()) + " " +
                          std::to_string(info->getRankWeekIndex());
        return out;
    };
    const std::string before = held();

    // The commit count is read after the set-up, so the failure applies to the flow's commit and
    // not to what start() and setGameName stored.
    engine::testing::StoreFaults::failCommits(store()->getCommitCount());
    {
        // The inner block ends the transaction's life before the state is compared again.
        engine::StoreTransaction flow;
        info->setPlaySongNum(info->getPlaySongNum() + 1);
        info->setSongVector(301, true, 4);
        info->setCurSongPerfect(50);
        info->onSave();
        // A record first read inside the flow.
        info->setSongVector(302, true, 4);
        // Store key and record are changed separately, as are the counts, so the rollback has to
        // undo each side.
        store()->setBoolForKey("mAchievementModel_5", true);
        achievement->setIsComplete(true);
        achievement->setIsTip(true);
        info->setAchievementCompleteNum(info->getAchievementCompleteNum() + 1);
        info->setCurRedAchievementNum(info->getCurRedAchievementNum() + 1);
        store()->setBoolForKey("mBannerModel_4", true);
        banner->setIsUnlock(0);
        store()->setBoolForKey("mPictureModel_15", true);
        picture->setIsUnlock(0);
        store()->setIntegerForKey("mGalleryModel_1", 0);
        gallery->setModelUnlock(0);
        gallery->setIsNewUnlock(true);
        info->setGalleryCompleteNum(info->getGalleryCompleteNum() + 1);
        info->setCurRedGalleryNum(info->getCurRedGalleryNum() + 1);
        EXPECT_TRUE(info->setGameName("Other"));
        info->setCurBannerNum(5);
        info->setWeekRankingReward(300);
        (void)info->setRankWeekIndex(9);
        // Proves that the edits really changed the state; without it the comparison after the
        // block could pass with nothing to undo.
        ASSERT_NE(held(), before);
        EXPECT_FALSE(flow.commit());
    }
    EXPECT_EQ(held(), before);
    // Equal values are not enough: the lookup must still return the same object that was held
    // before the flow.
    EXPECT_EQ(info->getSongVector(301), record);
    EXPECT_EQ(info->getAchievementModelById(5), achievement);

    // A later save stores what the store held, not what was undone.
    info->onSave();
    // Reloads from the store alone, so anything the refused flow left behind in memory and then
    // saved would show up here.
    InformationManager* next = start();
    // The flow had raised this from 0 to 1 and the perfect count to 50; the 3 plays of song 301
    // are the ones seeded at the top.
    EXPECT_EQ(next->getPlaySongNum(), 0);
    EXPECT_EQ(next->getCurSongPerfect(), 0);
    EXPECT_EQ(next->getSongVector(301)->getPlaySongNum(), 3);
}

}  // namespace
