#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/PeriodicSave.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "engine/testing/CommitPoints.h"
#include "engine/testing/StoreFaults.h"
#include "engine/testing/World.h"

namespace fs = std::filesystem;
using engine::UserDefault;

namespace {

class UserDefaultTest : public engine::testing::World {
protected:
    void SetUp() override {
        World::SetUp();
        root = writableRoot();
        store = UserDefault::getInstance();
    }
    void TearDown() override {
        store->setRollbackListener(nullptr);
        store->setSavedListener(nullptr);
        World::TearDown();
    }

    // Counts the listener's calls and keeps the keys of the last one, sorted, and its cause.
    void listen() {
        store->setRollbackListener([this](const std::vector<std::string>& keys, UserDefault::Rollback why) {
            ++rollbacks;
            restored = keys;
            std::sort(restored.begin(), restored.end());
            cause = why;
        });
    }
    int rollbacks = 0;
    std::vector<std::string> restored;
    UserDefault::Rollback cause = UserDefault::Rollback::Refused;

    std::string root;  // ends in "/"
    UserDefault* store = nullptr;
};

TEST_F(UserDefaultTest, TypedValuesRoundTripAndDefaultsApplyOnlyToAbsentKeys) {
    EXPECT_TRUE(store->getBoolForKey("mIsVoiceEnable", true));
    EXPECT_EQ(store->getIntegerForKey("mCurMoney", 7), 7);
    EXPECT_FLOAT_EQ(store->getFloatForKey("mBgmVolume", 0.8f), 0.8f);
    EXPECT_EQ(store->getStringForKey("mGameName", "none"), "none");
    EXPECT_FALSE(store->hasKey("mCurMoney"));

    store->setBoolForKey("mIsVoiceEnable", false);
    store->setIntegerForKey("mCurMoney", -2147483647 - 1);
    store->setFloatForKey("mBgmVolume", 0.8f);
    store->setStringForKey("mGameName", "");
    // Outside text never steers the SQL.
    const std::string hostile = "it's \"x\"'); DROP TABLE data;--";
    store->setStringForKey(hostile, hostile);

    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "cached" : "after reopen");
        EXPECT_FALSE(store->getBoolForKey("mIsVoiceEnable", true));
        EXPECT_EQ(store->getIntegerForKey("mCurMoney", 7), -2147483647 - 1);
        EXPECT_EQ(store->getFloatForKey("mBgmVolume", 0.0f), 0.8f);  // exact, not just close
        EXPECT_EQ(store->getStringForKey("mGameName", "none"), "");
        EXPECT_EQ(store->getStringForKey(hostile), hostile);
        EXPECT_TRUE(store->hasKey("mGameName"));
        store->reopen();
    }
    EXPECT_TRUE(fs::exists(root + "UserDefault.sqlite"));

    store->deleteValueForKey("mCurMoney");
    store->reopen();
    EXPECT_FALSE(store->hasKey("mCurMoney"));
    EXPECT_EQ(store->getIntegerForKey("mCurMoney", 7), 7);
}

TEST_F(UserDefaultTest, AnUnchangedSetWritesNothing) {
    store->setIntegerForKey("mCurGameDay", 3);
    ASSERT_EQ(store->getWriteCount(), 1);
    for (int frame = 0; frame < 100; ++frame) store->setIntegerForKey("mCurGameDay", 3);
    EXPECT_EQ(store->getWriteCount(), 1);

    store->setStringForKey("mCurGameDay", "3");  // same stored text
    store->setFloatForKey("mBgmVolume", 0.5f);
    store->setFloatForKey("mBgmVolume", 0.5f);
    store->deleteValueForKey("neverWritten");
    EXPECT_EQ(store->getWriteCount(), 2);

    store->setIntegerForKey("mCurGameDay", 4);
    store->deleteValueForKey("mCurGameDay");
    EXPECT_EQ(store->getWriteCount(), 4);

    // The cache is rebuilt from the file, so an unchanged set after a reopen is still free.
    store->reopen();
    store->setFloatForKey("mBgmVolume", 0.5f);
    EXPECT_EQ(store->getWriteCount(), 0);
}

// The writer is killed right after its sets return; nothing closes or flushes the store.
TEST_F(UserDefaultTest, EverySetSurvivesAKillRightAfterItReturns) {
    store->setIntegerForKey("before", 1);
    store->close();  // the child opens its own connection, as a new process would

    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        UserDefault* s = UserDefault::getInstance();
        s->setIntegerForKey("mCurMoney", 1234);
        s->setStringForKey("mGameName", "after kill");
        s->setBoolForKey("mFirstGame", true);
        s->deleteValueForKey("before");
        kill(getpid(), SIGKILL);
        _exit(3);  // not reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    EXPECT_EQ(store->getIntegerForKey("mCurMoney", 0), 1234);
    EXPECT_EQ(store->getStringForKey("mGameName"), "after kill");
    EXPECT_TRUE(store->getBoolForKey("mFirstGame", false));
    EXPECT_FALSE(store->hasKey("before"));
}

