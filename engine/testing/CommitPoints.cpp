/*
 * Replays a store flow from an emptied store, once whole and then once or more per commit with a
 * fault placed at that commit. The whole run counts the commits and records the flow's keys before
 * and after; these two maps are the only states a faulted run may leave. Faults are armed between
 * setUp and run, because their positions are offsets from the commit count that setUp leaves. The
 * keys are compared after relaunch, so the verdict rests on what the file holds and not on values
 * in memory.
 */
#include "engine/testing/CommitPoints.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "engine/UserDefault.h"
#include "engine/testing/StoreFaults.h"

namespace engine {
namespace testing {
namespace {

// Keeps a missing key distinct from one stored as an empty string.
const char* const kAbsent = "<absent>";

void freshStore() {
    UserDefault* store = UserDefault::getInstance();
    store->resetForTests();
    const std::string path = UserDefault::storePath();
    // SQLite can hold committed pages in the write-ahead log, so it and its index must go with the
    // database. Files that do not exist are simply passed over.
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
    // Taken after setUp, so the difference below counts the commits of run() alone. It is read
    // again before relaunch because commits are numbered since the open.
    const int64_t start = store->getCommitCount();
    const auto before = storedValues(flow.keys);
    flow.run();
    const int64_t commits = store->getCommitCount() - start;
    flow.relaunch();
    const auto after = storedValues(flow.keys);
    EXPECT_NE(before, after) << flow.name << ": the whole flow changes none of its keys" << describe(before);

    // Both ends are included: k = 0 keeps nothing of the flow, k = commits keeps all of it. A flow
    // of 3 commits is thus replayed four times.
    for (int64_t k = 0; k <= commits; ++k) {
        freshStore();
        flow.setUp();
        // The limit is an absolute commit number: if setUp made 2 commits and k is 1, commit 3 is
        // the last to reach the file.
        engine::testing::StoreFaults::stopPersistingAfterCommits(store->getCommitCount() + k);
        flow.run();
        flow.relaunch();
        const auto found = storedValues(flow.keys);
        EXPECT_TRUE(found == before || found == after)
            << flow.name << ", killed after " << k << " of its " << commits << " commits:" << describe(found)
            << "\nbefore:" << describe(before) << "\nafter:" << describe(after);
    }
}

namespace {

// The flow's keys right after its last step and once relaunched.
struct Outcome {
    std::map<std::string, std::string> atOnce;
    std::map<std::string, std::string> relaunched;
    bool operator==(const Outcome& other) const {
        return atOnce == other.atOnce && relaunched == other.relaunched;
    }
};

std::string describe(const Outcome& outcome) {
    return describe(outcome.atOnce) + "\n  once relaunched:" + describe(outcome.relaunched);
}

// setUp, then refuse the (k+1)-th commit from there on (k < 0: none), then the steps.
void startFrom(const StoreFlow& flow, int64_t k) {
    UserDefault* store = UserDefault::getInstance();
    freshStore();
    flow.setUp();
    // This must follow freshStore(), whose reset turns faults off. With 4 commits after setUp and
    // k = 2, commit 7 is the one refused.
    if (k >= 0) engine::testing::StoreFaults::failCommits(store->getCommitCount() + k, 1);
}

// With runFlow false this gives the baseline of the second flow alone. No relaunch separates the
// two flows, so the second one works on whatever the first left in memory. flow.afterwards must be
// set, as calling an empty std::function throws.
Outcome runAfterwards(const StoreFlow& flow, bool runFlow, int64_t k) {
    startFrom(flow, k);
    if (runFlow) flow.run();
    flow.afterwards();
    Outcome outcome;
    outcome.atOnce = storedValues(flow.keys);
    flow.relaunch();
    outcome.relaunched = storedValues(flow.keys);
    return outcome;
}

}  // namespace

void expectUnchangedWhenCommitFails(const StoreFlow& flow) {
    UserDefault* store = UserDefault::getInstance();

    startFrom(flow, -1);
    const int64_t start = store->getCommitCount();
    const auto before = storedValues(flow.keys);
    flow.run();
    const int64_t commits = store->getCommitCount() - start;
    if (flow.succeeded) {
        EXPECT_TRUE(flow.succeeded()) << flow.name << ": the whole flow does not succeed";
    }
    flow.relaunch();
    const auto after = storedValues(flow.keys);
    EXPECT_NE(before, after) << flow.name << ": the whole flow changes none of its keys" << describe(before);
    EXPECT_GT(commits, 0) << flow.name << ": the whole flow commits nothing";

    Outcome withoutFlow, withFlow;
    if (flow.afterwards) {
        withoutFlow = runAfterwards(flow, false, -1);
        withFlow = runAfterwards(flow, true, -1);
    }

    // With no commits this loop checks nothing, hence the separate expectation above that there is
    // at least one.
    for (int64_t k = 0; k < commits; ++k) {
        const std::string where =
            flow.name + ", commit " + std::to_string(k + 1) + " of " + std::to_string(commits) + " refused";
        startFrom(flow, k);
        flow.run();
        // Without the hook this is false, so the check on success steps below passes by itself.
        // Both this and the memory text are taken before relaunch can rebuild the game state.
        const bool succeeded = flow.succeeded && flow.succeeded();
        const std::string memory = flow.memory ? flow.memory() : std::string();
        flow.relaunch();
        const auto found = storedValues(flow.keys);
        EXPECT_TRUE(found == before || found == after)
            << where << ":" << describe(found) << "\nbefore:" << describe(before) << "\nafter:" << describe(after);
        // Success is not judged when the keys stand as after: the refused commit may then be one
        // the outcome did not depend on.
        if (found == before) {
            EXPECT_FALSE(succeeded) << where << ": the success steps ran";
        }
        if (flow.memory) {
            EXPECT_EQ(memory, flow.memory()) << where << ": the game held (left) what a relaunch shows (right)";
        }

        if (!flow.afterwards) continue;
        const Outcome next = runAfterwards(flow, true, k);
        // Both snapshots of an Outcome must match the same reference; one agreeing with
        // withoutFlow at once and with withFlow after the relaunch is rejected.
        EXPECT_TRUE(next == withoutFlow || next == withFlow)
            << where << ", then the second flow:" << describe(next) << "\nwithout the first:" << describe(withoutFlow)
            << "\nafter it whole:" << describe(withFlow);
    }
}

}  // namespace testing
}  // namespace engine
