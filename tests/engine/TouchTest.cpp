/*
 * Checks which listeners a touch or key reaches, in what order and with what data. The listeners
 * append to a log as they are called, and a test compares the whole log, so an extra, absent or
 * misplaced call fails it. The return value of onTouchBegan decides whether a listener follows the
 * touch; swallowing then decides whether listeners behind it hear of it. Several tests change
 * nodes, listeners or flags in the middle of a touch.
 */
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/testing/World.h"

using namespace engine;

namespace {

class TouchTest : public engine::testing::World {
protected:
    void SetUp() override {
        World::SetUp();
        scene = runScene(Scene::create());
    }

    // A listener on `node` that logs "<label> <phase>" and claims when `claim` is set.
    EventListenerTouchOneByOne* listen(Node* node, const std::string& label, bool claim, bool swallow) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // Label and claim are captured by value because the callbacks run long after this call has
        // returned.
        l->onTouchBegan = [this, label, claim](Touch*, Event*) {
            events.push_back(label + " began");
            return claim;
        };
        l->onTouchMoved = [this, label](Touch*, Event*) { events.push_back(label + " moved"); };
        l->onTouchEnded = [this, label](Touch*, Event*) { events.push_back(label + " ended"); };
        l->onTouchCancelled = [this, label](Touch*, Event*) { events.push_back(label + " cancelled"); };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }

    // The parent holds the node, so the returned pointer is good only while the node stays
    // attached, unless the test keeps its own RefPtr.
    Node* child(Node* parent, int z) {
        Node* n = Node::create();
        parent->addChild(n, z);
        return n;
    }

    Scene* scene = nullptr;
    std::vector<std::string> events;
};

TEST_F(TouchTest, FrontMostFirstByDrawOrder) {
    Node* back = child(scene, 0);
    Node* front = child(scene, 0);        // later sibling
    Node* top = child(scene, 5);          // higher z
    Node* inner = child(back, 0);         // child over its parent
    Node* under = child(back, -1);        // negative z: under its parent
    // Nobody claims or swallows, so each listener hears the began. They are added in another order
    // than the expected one, which shows that the order comes from the scene graph: the reverse of
    // drawing under, back, inner, front, top.
    listen(back, "back", false, false);
    listen(front, "front", false, false);
    listen(top, "top", false, false);
    listen(inner, "inner", false, false);
    listen(under, "under", false, false);
    tap(Vec2(1, 1));
    EXPECT_EQ(events, (std::vector<std::string>{"top began", "front began", "inner began", "back began",
                                                "under began"}));
}

TEST_F(TouchTest, ClaimedTouchFollowsAndSwallowingStopsThoseBehind) {
    Node* back = child(scene, 0);
    Node* front = child(scene, 1);
    listen(back, "back", true, false);
    // Front both claims and swallows, so back gets no began although it would claim too.
    EventListenerTouchOneByOne* f = listen(front, "front", true, true);
    tap(Vec2(5, 5));
    EXPECT_EQ(events, (std::vector<std::string>{"front began", "front ended"}));

    // Both claim while front lets touches through; the switch is read at every event.
    events.clear();
    f->setSwallowTouches(false);
    press(Vec2(5, 5));
    moveTo(Vec2(6, 6));
    // Back has claimed this touch already, yet from here on it gets neither the second move nor
    // the end, as front now keeps them to itself.
    f->setSwallowTouches(true);
    moveTo(Vec2(7, 7));
    release();
    EXPECT_EQ(events, (std::vector<std::string>{"front began", "back began", "front moved", "back moved",
                                                "front moved", "front ended"}));
}

TEST_F(TouchTest, UnclaimedTouchGetsNoFollowUpEvents) {
    Node* n = child(scene, 0);
    // Returning false from began gives up the rest of this touch.
    listen(n, "n", false, false);
    press(Vec2(0, 0));
    moveTo(Vec2(1, 1));
    release();
    EXPECT_EQ(events, (std::vector<std::string>{"n began"}));
}

TEST_F(TouchTest, InvisibleNodesStillListenPausedAndOffStageDoNot) {
    Node* hidden = child(scene, 0);
    hidden->setVisible(false);
    Node* paused = child(scene, 0);
    paused->pause();
    // The RefPtr keeps this node alive, as it has no parent to do so.
    RefPtr<Node> loose(Node::create());
    listen(hidden, "hidden", false, false);
    listen(paused, "paused", false, false);
    listen(loose.get(), "loose", false, false);
    tap(Vec2(0, 0));
    EXPECT_EQ(events, (std::vector<std::string>{"hidden began"}));
    events.clear();
    // The listener stayed registered during the pause, so resuming is enough to bring it back. It
    // comes before hidden because its node is the later sibling.
    paused->resume();
    tap(Vec2(0, 0));
    EXPECT_EQ(events, (std::vector<std::string>{"paused began", "hidden began"}));
}

