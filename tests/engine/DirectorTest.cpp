#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/testing/World.h"

using namespace engine;

namespace {

std::vector<std::string>* g_events = nullptr;

// Records its stage entry, exit and destruction, and which scene was running at entry.
class TracedScene : public Scene {
public:
    explicit TracedScene(std::string n) : label(std::move(n)) {}
    ~TracedScene() override {
        if (g_events) g_events->push_back(label + " destroyed");
    }
    void onEnter() override {
        Scene::onEnter();
        const bool current = Director::getInstance()->getRunningScene() == this;
        g_events->push_back(label + " enter" + (current ? " (running)" : " (not running)"));
    }
    void onExit() override {
        g_events->push_back(label + " exit");
        Scene::onExit();
    }
    static TracedScene* make(const std::string& label) {
        auto* s = new TracedScene(label);
        s->init();
        s->autorelease();
        return s;
    }
    std::string label;
};

class DirectorTest : public engine::testing::World {
protected:
    void SetUp() override {
        World::SetUp();
        g_events = &events;
    }
    void TearDown() override {
        World::TearDown();
        g_events = nullptr;
    }
    std::vector<std::string> events;
};

TEST_F(DirectorTest, ReplaceSceneTakesEffectNextFrameExitAndReleaseBeforeEnter) {
    Director* director = Director::getInstance();
    director->runWithScene(TracedScene::make("A"));
    EXPECT_EQ(director->getRunningScene(), nullptr);
    advanceFrames(1);
    director->replaceScene(TracedScene::make("B"));
    EXPECT_EQ(static_cast<TracedScene*>(director->getRunningScene())->label, "A");
    advanceFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"A enter (running)", "A exit", "A destroyed", "B enter (running)"}));
    EXPECT_EQ(static_cast<TracedScene*>(director->getRunningScene())->label, "B");
}

TEST_F(DirectorTest, ScenesAreWindowSized) {
    EXPECT_EQ(Director::getInstance()->getWinSize(), Size(720, 1280));
    EXPECT_EQ(Scene::create()->getContentSize(), Size(720, 1280));
    EXPECT_EQ(Layer::create()->getContentSize(), Size(720, 1280));
    EXPECT_EQ(LayerColor::create(Color4B(1, 2, 3, 4), 10, 20)->getContentSize(), Size(10, 20));
}

TEST_F(DirectorTest, ShowAllDesignResolution) {
    GLView* view = GLView::create("v");
    view->setFrameSize(360, 720);
    EXPECT_EQ(view->getDesignResolutionSize(), Size(360, 720));  // before a design is set
    view->setDesignResolutionSize(720, 1440, ResolutionPolicy::SHOW_ALL);
    Director::getInstance()->setOpenGLView(view);
    EXPECT_EQ(Director::getInstance()->getWinSize(), Size(720, 1440));
    EXPECT_EQ(Director::getInstance()->getVisibleSize(), Size(720, 1440));
    EXPECT_EQ(Director::getInstance()->getVisibleOrigin(), Vec2::ZERO);
    EXPECT_EQ(view->getScaleX(), 0.5f);
}

TEST_F(DirectorTest, WorkFromOtherThreadsArrivesOnTheMainThreadInOrderNextFrame) {
    std::vector<int> seen;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<bool> allOnMain{true};
    std::thread worker([&] {
        for (int i = 0; i < 50; ++i) {
            Director::getInstance()->runOnMainThread([&, i] {
                seen.push_back(i);
                if (std::this_thread::get_id() != mainThread) allOnMain = false;
            });
        }
    });
    worker.join();
    EXPECT_TRUE(seen.empty());
    advanceFrames(1);
    ASSERT_EQ(seen.size(), 50u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(seen[static_cast<size_t>(i)], i);
    EXPECT_TRUE(allOnMain);
}

TEST_F(DirectorTest, FrameOrderSceneChangeQueueTimersActions) {
    std::vector<std::string> order;
    Scene* first = runScene(Scene::create());
    first->schedule([&](float) { order.push_back("timer"); }, "t");
    first->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.0f), CallFunc::create([&] { order.push_back("action"); }))));
    advanceFrames(1);
    order.clear();
    Director::getInstance()->runOnMainThread([&] { order.push_back("queued"); });
    advanceFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"queued", "timer", "action"}));
}

TEST_F(DirectorTest, StoppedAnimationSkipsFrames) {
    Scene* scene = runScene(Scene::create());
    int ticks = 0;
    scene->schedule([&](float) { ++ticks; }, "t");
    Director* director = Director::getInstance();
    director->stopAnimation();
    advanceFrames(5);
    EXPECT_EQ(ticks, 0);
    EXPECT_FALSE(director->isAnimating());
    director->startAnimation();
    advanceFrames(5);
    EXPECT_EQ(ticks, 5);
    EXPECT_NEAR(director->getTotalTime(), 5.0 * kFrame, 1e-9);
}

TEST_F(DirectorTest, AutoreleasedObjectsLiveUntilTheEndOfTheFrame) {
    struct Probe : Ref {
        explicit Probe(bool* flag) : destroyed(flag) {}
        ~Probe() override { *destroyed = true; }
        bool* destroyed;
    };
    bool destroyed = false;
    auto* probe = new Probe(&destroyed);
    probe->autorelease();
    EXPECT_FALSE(destroyed);
    advanceFrames(1);
    EXPECT_TRUE(destroyed);
}

TEST_F(DirectorTest, CreateReturnsNullWhenInitFails) {
    struct Failing : Node {
        bool init() override { return false; }
        ENGINE_CREATE_FUNC(Failing)
    };
    EXPECT_EQ(Failing::create(), nullptr);
}

TEST_F(DirectorTest, BackgroundAndForegroundCallTheApplicationHooks) {
    struct App : Application {
        bool applicationDidFinishLaunching() override { return true; }
        void applicationDidEnterBackground() override {
            Director::getInstance()->stopAnimation();
            calls.push_back("background");
        }
        void applicationWillEnterForeground() override {
            Director::getInstance()->startAnimation();
            calls.push_back("foreground");
        }
        std::vector<std::string> calls;
    } app;
    EXPECT_EQ(Application::getInstance(), &app);
    sendToBackground();
    EXPECT_FALSE(Director::getInstance()->isAnimating());
    bringToForeground();
    EXPECT_EQ(app.calls, (std::vector<std::string>{"background", "foreground"}));
}

}  // namespace
