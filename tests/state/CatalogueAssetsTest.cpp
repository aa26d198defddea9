// The sample asset set loads through the same loaders, complete and without rejected names.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CatalogueFixture.h"
#include "state/models/BlockAttribute.h"
#include "state/models/SongModel.h"
#include "stats/InformationManager.h"

namespace {

// Loads the sample assets under RHYTHM_ASSETS through the fixture's loadFrom() and checks that the
// result can be used as it stands: tables yield rows, the scenes that built-in songs name resolve,
// and nothing is logged as rejected. Table sizes are mostly lower bounds, so rows can be added to
// the assets without touching the tests. Charts are read separately, by song id passed as text.
class CatalogueAssets : public CatalogueWorld {};

TEST_F(CatalogueAssets, SampleSetHasEveryTable) {
    GameData* data = loadFrom(RHYTHM_ASSETS);
    const std::vector<int> builtIn = data->getBuiltInSongList();
    EXPECT_NE(std::find(builtIn.begin(), builtIn.end(), 1001), builtIn.end());
    EXPECT_NE(std::find(builtIn.begin(), builtIn.end(), 1002), builtIn.end());
    EXPECT_FALSE(data->getHaveSongs(1).empty());
    EXPECT_GT(data->getModModelCount(), 0);
    EXPECT_GT(data->getStoryModelCount(), 0);
    EXPECT_GE(data->getWeekAll(), 1);
    EXPECT_GT(data->getTabModelCount(), 0);
    EXPECT_GT(data->getShopHeroModelCount(), 0);
    EXPECT_GT(data->getShopGFModelCount(), 0);
    EXPECT_GT(data->getShopNoteModelCount(), 0);
    EXPECT_GT(data->getBattlePassModelCount(), 0);
    EXPECT_GT(data->getChallengeBotModelCount(), 0);
    // An exact count, unlike its neighbours: one row more or less in this table fails the test.
    EXPECT_EQ(data->getSevenSignModelCount(), 7);
    EXPECT_GE(data->getSplashTipListModelCount(), 2);
    for (int id : builtIn) {
        const SongModel* song = data->getSongByID(id);
        for (int sceneId : song->SongSceneIds) EXPECT_NE(data->getSceneModel(sceneId), nullptr) << id;
    }
    EXPECT_FALSE(logContains("rejected"));

    // The first log check has already covered the catalogue load. The log is not cleared in
    // between, so the second check covers init() too.
    InformationManager::getInstance()->init();
    EXPECT_GT(InformationManager::getInstance()->getAchievementCount(), 0);
    EXPECT_GT(InformationManager::getInstance()->getPictureCount(), 0);
    EXPECT_GT(InformationManager::getInstance()->getBannerCount(), 0);
    EXPECT_GT(InformationManager::getInstance()->getGalleryModelCount(), 0);
    EXPECT_FALSE(logContains("rejected"));
}

TEST_F(CatalogueAssets, BuiltInSongsHaveCharts) {
    GameData* data = loadFrom(RHYTHM_ASSETS);
    const std::vector<BlockAttribute*> tutorial = data->getBlockAttributeMap("1001");
    EXPECT_GE(tutorial.size(), 300u);
    for (size_t i = 1; i < tutorial.size(); ++i) {
        // Equal times pass, so blocks may fall together; only a step back in time fails.
        EXPECT_GE(tutorial[i]->getBlockTime(), tutorial[i - 1]->getBlockTime()) << i;
        EXPECT_GE(tutorial[i]->getBlockTrack(), 0);
        EXPECT_LE(tutorial[i]->getBlockTrack(), 3);
    }
    EXPECT_FALSE(data->getBlockAttributeMap("1002").empty());
}

}  // namespace
