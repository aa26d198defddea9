// The characters on the home scene's background and their shared idle beat.
#include "HomeWorld.h"
#include "engine/SkeletonAnimation.h"
#include "engine/SkeletonAnimationState.h"
#include "engine/SkeletonDisplay.h"

namespace {

class HomeCharactersTest : public HomeWorld {
protected:
    void SetUp() override {
        HomeWorld::SetUp();
        useHomeFixture();
    }
    engine::SkeletonDisplay* character(const std::string& name) const {
        return dynamic_cast<engine::SkeletonDisplay*>(findNode("bg/" + name));
    }
    float idleTime(const std::string& name) const {
        engine::SkeletonDisplay* display = character(name);
        engine::SkeletonAnimationState* state = display ? display->getAnimation()->getState("daiji") : nullptr;
        return state ? state->getCurrentTime() : -1.0f;
    }
};

TEST_F(HomeCharactersTest, SkinsPlaceScaleAndMirrorTheCharacters) {
    HomeScene* home = openHome();
    engine::SkeletonDisplay* partner = character("GF");
    engine::SkeletonDisplay* hero = character("BF");
    ASSERT_NE(partner, nullptr);
    ASSERT_NE(hero, nullptr);
    EXPECT_FLOAT_EQ(partner->getScaleX(), 0.5f);
    EXPECT_FALSE(partner->getFlipX());
    EXPECT_FLOAT_EQ(hero->getScaleX(), 0.6f * 1.2f);
    EXPECT_TRUE(hero->getFlipX());
    // Each idle loop is stretched to the partner's idle length (2 s) over one beat.
    EXPECT_FLOAT_EQ(home->getIdlePeriod(), 1.0f / 0.85f);
    EXPECT_FLOAT_EQ(home->getIdleTimeScale(), 2.0f * 0.85f);
}

TEST_F(HomeCharactersTest, TheyBobTogetherOnceABeatAlsoAfterARebuild) {
    HomeScene* home = openHome();
    const float period = home->getIdlePeriod();
    // Just before a beat both idles have run nearly a whole (stretched) loop; just after it
    // they start again together.
    post("initAction");
    engine::SkeletonDisplay* rebuilt = character("GF");
    ASSERT_NE(rebuilt, nullptr);
    advanceSeconds(period - 0.05f);
    EXPECT_GT(idleTime("GF"), 1.5f);
    EXPECT_FLOAT_EQ(idleTime("GF"), idleTime("BF"));
    advanceSeconds(0.1f);
    EXPECT_LT(idleTime("GF"), 0.2f);
    EXPECT_FLOAT_EQ(idleTime("GF"), idleTime("BF"));
    EXPECT_FLOAT_EQ(home->getIdlePeriod(), period);
}

TEST_F(HomeCharactersTest, ChangedSkinsAreRebuiltWhenTheSongTabOpens) {
    // The weekly story's rules pop-up would open over the tab bar on a first visit.
    gd()->setIsFirstOpenStory(true);
    HomeScene* home = openHome();
    tap(findNode("mBtnDi/mModBtn"));
    advanceSeconds(0.5f);
    gd()->setCurUseHero(5);  // no such skin: the first one stands in
    tap(findNode("mBtnDi/mSongBtn"));
    advanceSeconds(0.5f);
    EXPECT_EQ(home->getShownHeroId(), 5);
    EXPECT_NE(character("BF"), nullptr);
}

}  // namespace
