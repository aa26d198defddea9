#pragma once
// Crash and failure tests for flows that move money or progress: the flow is cut after every
// one of its store commits in turn, as a kill of the game would cut it, and the next launch
// must find the flow wholly undone or wholly done, never half; and every one of its commits in
// turn is refused, as a full disk refuses it, and the game must go on as if the flow had not
// happened.
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace testing {

struct StoreFlow {
    StoreFlow() = default;
    // The parts every flow has; the optional ones below are set by name.
    StoreFlow(std::string name, std::vector<std::string> keys, std::function<void()> setUp,
              std::function<void()> run, std::function<void()> relaunch)
        : name(std::move(name)), keys(std::move(keys)), setUp(std::move(setUp)), run(std::move(run)),
          relaunch(std::move(relaunch)) {}

    std::string name;
    // The stored keys the flow changes (price and item, claim and payment, owed records).
    std::vector<std::string> keys;
    // Brings the game to the state before the flow, on the fresh store it is given.
    std::function<void()> setUp;
    // The flow itself, from the player's first tap to its last write.
    std::function<void()> run;
    // What the next launch does before anyone looks: at least a reopen of the store; a flow
    // with owed payments also rebuilds the game state, which settles them.
    std::function<void()> relaunch;

    // Optional, read only when the flow's commits are refused (each left empty: not checked).
    // What the game state and the screen hold for the flow's keys, as text (balances, owned
    // marks, counters and labels): after a refused commit it must read as after a relaunch.
    std::function<std::string()> memory;
    // Whether the flow's success steps ran (its reward pop-up, fly-in, "Bought" result).
    std::function<bool()> succeeded;
    // A second flow run right after (a 5-coin credit): it must store what it stores when the
    // first flow did not happen at all (or happened whole), so no copy in memory of a refused
    // change reaches the file with it.
    std::function<void()> afterwards;
};

// The flow's keys as stored ("<absent>" for a missing key).
std::map<std::string, std::string> storedValues(const std::vector<std::string>& keys);

// Runs the flow once whole to learn its commits and what it leaves; then, for every k from 0
// to that count, runs it again from a fresh store with the file frozen after its k-th commit,
// relaunches, and expects the keys to stand wholly as before or wholly as after. Also expects
// the whole flow to change at least one key. Failures name the flow and k.
void expectWholeAtEveryCommit(const StoreFlow& flow);

// Runs the flow once whole to learn its commits, what it leaves and that its success steps run;
// then, for every k from 0 to that count - 1, runs it again from a fresh store with its
// (k+1)-th commit refused and expects: the keys wholly as before or wholly as after, once
// relaunched; `memory` the same before and after the relaunch; `succeeded` false when the keys
// stand as before; and, in a further run, `afterwards` storing what it stores after the flow
// not run at all (or run whole), before and after a relaunch. Failures name the flow and k.
void expectUnchangedWhenCommitFails(const StoreFlow& flow);

}  // namespace testing
}  // namespace engine
