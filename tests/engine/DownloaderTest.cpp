#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/Downloader.h"
#include "engine/FileUtils.h"
#include "engine/testing/World.h"
#include "servers/HttpTestServer.h"

namespace fs = std::filesystem;
using engine::DownloadTask;
using engine::Downloader;

namespace {

struct Progress {
    int64_t received, total, expected;
};

struct Outcome {
    std::vector<Progress> progress;
    int successes = 0;
    int errors = 0;
    int errorCode = 0;
    int internalCode = 0;
    std::string errorText;
    std::string storagePath;
    std::thread::id thread;
    bool ended() const { return successes + errors > 0; }
};

std::string makeBody(size_t size) {
    std::string body(size, '\0');
    for (size_t i = 0; i < size; ++i) body[i] = static_cast<char>((i * 131 + i / 7) & 0xff);
    return body;
}

std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class DownloaderTest : public engine::testing::World {
protected:
    void SetUp() override {
        World::SetUp();
        ASSERT_TRUE(server.start());
        writable = engine::FileUtils::getInstance()->getWritablePath();
    }

    void attach(Downloader& downloader, Outcome& out) {
        downloader.onTaskProgress = [&out](const DownloadTask&, int64_t received, int64_t total, int64_t expected) {
            out.progress.push_back({received, total, expected});
        };
        downloader.onFileTaskSuccess = [&out](const DownloadTask& task) {
            ++out.successes;
            out.storagePath = task.storagePath;
            out.thread = std::this_thread::get_id();
        };
        downloader.onTaskError = [&out](const DownloadTask& task, int code, int internal, const std::string& text) {
            ++out.errors;
            out.errorCode = code;
            out.internalCode = internal;
            out.errorText = text;
            out.storagePath = task.storagePath;
            out.thread = std::this_thread::get_id();
        };
    }

    // Downloads need real time: drive frames, waiting a little between them, for at most
    // `seconds`.
    template <typename Done>
    bool framesUntil(Done done, double seconds = kRealWaitSeconds) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            advanceFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    servers::HttpTestServer server;  // stops after the world has reset the network
    std::string writable;
};

TEST_F(DownloaderTest, ASuccessfulDownloadLandsWholeWithProgress) {
    const std::string body = makeBody(600 * 1024);
    for (bool withLength : {true, false}) {
        SCOPED_TRACE(withLength ? "with Content-Length" : "without Content-Length");
        servers::HttpRoute route{200, body};
        route.contentLength = withLength;
        server.setRoute("/data/7.mp3", route);
        std::string target = writable + (withLength ? "a" : "b") + "/data/7.mp3";

        Downloader downloader;
        Outcome out;
        attach(downloader, out);
        auto task = downloader.createDownloadFileTask(server.url("/data/7.mp3"), target, "song");
        EXPECT_EQ(task->identifier, "song");
        EXPECT_EQ(task->storagePath, target);
        ASSERT_TRUE(framesUntil([&] { return out.ended(); }));

        EXPECT_EQ(out.successes, 1);
        EXPECT_EQ(out.errors, 0);
        EXPECT_EQ(out.storagePath, target);
        EXPECT_EQ(out.thread, std::this_thread::get_id());
        EXPECT_EQ(readWhole(target), body);
        EXPECT_FALSE(fs::exists(target + ".tmp"));

        ASSERT_FALSE(out.progress.empty());
        int64_t sum = 0, previous = 0;
        for (const Progress& p : out.progress) {
            EXPECT_GT(p.received, 0);
            EXPECT_GT(p.total, previous);
            sum += p.received;
            previous = p.total;
            if (withLength) {
                EXPECT_EQ(p.expected, static_cast<int64_t>(body.size()));
            } else {
                EXPECT_LE(p.expected, 0);
            }
        }
        EXPECT_EQ(sum, static_cast<int64_t>(body.size()));
        EXPECT_EQ(out.progress.back().total, static_cast<int64_t>(body.size()));
    }
}

TEST_F(DownloaderTest, AFailureLeavesNoFileAtTheTargetNorATempFile) {
    const std::string body = makeBody(200 * 1024);
    servers::HttpRoute cut{200, body};
    cut.cutAfterBytes = 100 * 1024;
    server.setRoute("/cut.csv", cut);
    servers::HttpRoute hangup;
    hangup.closeWithoutReply = true;
    server.setRoute("/hangup.csv", hangup);
    server.setRoute("/broken.csv", {500, "oops"});

    struct Case {
        const char* name;
        std::string url;
        int code;
    } cases[] = {
        {"closed half-way", server.url("/cut.csv"), Downloader::kErrorNetwork},
        {"closed before a reply", server.url("/hangup.csv"), Downloader::kErrorNetwork},
        {"not found", server.url("/missing.csv"), Downloader::kErrorHttp},
        {"server error", server.url("/broken.csv"), Downloader::kErrorHttp},
        {"refused", "http://127.0.0.1:" + std::to_string(servers::HttpTestServer::unusedPort()) + "/x.csv",
         Downloader::kErrorNetwork},
        {"not http", "file:///etc/hostname", Downloader::kErrorNetwork},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string target = writable + "resources/data/" + c.name + ".csv";
        Downloader downloader;
        Outcome out;
        attach(downloader, out);
        downloader.createDownloadFileTask(c.url, target);
        ASSERT_TRUE(framesUntil([&] { return out.ended(); }));
        advanceFrames(2);
        EXPECT_EQ(out.successes, 0);
        EXPECT_EQ(out.errors, 1);
        EXPECT_EQ(out.errorCode, c.code);
        EXPECT_FALSE(out.errorText.empty());
        EXPECT_EQ(out.errorText.find("127.0.0.1"), std::string::npos) << out.errorText;
        EXPECT_EQ(out.thread, std::this_thread::get_id());
        EXPECT_FALSE(fs::exists(target));
        EXPECT_FALSE(fs::exists(target + ".tmp"));
        EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(target));
    }
    std::vector<servers::RecordedRequest> seen = server.requests();
    EXPECT_EQ(seen.size(), 4u);
}

