// The weekly story page: week cards fitted to one, two and three levels; the scroll to the
// level played last; level states, progress pictures and gifts from the stored state; gifts
// that pay their diamonds once, at claim time; the level pop-up; the rules pop-up and the
// introductory scroll.
#include <fstream>
#include <gtest/gtest.h>

#include "StoryWorld.h"
#include "engine/Label.h"
#include "engine/ScrollView.h"
#include "kit/MySprite.h"
#include "shop/ShopRewardDialog.h"
#include "songs/NewStoryChallengeDialog.h"
#include "songs/NewStoryLayer.h"

using engine::testing::seedStore;

namespace {

// The fixture's cards are 680 x 320.
const float kW = 680;
const float kH = 320;

// Helpers that look up parts of the open page by node name. Weeks, levels and gifts are numbered
// from 1 here; the lookups go through scroll(), so a page has to be open before they are called.
class NewStoryLayerTest : public StoryWorld {
protected:
    NewStoryLayer* openWeekly(bool rulesClosed = true) {
        // Set before the page is built, because opening it decides on this flag whether the rules
        // pop-up appears: true stands for a player who has closed the rules already.
        gd()->setIsFirstOpenStory(rulesClosed);
        return openPage<NewStoryLayer>();
    }

    engine::ScrollView* scroll() const {
        return dynamic_cast<engine::ScrollView*>(findNode("mModLayer/mNewStoryScroll"));
    }
    // Card names count from 0 while weeks count from 1, so week 1 is mNewStoryItemBg0 and week 5
    // is mNewStoryItemBg4.
    engine::Node* card(int week) const {
        return findNode(scroll()->getContainer(), "mNewStoryItemBg" + std::to_string(week - 1));
    }
    // Gives nullptr both when the week has no card and when the card lacks the named child.
    engine::Node* onCard(int week, const std::string& name) const {
        engine::Node* c = card(week);
        return c ? c->getChildByName(name) : nullptr;
    }
    engine::Node* level(int week, int n) const { return onCard(week, "mNewStoryItemBtn" + std::to_string(n)); }
    engine::Node* gift(int week, int g) const { return onCard(week, "mNewStoryItemGift" + std::to_string(g)); }
    // The rays hang inside the gift's glow picture and carry the gift number times 11, so gift 1
    // has mNewStoryItemGiftImg11 inside mNewStoryItemGiftImg1, and gift 2 has 22 inside 2.
    engine::Node* rays(int week, int g) const {
        engine::Node* glow = onCard(week, "mNewStoryItemGiftImg" + std::to_string(g));
        return glow ? glow->getChildByName("mNewStoryItemGiftImg" + std::to_string(g * 11)) : nullptr;
    }
    engine::Label* levelLabel(int week, int n) const {
        engine::Node* button = level(week, n);
        return button ? dynamic_cast<engine::Label*>(button->getChildByName("mNewStoryItemBtnLabel" + std::to_string(n)))
                      : nullptr;
    }

    // The frames after the tap let its effects show up in the node tree before a test looks for
    // them.
    void tapGift(int week, int g) {
        tap(gift(week, g));
        advanceFrames(2);
    }
};

TEST_F(NewStoryLayerTest, CardsFitTheirWeeksLevelsAndGifts) {
    openWeekly();
    struct Case {
        int week;
        std::vector<engine::Vec2> levels;
        std::vector<float> gifts;
        bool progress;
    };
    // The week's last level takes the lowest slot; gifts keep to the right edge.
    const Case cases[] = {
        {1, {{kW - 140, kH - 130}, {kW - 170, kH - 189}, {kW - 200, kH - 248}}, {kW - 330, kW - 190, kW - 50}, true},
        {2, {{kW - 200, kH - 248}}, {kW - 50}, false},
        {3, {{kW - 170, kH - 189}, {kW - 200, kH - 248}}, {kW - 190, kW - 50}, true},
        {5, {{kW - 200, kH - 248}}, {kW - 50}, false}};
    // Worked out for week 3 with its two levels: level 1 sits at (510, 131), level 2 at (480, 72),
    // and the gifts at x 490 and 630. A week with one level uses only (480, 72) and the gift at
    // 630.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.week);
        for (int n = 1; n <= 3; ++n) {
            // Three slots are checked on each of these cards, so that slots beyond the week's
            // levels are proved hidden and not merely skipped.
            const bool used = n <= static_cast<int>(c.levels.size());
            EXPECT_EQ(shown(level(c.week, n)), used) << "level " << n;
            EXPECT_EQ(shown(gift(c.week, n)), used) << "gift " << n;
            // The expected positions stop at the number of levels; going on would index past the
            // end of both vectors.
            if (!used) continue;
            EXPECT_EQ(level(c.week, n)->getPosition(), c.levels[n - 1]);
            EXPECT_FLOAT_EQ(gift(c.week, n)->getPositionX(), c.gifts[n - 1]);
            EXPECT_FLOAT_EQ(onCard(c.week, "mNewStoryItemGiftImg" + std::to_string(n))->getPositionX(), c.gifts[n - 1]);
        }
        EXPECT_EQ(shown(onCard(c.week, "mNewStoryItemProgress")), c.progress);
    }
    // A week without levels shows its background only.
    EXPECT_TRUE(card(4)->getChildren().empty());
    EXPECT_TRUE(logContains("week 4 has no levels"));
    // The level with the unknown song still counts as a level: week 3 is expected above with two
    // slots and two gifts.
    EXPECT_TRUE(logContains("week 3 level 2: song 9999 is in no table"));
    // Backgrounds cycle from week 1; week 1 is at the bottom, later weeks stack upwards.
    for (int week = 1; week <= 5; ++week) {
        // Weeks 1 to 5 give backgrounds 1, 2, 3, 1, 2.
        EXPECT_EQ(picture(card(week)), "story/gsms_bg_" + std::to_string((week - 1) % 3 + 1) + ".png");
        // One card's height plus a gap of 35 makes a step of 355: week 1 sits at y 150, week 2 at
        // 505 and week 5 at 1570.
        EXPECT_FLOAT_EQ(card(week)->getPositionY(), (kH + 35) * (week - 1) + 150);
    }
}

