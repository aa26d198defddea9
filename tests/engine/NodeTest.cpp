/*
 * Checks the scene graph's node: child order and lookup by name, entering and leaving the stage,
 * actions and timers across removal, and conversion between coordinate spaces. Most tests hang
 * nodes under a scene that the fixture has already made the running one, so adding a child there
 * enters it at once. Time moves only when a test advances frames or steps the director itself.
 * Nodes that must outlive their place in the tree are held by a RefPtr.
 */
#include <random>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/testing/World.h"

using namespace engine;

namespace {

class NodeTest : public engine::testing::World {
protected:
    void SetUp() override {
        World::SetUp();
        // The base set-up has to come first, since running a scene needs the world it prepares.
        scene = runScene(Scene::create());
    }
    static Node* named(const std::string& name) {
        Node* n = Node::create();
        n->setName(name);
        return n;
    }
    // Reads names in the order getChildren gives, which is the draw order the tests compare.
    static std::vector<std::string> names(const Node* parent) {
        std::vector<std::string> out;
        for (const Node* c : parent->getChildren()) out.push_back(c->getName());
        return out;
    }
    Scene* scene = nullptr;
};

TEST_F(NodeTest, ChildrenInZOrderThenInsertionOrder) {
    Node* parent = Node::create();
    parent->addChild(named("a"), 1);
    parent->addChild(named("b"), -1);
    parent->addChild(named("c"), 1);
    parent->addChild(named("d"), 0);
    // Sorted by z: b at -1, d at 0, then a and c, which share 1 and keep the order in which they
    // were added.
    EXPECT_EQ(names(parent), (std::vector<std::string>{"b", "d", "a", "c"}));
    parent->getChildByName("a")->setLocalZOrder(1);  // re-set: goes after its equals
    EXPECT_EQ(names(parent), (std::vector<std::string>{"b", "d", "c", "a"}));
    // Two children are now called "a": the order is b, d, c, a, a. The older one sits at index 3
    // and the new one, at z 5, comes last.
    parent->addChild(named("a"), 5);
    EXPECT_EQ(parent->getChildByName("a"), parent->getChildren()[3]);  // first match by name
}

TEST_F(NodeTest, LookupsAmongManyChildrenFindWhatAScanOfTheDrawOrderFinds) {
    // Past a few dozen children lookups go through an index: it must follow every change.
    RefPtr<Node> parent(Node::create());
    scene->addChild(parent.get());
    const std::vector<std::string> pool = {"a", "b", "c", "d", ""};
    // The fixed seed makes each run take the same steps, so the step number in a failure message
    // is enough to reproduce it.
    std::mt19937 random(7);
    auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    // Sixty children start the run in the indexed range, and five names among them guarantee
    // duplicates, where the index must give the first in draw order.
    for (int i = 0; i < 60; ++i) parent->addChild(named(pool[pick(pool.size())]), static_cast<int>(pick(4)));
    // The RefPtr keeps this node alive during the steps it spends outside the parent.
    RefPtr<Node> moved(named("c"));
    for (int step = 0; step < 400; ++step) {
        const std::vector<Node*>& children = parent->getChildren();
        // The null check also keeps pick from taking a remainder by zero when no children are
        // left.
        Node* some = children.empty() ? nullptr : children[pick(children.size())];
        switch (pick(6)) {
            case 0:
                // Adds two at a time because two other cases each remove one; otherwise the parent
                // would tend to drain.
                for (int k = 0; k < 2; ++k) parent->addChild(named(pool[pick(pool.size())]), static_cast<int>(pick(4)));
                break;
            case 1: if (some) some->setName(pool[pick(pool.size())]); break;
            // Re-setting the z order, even to the same value, can change which of several equal
            // names comes first.
            case 2: if (some) some->setLocalZOrder(static_cast<int>(pick(4))); break;
            case 3: if (some) some->removeFromParent(); break;
            case 4: parent->removeChildByName(pool[pick(pool.size())]); break;
            default:
                // A named child leaves and comes back under another name.
                if (moved->getParent()) {
                    moved->removeFromParent();
                    moved->setName(pool[pick(pool.size())]);
                } else {
                    // The third argument names the node as it is added, so the index has to pick
                    // up the new name and not the one it left with.
                    parent->addChild(moved.get(), static_cast<int>(pick(4)), pool[pick(pool.size())]);
                }
                break;
        }
        for (const std::string& name : pool) {
            // The plain scan is the reference answer: the first match in draw order, or null when
            // the name is absent. It runs after each step, so a stale index shows up at the change
            // that caused it.
            Node* scanned = nullptr;
            for (Node* c : parent->getChildren()) {
                if (c->getName() == name) {
                    scanned = c;
                    break;
                }
            }
            ASSERT_EQ(parent->getChildByName(name), scanned) << "step " << step << " name \"" << name << "\"";
        }
    }
}

TEST_F(NodeTest, AddingToARunningParentEntersAtOnceAndRemovalExits) {
    // Logs after the base onEnter and before the base onExit, so each entry is written while the
    // node counts as running.
    struct Traced : Node {
        std::vector<std::string> log;
        void onEnter() override {
            Node::onEnter();
            log.push_back("enter");
        }
        void onExit() override {
            log.push_back("exit");
            Node::onExit();
        }
    };
    RefPtr<Traced> child(new Traced());
    child->release();  // the RefPtr holds the only reference
    Node* offStage = Node::create();
    // The parent is not on stage yet, so attaching the child must not enter it. Adding the parent
    // to the scene later enters the whole subtree.
    offStage->addChild(child.get());
    EXPECT_TRUE(child->log.empty());
    EXPECT_FALSE(child->isRunning());
    scene->addChild(offStage);
    EXPECT_EQ(child->log, (std::vector<std::string>{"enter"}));
    EXPECT_TRUE(child->isRunning());
    EXPECT_EQ(child->getScene(), scene);
    offStage->removeFromParent();
    EXPECT_EQ(child->log, (std::vector<std::string>{"enter", "exit"}));
    EXPECT_FALSE(child->isRunning());
}

TEST_F(NodeTest, RemovedNodesActionsAndTimersStop) {
    RefPtr<Node> node(Node::create());
    scene->addChild(node.get());
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, "t");
    node->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
    // One frame gives one tick, the baseline for the counts below.
    advanceFrames(1);
    node->removeFromParent();  // with cleanup
    scene->addChild(node.get());
    // A timer that had survived the cleanup would tick on these sixty frames and push the count
    // past 1.
    advanceFrames(60);
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(node->isScheduled("t"));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    // Without cleanup they only pause while off stage.
    node->schedule([&](float) { ++ticks; }, "t");
    node->removeFromParentAndCleanup(false);
    advanceFrames(5);
    EXPECT_EQ(ticks, 1);
    scene->addChild(node.get());
    advanceFrames(5);
    // One tick from before plus five since coming back; the five frames off stage add nothing.
    EXPECT_EQ(ticks, 6);
}

