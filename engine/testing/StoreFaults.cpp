/*
 * Arms faults by setting fields of the UserDefault singleton that the store consults as it works,
 * except for the busy store, which is produced by a real second SQLite connection.
 */
#include "engine/testing/StoreFaults.h"

#include <sqlite3.h>

#include <utility>

#include "engine/UserDefault.h"

namespace engine {
namespace testing {

void StoreFaults::stopPersistingAfterCommits(int64_t commits) {
    UserDefault* store = UserDefault::getInstance();
    store->_commitLimit = commits;
    // Lifts a freeze that an earlier limit may have caused, so the new limit starts with writes
    // reaching the file.
    store->_frozen = false;
}

void StoreFaults::failCommits(int64_t afterCommits, int64_t count) {
    UserDefault* store = UserDefault::getInstance();
    store->_failAfter = afterCommits;
    store->_failCount = count;
}

void StoreFaults::refuseWritingOpen(bool refuse) { UserDefault::getInstance()->_refuseWritingOpen = refuse; }

void StoreFaults::setBusySleep(std::function<void(int milliseconds)> sleep) {
    UserDefault::getInstance()->_busySleep = std::move(sleep);
}

bool StoreFaults::holdFromAnotherConnection(bool hold) {
    // Kept between calls and non-null only while the lock is held; a repeated true therefore
    // releases the lock and takes it again.
    static sqlite3* other = nullptr;
    if (other) {
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        other = nullptr;
    }
    if (!hold) return true;
    // The store first, so the file and its log exist as the game made them.
    (void)UserDefault::getInstance()->hasKey("");
    if (sqlite3_open(UserDefault::storePath().c_str(), &other) != SQLITE_OK ||
        sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        // sqlite3_open can hand back a handle even when it fails, so it is closed on both
        // failures; closing null does nothing.
        sqlite3_close(other);
        other = nullptr;
        return false;
    }
    return true;
}

}  // namespace testing
}  // namespace engine
