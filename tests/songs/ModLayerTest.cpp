// The mod carousel: cover scale, height and grey by distance from the centre; flicks, drags and
// arrows and where they snap; the information panel; the video unlock that checks the stored
// state; the song-list pop-up and the start of a mod song.
#include <gtest/gtest.h>

#include <cmath>

#include "StoryWorld.h"
#include "engine/Label.h"
#include "kit/MySprite.h"
#include "songs/ModLayer.h"
#include "state/models/ModModel.h"

namespace {

// Helpers that drive the carousel page by touch. The tests read results back from three places:
// nodes found by name, the game data behind gd(), and the store or the log. The page's target
// cover changes when a finger lifts, while the covers themselves still move for a moment, so a
// test has to choose whether it checks before or after time is advanced.
class ModLayerTest : public StoryWorld {
protected:
    ModLayer* openMods(int cover = 0) {
        // Set before the page is created, because the carousel opens on the cover number held in
        // the game data.
        gd()->setCurCoverNum(cover);
        ModLayer* page = openPage<ModLayer>();
        // The panel and buttons come 0.1 s after the carousel stands.
        advanceSeconds(0.2f);
        return page;
    }

    // Covers carry their index as tag, so this works for any cover in the carousel, not only the
    // centred one. The page must be open, as the node found is used unchecked.
    engine::Node* cover(int i) const { return findNode("mModLayer/mCoverNode")->getChildByTag(i); }
    MySprite* button(const std::string& path) const { return dynamic_cast<MySprite*>(findNode(path)); }

    // A drag from the carousel's centre held for `seconds`, then `moves` equal moves that add
    // up to dx, then a release.
    void drag(float dx, float seconds, int moves = 1) {
        engine::Vec2 at(360, 700);
        press(at);
        // The hold decides the kind of release: the cases here use 0.1 s for a flick and 0.3 s for
        // a slow drag.
        advanceSeconds(seconds);
        for (int i = 0; i < moves; ++i) {
            // The number of moves sets the size of the last step, which a slow release is judged
            // by. A dx of -200 in one move ends with a step of 200, beyond the limit of 150; in
            // two moves it ends with 100, below it.
            at.x += dx / moves;
            moveTo(at);
        }
        release();
    }