TEST_F(NodeTest, RemoveFromParentInsideItsOwnTimer) {
    Node* node = Node::create();
    scene->addChild(node);
    int ticks = 0;
    node->schedule([&, node](float) {
        ++ticks;
        node->removeFromParent();
        node->setPosition(1, 1);  // still alive until the callback returns
    }, 0.1f, "t");
    // One step of a second spans ten intervals of 0.1 s, so a timer that catches up on missed
    // intervals would fire again after the removal. The count must stay at 1.
    Director::getInstance()->mainLoop(1.0f);
    advanceFrames(10);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(NodeTest, OpacityAndColourDoNotCascade) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(10);
    parent->setColor(Color3B::RED);
    EXPECT_EQ(child->getOpacity(), 255);
    EXPECT_EQ(child->getColor(), Color3B::WHITE);
}

TEST_F(NodeTest, WorldAndNodeSpace) {
    Node* parent = Node::create();
    parent->setContentSize(Size(200, 100));
    parent->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    parent->setPosition(300, 400);
    parent->setScale(2.0f);
    Node* child = Node::create();
    child->setContentSize(Size(10, 10));
    child->setPosition(20, 30);
    parent->addChild(child);
    scene->addChild(parent);
    // Parent's bottom-left is at 300 - 200, 400 - 100 after scaling about the anchor.
    EXPECT_EQ(parent->convertToWorldSpace(Vec2(0, 0)), Vec2(100, 300));
    // The parent's scale applies to the child's position: 100 + 2 * 20 = 140 and 300 + 2 * 30 =
    // 360.
    EXPECT_EQ(child->convertToWorldSpace(Vec2(0, 0)), Vec2(140, 360));
    EXPECT_EQ(parent->convertToNodeSpace(Vec2(140, 360)), Vec2(20, 30));
    // The AR variant measures from the anchor point, which lies exactly at the parent's position.
    EXPECT_EQ(parent->convertToNodeSpaceAR(Vec2(300, 400)), Vec2(0, 0));
    EXPECT_EQ(parent->getBoundingBox(), Rect(100, 300, 400, 200));
    // Half of the 10 by 10 child is 5, doubled by the parent's scale to 10, which is added to
    // (140, 360).
    EXPECT_EQ(engine::testing::World::centreOf(child), Vec2(150, 370));

    parent->setScale(1.0f);
    parent->setRotation(90.0f);  // clockwise
    // A quarter turn clockwise points the local x axis down, so ten units along it end at (300,
    // 400 - 10). The comparison allows a tolerance because the rotation goes through rounded
    // trigonometry.
    const Vec2 p = parent->convertToWorldSpaceAR(Vec2(10, 0));
    EXPECT_NEAR(p.x, 300.0f, 1e-3f);
    EXPECT_NEAR(p.y, 390.0f, 1e-3f);
}

TEST_F(NodeTest, FindNodeAndDumpTree) {
    Node* menu = named("menu");
    Node* button = named("play");
    button->setVisible(false);
    menu->addChild(button);
    scene->addChild(menu);
    EXPECT_EQ(findNode("menu/play"), button);
    EXPECT_EQ(findNode("menu/missing"), nullptr);
    const std::string dump = dumpTree(menu);
    EXPECT_NE(dump.find("menu <Node>"), std::string::npos) << dump;
    // The two leading spaces are part of the check: a child is indented one level below its
    // parent.
    EXPECT_NE(dump.find("  play <Node>"), std::string::npos) << dump;
    EXPECT_NE(dump.find("hidden"), std::string::npos) << dump;
}

}  // namespace