// Screens set the same value again every frame; after a failed write that repeat must reach
// the file, or the value is lost at the next start.
TEST_F(UserDefaultTest, ASetThatFailedIsWrittenWhenRepeated) {
    store->setIntegerForKey("mCurMoney", 1);
    store->setIntegerForKey("gone", 1);

    // Another connection holds the write lock: the store's writes fail once its busy wait ends
    // (two seconds it counts without sleeping them).
    engine::testing::StoreFaults::setBusySleep([](int) {});
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((root + "UserDefault.sqlite").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const int64_t before = store->getWriteCount();
    store->setIntegerForKey("mCurMoney", 2);
    store->deleteValueForKey("gone");
    EXPECT_EQ(store->getWriteCount(), before);
    EXPECT_TRUE(logContains("cannot store key mCurMoney"));
    EXPECT_EQ(store->getIntegerForKey("mCurMoney"), 2);  // kept for the session
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    store->setIntegerForKey("mCurMoney", 2);
    store->deleteValueForKey("gone");
    EXPECT_EQ(store->getWriteCount(), before + 2);
    store->setIntegerForKey("mCurMoney", 2);  // saved now: free again
    EXPECT_EQ(store->getWriteCount(), before + 2);
    store->reopen();
    EXPECT_EQ(store->getIntegerForKey("mCurMoney"), 2);
    EXPECT_FALSE(store->hasKey("gone"));
}

TEST_F(UserDefaultTest, AnUnwritableRootKeepsValuesInMemory) {
    // A file where the folder should be: the store cannot open, but the game goes on.
    std::string blocked = root + "blocked";
    { FILE* f = std::fopen(blocked.c_str(), "w"); ASSERT_NE(f, nullptr); std::fclose(f); }
    engine::FileUtils::getInstance()->setWritablePath(blocked + "/writable");
    store->resetForTests();
    store->setIntegerForKey("mCurMoney", 5);
    EXPECT_EQ(store->getIntegerForKey("mCurMoney", 0), 5);
    EXPECT_EQ(store->getWriteCount(), 0);
    EXPECT_TRUE(logContains("values will not persist"));
}

// A stored number past the int range reads as the nearest int, never wrapped.
TEST_F(UserDefaultTest, AnIntegerPastTheIntRangeSaturates) {
    const struct { const char* text; int expected; } cases[] = {
        {"99999999999", 2147483647}, {"-99999999999", -2147483647 - 1},
        {"2147483647", 2147483647}, {"12abc", 12}, {"abc", 0},
    };
    for (const auto& c : cases) {
        store->setStringForKey("mCurMoney", c.text);
        EXPECT_EQ(store->getIntegerForKey("mCurMoney"), c.expected) << c.text;
    }
}

namespace {

const char* const kSetAside = "UserDefault.sqlite.damaged-20260301-120000";

int errorLines(const std::vector<engine::testing::World::LogLine>& lines) {
    int n = 0;
    for (const auto& line : lines) n += line.level == engine::log::Level::Error;
    return n;
}

}  // namespace

// A store file that is not a database, is cut short, or is a folder: it is set aside under a
// name that says so and a fresh store takes its place, on disk, for this launch and the next.
TEST_F(UserDefaultTest, ADamagedStoreIsSetAsideAndAFreshOneIsUsed) {
    // A real store cut after its first page.
    store->setStringForKey("a", std::string(3000, 'a'));
    for (int i = 0; i < 50; ++i) store->setStringForKey("k" + std::to_string(i), std::string(500, 'v'));
    store->close();
    std::string sound;
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((root + "UserDefault.sqlite").c_str(), &db), SQLITE_OK);
        sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        FILE* f = std::fopen((root + "UserDefault.sqlite").c_str(), "rb");
        ASSERT_NE(f, nullptr);
        sound.resize(6000);
        sound.resize(std::fread(&sound[0], 1, sound.size(), f));
        std::fclose(f);
    }
    const struct { const char* name; std::string bytes; bool folder; } cases[] = {
        {"garbage bytes", std::string(8192, '\x5a'), false},
        {"truncated file", sound, false},
        {"a folder", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store->close();
        for (const auto& entry : fs::directory_iterator(root)) fs::remove_all(entry.path());
        if (c.folder) {
            fs::create_directories(root + "UserDefault.sqlite/inner");
        } else {
            FILE* f = std::fopen((root + "UserDefault.sqlite").c_str(), "wb");
            ASSERT_NE(f, nullptr);
            std::fwrite(c.bytes.data(), 1, c.bytes.size(), f);
            std::fclose(f);
        }
        const size_t linesBefore = logLines().size();
        store->setIntegerForKey("mCurMoney", 42);
        const auto lines = logLines();
        EXPECT_EQ(errorLines({lines.begin() + static_cast<long>(linesBefore), lines.end()}), 1);
        EXPECT_TRUE(logContains(std::string("set aside as ") + root + kSetAside));
        EXPECT_TRUE(fs::exists(root + kSetAside));
        EXPECT_EQ(fs::is_directory(root + kSetAside), c.folder);
        EXPECT_EQ(store->getWriteCount(), 1);

        // The next launch opens the fresh store without a word and finds the value.
        store->close();
        store->setBoolForKey("mFirstGame", true);
        EXPECT_EQ(logLines().size(), lines.size());
        EXPECT_EQ(store->getIntegerForKey("mCurMoney"), 42);
        EXPECT_TRUE(fs::is_regular_file(root + "UserDefault.sqlite"));
    }
}

