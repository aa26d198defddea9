/*
 * Loads skeleton and atlas files through the shared factory, builds displays from them and plays
 * their animations frame by frame. Data is held under a name, armatures are looked up in it, and
 * each display's animation object keeps one state per animation name. A display must be on stage
 * for its time to advance, which heroOnStage sees to. The other half of the checks is about
 * refusals: unknown names and unreadable files give null or zero and leave what is held as it was.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/SkeletonFactory.h"
#include "tests/engine/StageWorld.h"

using namespace engine;

namespace {

std::string skeletonFile(const std::string& name) { return std::string(RHYTHM_FIXTURES) + "/engine/skeleton/" + name; }

class SkeletonTest : public StageWorld {
protected:
    void SetUp() override {
        StageWorld::SetUp();
        factory = SkeletonFactory::getInstance();
    }

    // A hero display on stage, so that its animation advances with the frames.
    SkeletonDisplay* heroOnStage() {
        // The data must be loaded before the build, which finds "hero" in it by name.
        factory->loadSkeletonData(skeletonFile("hero_ske.json"), "home/BF", 1.0f);
        SkeletonDisplay* display = factory->buildArmatureDisplay("hero");
        // A failed build is returned as null, so that the calling test can assert on it.
        if (display) scene->addChild(display);
        return display;
    }

    SkeletonFactory* factory = nullptr;
};

TEST_F(SkeletonTest, LoadsSkeletonAndAtlasUnderTheDataNameOnce) {
    // Loaded at scale 0.5, which the content size at the end of this test relies on.
    SkeletonData* data = factory->loadSkeletonData(skeletonFile("hero_ske.json"), "home/BF", 0.5f);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->getName(), "home/BF");
    EXPECT_EQ(factory->getArmatureNames("home/BF"), std::vector<std::string>{"hero"});
    EXPECT_TRUE(factory->getArmatureNames("hero").empty()) << "only the given data name is used";

    TextureAtlasData* atlas = factory->loadTextureAtlasData(skeletonFile("hero_tex.json"), "home/BF", 1.0f);
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->getImagePath(), "hero_tex.png");
    ASSERT_NE(atlas->findSubTexture("body"), nullptr);
    EXPECT_EQ(atlas->findSubTexture("body")->region, Rect(64, 0, 64, 128));

    // Loading the same name again, even from another file, keeps what is held.
    EXPECT_EQ(factory->loadSkeletonData(skeletonFile("duo_ske.json"), "home/BF", 1.0f), data);
    EXPECT_EQ(factory->loadTextureAtlasData(skeletonFile("hero_tex.json"), "home/BF", 1.0f), atlas);
    EXPECT_EQ(factory->getArmatureNames("home/BF"), std::vector<std::string>{"hero"});

    SkeletonDisplay* display = factory->buildArmatureDisplay("hero");
    ASSERT_NE(display, nullptr);
    // The size follows the 0.5 of the first load, not the 1.0 asked for by the second.
    EXPECT_EQ(display->getContentSize(), Size(100, 150)) << "bounds at the load scale";
}

TEST_F(SkeletonTest, BuildSearchesEveryLoadedDataAndGivesNullForAnUnknownArmature) {
    ASSERT_NE(factory->loadSkeletonData(skeletonFile("hero_ske.json"), "home/BF"), nullptr);
    // With no data name given, the data is held under the name in the file, "duo".
    ASSERT_NE(factory->loadSkeletonData(skeletonFile("duo_ske.json")), nullptr) << "the file's own name";
    EXPECT_EQ(factory->getArmatureNames("duo"), (std::vector<std::string>{"boss", "shadow"}));

    // No data is named, so the search goes past "home/BF", which has only "hero", and finds the
    // armature in "duo".
    SkeletonDisplay* shadow = factory->buildArmatureDisplay("shadow");
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->getDataName(), "duo");
    // An armature without animations still builds; its list is just empty.
    EXPECT_TRUE(shadow->getAnimation()->getAnimationNames().empty());
    EXPECT_EQ(factory->buildArmatureDisplay("nobody"), nullptr);
    EXPECT_EQ(factory->buildArmatureDisplay("boss", "home/BF"), nullptr) << "restricted to the named data";
}

TEST_F(SkeletonTest, NamesDurationsAndFrameCounts) {
    SkeletonDisplay* display = heroOnStage();
    ASSERT_NE(display, nullptr);
    SkeletonAnimation* anim = display->getAnimation();
    EXPECT_EQ(anim->getAnimationNames(), (std::vector<std::string>{"daiji", "left", "die"}));

    // The lengths fit 30 frames a second: 0.5 s is 15 frames and 0.2 s is 6.
    struct Case { const char* name; float seconds; unsigned frames; };
    for (const Case& c : {Case{"daiji", 1.0f, 30}, Case{"left", 0.5f, 15}, Case{"die", 0.2f, 6},
                          Case{"missing", 0.0f, 0}, Case{"", 0.0f, 0}}) {
        SCOPED_TRACE(c.name);
        // A frame count of 0 marks the names that must not be found. Asking for their length gives
        // 0 and does not fail.
        EXPECT_EQ(anim->hasAnimation(c.name), c.frames != 0);
        EXPECT_FLOAT_EQ(anim->getAnimationDurationForName(c.name), c.seconds);
        EXPECT_EQ(anim->getAnimationFrameCountForName(c.name), c.frames);
    }
}

TEST_F(SkeletonTest, PlayTimesEndOnTheFrameTheirLengthNames) {
    // At 60 frames a second: "left" lasts 30 frames, "die" 12 frames a pass (3 passes of its own).
    struct Case { const char* name; int times; float timeScale; int endFrame; };  // -1: never ends
    // Times of -1 take the animation's own count, which is 1 for "left", 3 for "die" and endless
    // for "daiji"; 0 repeats without end. The time scale divides the length: "left" at 2.0 ends on
    // frame 15, at 0.5 on frame 60.
    const Case cases[] = {
        {"left", 1, 1.0f, 30},  {"left", 2, 1.0f, 60},  {"left", -1, 1.0f, 30}, {"die", -1, 1.0f, 36},
        {"die", 1, 1.0f, 12},   {"left", 1, 2.0f, 15},  {"left", 1, 0.5f, 60},  {"daiji", 0, 1.0f, -1},
        {"daiji", -1, 1.0f, -1}, {"left", 0, 1.0f, -1},
    };
    SkeletonDisplay* display = heroOnStage();
    ASSERT_NE(display, nullptr);
    SkeletonAnimation* anim = display->getAnimation();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " x" + std::to_string(c.times) + " @" + std::to_string(c.timeScale));
        // The same display serves every row, so play has to start afresh even while an endless row
        // before it is still running.
        SkeletonAnimationState* state = anim->play(c.name, c.times);
        ASSERT_NE(state, nullptr);
        // Has to follow play, which puts the time scale back to 1.
        state->setTimeScale(c.timeScale);
        if (!runsUntilFrame(anim, c.endFrame, 600)) continue;
        EXPECT_TRUE(state->isCompleted());
        // The time stays at the full length and does not wrap to 0, which would show the first
        // frame.
        EXPECT_FLOAT_EQ(state->getCurrentTime(), anim->getAnimationDuration(c.name)) << "rests on its last frame";
        EXPECT_EQ(anim->getLastAnimationName(), c.name);
    }
}

TEST_F(SkeletonTest, PlayFromATimeCountsIntoTheFirstPassAndEachPlayResetsTheTimeScale) {
    SkeletonDisplay* display = heroOnStage();
    ASSERT_NE(display, nullptr);
    SkeletonAnimation* anim = display->getAnimation();
    SkeletonAnimationState* state = anim->gotoAndPlayByTime("left", 0.25f, 1);
    ASSERT_NE(state, nullptr);
    EXPECT_FLOAT_EQ(state->getCurrentTime(), 0.25f);
    state->setTimeScale(3.0f);
    EXPECT_EQ(anim->play("left", 1), state) << "one state per name";
    EXPECT_FLOAT_EQ(state->getTimeScale(), 1.0f);
    // Starts halfway through the 0.5 s, leaving 0.25 s or 15 frames. Had the scale of 3 survived,
    // the end would come after 5 frames.
    anim->gotoAndPlayByTime("left", 0.25f, 1);
    advanceFrames(14);
    EXPECT_TRUE(anim->isPlaying());
    advanceFrames(1);
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(SkeletonTest, StopHoldsResetForgetsAndAnUnknownNameChangesNothing) {
    SkeletonDisplay* display = heroOnStage();
    ASSERT_NE(display, nullptr);
    SkeletonAnimation* anim = display->getAnimation();

    // Resting on the last idle frame, as a character does after it is built.
    SkeletonAnimationState* held = anim->gotoAndStopByTime("daiji", anim->getAnimationDuration("daiji"));
    ASSERT_NE(held, nullptr);
    advanceFrames(10);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(held->getCurrentTime(), 1.0f);

    anim->play("daiji", 0);
    advanceFrames(6);
    // The name is checked before anything is stopped, so the running animation, its state and the
    // last name stay as they are.
    EXPECT_EQ(anim->play("missing", 1), nullptr);
    EXPECT_EQ(anim->getLastAnimationName(), "daiji");
    EXPECT_TRUE(anim->isPlaying());
    // A state exists only once its animation has been played.
    EXPECT_EQ(anim->getState("left"), nullptr);
    ASSERT_EQ(anim->getState("daiji"), held);

    anim->stop("daiji");
    float at = held->getCurrentTime();
    advanceFrames(6);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(held->getCurrentTime(), at);
    // Six frames at 60 a second are 0.1 s. The time is held there and not set back to the start.
    EXPECT_NEAR(at, 0.1f, 1e-4f);

    anim->play("left", 1);
    anim->stopAll();
    EXPECT_FALSE(anim->isPlaying());
    // Stopping leaves the states and the last name in place; only reset drops them.
    anim->reset();
    EXPECT_EQ(anim->getLastAnimationName(), "");
    EXPECT_EQ(anim->getState("left"), nullptr);
}

TEST_F(SkeletonTest, MalformedOrMissingFilesLoadNothingAndSayWhy) {
    // The list includes an atlas file, to show that the content is checked and not just whether
    // the file can be read.
    for (const char* file : {"broken_ske.json", "negative_ske.json", "absent_ske.json", "hero_tex.json",
                             "rate30_ske.json", "rate38_ske.json"}) {
        SCOPED_TRACE(file);
        // Counted for each file, so that a line logged for the one before cannot pass for this
        // one's.
        size_t before = logLines().size();
        EXPECT_EQ(factory->loadSkeletonData(skeletonFile(file), "bad"), nullptr);
        EXPECT_TRUE(factory->getArmatureNames("bad").empty());
        ASSERT_GT(logLines().size(), before);
        EXPECT_NE(logLines().back().text.find(file), std::string::npos) << logLines().back().text;
    }
    EXPECT_EQ(factory->loadTextureAtlasData(skeletonFile("broken_ske.json"), "bad"), nullptr);
    // This needs a factory that starts each test empty, since other tests load a "hero".
    EXPECT_EQ(factory->buildArmatureDisplay("hero"), nullptr);

    // A well-formed file without armatures loads: callers check the names themselves.
    ASSERT_NE(factory->loadSkeletonData(skeletonFile("empty_ske.json"), "empty"), nullptr);
    EXPECT_TRUE(factory->getArmatureNames("empty").empty());
}

}  // namespace