    // Seconds from the release until the carousel is idle again, by frames.
    float secondsUntilIdle(ModLayer* page) {
        int frames = 0;
        // The cap of 120 frames is two seconds. A carousel that never comes to rest then fails the
        // duration check instead of hanging the test.
        while (page->isBusy() && frames < 120) {
            advanceFrames(1);
            ++frames;
        }
        return frames / 60.0f;
    }
};

TEST_F(ModLayerTest, CoversShrinkDropAndGreyWithTheirDistanceFromTheCentre) {
    ModLayer* page = openMods(0);
    struct Case {
        int steps;
        float scale;
        int grey;
        int z;
    };
    // Scale falls by 0.4 a cover and stops at 0: three covers away would give -0.2. Grey is 255
    // times the scale but not below 120: 0.6 gives 153, while 0.2 would give 51 and is held at
    // 120.
    const Case cases[] = {{0, 1.0f, 255, 0}, {1, 0.6f, 153, -1}, {2, 0.2f, 120, -2}, {3, 0.0f, 120, -3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        // The page is open on cover 0, so a cover's tag equals its distance from the centre.
        engine::Node* node = cover(c.steps);
        EXPECT_NEAR(node->getScaleX(), c.scale, 1e-5);
        EXPECT_FLOAT_EQ(node->getPositionX(), page->getCentre().x + page->getSpacing() * c.steps);
        EXPECT_FLOAT_EQ(node->getPositionY(), page->getCentre().y - 40 * c.steps);
        EXPECT_EQ(node->getColor().r, c.grey);
        EXPECT_EQ(node->getLocalZOrder(), c.z);
    }
}

TEST_F(ModLayerTest, ReleasesSnapByFlickFlingOrNearestCover) {
    struct Case {
        const char* name;
        int from;
        float dx;
        float held;
        int moves;
        int target;
        float duration;
    };
    // Spacing is 360: a flick counts 75 points a cover, a slow release with a last step beyond
    // 150 jumps four covers, anything else snaps to the cover nearest the centre.
    const Case cases[] = {{"flick of -160", 5, -160, 0.1f, 1, 7, 0.35f},
                          {"flick of +80", 5, 80, 0.1f, 1, 4, 0.30f},
                          {"slow, last step 200", 2, 200, 0.3f, 1, 0, 0.45f},
                          {"slow, last step -200", 3, -200, 0.3f, 1, 7, 0.45f},
                          {"slow, small steps", 5, -200, 0.3f, 2, 6, 0.25f},
                          {"slow, equal distances", 5, 180, 0.3f, 2, 4, 0.25f}};
    // Traced: 160 / 75 gives two covers, 5 to 7, and 80 / 75 gives one, 5 to 4. The jump of four
    // from cover 2 stops at 0 yet takes the full 0.45 s. After -200 in small steps cover 6 is 160
    // from the centre and cover 5 is 200, so 6 wins; at 180 each the lower cover wins. Times are
    // 0.25 s plus 0.05 s per cover counted, or 0.25 s for the nearest.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case's page goes first, so that lookups by name can only meet the new one.
        scene->removeAllChildren();
        ModLayer* page = openMods(c.from);
        drag(c.dx, c.held, c.moves);
        EXPECT_EQ(page->getCurrentCover(), c.target);
        EXPECT_EQ(gd()->getCurCoverNum(), c.target);
        EXPECT_TRUE(page->isBusy());
        // The page stays busy for 0.15 s after the covers arrive; the tolerance is one and a half
        // frames.
        EXPECT_NEAR(secondsUntilIdle(page), c.duration + 0.15f, 1.5f / 60);
        EXPECT_FLOAT_EQ(cover(c.target)->getPositionX(), page->getCentre().x);
        EXPECT_TRUE(shown("mModLayer/mModLabelSp"));
    }
}

TEST_F(ModLayerTest, ATouchDuringASnapTakesTheCoversFromWhereTheyAre) {
    ModLayer* page = openMods(5);
    drag(-160, 0.1f);
    advanceSeconds(0.1f);
    const float halfway = cover(7)->getPositionX();
    ASSERT_GT(halfway, page->getCentre().x);
    press(engine::Vec2(360, 700));
    // Longer than the rest of the 0.35 s snap, so cover 7 would have reached the centre had the
    // touch not stopped it. It also makes the release a slow one without a step, which snaps to
    // the nearest cover.
    advanceSeconds(0.5f);
    EXPECT_FLOAT_EQ(cover(7)->getPositionX(), halfway) << "the snap stopped";
    EXPECT_FALSE(shown("mModLayer/mModLabelSp"));
    release();
    // Cover 7 was on its way in; cover 6 stood nearer the centre.
    EXPECT_EQ(page->getCurrentCover(), 6);
}

TEST_F(ModLayerTest, ArrowsStepOneCoverAndStopAtBothEnds) {
    ModLayer* page = openMods(0);
    EXPECT_FALSE(shown("mModLayer/mLeftBtn"));
    EXPECT_TRUE(shown("mModLayer/mRightBtn"));
    // Called directly because the button is hidden here; the handler itself must refuse to step
    // below the first cover, and must not start a snap.
    page->jumpCoverChapter(findNode("mModLayer/mLeftBtn"));
    EXPECT_EQ(page->getCurrentCover(), 0);
    EXPECT_FALSE(page->isBusy());

    tap(findNode("mModLayer/mRightBtn"));
    advanceFrames(2);
    EXPECT_EQ(page->getCurrentCover(), 1);
    EXPECT_TRUE(page->isBusy());
    page->jumpCoverChapter(findNode("mModLayer/mRightBtn"));
    EXPECT_EQ(page->getCurrentCover(), 1) << "ignored while the snap runs";
    advanceSeconds(0.3f);
    EXPECT_FALSE(page->isBusy());

    scene->removeAllChildren();
    page = openMods(9);
    EXPECT_FALSE(shown("mModLayer/mRightBtn"));
    page->jumpCoverChapter(findNode("mModLayer/mRightBtn"));
    EXPECT_EQ(page->getCurrentCover(), 9);
}

TEST_F(ModLayerTest, PanelShowsTheModsNumberSongsAndItsButton) {
    struct Case {
        int cover;
        std::vector<std::string> names;
        bool locked;
    };
    // Mod 3 lists a song that is in no table; mod 2 has no songs at all.
    const Case cases[] = {{0, {"Paper Lanterns", "Copper Skyline"}, false},
                          {1, {"Tidal Drum"}, true},
                          {2, {}, false},
                          {3, {"Amber Wire"}, true}};
    // The lock alone chooses between the two buttons: mod 2 has no songs but is open, so it still
    // shows the start button.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cover);
        scene->removeAllChildren();
        openMods(c.cover);
        auto* digits = dynamic_cast<engine::Label*>(findNode("mModLayer/mModLabelSp/mLabel"));
        ASSERT_NE(digits, nullptr);
        EXPECT_EQ(digits->getString(), gd()->getModModel(c.cover)->getModName());
        EXPECT_EQ(shown("mModLayer/mStartBtn"), !c.locked);
        EXPECT_EQ(shown("mModLayer/mVideoBtn"), c.locked);
        engine::Node* names = findNode("mModLayer/mSongNameNode");
        if (c.names.empty()) {
            EXPECT_EQ(names, nullptr);
            continue;
        }
        ASSERT_NE(names, nullptr);
        std::vector<std::string> shownNames;
        // The name labels are the children at odd positions, hence the start at 1 and the step of
        // 2.
        for (size_t i = 1; i < names->getChildren().size(); i += 2) {
            auto* label = dynamic_cast<engine::Label*>(names->getChildren()[i]);
            shownNames.push_back(label->getString());
            EXPECT_EQ(label->getColor().r, c.locked ? 150 : 111);
        }
        EXPECT_EQ(shownNames, c.names);
    }
    EXPECT_TRUE(logContains("mod 2 has no songs"));
    EXPECT_TRUE(logContains("mod 3: song 9999 is in no table"));
}

