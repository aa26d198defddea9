// The story page: which songs are reachable, lit, glowing or dark; the unlock buttons by price;
// coin and video unlocks that check the stored state; the one-time compensation; the start of a
// story song; the remembered scroll offset.
#include <gtest/gtest.h>

#include "StoryWorld.h"
#include "engine/Label.h"
#include "engine/ScrollView.h"
#include "kit/MySprite.h"
#include "songs/StoryLayer.h"
#include "state/models/ModModel.h"

using engine::testing::seedStore;

namespace {

// The tests open the story page on a seeded store and find its parts by node name and song id,
// since the page offers no direct access to its cells. What a player would see is worked out from
// colours, pictures and positions. Stored keys that GameData has to pick up are written before
// reload(), and the page is opened after that.
class StoryLayerTest : public StoryWorld {
protected:
    // By default the compensation is marked as settled before the page is built, so its pop-up
    // does not stand in the way of taps. Tests of the compensation itself pass false.
    StoryLayer* openStory(bool compensationDone = true) {
        if (compensationDone) seedStore([&] { gd()->setStoryModeCompensation(true); });
        return openPage<StoryLayer>();
    }

    engine::Node* container() const { return findNode("mModLayer/mStoryScrollView/mStoryModelNode"); }

    // The song id is the tag of the icon inside the node, not of the node itself. Children without
    // an icon, such as the glows, are passed over.
    engine::Node* songNode(int id) const {
        engine::Node* songs = container();
        if (!songs) return nullptr;
        for (engine::Node* node : songs->getChildren()) {
            engine::Node* sp = node->getChildByName("mStorySp");
            if (sp && sp->getTag() == id) return node;
        }
        return nullptr;
    }

    // A glow is a sibling of the song node, not its child, so it is matched by its picture and by
    // standing at exactly the same position.
    int glowsAt(const engine::Node* node) const {
        int n = 0;
        for (engine::Node* child : container()->getChildren()) {
            n += picture(child) == "story/gs_pic_4.png" && child->getPosition() == node->getPosition();
        }
        return n;
    }

    // "dark", "glow" or "normal".
    std::string look(int id) const {
        engine::Node* node = songNode(id);
        if (!node) return "missing";
        const engine::Color3B colour = node->getChildByName("mStorySp")->getColor();
        // Dark is tested before glow, so a dark song is reported as dark whatever lies behind it.
        if (colour.r == 20 && colour.g == 20 && colour.b == 20) return "dark";
        return glowsAt(node) ? "glow" : "normal";
    }

    MySprite* button(int id, const char* name) const {
        engine::Node* node = songNode(id);
        return node ? dynamic_cast<MySprite*>(node->getChildByName(name)) : nullptr;
    }

