/*
 * Runs the game frame by frame and holds the running scene, the view and the per-frame services.
 * replaceScene only stores a retained request; applySceneChange later takes the old scene out and
 * brings the new one in, after which mainLoop advances timers, actions and audio by the same dt
 * and drains the autorelease pool. end likewise sets a flag that the next mainLoop acts on. Scenes
 * and the view are retained and released by hand, so each pointer change must keep the two paired.
 */
#include "engine/Director.h"

#include "engine/ActionManager.h"
#include "engine/AudioEngine.h"
#include "engine/AutoreleasePool.h"
#include "engine/EventDispatcher.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/TextureCache.h"
#include "engine/UserDefault.h"

namespace engine {

Director* Director::getInstance() {
    // Never destroyed: node destructors that run at process exit may still ask for it.
    static Director* director = new Director();
    return director;
}

Director::Director() { createServices(); }

Director::~Director() { destroyServices(); }

void Director::createServices() {
    _scheduler = new Scheduler();
    _actionManager = new ActionManager();
    _eventDispatcher = new EventDispatcher();
}

void Director::destroyServices() {
    // New services go in first, so destructors that run while the old ones are torn down
    // talk to live objects.
    Scheduler* oldScheduler = _scheduler;
    ActionManager* oldActions = _actionManager;
    EventDispatcher* oldDispatcher = _eventDispatcher;
    createServices();
    // Emptied explicitly, because release may not destroy them: a frame in progress holds its own
    // references to the scheduler and action manager.
    oldDispatcher->removeAllEventListeners();
    oldActions->removeAllActions();
    oldScheduler->unscheduleAll();
    oldDispatcher->release();
    oldActions->release();
    oldScheduler->release();
}

void Director::resetForTests() {
    Director* d = getInstance();
    if (d->_nextScene) {
        d->_nextScene->release();
        d->_nextScene = nullptr;
    }
    if (Scene* old = d->_runningScene) {
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
        d->_runningScene = nullptr;
        old->release();
    }
    // Drained twice: here for what the scene's exit left behind, while the old services still
    // exist, and again below for what tearing those down autoreleased.
    AutoreleasePool::getInstance()->clear();
    d->destroyServices();
    AutoreleasePool::getInstance()->clear();
    if (d->_view) {
        d->_view->release();
        d->_view = nullptr;
    }
    d->_animationInterval = 1.0f / 60.0f;
    d->_animating = true;
    d->_ended = false;
    d->_endPending = false;
    d->_totalTime = 0.0;
    d->_totalFrames = 0;
    d->_deltaTime = 0.0f;
}

void Director::runWithScene(Scene* scene) { replaceScene(scene); }

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log::error("engine", "replaceScene: null scene");
        return;
    }
    // Asking again for the pending scene must not retain it a second time, as only one release
    // will follow.
    if (scene == _nextScene) return;
    scene->retain();
    if (_nextScene) _nextScene->release();
    _nextScene = scene;
}

void Director::applySceneChange() {
    if (!_nextScene) return;
    Scene* next = _nextScene;
    // Cleared before any scene callback runs, so a replaceScene made from an exit or entry method
    // stays pending for the next change.
    _nextScene = nullptr;
    // The running scene already has its own reference; the request's extra one is dropped and the
    // scene neither exits nor re-enters.
    if (next == _runningScene) {
        next->release();
        return;
    }
    if (Scene* old = _runningScene) {
        // The old scene is still current during its exit calls, and the pointer is cleared before
        // release so that its destructor cannot reach it through getRunningScene.
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
        _runningScene = nullptr;
        old->release();
    }
    // Already running during its entry, so its stage-entry code sees itself as current.
    _runningScene = next;
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

Size Director::getWinSize() const { return _view ? _view->getDesignResolutionSize() : Size::ZERO; }
Size Director::getVisibleSize() const { return _view ? _view->getVisibleSize() : Size::ZERO; }
Vec2 Director::getVisibleOrigin() const { return _view ? _view->getVisibleOrigin() : Vec2::ZERO; }

void Director::setOpenGLView(GLView* view) {
    if (view == _view) return;
    if (view) view->retain();
    if (_view) _view->release();
    _view = view;
}

void Director::setAnimationInterval(float seconds) {
    // Zero, negative and NaN intervals are ignored and the previous one stays.
    if (seconds > 0.0f) _animationInterval = seconds;
}

void Director::stopAnimation() { _animating = false; }
void Director::startAnimation() { _animating = true; }

void Director::end() { _endPending = true; }

void Director::mainLoop() { mainLoop(_animationInterval); }

void Director::mainLoop(float dt) {
    if (_ended) return;
    // Tested before _animating, so a quit request also goes through while animation is stopped.
    // This call only shuts down: no timers run and no frame is counted.
    if (_endPending) {
        _endPending = false;
        _ended = true;
        if (_nextScene) {
            _nextScene->release();
            _nextScene = nullptr;
        }
        if (Scene* old = _runningScene) {
            old->onExitTransitionDidStart();
            old->onExit();
            old->cleanup();
            _runningScene = nullptr;
            old->release();
        }
        AutoreleasePool::getInstance()->clear();
        // The application's end: closing folds the store's write-ahead log back into its file,
        // so the file alone holds the player's progress (a kill loses nothing either way).
        UserDefault::getInstance()->close();
        return;
    }
    if (!_animating) return;
    // A negative step counts as 0: the frame still runs and is counted, but game time never moves
    // back.
    if (dt < 0.0f) dt = 0.0f;
    _deltaTime = dt;
    // Keep the services alive for the whole frame, whatever the callbacks do.
    RefPtr<Scheduler> scheduler(_scheduler);
    RefPtr<ActionManager> actions(_actionManager);
    scheduler->beginFrame();
    actions->beginFrame();

    // Done before the timers, so a newly entered scene gets its first update in this same frame.
    applySceneChange();
    scheduler->runFunctionsQueuedForMainThread();
    scheduler->update(dt);
    actions->update(dt);
    AudioEngine::getInstance()->advanceClock(dt);
    _totalTime += static_cast<double>(dt);
    ++_totalFrames;
    AutoreleasePool::getInstance()->clear();
}

TextureCache* Director::getTextureCache() const { return TextureCache::getInstance(); }

void Director::runOnMainThread(std::function<void()> fn) {
    _scheduler->performFunctionInMainThread(std::move(fn));
}

}  // namespace engine
