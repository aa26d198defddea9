// The update check manager against a loopback check list: which files it fetches, the codes
// it posts, the stored version, and the names it refuses.
#include <gtest/gtest.h>

#include <vector>

#include "StartupWorld.h"
#include "engine/NotificationCenter.h"
#include "kit/GCCsvHelper.h"
#include "startup/CCInt.h"

namespace {

// Serves a check list and its files from the loopback server, starts a run with
// onServerConfiguration() and waits in ended() for the final code. The observer appends each
// posted code to codes, so a test can compare the whole sequence: 1, 2, 3 when files were fetched,
// 1, 0 when there was nothing to fetch, and 1, 2, -1 when a file failed. The folder argument, such
// as en, selects the server folder, the local folder under song/ and the stored version. A second
// run in one test needs codes cleared first.
class UpdateCheckManagerTest : public StartupWorld {
protected:
    void SetUp() override {
        StartupWorld::SetUp();
        engine::NotificationCenter::getInstance()->addObserver(
            &observer,
            [this](engine::Ref* object) {
                // A notification whose object is null or of another type adds no code.
                if (auto* code = dynamic_cast<CCInt*>(object)) codes.push_back(code->getValue());
            },
            "HotUpdate_CheckList", nullptr);
    }

    UpdateCheckManager* manager() { return UpdateCheckManager::getInstance(); }

    // The path must contain a slash: without one, rfind() finds nothing and the whole path, file
    // name included, is created as a directory.
    void writeLocal(const std::string& path, const std::string& text) {
        engine::FileUtils::getInstance()->createDirectory(writableRoot() + path.substr(0, path.rfind('/')));
        engine::FileUtils::getInstance()->writeStringToFile(text, writableRoot() + path);
    }

    // False while nothing has been posted. Codes left from an earlier run would make it true at
    // once, before the new run has done anything.
    bool ended() const { return !codes.empty() && codes.back() != UpdateCheckManager::kRequested &&
                                codes.back() != UpdateCheckManager::kDownloading; }

