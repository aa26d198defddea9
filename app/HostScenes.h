#pragma once
// The scenes the host program can open with --scene NAME. Each subsystem lists its own in a file
// of app/scenes/ with HOST_SCENE; those files are linked into the host program itself, so the
// table fills before main runs.
#include <functional>
#include <string>
#include <vector>

#include "app/HostOptions.h"

struct HostScene {
    std::string name;
    std::string help;  // one line for --help
    // The options this scene reads beyond the common ones.
    std::vector<HostOptionSpec> options;
    // Runs once, after the application start and the start-up load, before the first frame
    // that shows it: replaces the running scene or adds a page. False stops the host.
    std::function<bool(const HostOptions&)> open;
    // Runs after every frame (optional): drives the scene, prints what changed.
    std::function<void(const HostOptions&)> frame = nullptr;
    // Runs once at the end (optional), before the node tree: prints what the scene shows.
    std::function<void(const HostOptions&)> report = nullptr;
    // Optional: while true after --seconds, the host runs on (at most kMaxExtraSeconds). Without
    // it, the host runs on while a song entered from the scene plays to its results.
    std::function<bool(const HostOptions&)> busy = nullptr;
    // Optional: the point a "--tap LANE@T" taps; false when the scene has no such lane now.
    std::function<bool(int lane, float& x, float& y)> laneTapPoint = nullptr;
    static constexpr double kMaxExtraSeconds = 1800.0;
    // Open before the first frame instead (the application's own first scene is already set).
    bool openBeforeFirstFrame = false;
    // Optional: what the scene waits for a tap on now and where to tap, as a player would be
    // told; empty when it waits for none. A scene that waits with no --tap left to come for it
    // is not busy.
    std::function<std::string()> waitsFor = nullptr;
    // Optional: checks the options against the asset folder, before anything is written; returns
    // what is wrong ("--tab takes ..."), or empty.
    std::function<std::string(const HostOptions&)> check = nullptr;
};

// The scenes in the order their names sort.
std::vector<const HostScene*> hostScenes();
const HostScene* findHostScene(const std::string& name);

bool registerHostScene(HostScene scene);

// The state a scene's options give the player (balances, unlocks, claims). It is the run's
// set-up, not a flow of the game, so it is written as single sets, outside the rule that
// balances change only in a transaction: a store that refuses on purpose (--store) holds them
// in memory for the run, and the scene still starts from the state asked for.
void setUpHostState(const std::function<void()>& writes);

// Taps and drags of the command line happen at their moment on the director's clock and are
// given between the two frames around it, stamped with it, as a phone hands a touch to the
// frame after it. Due once the next frame would pass `at`:
bool isHostInputDue(double at);
// The moment to stamp: `at`, or now when that has already passed.
double hostInputTime(double at);
// For the printed line, which goes by the director's clock: " at <T> s" for an input inside
// the coming frame, else empty.
std::string hostInputMoment(double at);

#define HOST_SCENE_JOIN2(a, b) a##b
#define HOST_SCENE_JOIN(a, b) HOST_SCENE_JOIN2(a, b)
// HOST_SCENE(HostScene{...}); at namespace scope in a file of app/scenes/.
#define HOST_SCENE(...) \
    static const bool HOST_SCENE_JOIN(hostSceneRegistered_, __LINE__) = registerHostScene(__VA_ARGS__)
