// The stage of the play scene on the sample assets: the song's scene with the equipped skins,
// idle animations in time with the beat, lane animations and their return to idle, the chart
// rows that move the camera, switch movie mode, nudge the stage and change the scene, the
// vibration throttle, the skin rebuild, and broken scene and skeleton data.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "PlayWorld.h"
#include "engine/FileUtils.h"
#include "engine/SkeletonAnimation.h"
#include "engine/SkeletonDisplay.h"
#include "state/models/SceneModel.h"
#include "state/models/ShopGFModel.h"
#include "state/models/ShopHeroModel.h"

namespace {

using engine::Node;
using engine::SkeletonDisplay;

class StagingTest : public PlayWorld {
protected:
    void SetUp() override {
        PlayWorld::SetUp();
        leaveReviewMode();
    }

    Node* stage() const { return findNode(scene, "mScenarioNode/wutai"); }
    SkeletonDisplay* character(int index) const {
        Node* s = stage();
        return s ? dynamic_cast<SkeletonDisplay*>(s->getChildByName("mDragonBonesHeroAnimation_" + std::to_string(index)))
                 : nullptr;
    }
    std::string playing(int index) const {
        SkeletonDisplay* c = character(index);
        return c && c->getAnimation()->isPlaying() ? c->getAnimation()->getLastAnimationName() : "";
    }
    // Runs until the song clock reaches the chart time t (the rows' offset included).
    void runToChartTime(float t) { runUntilClock(t + scene->songOffset); }
    int vibrations() const {
        int n = 0;
        for (const auto& call : bridgeLog()) n += call.methodName == "doShake";
        return n;
    }
};

TEST_F(StagingTest, TheStageShowsTheSongsSceneWithTheEquippedSkins) {
    gd->setCurUseHero(1);  // Mira: in-game scale +0.05, offset (10, 0)
    gd->setCurUseGF(0);
    setChart(kSong, {{2.0f}, {30.0f}});
    ASSERT_NE(enter(), nullptr);
    ASSERT_NE(stage(), nullptr);
    EXPECT_EQ(stage()->describe(), "file stage/stage1_bg.png");
    EXPECT_EQ(findNode(scene, "mScenarioNode/mubu")->describe(), "file stage/stage1_front.png");

    // Scene 1: hero, rival, partner; all three listed characters are built.
    ASSERT_EQ(scene->characterPaths, (std::vector<std::string>{"home/Mira", "home/Mira", "home/GF"}));
    EXPECT_EQ(scene->heroSlot, 0);
    EXPECT_EQ(scene->partnerSlot, 2);
    EXPECT_EQ(scene->characterIdleFlags.size(), 3u);
    ASSERT_NE(character(0), nullptr);
    EXPECT_EQ(character(0)->getArmatureName(), "Mira");
    EXPECT_FLOAT_EQ(character(0)->getScale(), 1.05f);
    const engine::Size size = stage()->getContentSize();
    EXPECT_FLOAT_EQ(character(0)->getPositionX(), size.width / 2 + 200 + 10);
    EXPECT_EQ(character(2)->getArmatureName(), "GF");
    // Built, resting on the last idle frame until idle starts.
    EXPECT_EQ(playing(2), "");
    EXPECT_EQ(character(2)->getAnimation()->getLastAnimationName(), "daiji");

    scene->onHeroAnimationVisible(false);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(character(i)->isVisible()) << i;
    scene->onHeroAnimationVisible(true);
    EXPECT_TRUE(character(1)->isVisible());
}

TEST_F(StagingTest, TheTutorialSongKeepsItsOwnPartnerOutsideReviewMode) {
    gd->getShopGFModel(0)->setShopGFDragonBones("home/Juno");
    gd->setCurUseGF(0);
    struct Case {
        int song;
        bool review;
        const char* partner;
    };
    for (const Case c : {Case{1001, false, "home/GF"}, Case{1002, false, "home/Juno"}, Case{1001, true, "home/Juno"}}) {
        gd->setIsGoogleSH(c.review);
        setChart(c.song, {{2.0f}, {30.0f}});
        gd->setCurSong(c.song);
        auto* s = GameScene::create();
        s->songId = c.song;
        s->sceneIds = {1};
        s->onReplaceHeroModel(1);
        EXPECT_EQ(s->characterPaths.back(), c.partner) << c.song << (c.review ? " in review mode" : "");
        EXPECT_EQ(s->heroSlot, 0);
    }
}

TEST_F(StagingTest, IdleAnimationsRestartTogetherEveryTwoBeats) {
    // 120 bpm: a period of 1 s; the partner's idle lasts 2 s, so everything plays at twice the
    // speed; the song starts idling 1 s into play.
    setChart(kSong, {{0.5f, 0, 0, 0, 1.0f, 120.0f}, {30.0f}});
    ASSERT_NE(enter(), nullptr);
    EXPECT_FLOAT_EQ(scene->idlePeriod, 1.0f);
    EXPECT_FLOAT_EQ(scene->idleLongest, 2.0f);
    EXPECT_FLOAT_EQ(scene->idleTimeScale, 2.0f);
    steps(30);
    EXPECT_EQ(playing(2), "") << "idle starts with the song's idle time";
    steps(40);
    ASSERT_EQ(playing(0), "daiji");
    ASSERT_EQ(playing(2), "daiji");
    EXPECT_FLOAT_EQ(character(2)->getAnimation()->getState("daiji")->getTimeScale(), 2.0f);
    const float restarted = character(2)->getAnimation()->getState("daiji")->getCurrentTime();
    // One period later the restart has come again: the idle is as far in as it was.
    steps(60);
    EXPECT_NEAR(character(2)->getAnimation()->getState("daiji")->getCurrentTime(), restarted, 0.05f);
}

TEST_F(StagingTest, ASungNoteAnimatesItsSingerWhoThenRejoinsTheIdle) {
    setChart(kSong, {{0.5f, 0, 0, 0, 1.0f, 120.0f}, {3.0f, 2, 1}, {30.0f}});
    ASSERT_NE(enter(), nullptr);
    runToChartTime(3.0f);
    steps(1);
    EXPECT_EQ(playing(1), "up");
    EXPECT_TRUE(character(1)->isScheduled("animationName"));
    // "up" is 12 frames at 24 per second: half a second of real time, then back to the idle at
    // the current phase.
    steps(31);
    EXPECT_EQ(playing(1), "daiji");
    EXPECT_NEAR(character(1)->getAnimation()->getState("daiji")->getCurrentTime(), scene->idlePhase, 0.1f);
}

TEST_F(StagingTest, ChartRowsMoveTheCameraSwitchMovieModeNudgeAndChangeTheScene) {
    Row camera{2.0f, 4, 1};
    camera.camera = 2;
    camera.cameraSc = 0.25f;
    Row movie{3.0f, 4, 1};
    movie.movie = 0;
    Row shakeOn{6.0f, 1, 1};
    shakeOn.shake = 0;
    Row shaken{7.5f, 3, 1};
    Row sceneChange{10.0f, 4, 1};
    sceneChange.scene = 2;
    setChart(kSong, {{0.5f}, camera, movie, shakeOn, shaken, sceneChange, {30.0f}});
    ASSERT_NE(enter(), nullptr);
    const engine::Vec2 centre(360, 640);
    ASSERT_FALSE(findNode(scene, "mMcDialogLayer1")->isVisible()) << "the cleared movie mode builds the bars hidden";

    runToChartTime(1.9f);
    EXPECT_EQ(stage()->getPosition(), centre) << "before its row the camera stays";
    runToChartTime(5.1f);
    // Camera 2: the point of character 1 at zoom 0.25 + 1.15, eased in over 3 s.
    EXPECT_NEAR(stage()->getPositionX(), centre.x + 200, 0.5f);
    EXPECT_NEAR(stage()->getPositionY(), centre.y + 330, 0.5f);
    EXPECT_NEAR(stage()->getScale(), 1.4f, 1e-3);
    // Movie mode came at 3 s: the bars slid in, the stage faded out, the characters darkened.
    EXPECT_TRUE(findNode(scene, "mMcDialogLayer1")->isVisible());
    EXPECT_NEAR(findNode(scene, "mMcDialogLayer1")->getPositionY(), 1280, 0.5f);
    EXPECT_NEAR(findNode(scene, "mMcDialogLayer2")->getPositionY(), 0, 0.5f);
    EXPECT_TRUE(findNode(scene, "mMcDialogLayer3")->isVisible());
    EXPECT_EQ(stage()->getOpacity(), 0);
    EXPECT_EQ(character(0)->getColor(), engine::Color3B::BLACK);

    Node* container = findNode(scene, "mScenarioNode");
    EXPECT_EQ(container->getPosition(), engine::Vec2(0, 0));
    runToChartTime(7.2f);
    EXPECT_NEAR(container->getPositionY(), 10, 0.01f);
    EXPECT_NEAR(container->getPositionX(), 0, 0.01f);
    // Shake mode stays on: the next row nudges by its own lane too.
    runToChartTime(8.7f);
    EXPECT_NEAR(container->getPositionX(), -10, 0.01f);
    EXPECT_NEAR(container->getPositionY(), 10, 0.01f);

    runToChartTime(9.9f);
    EXPECT_EQ(stage()->describe(), "file stage/stage1_bg.png");
    runToChartTime(10.05f);
    EXPECT_EQ(stage()->describe(), "file stage/stage2_bg.png");
    EXPECT_EQ(character(1)->getArmatureName(), "Juno");
    EXPECT_EQ(scene->stageOffset, engine::Vec2(-10, 10)) << "the nudge offset is kept";
    EXPECT_EQ(stage()->getOpacity(), 255) << "a new stage is not faded, even in movie mode";
}

TEST_F(StagingTest, AtMostOneVibrationStartsEveryTenthOfASecond) {
    gd->setIsVibrationEnable(true);
    setChart(kSong, {{2.0f}, {30.0f}});
    ASSERT_NE(enter(), nullptr);
    scene->doShakeTime(GameScene::kVibrateDuration);
    steps(3);  // 0.05 s
    scene->doShakeTime(GameScene::kVibrateDuration);
    EXPECT_EQ(vibrations(), 1);
    steps(4);  // 0.1 s after the first
    scene->doShakeTime(GameScene::kVibrateDuration);
    EXPECT_EQ(vibrations(), 2);
}

TEST_F(StagingTest, TheSkinRebuildShowsTheCurrentSkinsAtOnce) {
    setChart(kSong, {{2.0f}, {30.0f}});
    ASSERT_NE(enter(), nullptr);
    EXPECT_EQ(character(0)->getArmatureName(), "BF");
    gd->setCurUseHero(1);
    scene->onReplaceHeroCallback();
    EXPECT_EQ(character(0)->getArmatureName(), "Mira");
    EXPECT_EQ(stage()->getPosition(), engine::Vec2(360, 640));
    EXPECT_FLOAT_EQ(stage()->getScale(), 1.0f);
    EXPECT_EQ(stage()->getNumberOfRunningActions(), 0u);
}

TEST_F(StagingTest, PathsOfADownloadedSceneTableNeverLeaveTheirRoot) {
    // A picture outside every root, named by a scene table that came with a content update.
    const std::string secret = writableRoot() + "secret.png";
    {
        std::ifstream in(std::string(RHYTHM_ASSETS) + "/song/back.png", std::ios::binary);
        std::ofstream(secret, std::ios::binary) << in.rdbuf();
    }
    engine::FileUtils::getInstance()->createDirectory(writableRoot() + "resources/data");
    std::ofstream(writableRoot() + "resources/data/scenelist.csv")
        << "index,stage,characters,scales,positions,camera,order,extra\n"
        << "1," << secret << ":../../secret.png,home/BF:../home/GF,1_1,a0/0:0/0,a0/0:0/0,0_1,\n";
    gd->setIsHotUpdate(true);

    auto* s = GameScene::create();
    s->songId = kSong;
    s->sceneIds = {1};
    s->onReplaceHeroModel(1);
    EXPECT_EQ(s->stagePictures, (std::vector<std::string>{"", ""}));
    EXPECT_EQ(s->characterPaths, (std::vector<std::string>{"home/BF", ""}));
    s->onCameraAnimation(-2, 0);
    Node* backdrop = findNode(s, "mScenarioNode/wutai");
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->getContentSize(), engine::Size(0, 0)) << backdrop->describe();
    EXPECT_EQ(findNode(s, "mScenarioNode/mubu")->getContentSize(), engine::Size(0, 0));
    EXPECT_TRUE(logContains("file name rejected"));
}

