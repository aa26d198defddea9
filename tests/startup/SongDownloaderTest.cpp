// The song downloader's one retry after the web time service answers, and the names it
// refuses.
#include <gtest/gtest.h>

#include <algorithm>

#include "StartupWorld.h"
#include "startup/DownloadBounds.h"

namespace {

class SongDownloaderTest : public StartupWorld {
protected:
    void SetUp() override {
        StartupWorld::SetUp();
        gd();
        AppSettings::getInstance()->webTimeService = server.url("/time");
        server.setRoute("/time", servers::HttpRoute{200, "{\"data\":{\"t\":\"1767000000000\"}}"});
    }

    size_t asked(const std::string& target) const {
        const auto all = server.requests();
        return std::count_if(all.begin(), all.end(), [&](const servers::RecordedRequest& r) { return r.target == target; });
    }
};

TEST_F(SongDownloaderTest, AFailedDownloadIsTriedOnceMoreForTheSameSong) {
    server.failFile("data/21.mp3", 503);
    server.hold("/time");
    gd()->setShiTingId(21, 22);
    HttpDownLoadingHelper::DownloadMusicToSandBox("21.mp3");
    ASSERT_TRUE(framesUntil([&] { return asked("/time") == 1; }));
    // Meanwhile the player asks for another song: the retry is still for the one that failed.
    server.setFile("data/22.mp3", "audio 22");
    HttpDownLoadingHelper::DownloadMusicToSandBox("22.mp3");
    ASSERT_TRUE(framesUntil([&] { return writableHas("data/22.mp3"); }));
    server.setFile("data/21.mp3", "audio");
    server.release("/time");
    ASSERT_TRUE(framesUntil([&] { return writableHas("data/21.mp3"); }));
    ASSERT_TRUE(framesUntil([&] { return gd()->getShiTingId(21) == 11; }))
        << "the successful retry marks the song downloaded";
    EXPECT_EQ(asked("//data/21.mp3"), 2u);
    EXPECT_EQ(asked("//data/22.mp3"), 1u);
}

// A second song failing before the web time answer takes nothing from the first: the answer
// retries both, and a song whose retry fails too stays failed.
TEST_F(SongDownloaderTest, EverySongThatFailsHasItsOwnRetry) {
    server.failFile("data/77.mp3", 503);
    server.failFile("data/78.mp3", 503);
    server.hold("/time");
    for (int song : {77, 78}) {
        gd()->setShiTingId(song, 22);
        HttpDownLoadingHelper::DownloadMusicToSandBox(std::to_string(song) + ".mp3");
        ASSERT_TRUE(framesUntil([&] { return gd()->getShiTingId(song) == -1; })) << song;
    }
    // The question goes out from the HTTP worker after the failure is marked, so it may reach
    // the server a moment later; the last check below holds it to one.
    ASSERT_TRUE(framesUntil([&] { return asked("/time") >= 1; })) << "the failures ask for the web time";
    server.setFile("data/78.mp3", "audio 78");
    server.release("/time");
    ASSERT_TRUE(framesUntil([&] { return asked("//data/77.mp3") == 2 && gd()->getShiTingId(78) == 11; }));
    settle();
    EXPECT_EQ(gd()->getShiTingId(77), -1);
    EXPECT_EQ(asked("//data/77.mp3"), 2u) << "the second failure is final";
    EXPECT_EQ(asked("//data/78.mp3"), 2u);
    EXPECT_EQ(asked("/time"), 1u) << "one question serves both";
}

TEST_F(SongDownloaderTest, SongAudioAnnouncedAboveTheAudioBoundIsRefusedBeforeItsBody) {
    servers::HttpRoute announced{200, "ID3"};
    announced.announcedLength = DownloadBounds::kAudioBytes + 1;
    server.setRoute("//data/24.mp3", announced);
    gd()->setShiTingId(24, 22);
    HttpDownLoadingHelper::DownloadMusicToSandBox("24.mp3");
    ASSERT_TRUE(framesUntil([&] { return gd()->getShiTingId(24) == -1; }));
    EXPECT_TRUE(logContains("download larger than " + std::to_string(DownloadBounds::kAudioBytes) + " bytes"));
    EXPECT_FALSE(writableHas("data/24.mp3"));
}

TEST_F(SongDownloaderTest, TheSecondFailureIsFinalAndABadTimeReplyStopsTheRetry) {
    server.failFile("data/23.mp3", 500);
    gd()->setShiTingId(23, 22);
    HttpDownLoadingHelper::DownloadMusicToSandBox("23.mp3");
    ASSERT_TRUE(framesUntil([&] { return asked("//data/23.mp3") == 2; }));
    settle();
    EXPECT_EQ(asked("/time"), 1u);
    EXPECT_EQ(asked("//data/23.mp3"), 2u);
    EXPECT_EQ(gd()->getShiTingId(23), -1);

    for (const char* reply : {"not json", "{\"data\":{\"t\":5}}", "{\"data\":\"t\"}", "[]"}) {
        server.setRoute("/time", servers::HttpRoute{200, reply});
        const size_t timeAsked = asked("/time");
        const size_t fileAsked = asked("//data/23.mp3");
        HttpDownLoadingHelper::DownloadMusicToSandBox("23.mp3");
        ASSERT_TRUE(framesUntil([&] { return asked("/time") == timeAsked + 1; })) << reply;
        settle(0.15);
        EXPECT_EQ(asked("//data/23.mp3"), fileAsked + 1) << reply << ": no retry";
    }
}

TEST_F(SongDownloaderTest, NamesThatLeaveTheDataFolderAreRefused) {
    for (const char* name : {"../UserDefault.sqlite", "a/../../x.mp3", "/etc/x.mp3", "sub/1.mp3", ""}) {
        HttpDownLoadingHelper::DownloadMusicToSandBox(name);
    }
    settle(0.2);
    for (const auto& request : server.requests()) EXPECT_EQ(request.target.find("data/"), std::string::npos) << request.target;
}

}  // namespace