TEST_F(NewStoryLayerTest, WeeksFarPastWhatTheTableCanHoldAreLeftOut) {
    // A broken weekly table from a content update whose last row names a week past the int range.
    engine::FileUtils::getInstance()->createDirectory(writableRoot() + "resources/data");
    // The stream is a temporary that closes at the end of the statement, so the table is
    // completely on disk before the relaunch.
    std::ofstream(writableRoot() + "resources/data/newstorylist.csv")
        << "index,week,barrier,songType,song,goalGrade,reward,tickets,scenario,icon\n"
        << "1,1,1,0,1001,1,50,1,0,\n"
        << "2,999999999999999999,1,0,1002,1,50,1,0,\n";
    GameData* data = relaunch();
    data->setIsGoogleSH(false);
    // The update flag has to be set before the lists are loaded, as it makes them come from the
    // writable folder the table was just written to.
    data->setIsHotUpdate(true);
    data->addOtherList();
    data->addSongList();
    // The huge week number is cut to the cap instead of wrapping round to some small or negative
    // count.
    EXPECT_EQ(gd()->getWeekAll(), GameData::kMaxWeeks);
    EXPECT_TRUE(logContains("weeks past 200 are left out"));
    openWeekly();
    // Weeks between the two rows have no levels but still get a card each, so the container holds
    // as many children as there are weeks.
    EXPECT_EQ(scroll()->getContainer()->getChildrenCount(), static_cast<size_t>(GameData::kMaxWeeks));
}

TEST_F(NewStoryLayerTest, ScrollsToTheWeekOfTheLevelPlayedLast) {
    // Five weeks: content 320 / 2 + 160 + 355 x 4 = 1740 in a view of 1280 - 310.
    const float top = -(1740 - 970);
    struct Case {
        int last;
        float offset;
    };
    // Index 0 has no row: the list stays at its top. Weeks 4 and 5 are the newest two.
    const Case cases[] = {{0, top}, {1, 0}, {4, 0}, {5, -(kH + 50)}, {7, top}};
    // Offset 0 shows the bottom of the content, where week 1 is, and -770 shows its top. Index 5
    // belongs to week 3 and lands between them at -370.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last);
        // The previous case's page must go first, or the lookups by name could find its nodes
        // instead of the new page's.
        scene->removeAllChildren();
        gd()->setLastStoryChallengeIndex(c.last);
        NewStoryLayer* page = openWeekly();
        EXPECT_FLOAT_EQ(page->getItemHeight(), kH);
        EXPECT_FLOAT_EQ(page->getTopOffset(), top);
        EXPECT_FLOAT_EQ(scroll()->getContentOffset().y, c.offset);
        // Moves the list away from where opening left it, so that scrollToAim has a distance to
        // cover. With index 0 there is nothing to aim at, and the list must stay at -100 instead
        // of returning to the top.
        scroll()->setContentOffset(engine::Vec2(0, -100), false);
        page->scrollToAim();
        EXPECT_FLOAT_EQ(scroll()->getContentOffset().y, c.last == 0 ? -100 : c.offset);
    }
}

