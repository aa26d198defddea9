#pragma once
// The fresh-world test fixture. Every test deriving from World starts with:
//  - a new director with a GLView of frameSize() (default 720 x 1280) and a design resolution
//    of designSize() (default 720 x 1280, show-all), frame interval 1/60;
//  - a fresh scheduler, action manager, event dispatcher, notification centre, texture and
//    sprite-frame caches, audio engine, native-bridge registry (empty, with its call log),
//    skeleton and armature data;
//  - random seeded with 1;
//  - the clock fixed at kFixedClock = 2026-03-01 12:00:00 UTC (1772366400), zone offset 0,
//    device language "en";
//  - a temporary writable root (made with mkdtemp, removed at TearDown) holding the key-value
//    store; no asset root (setAssetRoot picks one, e.g. a fixture folder);
//  - every log line captured (debug level and up), readable with logLines().
// Time only moves when the test advances it, by whole frames of 1/60 s (as a float).
// A test fails when the code under test changed a key the store keeps for transactions only
// (the game's balances and grants) outside one; its own set-up seeds them with seedStore().
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/AudioEngine.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/Log.h"
#include "engine/NativeBridge.h"
#include "engine/Types.h"

namespace engine {

class Node;
class Scene;

namespace testing {

// A test's set-up of stored values: the writes of `writes` go in one store transaction, as the
// game's own flows write balances and grants, and must commit.
void seedStore(const std::function<void()>& writes);

class World : public ::testing::Test {
public:
    static constexpr float kFrame = 1.0f / 60.0f;
    // Real time a test waits at most for what worker threads deliver (a loopback reply, a
    // download): far beyond what any of it takes on a loaded machine under a sanitizer, so it
    // only decides when a test that already failed stops waiting.
    static constexpr double kRealWaitSeconds = 60.0;
    static constexpr double kFixedClock = 1772366400.0;

    struct LogLine {
        log::Level level;
        std::string tag;
        std::string text;
        // "tag: text"
        std::string str() const { return tag + ": " + text; }
        explicit operator std::string() const { return str(); }
    };

protected:
    void SetUp() override;
    void TearDown() override;

    // Overridable before SetUp runs.
    virtual Size frameSize() const { return Size(720, 1280); }
    virtual Size designSize() const { return Size(720, 1280); }

    // ----- files -----
    const std::string& writableRoot() const { return _writableRoot; }  // ends in "/"
    void setAssetRoot(const std::string& path);

    // ----- time -----
    // Runs n frames of kFrame each.
    void advanceFrames(int n);
    // Runs the whole frames that cover `seconds` (rounded to the nearest frame count).
    void advanceSeconds(float seconds);
    // Runs frames until done() holds, for at most `realSeconds` of real time: downloads and
    // requests finish on worker threads. False when it never held.
    bool framesUntil(const std::function<bool()>& done, double realSeconds = kRealWaitSeconds);

    // ----- scenes -----
    // Makes `scene` the running scene at once (old scene exits, new one enters), with no
    // time passing. Returns the scene.
    Scene* runScene(Scene* scene);
    Scene* runningScene() const;

    // ----- touches (world coordinates, one finger, id 0) -----
    // Each event happens now (the director's total time) or at `at` on the director's clock:
    // a tap between two frames is given before the frame that covers its moment.
    void tap(const Vec2& point);
    void tap(const Vec2& point, double at);
    // At the centre of the node's content, in world coordinates.
    void tap(const Node* node);
    void press(const Vec2& point);
    void press(const Vec2& point, double at);
    void press(const Node* node);
    void moveTo(const Vec2& point);
    void moveTo(const Vec2& point, double at);
    // Ends the touch where it is.
    void release();
    void release(double at);
    void cancelTouch();
    static Vec2 centreOf(const Node* node);

    // ----- keys -----
    void pressKey(KeyCode key);
    void releaseKey(KeyCode key);
    // Press then release.
    void typeKey(KeyCode key);

    // ----- text input (into the field attached to the keyboard) -----
    // False when no field is attached or the field refused the text.
    bool typeText(const std::string& text);
    // Deletes `count` characters before the cursor; false when nothing was deleted.
    bool deleteBackward(int count = 1);

    // ----- application -----
    // Calls the current Application's background / foreground hooks (when one exists).
    void sendToBackground();
    void bringToForeground();

    // ----- reading the screen -----
    // Follows direct children by name, "a/b/c"; null root means the running scene. Null
    // when a step is missing.
    Node* findNode(const Node* root, const std::string& path) const;
    Node* findNode(const std::string& path) const { return findNode(nullptr, path); }
    // Indented text, one node a line (see NodeDump.h).
    std::string dumpTree(const Node* node) const;

    // ----- the store -----
    // Fails the test when the code under test changed a key kept for transactions only outside
    // one, since the test began or the last call (TearDown calls it); names the keys from the log.
    void expectNoChangeOutsideTransaction();

    // ----- logs -----
    // A copy: worker threads (HTTP, downloads) may log while the test reads.
    std::vector<LogLine> logLines() const;
    bool logContains(const std::string& fragment) const;
    void clearLog();
    const std::vector<AudioEngine::Call>& audioLog() const;
    std::vector<NativeBridge::Call> bridgeLog() const;

private:
    std::string _writableRoot;
    mutable std::mutex _logMutex;
    std::vector<LogLine> _logLines;
    Vec2 _touchLocation;
    bool _touchDown = false;
    int64_t _changesOutsideBefore = 0;
};

}  // namespace testing
}  // namespace engine
