#include "engine/PeriodicSave.h"

#include <algorithm>
#include <cstdio>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"

namespace engine {
namespace {

const char* const kTag = "UserDefault";

double gameTime() { return Director::getInstance()->getTotalTime(); }

std::string seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%g s", s);
    return text;
}

}  // namespace

bool PeriodicSave::isWaiting() const { return _refusals > 0 && gameTime() < _retryAt; }

bool PeriodicSave::save(const std::function<void()>& writes) {
    if (isWaiting()) return false;
    UserDefault* store = UserDefault::getInstance();
    if (store->inTransaction()) {
        // A flow's transaction is open: these writes are part of it, and it decides.
        store->beginTransaction();
        writes();
        return store->commitTransaction();
    }
    store->beginOnItsOwn(_refusals > 0);
    writes();
    // A save that changed nothing tried nothing: it neither ends nor starts a run of refusals.
    const bool changed = store->_txChanges > 0;
    if (store->commitTransaction()) {
        if (changed && _refusals > 0) {
            log::info(kTag, _what + " is saved again, after " + std::to_string(_refusals) + " refusals");
            _refusals = 0;
        }
        return true;
    }
    const double wait = std::min(kLongestWaitSeconds, kFirstWaitSeconds * static_cast<double>(1 << std::min(_refusals, 10)));
    if (_refusals == 0) {
        log::error(kTag, _what + " was not saved (" + store->_lastRollback + "); it is tried again in " +
                             seconds(wait) + ", then less often");
    }
    ++_refusals;
    _retryAt = gameTime() + wait;
    return false;
}

}  // namespace engine