// A torn page in the middle of the table: what was read before it is kept and written to a
// fresh store, and the tear is reported instead of leaving the rest silently at defaults.
TEST_F(UserDefaultTest, ATornPageKeepsWhatWasReadInAFreshStore) {
    const int records = 400;
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((root + "UserDefault.sqlite").c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TABLE data (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);"
                               "BEGIN;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        for (int i = 0; i < records; ++i) {
            char sql[128];
            std::snprintf(sql, sizeof sql, "INSERT INTO data VALUES ('k%03d', printf('%%0800d', %d));", i, i);
            ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        }
        ASSERT_EQ(sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    {
        // Tear a page in the middle of the file (the records fill ~100 pages of 4 KiB).
        FILE* f = std::fopen((root + "UserDefault.sqlite").c_str(), "r+b");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(std::fseek(f, 50 * 4096, SEEK_SET), 0);
        const std::string torn(4096, '\xa5');
        ASSERT_EQ(std::fwrite(torn.data(), 1, torn.size(), f), torn.size());
        std::fclose(f);
    }

    int kept = 0;
    for (int i = 0; i < records; ++i) {
        char key[8];
        std::snprintf(key, sizeof key, "k%03d", i);
        kept += store->hasKey(key);
    }
    EXPECT_GT(kept, 0);
    EXPECT_LT(kept, records);
    EXPECT_EQ(errorLines(logLines()), 1);
    EXPECT_TRUE(logContains("set aside as " + root + kSetAside));
    EXPECT_TRUE(logContains(std::to_string(kept) + " values read from it are in a fresh store"));
    EXPECT_TRUE(fs::exists(root + kSetAside));

    store->close();
    int reread = 0;
    for (int i = 0; i < records; ++i) {
        char key[8];
        std::snprintf(key, sizeof key, "k%03d", i);
        if (!store->hasKey(key)) continue;
        ++reread;
        EXPECT_EQ(store->getIntegerForKey(key), i) << key;
    }
    EXPECT_EQ(reread, kept);
    EXPECT_EQ(errorLines(logLines()), 1);
}


// A child process writes a price and an item in one transaction and is killed at a chosen
// point: the file holds both or neither, never one of them.
TEST_F(UserDefaultTest, ATransactionReachesTheFileWholeOrNotAtAll) {
    enum KillAt { AfterFirstWrite, InsideNestedScopeAfterItsCommit, AfterOuterCommit };
    const struct { KillAt at; bool written; } cases[] = {
        {AfterFirstWrite, false}, {InsideNestedScopeAfterItsCommit, false}, {AfterOuterCommit, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.at));
        store->setIntegerForKey("mCurMoney", 500);
        store->setBoolForKey("songOwned", false);
        store->close();
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            UserDefault* s = UserDefault::getInstance();
            {
                engine::StoreTransaction outer;
                s->setIntegerForKey("mCurMoney", 0);
                if (c.at == AfterFirstWrite) kill(getpid(), SIGKILL);
                {
                    engine::StoreTransaction inner;
                    s->setBoolForKey("songOwned", true);
                    // Reads inside see the writes before anything is committed.
                    if (s->getIntegerForKey("mCurMoney") != 0 || !s->getBoolForKey("songOwned")) _exit(4);
                    if (!inner.commit()) _exit(5);
                }
                if (c.at == InsideNestedScopeAfterItsCommit) kill(getpid(), SIGKILL);
                if (!outer.commit()) _exit(6);
            }
            kill(getpid(), SIGKILL);
            _exit(3);  // not reached
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit " << WEXITSTATUS(status);
        EXPECT_EQ(store->getIntegerForKey("mCurMoney"), c.written ? 0 : 500);
        EXPECT_EQ(store->getBoolForKey("songOwned"), c.written);
    }
}

// A commit that cannot reach the file leaves the values, in memory and on file, as they were
// before the transaction, and says so once.
TEST_F(UserDefaultTest, AFailedTransactionLeavesTheStoreAsBefore) {
    store->setIntegerForKey("mCurMoney", 500);
    store->setIntegerForKey("unsavedBefore", 1);
    const int64_t writes = store->getWriteCount();

    engine::testing::StoreFaults::setBusySleep([](int) {});
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((root + "UserDefault.sqlite").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    bool committed = true;
    {
        engine::StoreTransaction purchase;
        store->setIntegerForKey("mCurMoney", 0);
        store->setBoolForKey("songOwned", true);
        store->deleteValueForKey("unsavedBefore");
        EXPECT_EQ(store->getIntegerForKey("mCurMoney"), 0);
        committed = purchase.commit();
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_FALSE(committed);
    EXPECT_FALSE(store->inTransaction());
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "in memory" : "after reopen");
        EXPECT_EQ(store->getIntegerForKey("mCurMoney"), 500);
        EXPECT_FALSE(store->hasKey("songOwned"));
        EXPECT_EQ(store->getIntegerForKey("unsavedBefore"), 1);
        if (pass == 0) {
            EXPECT_EQ(store->getWriteCount(), writes);
        }
        store->reopen();
    }
    EXPECT_EQ(errorLines(logLines()), 1);
    EXPECT_TRUE(logContains("a transaction of 3 changes was rolled back"));

    // The store works on: the next transaction commits.
    {
        engine::StoreTransaction purchase;
        store->setIntegerForKey("mCurMoney", 0);
        store->setBoolForKey("songOwned", true);
        EXPECT_TRUE(purchase.commit());
    }
    store->reopen();
    EXPECT_EQ(store->getIntegerForKey("mCurMoney"), 500 - 500);
    EXPECT_TRUE(store->getBoolForKey("songOwned"));
}

