#pragma once
// Faults of the key-value store on purpose, for tests, fuzz targets and the host program's
// fault runs: a kill after a chosen commit, commits refused as a full disk refuses them, and a
// folder that cannot be written. In-tree only: this header is not installed, and its library
// (engine_faults) is linked by the tests and the host program, never by the game.
#include <cstdint>
#include <functional>

namespace engine {
namespace testing {

class StoreFaults {
public:
    // Crash tests: from the commit after the `commits`-th since the open on, nothing reaches
    // the file any more, as if the process had been killed right there, while the game goes on
    // with its values in memory; UserDefault::reopen() then reads what a next launch would
    // find. A negative count turns it off; so do close() and resetForTests().
    static void stopPersistingAfterCommits(int64_t commits);
    // Failure tests: the commits numbered afterCommits + 1 .. afterCommits + count since the
    // open (numbered as getCommitCount() counts them, refused ones included; count < 0: every
    // later one) are refused as a full disk refuses them: a transaction rolls back in the file
    // and in memory and its commit returns false, a single set is logged and held in memory.
    // Later commits succeed again. A negative afterCommits, close() and resetForTests() turn it
    // off.
    static void failCommits(int64_t afterCommits, int64_t count = 1);
    // The next opens fail as in a folder the process may not write (tests run as root, which
    // ignores file permissions): the file cannot be opened for writing, so the read-only open
    // is taken, and its log's index ("-shm") cannot be made where it is not there already.
    // resetForTests() ends it.
    static void refuseWritingOpen(bool refuse);
    // The store's waits for a store another process holds call `sleep` instead of sleeping
    // (null: sleep again), so a test holds the store without waiting two seconds a write and
    // reads how long the game would have waited (UserDefault::getBusyWaitMilliseconds()).
    // resetForTests() ends it.
    static void setBusySleep(std::function<void(int milliseconds)> sleep);
    // Another connection takes the store's write lock and holds it (as another process of
    // the game would) until called with false; the store's writes meanwhile meet a busy store.
    // False when the lock could not be taken.
    static bool holdFromAnotherConnection(bool hold);
};

}  // namespace testing
}  // namespace engine
