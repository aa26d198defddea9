/*
 * Gives each test a clean engine and drives it by hand. SetUp captures the log, resets the
 * engine's shared objects, then builds a temporary store folder, fixed time and randomness, and a
 * view; TearDown checks the store, resets again and restores the clock and log. In between, the
 * helpers act through the Director singleton: frames go through mainLoop, and touches and keys go
 * straight to its event dispatcher. The fixture itself remembers only the finger's state, the
 * captured lines, the folder and a baseline for the store's change counter.
 */
#include "engine/testing/World.h"

#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <thread>

#include "engine/Application.h"
#include "engine/ArmatureDataManager.h"
#include "engine/AutoreleasePool.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Downloader.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/HttpClient.h"
#include "engine/Node.h"
#include "engine/NodeDump.h"
#include "engine/NotificationCenter.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SkeletonFactory.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextField.h"
#include "engine/TextureCache.h"
#include "engine/UserDefault.h"

namespace engine {
namespace testing {
namespace {

// Runs at both ends of a test, so a test neither inherits state from earlier code in the process
// nor leaves its own behind.
void resetEverything() {
    // Network work of the previous test must not deliver into the next one.
    HttpClient::getInstance()->resetForTests();
    Downloader::resetForTests();
    Director::resetForTests();
    NotificationCenter::resetForTests();
    TextureCache::resetForTests();
    SpriteFrameCache::resetForTests();
    AudioEngine::getInstance()->resetForTests();
    NativeBridge::resetForTests();
    SkeletonFactory::resetForTests();
    ArmatureDataManager::resetForTests();
    UserDefault::getInstance()->resetForTests();
    FileUtils::getInstance()->resetForTests();
    log::resetMissingAssets();
    // Comes last, so objects the resets above may have put in the pool are released too.
    AutoreleasePool::getInstance()->clear();
}

}  // namespace

void seedStore(const std::function<void()>& writes) {
    // Opened before writes() so that its writes fall inside the transaction. A failed commit is
    // reported without stopping the test.
    StoreTransaction seed;
    writes();
    EXPECT_TRUE(seed.commit()) << "the test's seed of the store did not commit";
}

void World::SetUp() {
    clearLog();
    log::setMinimumLevel(log::Level::Debug);
    // Installed before the resets, so that what they log is captured as well. The lock is needed
    // because worker threads may log; the lambda holds this fixture's pointer, which is why
    // TearDown must remove the sink.
    log::setSink([this](log::Level level, const std::string& tag, const std::string& text) {
        std::lock_guard<std::mutex> lock(_logMutex);
        _logLines.push_back({level, tag, text});
    });

    resetEverything();

    std::string pattern = (std::filesystem::temp_directory_path() / "rhythm-world-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs the string's own writable buffer, and it
    // returns null on failure.
    if (char* made = mkdtemp(pattern.data())) {
        _writableRoot = std::string(made) + "/";
    } else {
        ADD_FAILURE() << "mkdtemp failed";
        // This folder is shared with other programs, so TearDown recognises it by this exact text
        // and does not delete it.
        _writableRoot = "/tmp/";
    }
    FileUtils::getInstance()->setWritablePath(_writableRoot);
    // Reset a second time now that the writable path has changed, so the test starts with no store
    // state tied to the earlier path.
    UserDefault::getInstance()->resetForTests();
    // The counter is only compared by difference, so its value here does not matter.
    _changesOutsideBefore = UserDefault::getInstance()->getChangesOutsideTransactionCount();

    random::seed(1);
    clock::setFixed(kFixedClock);
    clock::setZoneOffsetSeconds(0);
    device::setLanguage("en");

    Director* director = Director::getInstance();
    GLView* view = GLView::create("test");
    // These virtual calls are made here and not in a constructor, where a derived fixture's
    // overrides would not yet apply.
    const Size frame = frameSize();
    const Size design = designSize();
    view->setFrameSize(frame.width, frame.height);
    view->setDesignResolutionSize(design.width, design.height, ResolutionPolicy::SHOW_ALL);
    director->setOpenGLView(view);
    director->setAnimationInterval(kFrame);
    _touchDown = false;
}

void World::expectNoChangeOutsideTransaction() {
    const int64_t now = UserDefault::getInstance()->getChangesOutsideTransactionCount();
    const int64_t changes = now - _changesOutsideBefore;
    // Moving the baseline reports each change once: with a baseline of 3 and a counter of 5, this
    // call reports 2 and the next starts from 5.
    _changesOutsideBefore = now;
    if (changes == 0) return;
    std::string lines;
    for (const LogLine& line : logLines()) {
        // The counter alone decides the failure; the log only adds detail, so after clearLog() the
        // test still fails but lists fewer keys or none.
        if (line.text.find("changed outside a transaction") != std::string::npos) lines += "\n  " + line.str();
    }
    ADD_FAILURE() << changes << " change(s) of a balance or grant outside a store transaction" << lines;
}

void World::TearDown() {
    // Checked before the resets touch the store, and while the captured lines are still there to
    // name the keys.
    expectNoChangeOutsideTransaction();
    resetEverything();
    if (!_writableRoot.empty() && _writableRoot != "/tmp/") {
        // The error_code overload keeps a failed removal from throwing out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(_writableRoot, ec);
    }
    _writableRoot.clear();
    clock::useSystem();
    log::setSink(nullptr);
    log::setMinimumLevel(log::Level::Info);
}

void World::setAssetRoot(const std::string& path) { FileUtils::getInstance()->setAssetRoot(path); }

void World::advanceFrames(int n) {
    for (int i = 0; i < n; ++i) Director::getInstance()->mainLoop(kFrame);
}

void World::advanceSeconds(float seconds) {
    // Rounds to the nearest frame: 0.1 s runs 6 frames, 0.01 s runs 1, and 0.005 s runs none.
    advanceFrames(static_cast<int>(std::lround(static_cast<double>(seconds) * 60.0)));
}

bool World::framesUntil(const std::function<bool()>& done, double realSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    // The condition is tested before the deadline, so one that already holds returns true without
    // running a frame. The limit uses the steady clock because worker threads progress in real
    // time, not in the director's.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        advanceFrames(1);
        std::this_thread::yield();
    }
    return true;
}

Scene* World::runScene(Scene* scene) {
    Director* director = Director::getInstance();
    director->replaceScene(scene);
    // Applies the replacement now; otherwise it would stay pending and the scene returned below
    // could still be the old one.
    director->applyPendingSceneChange();
    return director->getRunningScene();
}

Scene* World::runningScene() const { return Director::getInstance()->getRunningScene(); }

Vec2 World::centreOf(const Node* node) {
    // A null node maps to the origin, so tap(node) or press(node) on a failed lookup still sends a
    // touch, at (0, 0).
    if (!node) return Vec2::ZERO;
    const Size size = node->getContentSize();
    // The point is in the node's own space, measured from its content's corner: a 200 x 100 node
    // gives (100, 50) before conversion.
    return node->convertToWorldSpace(Vec2(size.width * 0.5f, size.height * 0.5f));
}

namespace {
// Default timestamp for touches. It stands still between frames, so two taps with no frame
// advanced between them carry the same time.
double now() { return Director::getInstance()->getTotalTime(); }
}  // namespace

void World::tap(const Vec2& point) { tap(point, now()); }

// Both events carry the same time and no frame runs between them, so the touch has no duration.
void World::tap(const Vec2& point, double at) {
    press(point, at);
    release(at);
}

void World::tap(const Node* node) { tap(centreOf(node)); }

void World::press(const Vec2& point) { press(point, now()); }

void World::press(const Vec2& point, double at) {
    _touchLocation = point;
    _touchDown = true;
    Director::getInstance()->getEventDispatcher()->dispatchTouchBegan(0, point, at);
}

void World::press(const Node* node) { press(centreOf(node)); }

void World::moveTo(const Vec2& point) { moveTo(point, now()); }

void World::moveTo(const Vec2& point, double at) {
    _touchLocation = point;
    Director::getInstance()->getEventDispatcher()->dispatchTouchMoved(0, point, at);
}

void World::release() { release(now()); }

void World::release(double at) {
    _touchDown = false;
    // The touch ends at the point of the last press or move, so a drag must go through moveTo()
    // for its end point to count.
    Director::getInstance()->getEventDispatcher()->dispatchTouchEnded(0, _touchLocation, at);
}

void World::cancelTouch() {
    _touchDown = false;
    Director::getInstance()->getEventDispatcher()->dispatchTouchCancelled(0, _touchLocation);
}

void World::pressKey(KeyCode key) {
    Director::getInstance()->getEventDispatcher()->dispatchKey(static_cast<int>(key), true);
}

void World::releaseKey(KeyCode key) {
    Director::getInstance()->getEventDispatcher()->dispatchKey(static_cast<int>(key), false);
}

void World::typeKey(KeyCode key) {
    pressKey(key);
    releaseKey(key);
}

bool World::typeText(const std::string& text) {
    TextField* field = TextField::getAttachedField();
    return field && field->insertText(text);
}

bool World::deleteBackward(int count) {
    TextField* field = TextField::getAttachedField();
    bool changed = false;
    // deleteBackward() stands left of the ||; the other way round, the first success would
    // short-circuit the remaining deletions.
    for (int i = 0; field && i < count; ++i) changed = field->deleteBackward() || changed;
    return changed;
}

void World::sendToBackground() {
    if (Application* app = Application::getInstance()) app->applicationDidEnterBackground();
}

void World::bringToForeground() {
    if (Application* app = Application::getInstance()) app->applicationWillEnterForeground();
}

Node* World::findNode(const Node* root, const std::string& path) const {
    const Node* node = root ? root : runningScene();
    std::size_t start = 0;
    // "a/b" steps to child a, then to its child b. Empty parts are skipped, so "a/" and "a//b"
    // work and an empty path returns the starting node. A start equal to the size is allowed,
    // since substr accepts it and returns an empty string.
    while (node && start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!name.empty()) node = node->getChildByName(name);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Node*>(node);
}

std::string World::dumpTree(const Node* node) const {
    const Node* root = node ? node : runningScene();
    return root ? dumpNodeTree(root) : std::string();
}

std::vector<World::LogLine> World::logLines() const {
    std::lock_guard<std::mutex> lock(_logMutex);
    return _logLines;
}

void World::clearLog() {
    std::lock_guard<std::mutex> lock(_logMutex);
    _logLines.clear();
}

bool World::logContains(const std::string& fragment) const {
    std::lock_guard<std::mutex> lock(_logMutex);
    for (const LogLine& line : _logLines) {
        // Text and tag are searched separately, so a fragment spanning both, as in "tag: text",
        // does not match across them.
        if (line.text.find(fragment) != std::string::npos || line.tag.find(fragment) != std::string::npos) return true;
    }
    return false;
}

const std::vector<AudioEngine::Call>& World::audioLog() const { return AudioEngine::getInstance()->getCallLog(); }

std::vector<NativeBridge::Call> World::bridgeLog() const { return NativeBridge::getCallLog(); }

}  // namespace testing
}  // namespace engine