// The crash-test hook: from the commit after the k-th on, the file stands still while the game
// goes on in memory; a reopen reads what the next launch would find. A transaction that
// writes nothing is no commit.
TEST_F(UserDefaultTest, TheCommitLimitFreezesTheFileAfterTheKthCommit) {
    const struct { int k; int money; bool owned; bool after; } cases[] = {
        {0, -1, false, false}, {1, 500, false, false}, {2, 0, true, false}, {3, 0, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.k);
        store->resetForTests();
        std::remove(UserDefault::storePath().c_str());
        engine::testing::StoreFaults::stopPersistingAfterCommits(c.k);
        store->setIntegerForKey("mCurMoney", 500);  // commit 1
        {
            engine::StoreTransaction nothing;
            EXPECT_TRUE(nothing.commit());
        }
        {
            engine::StoreTransaction purchase;  // commit 2; the game cannot tell it froze
            store->setIntegerForKey("mCurMoney", 0);
            store->setBoolForKey("songOwned", true);
            EXPECT_TRUE(purchase.commit());
        }
        store->setBoolForKey("after", true);  // commit 3
        EXPECT_EQ(store->getIntegerForKey("mCurMoney"), 0);  // the game goes on in memory
        EXPECT_EQ(store->getCommitCount(), std::min(c.k, 3));
        store->reopen();
        EXPECT_EQ(store->getIntegerForKey("mCurMoney", -1), c.money);
        EXPECT_EQ(store->getBoolForKey("songOwned"), c.owned);
        EXPECT_EQ(store->getBoolForKey("after"), c.after);
        // The reopened store persists again.
        store->setIntegerForKey("mCurMoney", 7);
        store->reopen();
        EXPECT_EQ(store->getIntegerForKey("mCurMoney"), 7);
    }
}

// The crash-test harness itself: a purchase written as two commits is caught half done; the
// same purchase in one transaction passes.
TEST_F(UserDefaultTest, TheCommitPointHarnessCatchesAPriceWithoutItsItem) {
    auto purchase = [this](bool grouped) {
        engine::testing::StoreFlow flow;
        flow.name = grouped ? "grouped purchase" : "split purchase";
        flow.keys = {"mCurMoney", "songOwned"};
        flow.setUp = [this] { store->setIntegerForKey("mCurMoney", 500); };
        flow.run = [this, grouped] {
            if (grouped) store->beginTransaction();
            store->setIntegerForKey("mCurMoney", 0);
            store->setBoolForKey("songOwned", true);
            if (grouped) {
                EXPECT_TRUE(store->commitTransaction());
            }
        };
        flow.relaunch = [this] { store->reopen(); };
        return flow;
    };
    engine::testing::expectWholeAtEveryCommit(purchase(true));
    EXPECT_NONFATAL_FAILURE(engine::testing::expectWholeAtEveryCommit(purchase(false)),
                            "split purchase, killed after 1 of its 2 commits");
}

// The failure hook refuses exactly the chosen commits, numbered from the open as
// getCommitCount() numbers them, and the store works on after them.
TEST_F(UserDefaultTest, TheFailureHookRefusesTheChosenCommitsAndNoOthers) {
    const struct { int64_t after; int64_t count; bool committed[3]; } cases[] = {
        {0, 1, {false, true, true}},  {1, 1, {true, false, true}},  {0, 2, {false, false, true}},
        {1, -1, {true, false, false}}, {-1, 1, {true, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.after) + " " + std::to_string(c.count));
        store->resetForTests();
        std::remove(UserDefault::storePath().c_str());
        listen();
        rollbacks = 0;
        engine::testing::StoreFaults::failCommits(c.after, c.count);
        int failed = 0;
        for (int i = 0; i < 3; ++i) {
            engine::StoreTransaction tx;
            store->setIntegerForKey("last", i + 1);
            store->setBoolForKey("made" + std::to_string(i), true);
            EXPECT_EQ(tx.commit(), c.committed[i]) << i;
            if (!c.committed[i]) ++failed;
        }
        EXPECT_EQ(rollbacks, failed);
        EXPECT_EQ(store->getCommitCount(), 3 - failed);
        store->reopen();
        int last = 0;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(store->hasKey("made" + std::to_string(i)), c.committed[i]) << i;
            if (c.committed[i]) last = i + 1;
        }
        EXPECT_EQ(store->getIntegerForKey("last"), last);
    }
}