    // A failed ASSERT here leaves only this helper; the calling test carries on. The two frames
    // let the page act on the tap before the test looks again.
    void tapButton(int id, const char* name) {
        MySprite* b = button(id, name);
        ASSERT_NE(b, nullptr) << id << " " << name;
        tap(b);
        advanceFrames(2);
    }
};

// Reach spreads one step from a complete song, both sideways within its row and up to the next
// row's main song.
TEST_F(StoryLayerTest, FreshPlayerSeesTheFirstSongAndItsTwoNeighbours) {
    openStory();
    struct Case {
        int id;
        const char* look;
        bool rating;
    };
    // 1001 stands first and counts as complete; 1002 and the next row's main song 1004 are in
    // reach and glow; what lies beyond them is dark.
    const Case cases[] = {{1001, "normal", true}, {1002, "glow", false}, {1003, "dark", false},
                          {1004, "glow", false},  {1005, "dark", false}, {1006, "dark", false},
                          {9999, "dark", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(look(c.id), c.look);
        EXPECT_EQ(shown(songNode(c.id)->getChildByName("mSongRating")), c.rating);
    }
    // A dark song keeps its name and coin button as nodes but hides them, so these checks are
    // about visibility, not existence.
    engine::Node* dark = songNode(1003);
    EXPECT_FALSE(shown(dark->getChildByName("mStorySongName")));
    EXPECT_FALSE(shown(dark->getChildByName("mStoryMoneyBtn")));
    EXPECT_EQ(picture(dark->getChildByName("mStoryBottomSp")), "story/gs_pic_5_19.png");

    // Paths: the first song's way up is lit, the last row's way up is hidden.
    EXPECT_NE(songNode(1001)->getChildByName("mStoryPathLit"), nullptr);
    EXPECT_NE(songNode(1002)->getChildByName("mStoryPathLit"), nullptr) << "from 1001, open and complete";
    EXPECT_NE(songNode(1003)->getChildByName("mStoryPathDim"), nullptr);
    EXPECT_FALSE(shown(songNode(9999)->getChildByName("mStoryPathDim")));
    EXPECT_TRUE(shown(songNode(1004)->getChildByName("mStoryPathDim")));
}

// Rows start at y 230 and stand 300 apart, giving 230, 530 and 830. The second song of a row sits
// 250 to the side at the same height, and the third is 230 above that, so 1003 is at 460. Row 0
// turns right and row 1 left.
TEST_F(StoryLayerTest, ChaptersStackUpAndFurtherSongsGoToTheirSide) {
    openStory();
    const float mid = storypage::winSize().width / 2;
    EXPECT_EQ(songNode(1001)->getPosition(), engine::Vec2(mid, 230));
    EXPECT_EQ(songNode(1002)->getPosition(), engine::Vec2(mid + 250, 230));
    EXPECT_EQ(songNode(1003)->getPosition(), engine::Vec2(mid + 250, 460));
    EXPECT_FLOAT_EQ(songNode(1003)->getScaleX(), 0.7f);
    EXPECT_EQ(songNode(1004)->getPosition(), engine::Vec2(mid, 530));
    EXPECT_EQ(songNode(1005)->getPosition(), engine::Vec2(mid - 250, 530)) << "row 1 turns left";
    EXPECT_EQ(songNode(9999)->getPosition(), engine::Vec2(mid, 830));
    auto* scroll = dynamic_cast<engine::ScrollView*>(findNode("mModLayer/mStoryScrollView"));
    ASSERT_NE(scroll, nullptr);
    // Three rows of 300 plus the 230 below the first give a height of 1130.
    EXPECT_FLOAT_EQ(scroll->getContainer()->getContentSize().height, 3 * 300 + 230);
    // 1002 has no picture of its own: its icon stands on the base, smaller.
    engine::Node* icon = songNode(1002)->getChildByName("mStorySp");
    EXPECT_EQ(icon->getPosition(), engine::Vec2(0, -90));
    EXPECT_FLOAT_EQ(icon->getScaleX(), 0.7f);
}

// 1005 is stored as open and complete, which brings 1006 into reach. The glow also needs the row's
// main song to be complete, and 1004 is not, so 1006 looks normal.
TEST_F(StoryLayerTest, AFurtherSongAfterAnOpenCompleteOneIsInReachWithoutGlow) {
    storeInt("mStoryUnlock_1005", 0);
    store()->setBoolForKey("mSongStoryComplete_1005", true);
    // The keys were written behind GameData's back; the reload makes it read them before the page
    // is built.
    reload();
    openStory();
    EXPECT_EQ(look(1005), "normal");
    EXPECT_EQ(look(1006), "normal") << "its main song 1004 is not complete";
}

// The sign of the price picks the buttons: zero gives video only, a positive price gives both, a
// negative one gives coins only. A single button is centred at x 0, while a pair is set apart at
// 65 and -45.
TEST_F(StoryLayerTest, UnlockButtonsFollowThePrice) {
    openStory();
    // 1004: price 0, a video only. 1002: 50, both. 1003: -80, coins only, the price shown plain.
    EXPECT_NE(button(1004, "mStoryUnlockBtn"), nullptr);
    EXPECT_EQ(button(1004, "mStoryUnlockBtn")->getPosition(), engine::Vec2(0, -95));
    EXPECT_EQ(button(1004, "mStoryMoneyBtn"), nullptr);
    EXPECT_EQ(button(1002, "mStoryUnlockBtn")->getPosition(), engine::Vec2(65, -110));
    EXPECT_EQ(button(1002, "mStoryMoneyBtn")->getPosition(), engine::Vec2(-45, -105));
    // 1003 is dark for a fresh player, so its coin button exists but is hidden; only its making
    // and place are checked here.
    EXPECT_EQ(button(1003, "mStoryUnlockBtn"), nullptr);
    EXPECT_EQ(button(1003, "mStoryMoneyBtn")->getPosition(), engine::Vec2(0, -105));
    // The button is used without a null check, so call this only for songs that have a coin
    // button.
    auto price = [this](int id) {
        auto* label = dynamic_cast<engine::Label*>(button(id, "mStoryMoneyBtn")->getChildByName("mBuyLabel"));
        return label ? label->getString() : "<none>";
    };
    EXPECT_EQ(price(1002), "50");
    EXPECT_EQ(price(1003), "80");
    // The open first song has only its start button; a song that is in no table has none.
    EXPECT_NE(button(1001, "mStoryStartBtn"), nullptr);
    EXPECT_EQ(button(1001, "mStoryUnlockBtn"), nullptr);
    // A song without a table row has no price to go by, so it gets no button at all, yet it still
    // has its place on the page.
    for (const char* name : {"mStoryStartBtn", "mStoryUnlockBtn", "mStoryMoneyBtn"}) {
        EXPECT_EQ(button(9999, name), nullptr) << name;
    }
    // A row whose picture and song counts differ is logged, and the page is still laid out.
    EXPECT_TRUE(logContains("story row 2 has 3 pictures for 1 songs"));
    EXPECT_TRUE(logContains("song 9999 is in no table"));
}

// The price of 50 is taken from 100 coins. The unlock, the current song and the scene switch are
// set at once, while the game scene itself follows a moment later.
TEST_F(StoryLayerTest, CoinUnlockChargesOnceAndStartsTheSongInStoryMode) {
    openStory();
    ASSERT_EQ(gd()->getCurMoney(), 100);
    tapButton(1002, "mStoryMoneyBtn");
    EXPECT_EQ(gd()->getCurMoney(), 50);
    EXPECT_EQ(storedInt("mStoryUnlock_1002"), 0);
    EXPECT_EQ(gd()->getCurModel(), StoryLayer::kStoryGameMode);
    EXPECT_EQ(gd()->getCurSong(), 1002);
    EXPECT_EQ(gd()->getCurScenarioModel(), 2);
    EXPECT_TRUE(gd()->onIsSwitchScene());
    // Rebuilt at once: the song now has its start button.
    EXPECT_NE(button(1002, "mStoryStartBtn"), nullptr);
    EXPECT_EQ(button(1002, "mStoryMoneyBtn"), nullptr);
    // The start is delayed, so the log and the play mode are read only after this wait.
    advanceSeconds(0.3f);
    EXPECT_EQ(gd()->getPlayGameModStr(), "storymode");
    EXPECT_TRUE(logContains("go to game scene: song 1002, mode 2"));
}

TEST_F(StoryLayerTest, TooFewCoinsOpenTheCoinDialogAndChargeNothing) {
    // One coin below the price of 50, the nearest balance that must be refused.
    seedStore([&] { gd()->setCurMoney(49); });
    openStory();
    tapButton(1002, "mStoryMoneyBtn");
    EXPECT_EQ(gd()->getCurMoney(), 49);
    // The key still reads -7 and not the 0 of an open song, so the refusal wrote nothing.
    EXPECT_EQ(storedInt("mStoryUnlock_1002"), -7);
    ASSERT_NE(findNode("mMoneyDialog"), nullptr);
    EXPECT_EQ(findNode("mMoneyDialog")->getLocalZOrder(), 9999);
    EXPECT_FALSE(gd()->onIsSwitchScene());
}

// The buttons on screen are stale here, so both handlers must ask the stored state before they
// charge or request a video.
TEST_F(StoryLayerTest, UnlockButtonsOfASongOpenedElsewhereChargeAndAskNothing) {
    openStory();
    // Unlocked by another page while this one still shows its buttons.
    seedStore([&] { gd()->setStoryModelUnlockForSongId(1002); });
    tapButton(1002, "mStoryMoneyBtn");
    EXPECT_EQ(gd()->getCurMoney(), 100);
    EXPECT_FALSE(gd()->onIsSwitchScene());
    // This outlasts the tap guard; otherwise the video tap could be dropped by the guard and the
    // check below would prove nothing.
    advanceSeconds(0.3f);
    tapButton(1002, "mStoryUnlockBtn");
    EXPECT_EQ(videoRequests("unlockmod;homepage"), 0);
    EXPECT_EQ(findNode("mVideoMcSp"), nullptr);
    EXPECT_TRUE(logContains("coin unlock of story song 1002 refused: already unlocked"));
}

// The same song is tried twice. The answer 4 brings no reward and must leave it locked with its
// button usable, and the answer 3 then opens it.
TEST_F(StoryLayerTest, VideoUnlockOpensTheSongOnlyForAnEarnedReward) {
    StoryLayer* page = openStory();
    tapButton(1004, "mStoryUnlockBtn");
    EXPECT_EQ(videoRequests("unlockmod;homepage"), 1);
    // The page holds the song id while the video runs, as the answer itself names no song.
    EXPECT_EQ(page->getVideoSongId(), 1004);
    answerVideo(4);
    EXPECT_EQ(storedInt("mStoryUnlock_1004"), -7);
    EXPECT_EQ(findNode("mVideoMcSp"), nullptr);
    EXPECT_NE(gd()->getCurModel(), StoryLayer::kStoryGameMode);

    tapButton(1004, "mStoryUnlockBtn");
    answerVideo(3);
    EXPECT_EQ(storedInt("mStoryUnlock_1004"), 0);
    EXPECT_EQ(gd()->getCurSong(), 1004);
    EXPECT_EQ(gd()->getCurModel(), StoryLayer::kStoryGameMode);
    EXPECT_EQ(gd()->getCurScenarioModel(), 4);
    EXPECT_EQ(gd()->getCurMoney(), 100) << "a video unlock costs no coins";
    EXPECT_NE(button(1004, "mStoryStartBtn"), nullptr);
}

// getTouchBtn is not a plain getter: a call that returns false also arms the guard, and true tells
// the caller to ignore the tap. A handler should therefore call it once per tap, since a second
// call would block the tap it is handling.
TEST_F(StoryLayerTest, TapsWithinTheGuardAreIgnored) {
    StoryLayer* page = openStory();
    EXPECT_FALSE(page->getTouchBtn());
    EXPECT_TRUE(page->getTouchBtn());
    advanceSeconds(0.2f);
    EXPECT_FALSE(page->getTouchBtn());
}

TEST_F(StoryLayerTest, StartReportsTheSongAndClearsTheGuide) {
    storeInt("mStoryUnlock_1002", 0);
    reload();
    gd()->setGuideModSong(true);
    openStory();
    EXPECT_NE(findNode("mModLayer/mGFGuide"), nullptr);
    // The flag is cleared as soon as the page has shown the guide, while the guide node stays
    // until a song is started.
    EXPECT_FALSE(gd()->getGuideModSong());
    tapButton(1002, "mStoryStartBtn");
    EXPECT_EQ(findNode("mModLayer/mGFGuide"), nullptr);
    EXPECT_EQ(gd()->getCurModel(), StoryLayer::kStoryGameMode);
    EXPECT_EQ(gd()->getCurSong(), 1002);
    const auto starts = events("trackEventThinking_String", "click_start_song");
    // An ASSERT, because the next line indexes the first event and would read past the end of an
    // empty list.
    ASSERT_EQ(starts.size(), 1u);
    // rfind with position 0 matches only at the start of the text, so whatever follows the second
    // semicolon is left open.
    EXPECT_EQ(starts[0][2].rfind("Paper Lanterns;normal;", 0), 0u) << starts[0][2];
}

// Each mod that counts pays 100 coins: mod 2 alone gives 100, and mods 1, 2 and 3 together give
// 300. With mod 2 locked nothing is owed and no pop-up appears.
TEST_F(StoryLayerTest, CompensationIsPaidOncePerUnlockedModBesidesTheFirst) {
    struct Case {
        const char* name;
        std::vector<int> unlockedByKey;
        bool lockQuietRoom;
        int coins;
    };
    // Mod 2 of the fixture is open from its table row; mods 1 and 3 open through their keys.
    const Case cases[] = {{"one open mod", {}, false, 100},
                          {"mods 1 and 3 opened", {1, 3}, false, 300},
                          {"none open", {}, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seedStore([&] {
            store()->deleteValueForKey("mStoryModeCompensation");
            // The cases share one store, so the mod keys are wiped first; otherwise mods opened by
            // one case would still pay in the next.
            for (int mod = 0; mod < 10; ++mod) store()->deleteValueForKey(("mModUnlock_" + std::to_string(mod)).c_str());
            for (int mod : c.unlockedByKey) storeInt("mModUnlock_" + std::to_string(mod), 0);
        });
        reload();
        // The balance and the lock are set after the reload because the lock changes the mod's
        // record in memory, and a reload would build the records anew.
        seedStore([&] {
            gd()->setCurMoney(100);
            if (c.lockQuietRoom) gd()->getModModel(2)->setModUnlock(1);
        });
        // The page of the previous case has to go, or findNode could find its pop-up instead of
        // the new one.
        scene->removeAllChildren();
        openStory(false);
        engine::Node* popUp = findNode("mModLayer/mModSongLayer");
        if (c.coins == 0) {
            EXPECT_EQ(popUp, nullptr);
            EXPECT_TRUE(gd()->getStoryModeCompensation()) << "nothing owed: settled at once";
            continue;
        }
        ASSERT_NE(popUp, nullptr);
        EXPECT_FALSE(gd()->getStoryModeCompensation()) << "owed until the pop-up is dismissed";
        // A touch near the corner dismisses the pop-up, and that touch is what pays. The money is
        // checked before any frame passes, the removal of the node two frames later.
        tap(engine::Vec2(30, 30));
        EXPECT_EQ(gd()->getCurMoney(), 100 + c.coins);
        EXPECT_TRUE(store()->getBoolForKey("mStoryModeCompensation", false));
        advanceFrames(2);
        EXPECT_EQ(findNode("mModLayer/mModSongLayer"), nullptr);
    }
}

// One open mod pays 100 on top of the starting 100, so 200 is the balance that must hold from here
// on.
TEST_F(StoryLayerTest, CompensationIsNotPaidAgainAfterARestartOrASecondTouch) {
    StoryLayer* page = openStory(false);
    tap(engine::Vec2(30, 30));
    ASSERT_EQ(gd()->getCurMoney(), 200);
    // No frame has passed since the touch, so this call arrives while the pop-up is still closing.
    // The settled flag, not the removal of the pop-up, has to stop a second payment.
    page->onStoryModeCompensation(1);
    EXPECT_EQ(gd()->getCurMoney(), 200) << "a second touch while it closes pays nothing";

    scene->removeAllChildren();
    // The reload stands for a new launch: the flag must come back from the store, not from memory.
    reload();
    openStory(false);
    EXPECT_EQ(findNode("mModLayer/mModSongLayer"), nullptr);
    EXPECT_EQ(gd()->getCurMoney(), 200);
}

TEST_F(StoryLayerTest, ScrollOffsetSurvivesTheLanguageRebuildAndThePage) {
    gd()->setStoryScrollViewContentOffset(engine::Vec2(0, -150));
    openStory();
    // The view is looked up anew on each call, because the language rebuild may replace it and
    // leave a kept pointer dangling.
    auto scroll = [this]() { return dynamic_cast<engine::ScrollView*>(findNode("mModLayer/mStoryScrollView")); };
    ASSERT_NE(scroll(), nullptr);
    EXPECT_EQ(scroll()->getContentOffset(), engine::Vec2(0, -150));
    // The offset is moved away from the -150 the page opened with, so a rebuild that fell back to
    // the saved value would show.
    scroll()->setContentOffset(engine::Vec2(0, -200), false);
    engine::NotificationCenter::getInstance()->postNotification("notify_language");
    EXPECT_EQ(scroll()->getContentOffset(), engine::Vec2(0, -200));
    // Removing the page is what hands its last offset back to GameData, where the next page finds
    // it.
    scene->removeChildByName("mModLayer");
    EXPECT_EQ(gd()->getStoryScrollViewContentOffset(), engine::Vec2(0, -200));
}

}  // namespace