TEST_F(TouchTest, ListenerMayRemoveItselfAndItsNodeInsideItsCallback) {
    Node* button = child(scene, 0);
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [](Touch*, Event*) { return true; };
    // The callback still uses its captures and the button after removing both listener and node,
    // so the dispatcher must keep them alive until it returns.
    l->onTouchEnded = [this, l, button](Touch*, Event*) {
        events.push_back("ended");
        Director::getInstance()->getEventDispatcher()->removeEventListener(l);
        button->removeFromParent();
        events.push_back(button->getParent() ? "still attached" : "detached");
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, button);
    tap(Vec2(0, 0));
    // The second tap must add nothing, as the listener is gone.
    tap(Vec2(0, 0));
    EXPECT_EQ(events, (std::vector<std::string>{"ended", "detached"}));
}

TEST_F(TouchTest, NodeMovedToAnotherParentKeepsItsListener) {
    Node* first = child(scene, 0);
    Node* second = child(scene, 0);
    // Holds the button between its two parents; without it, leaving the first could destroy the
    // node.
    RefPtr<Node> button(child(first, 0));
    listen(button.get(), "button", false, false);
    button->removeFromParent();  // with cleanup
    second->addChild(button.get());
    tap(Vec2(0, 0));
    EXPECT_EQ(events, (std::vector<std::string>{"button began"}));
}

TEST_F(TouchTest, DestroyedNodeTakesItsListenerAlong) {
    Node* doomed = child(scene, 0);
    listen(doomed, "doomed", true, false);
    // The listener claims this touch and would normally get its end.
    press(Vec2(0, 0));
    doomed->removeFromParent();  // the scene held the only reference
    advanceFrames(1);
    // Neither an end nor a cancel arrives for a touch whose node has gone.
    release();
    tap(Vec2(0, 0));
    EXPECT_EQ(events, (std::vector<std::string>{"doomed began"}));
    EXPECT_TRUE(Director::getInstance()->getEventDispatcher()->getListenersForTarget(doomed).empty());
}

TEST_F(TouchTest, TouchLocations) {
    Node* n = child(scene, 0);
    std::vector<Vec2> seen;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [](Touch*, Event*) { return true; };
    l->onTouchMoved = [&](Touch* t, Event* e) {
        EXPECT_EQ(e->getCurrentTarget(), n);
        // Each move overwrites `seen`, so the check sees just the last one: from (15, 12) to (20,
        // 20) is a delta of (5, 8), while the start stays at (10, 10).
        seen = {t->getLocation(), t->getPreviousLocation(), t->getStartLocation(), t->getDelta()};
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, n);
    press(Vec2(10, 10));
    moveTo(Vec2(15, 12));
    moveTo(Vec2(20, 20));
    release();
    EXPECT_EQ(seen, (std::vector<Vec2>{Vec2(20, 20), Vec2(15, 12), Vec2(10, 10), Vec2(5, 8)}));
}

// Each event carries its own moment; one given without a time happened at the director's
// total time when it was dispatched, between frames.
TEST_F(TouchTest, TouchesCarryTheMomentOfEachEvent) {
    Node* n = child(scene, 0);
    std::vector<double> seen;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch* t, Event*) {
        seen.push_back(t->getTime());
        return true;
    };
    l->onTouchMoved = [&](Touch* t, Event*) { seen.push_back(t->getTime()); };
    l->onTouchEnded = [&](Touch* t, Event*) { seen.push_back(t->getTime()); };
    // A cancel is logged like an end, which makes the cancelled touch further down visible.
    l->onTouchCancelled = l->onTouchEnded;
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, n);
    advanceFrames(3);
    const double now = Director::getInstance()->getTotalTime();
    press(Vec2(1, 1), now + 0.004);
    moveTo(Vec2(2, 2), now + 0.009);
    release(now + 0.0125);
    // Exact comparison works because a given time must be passed on unchanged.
    EXPECT_EQ(seen, (std::vector<double>{now + 0.004, now + 0.009, now + 0.0125}));

    seen.clear();
    press(Vec2(1, 1));
    advanceFrames(2);
    moveTo(Vec2(2, 2));
    // A second began of the same finger cancels the first at the new touch's moment.
    press(Vec2(3, 3), Director::getInstance()->getTotalTime() + 0.001);
    // No frame has run since the move, so this is still the total time at which the move was
    // dispatched.
    const double later = Director::getInstance()->getTotalTime();
    // The last two entries share a moment: first the cancel of the old touch, then the began of
    // the new one. The began at `now` had no time of its own and took the director's.
    EXPECT_EQ(seen, (std::vector<double>{now, later, later + 0.001, later + 0.001}));
}

TEST_F(TouchTest, KeysReachKeyboardListeners) {
    std::vector<int> pressed;
    std::vector<int> released;
    auto* k = EventListenerKeyboard::create();
    k->onKeyPressed = [&](KeyCode c, Event*) { pressed.push_back(static_cast<int>(c)); };
    k->onKeyReleased = [&](KeyCode c, Event*) { released.push_back(static_cast<int>(c)); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(k, scene);
    // typeKey sends a press and a release, releaseKey a release alone, so the second key shows up
    // only in `released`. The numbers below also pin the values of the key codes: 6 for back and
    // 18 for menu.
    typeKey(KeyCode::KEY_BACK);
    releaseKey(KeyCode::KEY_MENU);
    EXPECT_EQ(pressed, (std::vector<int>{6}));
    EXPECT_EQ(released, (std::vector<int>{6, 18}));
}

}  // namespace
