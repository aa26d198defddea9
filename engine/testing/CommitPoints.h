#pragma once
// Crash tests for flows that move money or progress: the flow is cut after every one of its
// store commits in turn, as a kill of the game would cut it, and the next launch must find the
// flow wholly undone or wholly done, never half.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
namespace testing {

struct StoreFlow {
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
};

// The flow's keys as stored ("<absent>" for a missing key).
std::map<std::string, std::string> storedValues(const std::vector<std::string>& keys);

// Runs the flow once whole to learn its commits and what it leaves; then, for every k from 0
// to that count, runs it again from a fresh store with the file frozen after its k-th commit,
// relaunches, and expects the keys to stand wholly as before or wholly as after. Also expects
// the whole flow to change at least one key. Failures name the flow and k.
void expectWholeAtEveryCommit(const StoreFlow& flow);

}  // namespace testing
}  // namespace engine