    std::vector<int> codes;
};

// Against a stored version of 3, a.csv and d.csv are fetched because the device lacks them, though
// d.csv has no code at all; c.csv because 4 is above 3. b.csv stays, since 2 is not, and the name
// leading out of the folder is refused.
const char* const kList =
    "{\"versionCode\": 5, \"checkList\": ["
    "{\"name\": \"a.csv\", \"code\": 5},"
    "{\"name\": \"b.csv\", \"code\": 2},"
    "{\"name\": \"c.csv\", \"code\": 4},"
    "{\"name\": \"../../UserDefault.sqlite\", \"code\": 5},"
    "{\"name\": \"d.csv\"}]}";

TEST_F(UpdateCheckManagerTest, FetchesMissingFilesAndThoseChangedSinceTheStoredVersion) {
    manager()->setVersionCode("en", 3);
    writeLocal("song/en/b.csv", "old b");  // changed in 2: the device has it
    writeLocal("song/en/c.csv", "old c");  // changed in 4: newer than the device's 3
    server.setFile("en/list.json", kList);
    // Each file's content is its own name, which is how the checks tell a fetched c.csv from the
    // local "old c".
    for (const char* name : {"a.csv", "b.csv", "c.csv", "d.csv"}) server.setFile(std::string("en/") + name, name);

    manager()->onServerConfiguration("list.json", "en", "", "");
    ASSERT_TRUE(framesUntil([&] { return ended(); }));
    EXPECT_EQ(codes, (std::vector<int>{1, 2, 3}));
    size_t fetched = 0;
    for (const auto& request : server.requests()) fetched += request.target.find(".csv") != std::string::npos;
    EXPECT_EQ(fetched, 3u) << "a.csv, c.csv and d.csv";
    EXPECT_EQ(engine::FileUtils::getInstance()->getStringFromFile(writableRoot() + "song/en/c.csv"), "c.csv");
    EXPECT_EQ(engine::FileUtils::getInstance()->getStringFromFile(writableRoot() + "song/en/b.csv"), "old b");
    // The refused name does not count as a failure, so the run still ends in 3 and stores the
    // list's version.
    EXPECT_EQ(manager()->getVersionCode("en"), 5);
    EXPECT_FALSE(engine::FileUtils::getInstance()->isReadable(writableRoot() + "UserDefault.sqlite.x"));
    EXPECT_TRUE(logContains("../../UserDefault.sqlite"));
    for (const auto& request : server.requests()) EXPECT_EQ(request.target.find(".."), std::string::npos);

    // Up to date now: nothing more to fetch.
    codes.clear();
    manager()->onServerConfiguration("list.json", "en", "", "");
    ASSERT_TRUE(framesUntil([&] { return ended(); }));
    // The stored version is now 5 and no code in the list is above it, so the same list asks for
    // nothing.
    EXPECT_EQ(codes, (std::vector<int>{1, 0}));
}

TEST_F(UpdateCheckManagerTest, AFileFailingThreeTimesStopsTheRunAndKeepsTheVersion) {
    server.setFile("list.json", "{\"versionCode\": 2, \"checkList\": [{\"name\": \"x.csv\", \"code\": 2},"
                                "{\"name\": \"y.csv\", \"code\": 2}]}");
    server.setFile("x.csv", "x");
    server.failFile("y.csv", 500);
    manager()->onServerConfiguration("list.json", "", "", "");
    ASSERT_TRUE(framesUntil([&] { return ended(); }));
    EXPECT_EQ(codes, (std::vector<int>{1, 2, -1}));
    size_t tries = 0;
    for (const auto& request : server.requests()) tries += request.target == "/y.csv";
    // The first try and two more; after the third failure the run ends with -1.
    EXPECT_EQ(tries, 3u);
    // x.csv arrived and is kept, but the version stays at 0 because the list was not completed.
    EXPECT_EQ(manager()->getVersionCode(""), 0);
    EXPECT_TRUE(writableHas("song/x.csv"));
    EXPECT_FALSE(writableHas("song/y.csv"));
}

TEST_F(UpdateCheckManagerTest, AListedFileIsNeverTakenPastTheBoundOfItsKind) {
    const int64_t bound = static_cast<int64_t>(GCCsvHelper::kMaxTableBytes);
    servers::HttpRoute announced{200, "a,b"};
    // Three bytes of body behind a length one above the bound: the announced length alone must
    // cause the refusal.
    announced.announcedLength = bound + 1;
    servers::HttpRoute endless{200, std::string(64 * 1024, 'x')};
    endless.contentLength = false;
    // The body would go on to twice the bound, and with no length announced the excess can be
    // noticed only by counting what arrives.
    endless.repeatUpTo = 2 * bound;
    const struct {
        const char* label;
        servers::HttpRoute route;
    } cases[] = {{"a length above the bound, refused before the body", announced},
                 {"no length, cut off at the bound", endless}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        UpdateCheckManager::resetForTests();
        codes.clear();
        // Both cases expect the same log line, so the first one's must not be left to satisfy the
        // second.
        clearLog();
        server.setFile("list.json", "{\"versionCode\": 1, \"checkList\": [{\"name\": \"big.csv\", \"code\": 1}]}");
        server.setRoute("/big.csv", c.route);
        manager()->onServerConfiguration("list.json", "", "", "");
        ASSERT_TRUE(framesUntil([&] { return ended(); }));
        EXPECT_EQ(codes, (std::vector<int>{1, 2, -1}));
        EXPECT_TRUE(logContains("download larger than " + std::to_string(bound) + " bytes"));
        EXPECT_FALSE(writableHas("song/big.csv"));
        EXPECT_EQ(manager()->getVersionCode(""), 0);
    }
}

TEST_F(UpdateCheckManagerTest, AnUnreadableListFetchesNothing) {
    // In turn: an empty body, text that is not JSON, an array in place of an object, and an object
    // whose members have the wrong types.
    for (const char* reply : {"", "not json", "[1,2]", "{\"versionCode\": \"9\", \"checkList\": 3}"}) {
        codes.clear();
        server.setFile("bad.json", reply);
        manager()->onServerConfiguration("bad.json", "", "", "");
        ASSERT_TRUE(framesUntil([&] { return ended(); })) << reply;
        EXPECT_EQ(codes, (std::vector<int>{1, 0})) << reply;
    }
    codes.clear();
    // No file was set under this name; a list that cannot be had ends in 0 like an unreadable one,
    // not in -1.
    manager()->onServerConfiguration("missing.json", "", "", "");
    ASSERT_TRUE(framesUntil([&] { return ended(); }));
    EXPECT_EQ(codes, (std::vector<int>{1, 0}));
}

TEST_F(UpdateCheckManagerTest, TheKeyIsASettingAndNeverLogged) {
    // Has to be set before the request; otherwise the search of the log would pass without the key
    // having been in use.
    AppSettings::getInstance()->updateCheckKey = "abcdefghijklmnopqrstuvwxyzabcdef";
    server.setFile("list.json", "{}");
    manager()->onServerConfiguration("list.json", "", "", "");
    ASSERT_TRUE(framesUntil([&] { return ended(); }));
    EXPECT_FALSE(logContains("abcdefghijklmnopqrstuvwxyzabcdef"));
    EXPECT_FALSE(logContains(server.baseUrl()));
}

}  // namespace
