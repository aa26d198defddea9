#include "engine/testing/StoreFaults.h"

#include "engine/UserDefault.h"

namespace engine {
namespace testing {

void StoreFaults::stopPersistingAfterCommits(int64_t commits) {
    UserDefault* store = UserDefault::getInstance();
    store->_commitLimit = commits;
    store->_frozen = false;
}

void StoreFaults::failCommits(int64_t afterCommits, int64_t count) {
    UserDefault* store = UserDefault::getInstance();
    store->_failAfter = afterCommits;
    store->_failCount = count;
}

void StoreFaults::refuseWritingOpen(bool refuse) { UserDefault::getInstance()->_refuseWritingOpen = refuse; }

}  // namespace testing
}  // namespace engine
