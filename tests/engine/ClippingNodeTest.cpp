#include <gtest/gtest.h>

#include <string>

#include "engine/ClippingNode.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/testing/World.h"

namespace {

class ClippingNodeTest : public engine::testing::World {
protected:
    void SetUp() override {
        World::SetUp();
        setAssetRoot(std::string(RHYTHM_FIXTURES) + "/engine/visual");
    }
};

TEST_F(ClippingNodeTest, KeepsStencilThresholdAndInversion) {
    auto* scene = engine::Scene::create();
    runScene(scene);
    auto* clip = engine::ClippingNode::create(engine::Sprite::create("wide.png"));
    ASSERT_NE(clip, nullptr);
    scene->addChild(clip);
    EXPECT_EQ(clip->getAlphaThreshold(), 1.0f);
    EXPECT_FALSE(clip->isInverted());
    clip->setAlphaThreshold(0.05f);
    clip->setInverted(true);

    // The stencil belongs to the clipping node, not to the autorelease pool.
    advanceFrames(2);
    auto* stencil = dynamic_cast<engine::Sprite*>(clip->getStencil());
    ASSERT_NE(stencil, nullptr);
    EXPECT_EQ(stencil->getContentSize(), engine::Size(37, 21));
    EXPECT_EQ(clip->getChildrenCount(), 0u);
    EXPECT_EQ(clip->getAlphaThreshold(), 0.05f);
    EXPECT_EQ(clip->describe(), "stencil Sprite alpha 0.05 inverted");

    // A stencil that is also a child (as some pages build it) is fine.
    clip->addChild(stencil, 1);
    clip->setStencil(stencil);
    EXPECT_EQ(clip->getStencil(), stencil);
    scene->removeChild(clip);
    advanceFrames(1);
}

}  // namespace
