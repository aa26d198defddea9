// With no server set, every request of the configuration and content server and of the web
// time service is left unsent (an empty base would make the path's first word a host name for
// the resolver), says so in one line, and ends as a failure at once where a caller waits.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "StartupWorld.h"
#include "bridge/AdData.h"
#include "engine/Downloader.h"
#include "engine/HttpClient.h"
#include "startup/DownLoadLayer.h"
#include "startup/WebTimeReply.h"

namespace {

class NoServerTest : public StartupWorld {
protected:
    void SetUp() override {
        StartupWorld::SetUp();
        AppSettings::resetForTests();
    }

    int linesContaining(const std::string& fragment) const {
        int count = 0;
        for (const LogLine& line : logLines()) count += line.text.find(fragment) != std::string::npos;
        return count;
    }
    int transportLines() const {
        int count = 0;
        for (const LogLine& line : logLines()) count += line.tag == "HttpClient" || line.tag == "Downloader";
        return count;
    }

    static size_t sentSoFar() {
        return engine::HttpClient::getInstance()->pendingRequestCount() + engine::Downloader::unfinishedTaskCount();
    }
};

TEST_F(NoServerTest, NothingIsSentAndOneLineSaysWhatWasNotAsked) {
    int failures = 0;
    int checkListCodes = 0;
    engine::NotificationCenter::getInstance()->addObserver(
        &observer, [&](engine::Ref*) { ++checkListCodes; }, "HotUpdate_CheckList", nullptr);
    const struct {
        const char* what;
        std::function<void()> send;
        const char* line;
    } cases[] = {
        {"configuration", [] { gd()->onServerConfiguration("KRB_ListServerConfig.json", "", ""); },
         "no configuration server set; configuration not requested"},
        {"ad settings", [] { AdData::getInstance()->onServerConfiguration("KRB_ServerConfig.json", "", ""); },
         "no configuration server set; ad settings not requested"},
        {"check list", [] { UpdateCheckManager::getInstance()->onServerConfiguration("list.json", "en", "", ""); },
         "no configuration server set; check list not requested"},
        {"web time", [this] { EXPECT_FALSE(requestWebTime(&observer, [](bool) { ADD_FAILURE(); })); },
         "no web time service set; web time for a retry not requested"},
        {"song preview",
         [] {
             gd()->setShiTingId(1002, 22);
             HttpDownLoadingHelper::DownloadMusicToSandBox("1002.mp3");
         },
         "no configuration server set; song audio 1002.mp3 not requested"},
        {"download screen",
         [&] {
             auto* layer = new DownLoadLayer();
             layer->init();
             layer->autorelease();
             scene->addChild(layer, 99999);
             layer->downloadList = {"data/1002.mp3"};
             layer->setFailureCallback([&](engine::Ref*) { ++failures; });
             layer->initView(false);
         },
         "no configuration server set; data/1002.mp3 not requested"},
    };
    gd();  // its start-up asks for the configuration too
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = linesContaining(c.line);
        c.send();
        EXPECT_EQ(sentSoFar(), 0u) << "nothing reached the HTTP client or the downloader";
        EXPECT_EQ(linesContaining(c.line), before + 1);
    }
    // Those that someone waits for end at once, as a failure.
    EXPECT_EQ(checkListCodes, 1) << "the check ends with nothing to do";
    EXPECT_EQ(gd()->getShiTingId(1002), -1) << "the preview is marked failed, not left downloading";
    EXPECT_EQ(failures, 1) << "the download screen fails";
    settle();
    EXPECT_EQ(transportLines(), 0) << "no request failed later either";
    EXPECT_TRUE(server.requests().empty());
}

}  // namespace