// The keys named for transactions only: a change of one outside a transaction goes ahead, is
// logged with its key and counted, and fails the test fixture; a set that changes nothing, a
// change inside a transaction and the keys not named are not counted. The names stay across a
// reopen.
TEST_F(UserDefaultTest, AChangeOfATransactionOnlyKeyOutsideATransactionIsCountedAndFailsTheTest) {
    store->setTransactionOnlyKeys([](const std::string& key) { return key.rfind("coins", 0) == 0; });
    const int64_t before = store->getChangesOutsideTransactionCount();
    store->setIntegerForKey("volume", 3);
    {
        engine::StoreTransaction grant;
        store->setIntegerForKey("coins", 10);
        store->setIntegerForKey("coinsWaiting", 5);
        EXPECT_TRUE(grant.commit());
    }
    store->setIntegerForKey("coins", 10);
    EXPECT_EQ(store->getChangesOutsideTransactionCount(), before);

    store->setIntegerForKey("coins", 11);
    store->reopen();
    store->deleteValueForKey("coinsWaiting");
    store->deleteValueForKey("coinsWaiting");
    EXPECT_EQ(store->getChangesOutsideTransactionCount(), before + 2);
    EXPECT_TRUE(logContains("key coins changed outside a transaction"));
    EXPECT_TRUE(logContains("key coinsWaiting changed outside a transaction"));
    store->reopen();
    EXPECT_EQ(store->getIntegerForKey("coins"), 11);
    EXPECT_FALSE(store->hasKey("coinsWaiting"));

    static decltype(this) self;
    self = this;
    EXPECT_NONFATAL_FAILURE(self->expectNoChangeOutsideTransaction(),
                            "2 change(s) of a balance or grant outside a store transaction\n"
                            "  UserDefault: key coins changed outside a transaction");
    store->setTransactionOnlyKeys(nullptr);
    store->setIntegerForKey("coins", 12);
    EXPECT_EQ(store->getChangesOutsideTransactionCount(), before + 2);
}

// A refused transaction puts back, before the listener hears of it, every key it touched: a
// changed one, one it created, one it deleted, also inside a nested scope that had committed.
TEST_F(UserDefaultTest, ARefusedTransactionPutsBackEveryKeyThenTellsTheListenerOnce) {
    store->setIntegerForKey("mCurMoney", 500);
    store->setIntegerForKey("gone", 1);
    std::string seen;
    store->setRollbackListener([&](const std::vector<std::string>& keys, UserDefault::Rollback) {
        ++rollbacks;
        restored = keys;
        std::sort(restored.begin(), restored.end());
        seen = std::to_string(store->getIntegerForKey("mCurMoney")) + " " + std::to_string(store->hasKey("songOwned")) +
               " " + std::to_string(store->getIntegerForKey("gone"));
    });
    engine::testing::StoreFaults::failCommits(store->getCommitCount());
    bool outerCommitted = true;
    {
        engine::StoreTransaction purchase;
        store->setIntegerForKey("mCurMoney", 0);
        {
            engine::StoreTransaction inner;
            store->setBoolForKey("songOwned", true);
            store->deleteValueForKey("gone");
            EXPECT_TRUE(inner.commit());  // the outer scope decides
        }
        EXPECT_EQ(rollbacks, 0);
        outerCommitted = purchase.commit();
    }
    EXPECT_FALSE(outerCommitted);
    EXPECT_EQ(rollbacks, 1);
    EXPECT_EQ(restored, (std::vector<std::string>{"gone", "mCurMoney", "songOwned"}));
    EXPECT_EQ(seen, "500 0 1");
    EXPECT_EQ(errorLines(logLines()), 1);
    EXPECT_TRUE(logContains("a transaction of 3 changes was rolled back (cannot commit: database or disk is full)"));
    store->reopen();
    EXPECT_EQ(store->getIntegerForKey("mCurMoney"), 500);
    EXPECT_FALSE(store->hasKey("songOwned"));
    EXPECT_EQ(store->getIntegerForKey("gone"), 1);
}

// A single set refused is held in memory as a failed write is, without the listener (no
// transaction to undo), and never reaches the file.
TEST_F(UserDefaultTest, ARefusedSingleSetHoldsInMemoryOnly) {
    store->setIntegerForKey("mCurMoney", 500);
    listen();
    engine::testing::StoreFaults::failCommits(store->getCommitCount());
    store->setIntegerForKey("mCurMoney", 7);
    EXPECT_EQ(rollbacks, 0);
    EXPECT_TRUE(logContains("cannot store key mCurMoney: database or disk is full"));
    EXPECT_EQ(store->getIntegerForKey("mCurMoney"), 7);
    store->reopen();
    EXPECT_EQ(store->getIntegerForKey("mCurMoney"), 500);
}