TEST_F(ModLayerTest, VideoUnlockStoresTheModAndOpensItsSongs) {
    openMods(1);
    tap(findNode("mModLayer/mVideoBtn"));
    advanceFrames(2);
    ASSERT_EQ(videoRequests("unlockmod;homepage"), 1);
    const auto taps = events("trackEvent2", "click_week_adunlock");
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0][2], "1");
    // Answer 4 leaves the mod locked: no song list opens, and the store does not hold the 0 that
    // answer 3 writes below. The button must still work for a second request.
    answerVideo(4);
    EXPECT_EQ(storedInt("mModUnlock_1"), -7);
    EXPECT_EQ(findNode("mModSongLayer"), nullptr);

    tap(findNode("mModLayer/mVideoBtn"));
    advanceFrames(2);
    answerVideo(3);
    EXPECT_EQ(storedInt("mModUnlock_1"), 0);
    EXPECT_EQ(gd()->getModModel(1)->getModUnlock(), 0);
    EXPECT_TRUE(shown("mModLayer/mStartBtn"));
    EXPECT_FALSE(shown("mModLayer/mVideoBtn"));
    EXPECT_NE(findNode("mModSongLayer"), nullptr);
    // Reads the mod again from the store, which shows that the unlock was not just a change in
    // memory.
    reload();
    EXPECT_EQ(gd()->getModModel(1)->getModUnlock(), 0) << "after a restart too";
}

TEST_F(ModLayerTest, AModOpenedElsewhereAsksForNoVideo) {
    openMods(1);
    // Changed behind the page's back, so the panel is out of date and the tap has to check the
    // mod's current state before it asks for a video.
    gd()->getModModel(1)->setModUnlock(0);
    // Its button still shows until the panel is rebuilt.
    ASSERT_TRUE(shown("mModLayer/mVideoBtn"));
    tap(findNode("mModLayer/mVideoBtn"));
    advanceFrames(2);
    EXPECT_EQ(videoRequests("unlockmod;homepage"), 0);
    EXPECT_EQ(findNode("mVideoMcSp"), nullptr);
}

