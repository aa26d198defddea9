#include "engine/testing/CommitPoints.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "engine/UserDefault.h"

namespace engine {
namespace testing {
namespace {

const char* const kAbsent = "<absent>";

void freshStore() {
    UserDefault* store = UserDefault::getInstance();
    store->resetForTests();
    const std::string path = UserDefault::storePath();
    for (const char* suffix : {"", "-wal", "-shm"}) std::remove((path + suffix).c_str());
}

std::string describe(const std::map<std::string, std::string>& values) {
    std::ostringstream out;
    for (const auto& entry : values) out << "\n  " << entry.first << " = " << entry.second;
    return out.str();
}

}  // namespace

std::map<std::string, std::string> storedValues(const std::vector<std::string>& keys) {
    UserDefault* store = UserDefault::getInstance();
    std::map<std::string, std::string> values;
    for (const std::string& key : keys) values[key] = store->hasKey(key) ? store->getStringForKey(key) : kAbsent;
    return values;
}

void expectWholeAtEveryCommit(const StoreFlow& flow) {
    UserDefault* store = UserDefault::getInstance();

    freshStore();
    flow.setUp();
    const int64_t start = store->getCommitCount();
    const auto before = storedValues(flow.keys);
    flow.run();
    const int64_t commits = store->getCommitCount() - start;
    flow.relaunch();
    const auto after = storedValues(flow.keys);
    EXPECT_NE(before, after) << flow.name << ": the whole flow changes none of its keys" << describe(before);

    for (int64_t k = 0; k <= commits; ++k) {
        freshStore();
        flow.setUp();
        store->stopPersistingAfterCommitsForTests(store->getCommitCount() + k);
        flow.run();
        flow.relaunch();
        const auto found = storedValues(flow.keys);
        EXPECT_TRUE(found == before || found == after)
            << flow.name << ", killed after " << k << " of its " << commits << " commits:" << describe(found)
            << "\nbefore:" << describe(before) << "\nafter:" << describe(after);
    }
}

}  // namespace testing
}  // namespace engine
