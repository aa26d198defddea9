#pragma once
// The director: the running scene, the view, the services and the main loop.
//
// mainLoop(dt), one frame, in this order:
//   1. a pending scene change (old scene: stage exit, cleanup, release; then the new scene's
//      stage entry, during which getRunningScene() is already the new scene);
//   2. the functions posted to the main thread, in arrival order;
//   3. the scheduler: timers and per-frame updates in arming order, then actions;
//   4. the audio clock;
//   5. the autorelease pool is drained.
// After stopAnimation() mainLoop does nothing until startAnimation().
#include <cstdint>
#include <functional>

#include "engine/Types.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class Scene;
class Scheduler;
class TextureCache;

class Director {
public:
    static Director* getInstance();
    // Tears the director down (scene exit and release, services recreated, no view).
    static void resetForTests();

    Scene* getRunningScene() const { return _runningScene; }
    // The first scene: entered at the next frame, like a replacement.
    void runWithScene(Scene* scene);
    // Takes effect at the start of the next frame. The last request of a frame wins.
    void replaceScene(Scene* scene);
    // The scene waiting for the next frame, or null.
    Scene* getNextScene() const { return _nextScene; }
    // Makes a pending scene change now, outside a frame (hosts and tests entering a scene
    // without running time).
    void applyPendingSceneChange() { applySceneChange(); }

    // The design size (the frame size before a design resolution is set; zero without a view).
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    GLView* getOpenGLView() const { return _view; }
    void setOpenGLView(GLView* view);

    void setAnimationInterval(float seconds);
    float getAnimationInterval() const { return _animationInterval; }
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return _animating; }
    // Asks the host to quit: the running scene exits at the next frame; hasEnded() turns true.
    void end();
    bool hasEnded() const { return _ended; }

    // One frame of `dt` seconds.
    void mainLoop(float dt);
    // One frame of the animation interval.
    void mainLoop();
    // Seconds of game time run (frames skipped while stopped do not count).
    double getTotalTime() const { return _totalTime; }
    std::uint64_t getTotalFrames() const { return _totalFrames; }
    float getDeltaTime() const { return _deltaTime; }

    Scheduler* getScheduler() const { return _scheduler; }
    ActionManager* getActionManager() const { return _actionManager; }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }
    TextureCache* getTextureCache() const;

    // Thread-safe; `fn` runs on the main thread at the next frame, in arrival order.
    void runOnMainThread(std::function<void()> fn);

    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

private:
    Director();
    ~Director();
    void createServices();
    void destroyServices();
    void applySceneChange();

    Scene* _runningScene = nullptr;  // retained
    Scene* _nextScene = nullptr;     // retained
    GLView* _view = nullptr;         // retained
    Scheduler* _scheduler = nullptr;
    ActionManager* _actionManager = nullptr;
    EventDispatcher* _eventDispatcher = nullptr;
    float _animationInterval = 1.0f / 60.0f;
    bool _animating = true;
    bool _ended = false;
    bool _endPending = false;
    double _totalTime = 0.0;
    std::uint64_t _totalFrames = 0;
    float _deltaTime = 0.0f;
};

}  // namespace engine