// A scope that ends without commit (an early return) undoes itself instead of saving what it
// had written so far: the outermost rolls back, a nested one that changed something dooms the
// whole transaction, and one that changed nothing costs nothing. None of it is a refusal: the
// listener hears "abandoned" and the log gets a warn line, not an error.
TEST_F(UserDefaultTest, AScopeLeftWithoutCommitUndoesTheWholeTransaction) {
    enum Left { Outermost, NestedThatWrote, NestedThatWroteNothing, NothingWritten };
    const struct { Left left; bool kept; int rollbacks; } cases[] = {
        {Outermost, false, 1}, {NestedThatWrote, false, 1}, {NestedThatWroteNothing, true, 0},
        {NothingWritten, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.left));
        store->resetForTests();
        std::remove(UserDefault::storePath().c_str());
        store->setIntegerForKey("mCurMoney", 500);
        listen();
        rollbacks = 0;
        clearLog();
        bool outerCommitted = false;
        {
            engine::StoreTransaction purchase;
            if (c.left != NothingWritten) store->setIntegerForKey("mCurMoney", 0);
            {
                engine::StoreTransaction inner;
                if (c.left == NestedThatWrote) store->setBoolForKey("songOwned", true);
                if (c.left == Outermost) {
                    EXPECT_TRUE(inner.commit());
                }
            }
            if (c.left != Outermost) outerCommitted = purchase.commit();
        }
        EXPECT_FALSE(store->inTransaction());
        EXPECT_EQ(outerCommitted, c.kept);
        EXPECT_EQ(rollbacks, c.rollbacks);
        if (c.rollbacks) {
            EXPECT_EQ(cause, UserDefault::Rollback::Abandoned);
            EXPECT_TRUE(logContains("without commit"));
        }
        EXPECT_EQ(errorLines(logLines()), 0);
        store->reopen();
        EXPECT_EQ(store->getIntegerForKey("mCurMoney"), c.kept && c.left != NothingWritten ? 0 : 500);
        EXPECT_FALSE(store->hasKey("songOwned"));
    }
}

// A nested scope's commit is not "saved": the steps its caller gives whenSaved wait for the
// outermost commit and are dropped when it rolls back; outside a transaction they run at once.
// A nested commit once the transaction cannot commit any more says so.
TEST_F(UserDefaultTest, StepsWaitingForTheSaveRunOnlyOnceTheOutermostCommitHasSaved) {
    std::vector<std::string> ran;
    const auto step = [&ran](const char* name) { return [&ran, name] { ran.push_back(name); }; };
    store->whenSaved(step("outside"));
    EXPECT_EQ(ran, std::vector<std::string>{"outside"});

    for (bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "refused" : "saved");
        ran.clear();
        if (refused) engine::testing::StoreFaults::failCommits(store->getCommitCount());
        bool innerCommitted = false;
        bool outerCommitted = false;
        {
            engine::StoreTransaction outer;
            store->setIntegerForKey("mCurMoney", refused ? 1 : 2);
            {
                engine::StoreTransaction inner;
                store->setBoolForKey("given", true);
                innerCommitted = inner.commit();
                store->whenSaved(step("inner"));
            }
            store->whenSaved(step("outer"));
            EXPECT_TRUE(ran.empty()) << "nothing runs before the outermost commit";
            outerCommitted = outer.commit();
        }
        EXPECT_TRUE(innerCommitted);
        EXPECT_EQ(outerCommitted, !refused);
        EXPECT_EQ(ran, refused ? std::vector<std::string>{} : (std::vector<std::string>{"inner", "outer"}));
    }

    // A write inside failed (the store can only be read): the nested commit already says false.
    engine::testing::StoreFaults::refuseWritingOpen(true);
    store->reopen();
    ran.clear();
    {
        engine::StoreTransaction outer;
        {
            engine::StoreTransaction inner;
            store->setIntegerForKey("mCurMoney", 3);
            EXPECT_FALSE(inner.commit());
        }
        store->whenSaved(step("outer"));
        EXPECT_FALSE(outer.commit());
    }
    EXPECT_TRUE(ran.empty());
}

// The saved listener hears of every write that reached the file, after the steps that waited
// for it, and of nothing else: a transaction that wrote nothing, a refused one, a refused set.
TEST_F(UserDefaultTest, TheSavedListenerHearsOfEveryWriteThatReachedTheFile) {
    std::vector<std::string> heard;
    store->setSavedListener([&heard] { heard.push_back("saved"); });
    store->setIntegerForKey("mCurMoney", 1);
    store->setIntegerForKey("mCurMoney", 1);
    EXPECT_EQ(heard.size(), 1u) << "an unchanged set writes nothing";
    {
        engine::StoreTransaction nothing;
        EXPECT_TRUE(nothing.commit());
    }
    EXPECT_EQ(heard.size(), 1u);
    {
        engine::StoreTransaction payment;
        store->setIntegerForKey("mCurMoney", 2);
        store->whenSaved([&heard] { heard.push_back("step"); });
        EXPECT_TRUE(payment.commit());
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"saved", "step", "saved"}));

    engine::testing::StoreFaults::failCommits(store->getCommitCount(), 2);
    {
        engine::StoreTransaction refused;
        store->setIntegerForKey("mCurMoney", 3);
        EXPECT_FALSE(refused.commit());
    }
    store->setIntegerForKey("mCurMoney", 4);
    EXPECT_EQ(heard.size(), 3u);
    store->setIntegerForKey("mCurMoney", 5);
    EXPECT_EQ(heard.size(), 4u) << "the disk takes writes again";
}

