/*
 * Runs actions on nodes of a small stage and checks what they did after an exact number of frames.
 * A frame of advanceFrames is 1/60 s, so 15 frames are a quarter of a second and 60 a full one;
 * where one long frame is needed, the director's loop is called with that time directly. The first
 * tests cover timing and end values, the later ones removal, stopping and pausing while actions
 * run. For the order of steps a small recording action writes its id into a list shared by several
 * nodes.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "tests/engine/StageWorld.h"

using namespace engine;

namespace {

// Adds nothing to its base, which supplies the scene and a node on it; it only gives the tests
// their group name.
class ActionTest : public NodeOnStageWorld {};

TEST_F(ActionTest, SequenceCallFuncFiresOnceAtItsTime) {
    int calls = 0;
    node->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++calls; }),
                                     DelayTime::create(0.5f)));
    // 29 frames are about 0.483 s, just short of the delay; the 30th reaches 0.5 s and fires the
    // call.
    advanceFrames(29);
    EXPECT_EQ(calls, 0);
    advanceFrames(1);
    EXPECT_EQ(calls, 1);
    // Runs past the sequence's end at 1.0 s, so a call repeated on finishing would be counted.
    advanceFrames(60);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, OneLargeFrameRunsEachStepOfASequenceOnce) {
    std::vector<std::string> steps;
    node->runAction(Sequence::create(CallFunc::create([&] { steps.push_back("a"); }), DelayTime::create(0.1f),
                                     CallFunc::create([&] { steps.push_back("b"); }), MoveTo::create(0.2f, Vec2(50, 0)),
                                     CallFunc::create([&] { steps.push_back("c"); })));
    // One frame of 5 s covers the whole 0.3 s sequence. Every step still has to run, in order, and
    // the move has to end on its target.
    Director::getInstance()->mainLoop(5.0f);
    EXPECT_EQ(steps, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(node->getPosition(), Vec2(50, 0));
    advanceFrames(10);
    EXPECT_EQ(steps.size(), 3u);
}

TEST_F(ActionTest, RepeatForeverRunsEveryRoundsInstantOnceAcrossABigFrame) {
    int calls = 0;
    node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] { ++calls; }))));
    advanceFrames(60);
    EXPECT_EQ(calls, 4);
    // A frame of 1 s spans four rounds of 0.25 s, so the time left over from a round has to be
    // carried into the next: 4 calls become 8.
    Director::getInstance()->mainLoop(1.0f);
    EXPECT_EQ(calls, 8);
}

TEST_F(ActionTest, IntervalActionsReachTheirEndValues) {
    node->setPosition(10, 10);
    node->setOpacity(200);
    node->runAction(Spawn::create(MoveBy::create(0.5f, Vec2(30, -10)), ScaleTo::create(0.25f, 2.0f, 3.0f),
                                  RotateBy::create(1.0f, 90.0f), FadeOut::create(0.5f)));
    // 0.25 s is half of the move and the fade: x is 10 + 15 = 25 and the opacity falls from the
    // node's own 200, not from 255, to 100.
    advanceFrames(15);
    EXPECT_NEAR(node->getPositionX(), 25.0f, 0.01f);  // half way
    EXPECT_EQ(node->getScaleX(), 2.0f);               // the shorter one already done
    EXPECT_EQ(node->getScaleY(), 3.0f);
    EXPECT_NEAR(node->getOpacity(), 100, 1);
    // The spawn lasts as long as its longest part, the 1 s rotation, so the finished parts must
    // hold their end values until then.
    advanceFrames(45);
    EXPECT_EQ(node->getPosition(), Vec2(40, 0));
    EXPECT_EQ(node->getRotation(), 90.0f);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, JumpByLandsAtStartPlusDelta) {
    node->runAction(JumpBy::create(1.0f, Vec2(100, 0), 40.0f, 2));
    // Two hops in 1 s take 0.5 s each, so the first peaks at 0.25 s with the full height of 40.
    advanceFrames(15);  // top of the first hop
    EXPECT_NEAR(node->getPositionY(), 40.0f, 0.01f);
    advanceFrames(45);
    EXPECT_EQ(node->getPosition(), Vec2(100, 0));
}

TEST_F(ActionTest, Easings) {
    struct Case {
        const char* name;
        // A plain function pointer: the lambdas below capture nothing, and they spell out the
        // return type because the conversion needs it to match exactly.
        ActionInterval* (*make)(ActionInterval*);
        float atQuarter;
    };
    // The values are the curves at t = 0.25, for example 0.25^5 = 0.0009765625 for quintic in and
    // 1 - 0.75^3 = 0.578125 for cubic out.
    const Case cases[] = {
        {"quintic in", [](ActionInterval* a) -> ActionInterval* { return EaseQuinticIn::create(a); }, 0.0009765625f},
        {"quintic out", [](ActionInterval* a) -> ActionInterval* { return EaseQuinticOut::create(a); }, 0.7626953f},
        {"quintic in-out", [](ActionInterval* a) -> ActionInterval* { return EaseQuinticInOut::create(a); }, 0.015625f},
        {"cubic out", [](ActionInterval* a) -> ActionInterval* { return EaseCubicOut::create(a); }, 0.578125f},
        {"exponential out", [](ActionInterval* a) -> ActionInterval* { return EaseExponentialOut::create(a); },
         0.8232233f},
        {"circle out", [](ActionInterval* a) -> ActionInterval* { return EaseCircleOut::create(a); }, 0.6614378f},
    };
    for (const Case& c : cases) {
        node->stopAllActions();
        // MoveTo starts from where the node is, so without the reset each later case would begin
        // at 100 and not move at all.
        node->setPositionX(0);
        node->runAction(c.make(MoveTo::create(1.0f, Vec2(100, 0))));
        advanceFrames(15);
        EXPECT_NEAR(node->getPositionX(), 100.0f * c.atQuarter, 0.05f) << c.name;
        advanceFrames(45);
        EXPECT_EQ(node->getPositionX(), 100.0f) << c.name;
    }
}

TEST_F(ActionTest, ShowAndHideGoThroughTheVirtualSetVisible) {
    struct Watched : Node {
        std::vector<bool> calls;
        void setVisible(bool v) override {
            calls.push_back(v);
            Node::setVisible(v);
        }
    };
    // Made with new because Node::create() would build a plain Node without the override; after
    // autorelease the scene's reference keeps it alive.
    auto* watched = new Watched();
    watched->autorelease();
    scene->addChild(watched);
    watched->runAction(Sequence::create(Hide::create(), DelayTime::create(0.1f), Show::create()));
    advanceFrames(10);
    EXPECT_EQ(watched->calls, (std::vector<bool>{false, true}));
}

TEST_F(ActionTest, RemoveSelfAndRemovalFromInsideACallbackAreSafe) {
    // Holds a reference of its own, since the node is still examined after the scene has let go of
    // it. The other node is not touched after the frames and needs none.
    RefPtr<Node> watched(Node::create());
    scene->addChild(watched.get());
    int after = 0;
    watched->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(),
                                        CallFunc::create([&] { ++after; })));
    Node* other = Node::create();
    scene->addChild(other);
    // The callback removes the very node whose sequence is being stepped, so the step loop has to
    // survive losing its current entry.
    other->runAction(Sequence::create(CallFuncN::create([](Node* n) { n->removeFromParent(); }),
                                      CallFunc::create([&] { ++after; })));
    advanceFrames(10);
    EXPECT_EQ(watched->getParent(), nullptr);
    EXPECT_EQ(watched->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(after, 0);  // removal with cleanup stopped the rest of both sequences
}

TEST_F(ActionTest, StopAllAndByTag) {
    Action* a = node->runAction(MoveBy::create(1.0f, Vec2(10, 0)));
    // The tag is set after the action has started, so the lookup has to read it from the action at
    // the time of the call.
    a->setTag(7);
    node->runAction(RotateBy::create(1.0f, 10.0f))->setTag(8);
    EXPECT_EQ(node->getActionByTag(7), a);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->stopAllActions();
    advanceFrames(60);
    EXPECT_EQ(node->getPositionX(), 0.0f);
    EXPECT_EQ(node->getRotation(), 0.0f);
}

TEST_F(ActionTest, CallFuncCanBeExecutedDirectlyWithAChosenTarget) {
    int plain = 0;
    Node* seen = nullptr;
    // Runs without a node or a frame; the variant below is handed its target as an argument.
    CallFunc::create([&] { ++plain; })->execute();
    CallFuncN::create([&](Node* n) { seen = n; })->execute(node);
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(seen, node);
}

TEST_F(ActionTest, PausedNodeHoldsItsActions) {
    node->runAction(MoveTo::create(1.0f, Vec2(60, 0)));
    advanceFrames(30);
    node->pause();
    // A full second passes while paused and must not count: the move goes on from x = 30 and needs
    // just its other 30 frames.
    advanceFrames(60);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 0.01f);
    node->resume();
    advanceFrames(30);
    EXPECT_EQ(node->getPositionX(), 60.0f);
}

// Records the frames it is stepped in, by an id, into a shared list.
class Probe : public ActionInterval {
public:
    static Probe* create(std::vector<int>* steps, int id) {
        auto* p = new Probe();
        // Long enough that a probe does not finish within these tests and drop out of the recorded
        // order by itself.
        p->initWithDuration(100.0f);
        p->_steps = steps;
        p->_id = id;
        p->autorelease();
        return p;
    }
    // Ignores the progress value: only the fact and the order of the step are recorded.
    void update(float) override { _steps->push_back(_id); }

private:
    // Borrowed from the test, so the list has to outlive the running probe.
    std::vector<int>* _steps = nullptr;
    int _id = 0;
};

TEST_F(ActionTest, ManyTargetsRunInStartOrderThroughRemovalsAndRestarts) {
    std::vector<int> steps;
    std::vector<Node*> nodes;
    std::vector<Action*> probes;
    for (int i = 0; i < 40; ++i) {
        nodes.push_back(Node::create());
        scene->addChild(nodes.back());
        probes.push_back(nodes.back()->runAction(Probe::create(&steps, i)));
    }
    // Most of them go, so the bookkeeping of removed ones is swept between frames.
    for (int i = 0; i < 40; ++i) {
        // Ten probes stay, those with ids 0, 4, 8 up to 36.
        if (i % 4 != 0) nodes[i]->stopAction(probes[i]);
    }
    // A stopped action may run again, on another node, after the ones still running.
    nodes[0]->runAction(Probe::create(&steps, 100));
    // Nothing in the test retains a stopped probe, so it is started again before a first frame has
    // run.
    nodes[4]->runAction(probes[3]);
    nodes[3]->runAction(probes[4]);  // still running on node 4: refused with a log line
    advanceFrames(1);
    // The order follows the start of each action, not its node: 100 runs on node 0 but comes after
    // 36, and the restarted 3 comes last.
    EXPECT_EQ(steps, (std::vector<int>{0, 4, 8, 12, 16, 20, 24, 28, 32, 36, 100, 3}));
    EXPECT_TRUE(logContains("already running"));
    EXPECT_EQ(nodes[0]->getNumberOfRunningActions(), 2u);
    EXPECT_EQ(nodes[3]->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(nodes[4]->getNumberOfRunningActions(), 2u);
    EXPECT_EQ(probes[3]->getTarget(), nodes[4]);
}

TEST_F(ActionTest, ActionsStoppedByAnEarlierOneInTheSameFrameDoNotStep) {
    std::vector<int> steps;
    Node* other = Node::create();
    scene->addChild(other);
    // Started first, so on the first frame this call runs before the probes of the other node get
    // their turn, and neither 1 nor 2 is recorded.
    node->runAction(Sequence::create(CallFunc::create([&] { other->stopAllActions(); }), DelayTime::create(1.0f)));
    other->runAction(Probe::create(&steps, 1));
    other->runAction(Probe::create(&steps, 2))->setTag(5);
    node->runAction(Probe::create(&steps, 3));
    advanceFrames(1);
    EXPECT_EQ(steps, (std::vector<int>{3}));
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(other->getActionByTag(5), nullptr);
    // A paused target without actions keeps its mark for the next action it starts.
    other->pause();
    // Started while its node is paused, so the two frames below record only probe 3; after
    // resume() probe 4 steps behind it, in start order.
    other->runAction(Probe::create(&steps, 4));
    advanceFrames(2);
    EXPECT_EQ(steps, (std::vector<int>{3, 3, 3}));
    other->resume();
    advanceFrames(1);
    EXPECT_EQ(steps, (std::vector<int>{3, 3, 3, 3, 4}));
}

}  // namespace