// An endless body, one announced above the maximum, and a slow one past the time limit each
// fail the task and leave no file; a body longer than announced stops at the announced length.
TEST_F(DownloaderTest, SizeAndTimeLimitsEndEndlessDownloads) {
    const int64_t maxSize = 256 * 1024;
    servers::HttpRoute endless{200, makeBody(8192)};
    endless.contentLength = false;
    endless.repeatUpTo = 1LL << 40;  // the client hangs up long before
    server.setRoute("/endless.mp3", endless);
    servers::HttpRoute announced{200, "small"};
    announced.announcedLength = maxSize + 1;
    server.setRoute("/announced.mp3", announced);
    // Its first part, then nothing until the server stops: the time limit comes first however
    // slowly the machine runs, and is set for this case alone, so no other has to beat it.
    servers::HttpRoute slow{200, makeBody(64)};
    slow.repeatUpTo = 1 << 20;
    slow.repeatOnCue = true;
    slow.contentLength = false;
    server.setRoute("/slow.mp3", slow);
    servers::HttpRoute longer{200, makeBody(1000)};
    longer.announcedLength = 600;
    longer.repeatUpTo = 1 << 20;
    server.setRoute("/longer.mp3", longer);

    struct Case {
        const char* name;
        const char* path;
        bool succeeds;
        int internal;
        std::string text;
        double timeLimit = Downloader::kDefaultTimeLimitSeconds;
    } cases[] = {
        {"endless", "/endless.mp3", false, 63, "download larger than 262144 bytes"},
        {"announced too large", "/announced.mp3", false, 63, "download larger than 262144 bytes"},
        {"slow past the time limit", "/slow.mp3", false, 28, "Timeout was reached", 0.5},
        {"longer than announced", "/longer.mp3", true, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string target = writable + "limits" + c.path;
        Downloader downloader;
        EXPECT_EQ(downloader.getMaxFileSize(), Downloader::kDefaultMaxFileSize);
        downloader.setMaxFileSize(maxSize);
        downloader.setTimeLimitSeconds(c.timeLimit);
        Outcome out;
        attach(downloader, out);
        downloader.createDownloadFileTask(server.url(c.path), target);
        ASSERT_TRUE(framesUntil([&] { return out.ended(); }));
        EXPECT_EQ(out.successes, c.succeeds ? 1 : 0);
        EXPECT_FALSE(fs::exists(target + ".tmp"));
        if (c.succeeds) {
            EXPECT_EQ(fs::file_size(target), 600u);
            continue;
        }
        EXPECT_EQ(out.errorCode, Downloader::kErrorNetwork);
        EXPECT_EQ(out.internalCode, c.internal);
        EXPECT_EQ(out.errorText, c.text);
        EXPECT_FALSE(fs::exists(target));
        for (const Progress& p : out.progress) EXPECT_LE(p.total, maxSize);
    }
}

TEST_F(DownloaderTest, HttpErrorsCarryTheStatusAndBadArgumentsFailOnALaterFrame) {
    Downloader downloader;
    Outcome notFound, noAddress;
    attach(downloader, notFound);
    downloader.createDownloadFileTask(server.url("/nothing"), writable + "nothing.bin");
    ASSERT_TRUE(framesUntil([&] { return notFound.ended(); }));
    EXPECT_EQ(notFound.internalCode, 404);
    EXPECT_EQ(notFound.errorText, "HTTP status 404");

    attach(downloader, noAddress);
    downloader.createDownloadFileTask("", writable + "x.bin");
    downloader.createDownloadFileTask(server.url("/x"), writable + "folder/");
    EXPECT_EQ(noAddress.errors, 0) << "never inside the call";
    advanceFrames(1);
    EXPECT_EQ(noAddress.errors, 2);
    EXPECT_EQ(noAddress.errorCode, Downloader::kErrorInvalid);
}

TEST_F(DownloaderTest, ATaskOutlivesItsDownloader) {
    server.setRoute("/a.png", {200, "first file", 0.2});
    server.setRoute("/b.png", {200, "second file"});
    Outcome early, inside;

    // Destroyed right after starting: its handlers still hear the end.
    auto downloader = std::make_unique<Downloader>();
    attach(*downloader, early);
    downloader->createDownloadFileTask(server.url("/a.png"), writable + "a.png");
    downloader.reset();

    // Destroyed by its own success handler, as a screen that removes itself would.
    auto second = std::make_unique<Downloader>();
    attach(*second, inside);
    second->onFileTaskSuccess = [&](const DownloadTask&) {
        ++inside.successes;
        second.reset();
    };
    second->createDownloadFileTask(server.url("/b.png"), writable + "b.png");

    ASSERT_TRUE(framesUntil([&] { return early.ended() && inside.ended(); }));
    EXPECT_EQ(early.successes, 1);
    EXPECT_EQ(readWhole(writable + "a.png"), "first file");
    EXPECT_EQ(inside.successes, 1);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(readWhole(writable + "b.png"), "second file");
}

TEST_F(DownloaderTest, TwoDownloadsOfOneTargetDoNotMixTheirBytes) {
    const std::string body = makeBody(400 * 1024);
    server.setRoute("/data/3.mp3", {200, body, 0.1});
    Downloader downloader;
    Outcome out;
    attach(downloader, out);
    std::string target = writable + "data/3.mp3";
    downloader.createDownloadFileTask(server.url("/data/3.mp3"), target);
    downloader.createDownloadFileTask(server.url("/data/3.mp3"), target);
    ASSERT_TRUE(framesUntil([&] { return out.successes + out.errors == 2; }));
    EXPECT_EQ(out.successes, 2);
    EXPECT_EQ(readWhole(target), body);
    size_t entries = 0;
    for (const auto& entry : fs::directory_iterator(writable + "data")) {
        (void)entry;
        ++entries;
    }
    EXPECT_EQ(entries, 1u) << "no temp file is left behind";
}

TEST_F(DownloaderTest, ResetDropsRunningTasksWithoutReports) {
    server.setRoute("/slow.bin", {200, "late"});
    server.hold("/slow.bin");
    Downloader downloader;
    Outcome out;
    attach(downloader, out);
    std::string target = writable + "slow.bin";
    downloader.createDownloadFileTask(server.url("/slow.bin"), target);
    advanceFrames(1);
    Downloader::resetForTests();
    advanceFrames(3);
    EXPECT_FALSE(out.ended());
    EXPECT_FALSE(fs::exists(target));
    EXPECT_FALSE(fs::exists(target + ".tmp"));
}

}  // namespace
