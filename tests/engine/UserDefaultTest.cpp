#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/FileUtils.h"
#include "engine/UserDefault.h"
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

    // Another connection holds the write lock: the store's writes fail once its busy wait ends.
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

}  // namespace