TEST_F(StagingTest, BrokenSceneAndSkeletonDataShowWhatTheyCanAndTheSongPlaysToItsEnd) {
    // A skeleton file that is not JSON, a partner skin without files, a hero skin id in no
    // table, and a scene whose pictures are gone (the loader drops paths that would leave the
    // asset root).
    const std::string folder = writableRoot() + "broken/";
    engine::FileUtils::getInstance()->createDirectory(folder + "home");
    std::ofstream(folder + "home/Bad_ske.json") << "{ not a skeleton";
    engine::FileUtils::getInstance()->addSearchPath(folder);
    SceneModel* layout = gd->getSceneModel(1);
    layout->StagePictures = {"", ""};
    layout->CharacterPaths = {"home/BF", "home/GF", "home/Bad"};
    layout->CharacterOrder = {0, 1, 2};
    gd->setCurUseHero(77);
    gd->setCurUseGF(1);
    gd->devAutoPlay = true;
    // Singers 1 and 2 sing again and again.
    setChart(kSong, {{1.0f, 0}, {1.5f, 1, 1}, {2.0f, 2, 2}, {2.5f, 3, 1}, {3.0f, 0, 2}, {3.5f, 1}});

    ASSERT_NE(enter(), nullptr);
    engine::RefPtr<GameScene> keep(scene);
    ASSERT_NE(stage(), nullptr);
    EXPECT_EQ(stage()->getContentSize(), engine::Size(0, 0)) << "an empty sprite";
    ASSERT_NE(character(0), nullptr);
    EXPECT_EQ(character(0)->getArmatureName(), "BF") << "the first hero skin";
    EXPECT_TRUE(logContains("hero skin 77 is in no table"));
    ASSERT_NE(runToResults(), nullptr);
    EXPECT_EQ(character(1), nullptr);
    int broken = 0;
    int missing = 0;
    // Warnings, that is; the file lookups add debug lines of their own, and the loading screen
    // asks for each character's atlas picture once per scene of the song.
    for (const auto& line : logLines()) {
        if (line.level < engine::log::Level::Warn || line.tag == "texture") continue;
        broken += line.text.find("home/Bad") != std::string::npos;
        missing += line.text.find("home/Lumi") != std::string::npos;
    }
    EXPECT_EQ(broken, 1) << "one line, not one a note";
    EXPECT_EQ(missing, 1);
}

}  // namespace