// The failure harness: a purchase that shows "Bought" after a refused commit, or keeps its copy
// of the balance (which a relaunch shows otherwise, and which the next credit would store), is
// caught by the probe meant for it; the purchase that reads the balance back and stops passes.
TEST_F(UserDefaultTest, TheFailureHarnessCatchesAFlowThatGoesOnAfterARefusedCommit) {
    enum Fault { None, ShowsBought, KeepsCopy };
    struct Game {
        int money = 0;  // the game's copy of "mCurMoney"
        bool bought = false;
    };
    auto purchase = [this](Fault fault, bool probeMemory, bool probeAfterwards, Game& game) {
        engine::testing::StoreFlow flow;
        flow.name = "purchase";
        flow.keys = {"mCurMoney", "songOwned"};
        const auto load = [this, &game] {
            game.money = store->getIntegerForKey("mCurMoney");
            game.bought = false;
        };
        flow.setUp = [this, load] {
            store->setIntegerForKey("mCurMoney", 500);
            load();
        };
        flow.run = [this, fault, &game] {
            engine::StoreTransaction tx;
            game.money -= 300;
            store->setIntegerForKey("mCurMoney", game.money);
            store->setBoolForKey("songOwned", true);
            if (!tx.commit()) {
                if (fault != KeepsCopy) game.money = store->getIntegerForKey("mCurMoney");
                if (fault != ShowsBought) return;
            }
            game.bought = true;
        };
        flow.relaunch = [this, load] {
            store->reopen();
            load();
        };
        flow.succeeded = [&game] { return game.bought; };
        if (probeMemory) flow.memory = [&game] { return std::to_string(game.money); };
        if (probeAfterwards) {
            flow.afterwards = [this, &game] {
                game.money += 5;
                store->setIntegerForKey("mCurMoney", game.money);
            };
        }
        return flow;
    };
    Game game;
    engine::testing::expectUnchangedWhenCommitFails(purchase(None, true, true, game));
    EXPECT_NONFATAL_FAILURE(engine::testing::expectUnchangedWhenCommitFails(purchase(ShowsBought, true, true, game)),
                            "purchase, commit 1 of 1 refused: the success steps ran");
    EXPECT_NONFATAL_FAILURE(engine::testing::expectUnchangedWhenCommitFails(purchase(KeepsCopy, true, false, game)),
                            "purchase, commit 1 of 1 refused: the game held");
    EXPECT_NONFATAL_FAILURE(engine::testing::expectUnchangedWhenCommitFails(purchase(KeepsCopy, false, true, game)),
                            "purchase, commit 1 of 1 refused, then the second flow");
}

// A save the game makes on its own never waits for a store another connection holds, where a
// player's flow waits its two seconds; refused, it waits 2 s, then 4 s, ... of game time before
// it tries again, logs once a run of refusals and once when it is saved again, and the listener
// hears the first refusal of the run as Refused and the later ones as RefusedAgain.
TEST_F(UserDefaultTest, APeriodicSaveNeverWaitsForABusyStoreAndBacksOffWhenRefused) {
    using engine::testing::StoreFaults;
    store->setIntegerForKey("lastGetTicketTime", 1);
    StoreFaults::setBusySleep([](int) {});
    listen();
    runScene(engine::Scene::create());
    engine::PeriodicSave save("the ticket refill");
    int tries = 0;
    int value = 1;
    const auto write = [&] {
        ++tries;
        store->setIntegerForKey("lastGetTicketTime", ++value);
    };
    ASSERT_TRUE(StoreFaults::holdFromAnotherConnection(true));
    clearLog();

    EXPECT_FALSE(save.save(write));
    EXPECT_EQ(store->getBusyWaitMilliseconds(), 0) << "the frame did not wait";
    EXPECT_EQ(rollbacks, 1);
    EXPECT_EQ(cause, UserDefault::Rollback::Refused);
    EXPECT_EQ(store->getIntegerForKey("lastGetTicketTime"), 1);
    // Tried at 0 s, then 2 s, 6 s, 14 s after it.
    const struct { float after; int tries; } schedule[] = {{1.9f, 1}, {0.2f, 2}, {3.8f, 2}, {0.4f, 3}, {8.2f, 4}};
    for (const auto& step : schedule) {
        advanceSeconds(step.after);
        (void)save.save(write);
        EXPECT_EQ(tries, step.tries) << engine::Director::getInstance()->getTotalTime();
    }
    EXPECT_EQ(rollbacks, 4);
    EXPECT_EQ(cause, UserDefault::Rollback::RefusedAgain);
    EXPECT_EQ(errorLines(logLines()), 1);
    EXPECT_TRUE(logContains("the ticket refill was not saved (cannot begin: database is locked)"));
    EXPECT_EQ(store->getBusyWaitMilliseconds(), 0);

    // A player's flow meanwhile waits for the store as before.
    {
        engine::StoreTransaction purchase;
        store->setIntegerForKey("mCurMoney", 5);
        EXPECT_FALSE(purchase.commit());
    }
    EXPECT_EQ(store->getBusyWaitMilliseconds(), UserDefault::kBusyWaitMilliseconds);

    ASSERT_TRUE(StoreFaults::holdFromAnotherConnection(false));
    advanceSeconds(16.2f);
    EXPECT_TRUE(save.save(write));
    EXPECT_TRUE(logContains("the ticket refill is saved again, after 4 refusals"));
    const int saved = value;
    store->reopen();
    EXPECT_EQ(store->getIntegerForKey("lastGetTicketTime"), saved);
}

