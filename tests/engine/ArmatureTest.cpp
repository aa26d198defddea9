#include <gtest/gtest.h>

#include <string>

#include "engine/Armature.h"
#include "engine/ArmatureDataManager.h"
#include "tests/engine/StageWorld.h"

using namespace engine;

namespace {

std::string armatureFile(const std::string& name) { return std::string(RHYTHM_FIXTURES) + "/engine/armature/" + name; }

class ArmatureTest : public StageWorld {
protected:
    Armature* burstOnStage() {
        ArmatureDataManager::getInstance()->addArmatureFileInfo(armatureFile("wfkr_1.ExportJson"));
        Armature* armature = Armature::create("wfkr_1");
        if (armature) scene->addChild(armature);
        return armature;
    }
};

TEST_F(ArmatureTest, LoadsOnceAndCreatesArmaturesByName) {
    ArmatureDataManager* manager = ArmatureDataManager::getInstance();
    EXPECT_EQ(Armature::create("wfkr_1"), nullptr) << "nothing added yet";
    manager->addArmatureFileInfo(armatureFile("wfkr_1.ExportJson"));
    auto data = manager->getArmatureData("wfkr_1");
    ASSERT_NE(data, nullptr);
    manager->addArmatureFileInfo(armatureFile("wfkr_1.ExportJson"));
    EXPECT_EQ(manager->getArmatureData("wfkr_1"), data) << "a second add changes nothing";

    Armature* armature = Armature::create("wfkr_1");
    ASSERT_NE(armature, nullptr);
    EXPECT_EQ(armature->getContentSize(), Size(180, 120));
    ArmatureAnimation* anim = armature->getAnimation();
    EXPECT_TRUE(anim->hasMovement("Animation1"));
    EXPECT_FALSE(anim->hasMovement("Animation2"));
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(anim->getCurrentMovementID(), "");
    EXPECT_EQ(Armature::create("jiantou"), nullptr);
}

TEST_F(ArmatureTest, LoopFlagTweenAndSpeedScaleDecideWhenAMovementEnds) {
    // 60 frames a second on both sides: a movement of n frames lasts n frames / speed scale.
    struct Case { const char* movement; int loop; float speed; bool loops; int endFrame; int durationTo; };
    const Case cases[] = {
        {"Animation1", -1, 1.0f, false, 12, 4}, {"Animation1", 1, 1.0f, true, -1, 4},
        {"Spin", -1, 1.0f, true, -1, 0},        {"Spin", 0, 1.0f, false, 10, 0},
        {"Animation1", -1, 3.0f, false, 4, 4},
    };
    Armature* armature = burstOnStage();
    ASSERT_NE(armature, nullptr);
    ArmatureAnimation* anim = armature->getAnimation();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.movement) + " loop " + std::to_string(c.loop) + " speed " + std::to_string(c.speed));
        anim->setSpeedScale(c.speed);
        anim->play(c.movement, -1, c.loop);
        EXPECT_EQ(anim->getCurrentMovementID(), c.movement);
        EXPECT_EQ(anim->isLooping(), c.loops);
        EXPECT_EQ(anim->getDurationTo(), c.durationTo);
        if (!runsUntilFrame(anim, c.endFrame, 300)) continue;
        EXPECT_TRUE(anim->isComplete());
    }
    anim->setSpeedScale(1.0f);
    anim->play("Animation1", 2, -1);
    EXPECT_EQ(anim->getDurationTo(), 2) << "an explicit tween wins";
}

TEST_F(ArmatureTest, StopHaltsAndAnUnknownMovementPlaysNothing) {
    Armature* armature = burstOnStage();
    ASSERT_NE(armature, nullptr);
    ArmatureAnimation* anim = armature->getAnimation();
    anim->play("Spin", -1, -1);
    advanceFrames(3);
    anim->stop();
    EXPECT_FALSE(anim->isPlaying());
    int frame = anim->getCurrentFrameIndex();
    EXPECT_EQ(frame, 3);
    advanceFrames(5);
    EXPECT_EQ(anim->getCurrentFrameIndex(), frame);

    anim->play("Nothing", -1, -1);
    EXPECT_EQ(anim->getCurrentMovementID(), "Spin");
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(ArmatureTest, MalformedAndMissingFilesAddNothing) {
    ArmatureDataManager* manager = ArmatureDataManager::getInstance();
    for (const char* file : {"bad.ExportJson", "absent.ExportJson", "rate30.ExportJson", "rate38.ExportJson"}) {
        SCOPED_TRACE(file);
        size_t before = logLines().size();
        manager->addArmatureFileInfo(armatureFile(file));
        ASSERT_GT(logLines().size(), before);
        EXPECT_NE(logLines().back().text.find(file), std::string::npos) << logLines().back().text;
    }
    EXPECT_EQ(manager->getArmatureData("wfkr_2"), nullptr);
    EXPECT_EQ(Armature::create("wfkr_2"), nullptr);
}

}  // namespace
