#pragma once
// A save the game makes on its own (a timer, a per-frame check), as opposed to a flow a
// player's tap starts. It never waits for a store another process holds: a busy store costs
// its frame no more than a free one. When the store refuses it (busy, a full disk, a file that
// can only be read) it waits before it tries again, kFirstWaitSeconds of game time at first
// and twice as long after each refusal in a row, up to kLongestWaitSeconds. The log says so
// once a run of refusals, and once more when it is saved again; the rollback listener hears
// the first refusal of a run as Refused and the others as RefusedAgain.
#include <functional>
#include <string>

namespace engine {

class PeriodicSave {
public:
    static constexpr double kFirstWaitSeconds = 2.0;
    static constexpr double kLongestWaitSeconds = 64.0;

    // `what` names the save in the log ("the ticket refill").
    explicit PeriodicSave(std::string what) : _what(std::move(what)) {}

    // False at once while a refusal is waited out: `writes` do not run, and the caller leaves
    // what depends on them for a later frame. Otherwise `writes` run in one store transaction
    // (inside an open one they join it, and it decides), and the result is whether they were
    // saved. Writes that change nothing cost nothing, as every set does.
    bool save(const std::function<void()>& writes);
    bool isWaiting() const;

private:
    std::string _what;
    int _refusals = 0;      // in a row
    double _retryAt = 0.0;  // game time of the next try after a refusal
};

}  // namespace engine