// A normal end of the application folds the write-ahead log back into the file: the file copied
// alone elsewhere holds every value. The log file itself stays for the next run (making it again
// would cost two syncs a run), and a kill in that run still loses nothing.
TEST_F(UserDefaultTest, AfterANormalEndTheFileAloneHoldsEveryValue) {
    const std::string path = UserDefault::storePath();
    store->setIntegerForKey("mCurMoney", 500);
    {
        engine::StoreTransaction purchase;
        store->setBoolForKey("songOwned", true);
        store->setStringForKey("name", "Ada");
        ASSERT_TRUE(purchase.commit());
    }
    ASSERT_GT(fs::file_size(path + "-wal"), 0u);  // the values are in the log so far
    runScene(engine::Scene::create());
    engine::Director::getInstance()->end();
    engine::Director::getInstance()->mainLoop();

    EXPECT_TRUE(fs::exists(path + "-wal")) << "the log file is kept between runs";
    fs::create_directories(root + "copy");
    fs::copy_file(path, root + "copy/UserDefault.sqlite");
    sqlite3* copy = nullptr;
    ASSERT_EQ(sqlite3_open_v2((root + "copy/UserDefault.sqlite").c_str(), &copy, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    std::string rows;
    sqlite3_exec(
        copy, "SELECT key || '=' || value FROM data ORDER BY key",
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) += std::string(values[0]) + " ";
            return 0;
        },
        &rows, nullptr);
    sqlite3_close(copy);
    EXPECT_EQ(rows, "mCurMoney=500 name=Ada songOwned=true ");

    // The next run writes into the kept log and is killed.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        UserDefault::getInstance()->setIntegerForKey("mCurMoney", 300);
        kill(getpid(), SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(store->getIntegerForKey("mCurMoney"), 300);
    EXPECT_EQ(store->getStringForKey("name"), "Ada");
}

// A store that can be read but not written is read, also with the write-ahead log a kill left
// (replayed), and also where the log's index is gone, as after a copy of the folder (read from
// a private copy, which goes again); a transaction that writes is refused and the listener
// told, a single set holds for the session only, and nothing reaches the file. Root ignores
// file permissions, so the unwritable folder is the test hook.
TEST_F(UserDefaultTest, AStoreThatCanOnlyBeReadIsReadAndKeepsNothing) {
    const struct {
        const char* name;
        bool killed;     // else ended normally
        bool withoutIndex;
    } cases[] = {{"killed with a log", true, false},
                 {"killed, copied without the log's index", true, true},
                 {"ended normally", false, false},
                 {"ended normally, copied without the log's index", false, true}};
    const std::string temp = root + "temp";
    fs::create_directories(temp);
    const char* oldTemp = std::getenv("TMPDIR");
    const std::string keptTemp = oldTemp ? oldTemp : "";
    setenv("TMPDIR", temp.c_str(), 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store->resetForTests();
        const std::string path = UserDefault::storePath();
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove_all(path + suffix);
        store->setIntegerForKey("mCurDiamond", 100);
        store->setIntegerForKey("mCurMoney", 7);
        store->close();
        if (c.killed) {
            pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                UserDefault::getInstance()->setIntegerForKey("mCurMoney", 50);
                kill(getpid(), SIGKILL);
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_GT(fs::file_size(path + "-wal"), 0u);
        }
        if (c.withoutIndex) fs::remove(path + "-shm");
        engine::testing::StoreFaults::refuseWritingOpen(true);
        listen();
        rollbacks = 0;
        clearLog();
        const int money = c.killed ? 50 : 7;

        EXPECT_EQ(store->getIntegerForKey("mCurDiamond"), 100);
        EXPECT_TRUE(store->isFileReadOnly());
        EXPECT_EQ(store->getIntegerForKey("mCurMoney"), money);
        EXPECT_TRUE(logContains("values are read, and nothing will be kept"));
        {
            engine::StoreTransaction purchase;
            store->setIntegerForKey("mCurDiamond", 0);
            store->setBoolForKey("songOwned", true);
            EXPECT_FALSE(purchase.commit());
        }
        EXPECT_EQ(rollbacks, 1);
        EXPECT_EQ(restored, (std::vector<std::string>{"mCurDiamond", "songOwned"}));
        EXPECT_EQ(store->getIntegerForKey("mCurDiamond"), 100);
        EXPECT_FALSE(store->hasKey("songOwned"));
        store->setIntegerForKey("volume", 3);
        EXPECT_EQ(store->getIntegerForKey("volume"), 3);
        EXPECT_EQ(errorLines(logLines()), 2);  // the open, and the refused transaction

        engine::testing::StoreFaults::refuseWritingOpen(false);
        store->close();
        EXPECT_FALSE(store->isFileReadOnly());
        EXPECT_EQ(store->getIntegerForKey("mCurDiamond"), 100);
        EXPECT_EQ(store->getIntegerForKey("mCurMoney"), money);
        EXPECT_FALSE(store->hasKey("volume"));
        EXPECT_TRUE(fs::is_empty(temp)) << "the private copy is gone";
    }
    if (oldTemp) {
        setenv("TMPDIR", keptTemp.c_str(), 1);
    } else {
        unsetenv("TMPDIR");
    }
}

}  // namespace