TEST_F(ModLayerTest, SongListPopUpOpensOnceAndLocksLaterSongsOfTheMod) {
    openMods(0);
    tap(findNode("mModLayer/mStartBtn"));
    advanceFrames(2);
    ModLayer* page = dynamic_cast<ModLayer*>(findNode("mModLayer"));
    // A second request while the pop-up is open. The scene's children are counted because a lookup
    // by name could not tell one pop-up from two.
    page->onSongLayer();
    int popUps = 0;
    for (engine::Node* child : scene->getChildren()) popUps += child->getName() == "mModSongLayer";
    EXPECT_EQ(popUps, 1);
    engine::Node* panel = findNode("mModSongLayer/mModSongLayerNode");
    ASSERT_NE(panel, nullptr);
    std::vector<MySprite*> starts;
    for (engine::Node* row : panel->getChildren()) {
        if (row->getName() == "mSongNode") starts.push_back(dynamic_cast<MySprite*>(row->getChildByName("Start")));
    }
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_TRUE(starts[0]->isEnabled()) << "the first song always plays";
    EXPECT_FALSE(starts[1]->isEnabled()) << "1003 is still locked within the mod";
    EXPECT_EQ(starts[1]->getOpacity(), 100);

    // Goes past the disabled button to the handler, which has to check the lock itself.
    page->onStartBtnCallBacl(1);
    EXPECT_FALSE(gd()->onIsSwitchScene()) << "a locked song does not start";

    // Closing renames it at once, so a new one can open while it shrinks.
    advanceSeconds(0.2f);
    // The close button is told apart from the panel's other children by its picture's path, which
    // is its node name.
    MySprite* close = nullptr;
    for (engine::Node* child : panel->getChildren()) {
        if (child->getName() == "mod/gst2_bt_1.png") close = dynamic_cast<MySprite*>(child);
    }
    ASSERT_NE(close, nullptr);
    tap(close);
    advanceFrames(2);
    EXPECT_EQ(findNode("mModSongLayer"), nullptr);
    EXPECT_NE(findNode("mModSongLayer1"), nullptr);
    advanceSeconds(0.2f);
    EXPECT_EQ(findNode("mModSongLayer1"), nullptr);
}

TEST_F(ModLayerTest, AModSongStartsInModMode) {
    openMods(0);
    tap(findNode("mModLayer/mStartBtn"));
    advanceSeconds(0.2f);
    tap(findNode("mModSongLayer/mModSongLayerNode/mPlayBeginBtn"));
    advanceFrames(2);
    // The choice of mode, mod and song is already in the game data two frames after the tap; the
    // game scene's log line is checked only after a further 0.3 s.
    EXPECT_EQ(gd()->getCurModel(), ModLayer::kModGameMode);
    EXPECT_EQ(gd()->getCurModModelIndex(), 0);
    EXPECT_EQ(gd()->getCurSong(), 1002);
    EXPECT_EQ(gd()->getCurScenarioModel(), 2);
    EXPECT_TRUE(gd()->onIsSwitchScene());
    advanceSeconds(0.3f);
    EXPECT_EQ(gd()->getPlayGameModStr(), "storymode");
    EXPECT_TRUE(logContains("go to game scene: song 1002, mode 1"));
}

TEST_F(ModLayerTest, AModWithoutSongsStartsNothing) {
    openMods(2);
    tap(findNode("mModLayer/mStartBtn"));
    advanceSeconds(0.2f);
    engine::Node* panel = findNode("mModSongLayer/mModSongLayerNode");
    ASSERT_NE(panel, nullptr);
    for (engine::Node* child : panel->getChildren()) EXPECT_NE(child->getName(), "mSongNode");
    const int song = gd()->getCurSong();
    tap(findNode("mModSongLayer/mModSongLayerNode/mPlayBeginBtn"));
    // The same wait in which a playable mod reaches the game scene, so the missing log line below
    // means that no start was under way.
    advanceSeconds(0.3f);
    EXPECT_EQ(gd()->getCurSong(), song);
    EXPECT_NE(gd()->getCurModel(), ModLayer::kModGameMode);
    EXPECT_FALSE(logContains("go to game scene"));
    EXPECT_TRUE(logContains("mod 2 cannot start: it has no songs"));
}

}  // namespace
