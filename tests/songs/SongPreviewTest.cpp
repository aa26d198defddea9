// Song previews on the list against the loopback content server: a missing preview is fetched
// with its ring turning and plays when it comes, one song previews at a time, and a preview
// that arrives after the player moved on does not start.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "SongsWorld.h"
#include "engine/FileUtils.h"
#include "kit/AppSettings.h"
#include "servers/ContentTestServer.h"
#include "state/CCDownLoadSongForProgress.h"

namespace {

class SongPreviewTest : public SongsWorld {
protected:
    void SetUp() override {
        SongsWorld::SetUp();
        ASSERT_TRUE(server.start());
        AppSettings::getInstance()->configServer = server.baseAddress();
        gd()->setIsFirstSong(true);
        page = openPage(true, kTallTop, 0);
        gd()->setSongType(0);
        page->initLevelItems();
    }

    void TearDown() override {
        SongsWorld::TearDown();
        server.stop();
    }

    void tapPreview(int song) { page->onShiTingBtn(button(page, song, "mShiTingtBtn")); }

    // "idle", "downloading" or "playing", from the live cell.
    std::string look(int song) {
        engine::Node* bg = page->liveCellOf(song);
        engine::Node* preview = bg->getChildByName("mShiTingtBtn");
        engine::Node* ring = preview->getChildByName("mCounterProgressSp");
        engine::Node* disc = bg->getChildByName("mSongIcon");
        if (ring->isVisible() && preview->getOpacity() == 0) return "downloading";
        if (disc->getNumberOfRunningActions() > 0) return "playing";
        return "idle";
    }

    bool fetched(int song) const {
        return engine::FileUtils::getInstance()->isReadable(writableRoot() + "data/" + std::to_string(song) + ".mp3");
    }

    servers::ContentTestServer server;
    SongLayer* page = nullptr;
};

TEST_F(SongPreviewTest, AMissingPreviewIsFetchedWithItsRingTurningAndPlaysWhenItComes) {
    server.setFile("data/1003.mp3", "audio 1003");
    tapPreview(1003);
    EXPECT_EQ(look(1003), "downloading") << "the ring shows at once";
    EXPECT_EQ(gd()->getShiTingId(1003), 22);
    EXPECT_EQ(gd()->getCurShiTingId(), -1);
    ASSERT_TRUE(framesUntil([&] { return gd()->getCurShiTingId() == 1003; }));
    EXPECT_EQ(gd()->getShiTingId(1003), 11);
    EXPECT_EQ(look(1003), "playing");

    // A tap on the song previewed stops it.
    tapPreview(1003);
    EXPECT_EQ(gd()->getCurShiTingId(), -1);
    EXPECT_EQ(look(1003), "idle");
}

TEST_F(SongPreviewTest, OneSongPreviewsAtATime) {
    writeWritable("data/1002.mp3", "audio 1002");
    writeWritable("data/1006.mp3", "audio 1006");
    tapPreview(1002);
    EXPECT_EQ(gd()->getCurShiTingId(), 1002);
    EXPECT_EQ(look(1002), "playing");
    tapPreview(1006);
    EXPECT_EQ(gd()->getCurShiTingId(), 1006);
    EXPECT_EQ(look(1002), "idle");
    EXPECT_EQ(look(1006), "playing");
}

// Each late file is held by the server until the test lets it come, so the order of arrival
// is the test's, not the machine's.
TEST_F(SongPreviewTest, APreviewArrivingAfterThePlayerMovedOnDoesNotStart) {
    server.setFile("data/1003.mp3", "audio 1003");
    server.holdFile("data/1003.mp3");
    server.setFile("data/1006.mp3", "audio 1006");
    writeWritable("data/1002.mp3", "audio 1002");

    // A second missing song while the first downloads: the preview follows the second only.
    tapPreview(1003);
    tapPreview(1006);
    ASSERT_TRUE(framesUntil([&] { return gd()->getCurShiTingId() == 1006; }));
    server.releaseFile("data/1003.mp3");
    ASSERT_TRUE(framesUntil([&] { return gd()->getShiTingId(1003) == 11; }));
    EXPECT_EQ(gd()->getCurShiTingId(), 1006);

    // A present song tapped while another downloads: the late one does not take over.
    gd()->setShiTingId(1007, -1);
    server.setFile("data/1007.mp3", "audio 1007");
    server.holdFile("data/1007.mp3");
    tapPreview(1007);
    tapPreview(1002);
    EXPECT_EQ(gd()->getCurShiTingId(), 1002);
    server.releaseFile("data/1007.mp3");
    ASSERT_TRUE(framesUntil([&] { return fetched(1007); }));
    advanceFrames(3);
    EXPECT_EQ(gd()->getCurShiTingId(), 1002);

    // Nor when the player has left the page.
    server.setFile("data/1010.mp3", "audio 1010");
    server.holdFile("data/1010.mp3");
    tapPreview(1010);
    page->removeFromParent();
    server.releaseFile("data/1010.mp3");
    ASSERT_TRUE(framesUntil([&] { return fetched(1010); }));
    advanceFrames(3);
    EXPECT_EQ(gd()->getCurShiTingId(), 1002);
}

TEST_F(SongPreviewTest, AFailedOrCutOffDownloadGivesTheIdleButtonBackAndTheNextTapTriesAgain) {
    AppSettings::getInstance()->webTimeService = "";
    server.cutFile("data/1006.mp3", "audio of song 1006", 5);
    tapPreview(1006);
    ASSERT_TRUE(framesUntil([&] { return gd()->getShiTingId(1006) == -1; }));
    EXPECT_EQ(look(1006), "idle");
    EXPECT_FALSE(fetched(1006)) << "no part of a cut-off file is kept";
    EXPECT_EQ(gd()->getCurShiTingId(), -1);

    server.failFile("data/1003.mp3", 404);
    tapPreview(1003);
    ASSERT_TRUE(framesUntil([&] { return gd()->getShiTingId(1003) == -1; }));
    EXPECT_EQ(look(1003), "idle");
    // A tap while it downloads does nothing to the preview; progress for a song without a
    // cell changes nothing.
    page->onShiTingProgress(CCDownLoadSongForProgress::create(4242, 10));
    server.setFile("data/1003.mp3", "audio 1003");
    tapPreview(1003);
    EXPECT_EQ(look(1003), "downloading");
    ASSERT_TRUE(framesUntil([&] { return gd()->getCurShiTingId() == 1003; }));
}

}  // namespace
