#pragma once
// Rides along with an experience fly-in on the running scene. While the fly-in runs the pass
// bar shows GameData's display values; when the fly-in is cut short (its scene replaced, or a
// new fly-in clearing its icons) the last arrival never comes, so the guard puts the display
// values back to 0 as it leaves the stage and the screens show the stored values again.
#include "engine/Node.h"

class GameData;

class PassFlyInGuard : public engine::Node {
public:
    static constexpr const char* kName = "mPassFlyInGuard";

    static PassFlyInGuard* create();

    void onExit() override;

protected:
    PassFlyInGuard() = default;
    ~PassFlyInGuard() override;

private:
    // The state the fly-in started on; held so leaving the stage never builds a new one.
    GameData* mGameData = nullptr;
};