TEST_F(NewStoryLayerTest, LevelsAndProgressFollowTheStoredCompletions) {
    // Completed out of order: levels 1 and 3 of week 1, level 1 of week 3.
    seedStore([&] {
        // The arguments are week, level and state, with 1 for completed.
        gd()->setWeekBarrierStatus(1, 1, 1);
        gd()->setWeekBarrierStatus(1, 3, 1);
        gd()->setWeekBarrierStatus(3, 1, 1);
        gd()->setLastStoryChallengeIndex(2);
    });
    openWeekly();
    struct Case {
        int week;
        int n;
        const char* name;
        bool done;
        bool last;
    };
    // Week 1 level 2 is the level played last but not completed, which shows that the light
    // follows the last played index and not the completions.
    const Case cases[] = {{1, 1, "Paper Lanterns", true, false},
                          {1, 2, "Copper Skyline", false, true},
                          {1, 3, "Tidal Drum", true, false},
                          {3, 1, "Amber Wire", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(levelLabel(c.week, c.n)->getString(), c.name);
        EXPECT_EQ(picture(level(c.week, c.n)), c.done ? "story/gsms_bt_2.png" : "story/gsms_bt_1.png");
        const engine::Color4B outline = levelLabel(c.week, c.n)->getOutlineColor();
        // The green channel alone tells the two outlines apart: 171 on a completed level, 80 on an
        // open one.
        EXPECT_EQ(outline.g, c.done ? 171 : 80);
        EXPECT_EQ(shown(level(c.week, c.n)->getChildByName("mNewStoryItemBtnLight" + std::to_string(c.n))), c.last);
    }
    // A level whose song is missing keeps the picture it was made with and no name.
    EXPECT_EQ(levelLabel(3, 2)->getString(), "");
    // This is also the picture of a completed level, although no completion was stored for this
    // one.
    EXPECT_EQ(picture(level(3, 2)), "story/gsms_bt_2.png");

    // The picture depends on how many levels are done, not on which: levels 1 and 3 count as two.
    EXPECT_EQ(picture(onCard(1, "mNewStoryItemProgress")), "story/gsms_pic_1_3.png") << "2 of 3";
    EXPECT_EQ(picture(onCard(3, "mNewStoryItemProgress")), "story/gsms_pic_1_6.png") << "1 of 2";
    // The arguments are the week's level count and the number completed. With three levels, 2 done
    // gives picture 3 and 3 done gives 4; with two levels, 0 done gives 5 and 1 done gives 6. A
    // week of four levels gets picture 1.
    EXPECT_EQ(NewStoryLayer::progressPicture(2, 0), std::string("story/gsms_pic_1_5.png"));
    EXPECT_EQ(NewStoryLayer::progressPicture(3, 3), std::string("story/gsms_pic_1_4.png"));
    EXPECT_EQ(NewStoryLayer::progressPicture(4, 2), std::string("story/gsms_pic_1_1.png"));
}

TEST_F(NewStoryLayerTest, AGiftPaysItsDiamondsOnceAndAtClaimTime) {
    seedStore([&] { gd()->setWeekBarrierStatus(3, 1, 1); });
    openWeekly();
    EXPECT_EQ(rays(3, 1)->getOpacity(), 255) << "one level done: gift 1 claimable";
    // A running action marks a gift that can be claimed; it has to stop once the gift is taken, as
    // checked after the tap.
    EXPECT_GT(gift(3, 1)->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(rays(3, 2)->getOpacity(), 0);
    EXPECT_EQ(picture(gift(3, 2)), "story/gsms_pic_3_1.png");

    tapGift(3, 1);
    EXPECT_EQ(gd()->getWeekGiftStatus(3, 1), 1);
    EXPECT_EQ(gd()->getCurDiamond(), 20) << "credited with the claim, before the pop-up closes";
    auto* popUp = dynamic_cast<ShopRewardDialog*>(findNode(ShopRewardDialog::kNodeName));
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->getTitle(), "CONGRATULATION");
    const auto claims = events("trackEventThinking_String", "claim_story_reward");
    ASSERT_EQ(claims.size(), 1u);
    // The third recorded value joins week and gift number with a semicolon.
    EXPECT_EQ(claims[0][2], "3;1") << "the gift number, not the amount";
    EXPECT_EQ(picture(gift(3, 1)), "story/gsms_pic_3_2.png");
    EXPECT_EQ(gift(3, 1)->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(rays(3, 1)->getOpacity(), 0);

    // Quitting with the pop-up still open keeps both the claim and its diamonds.
    reload();
    EXPECT_EQ(gd()->getCurDiamond(), 20);
    EXPECT_EQ(gd()->getWeekGiftStatus(3, 1), 1);

    // Closing the pop-up flies the diamonds in without paying them again.
    engine::NotificationCenter::getInstance()->postNotification("doDiamondAction");
    // Long enough for the flight to end, so a second payment made on arrival would show in the
    // balance.
    advanceSeconds(2.0f);
    EXPECT_EQ(gd()->getCurDiamond(), 20);
}

TEST_F(NewStoryLayerTest, GiftsThatAreNotClaimablePayNothing) {
    seedStore([&] { gd()->setWeekBarrierStatus(1, 1, 1); });
    // Week 1 in view.
    gd()->setLastStoryChallengeIndex(1);
    // The page is built while gift 1 is still unclaimed and claimable; the claim is stored only
    // afterwards. The tap must therefore go by the stored state at that moment, not by what the
    // page drew.
    openWeekly();
    struct Case {
        const char* name;
        int week;
        int gift;
    };
    // Gift 2 needs two completed levels; gift 1 was claimed meanwhile on another page.
    seedStore([&] { gd()->setWeekGiftStatus(1, 1, 1); });
    const Case cases[] = {{"too few levels", 1, 2}, {"claimed already", 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = clicks();
        tapGift(c.week, c.gift);
        EXPECT_EQ(clicks(), before + 1) << "the click sound only";
        EXPECT_EQ(gd()->getCurDiamond(), 0);
        EXPECT_EQ(findNode(ShopRewardDialog::kNodeName), nullptr);
    }
    // A refused tap must not record a claim either, or the gift would be lost once its second
    // level is done.
    EXPECT_EQ(gd()->getWeekGiftStatus(1, 2), 0);
}

TEST_F(NewStoryLayerTest, ALevelButtonOpensItsLevelPopUp) {
    // Brings week 1 into view, so that the tap lands on its button.
    gd()->setLastStoryChallengeIndex(1);
    openWeekly();
    tap(level(1, 2));
    advanceFrames(2);
    auto* dialog = dynamic_cast<NewStoryChallengeDialog*>(findNode("NewStoryChallengeDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getLocalZOrder(), 151);
    EXPECT_EQ(dialog->getWeek(), 1);

    // While a scene switch runs the buttons do nothing.
    scene->removeChildByName("NewStoryChallengeDialog");
    gd()->onSwitchScene(false, false, 999, 1.0f);
    // Activated directly instead of by a touch, so the check does not depend on whether touches
    // get through during the switch.
    dynamic_cast<MySprite*>(level(1, 1))->activate();
    advanceFrames(2);
    EXPECT_EQ(findNode("NewStoryChallengeDialog"), nullptr);
}

TEST_F(NewStoryLayerTest, FirstVisitOpensTheRulesAndItsCloseRunsTheIntroductoryScroll) {
    gd()->setLastStoryChallengeIndex(1);
    // With the flag false the page counts as a first visit and puts the rules on top of itself.
    NewStoryLayer* page = openWeekly(false);
    ASSERT_NE(findNode("NewStoryRuleDialog"), nullptr);
    EXPECT_EQ(findNode("NewStoryRuleDialog")->getLocalZOrder(), 9999);
    EXPECT_GT(onCard(1, "mNewStoryItemBtn1")->getChildByName("mNewStoryItemBtnLight1")->getNumberOfRunningActions(), 0u)
        << "the level glows pulse until the rules were closed once";
    EXPECT_FLOAT_EQ(scroll()->getContentOffset().y, 0) << "at week 1, the level played last";

    tap(findNode("NewStoryRuleDialog/mNewStoryRuleLayer/mNewStoryRuleBottom/mBuyMoneyBtn"));
    advanceFrames(2);
    EXPECT_EQ(findNode("NewStoryRuleDialog"), nullptr);
    // Two frames of the scroll have already run, so the offset is only near the top value of -770
    // and needs the tolerance of 30.
    EXPECT_NEAR(scroll()->getContentOffset().y, page->getTopOffset(), 30) << "the scroll starts at the newest weeks";
    advanceSeconds(2.1f);
    EXPECT_FLOAT_EQ(scroll()->getContentOffset().y, 0) << "and runs down to week 1";

    // Later visits open no rules; its button still does.
    scene->removeAllChildren();
    openWeekly(true);
    EXPECT_EQ(findNode("NewStoryRuleDialog"), nullptr);
    // Same level and same light as on the first visit, but with the rules closed before, the light
    // stands still.
    EXPECT_EQ(onCard(1, "mNewStoryItemBtn1")->getChildByName("mNewStoryItemBtnLight1")->getNumberOfRunningActions(), 0u);
    tap(findNode("mModLayer/mNewStoryRuleBtn"));
    advanceFrames(2);
    EXPECT_NE(findNode("NewStoryRuleDialog"), nullptr);
}

}  // namespace
