#pragma once
// Fresh worlds with a running scene, for the engine tests whose subject only advances on
// stage (actions, timers, animations).
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/testing/World.h"

class StageWorld : public engine::testing::World {
protected:
    void SetUp() override {
        World::SetUp();
        scene = runScene(engine::Scene::create());
    }

    // Runs an animation that should end on frame `endFrame` from now and checks that it plays
    // on the frame before and has stopped on that one. A negative endFrame means it never
    // ends: it must still play after `foreverFrames`, and false tells the caller to skip its
    // end-of-play checks.
    template <typename Animation>
    bool runsUntilFrame(Animation* anim, int endFrame, int foreverFrames) {
        if (endFrame < 0) {
            advanceFrames(foreverFrames);
            EXPECT_TRUE(anim->isPlaying());
            return false;
        }
        advanceFrames(endFrame - 1);
        EXPECT_TRUE(anim->isPlaying());
        advanceFrames(1);
        EXPECT_FALSE(anim->isPlaying());
        return true;
    }

    engine::Scene* scene = nullptr;
};

// The running scene holds one bare node.
class NodeOnStageWorld : public StageWorld {
protected:
    void SetUp() override {
        StageWorld::SetUp();
        node = engine::Node::create();
        scene->addChild(node);
    }

    engine::Node* node = nullptr;
};
