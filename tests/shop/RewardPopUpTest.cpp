// The reward pop-up: what it shows per mode and code, the one-instance rule, what its buttons
// post, equip and start, and that it grants nothing itself.
#include "ShopWorld.h"
#include "kit/MySprite.h"
#include "shop/RewardCode.h"
#include "shop/ShopRewardDialog.h"
#include "state/models/ShopNoteModel.h"
#include "state/models/SongModel.h"

namespace {

class RewardPopUpTest : public ShopWorld {
protected:
    // The arguments run id, code, mode, while ContentCase lists mode, code, id. The overload
    // without arguments opens nothing; it asks whether a pop-up is in the scene.
    ShopRewardDialog* open(int id, int code, int mode) { return ShopRewardDialog::show(id, code, mode); }

    // The node is looked up on each call and not kept, because a pop-up can be closed or replaced
    // between two steps of a test. With none open this is null, which the button helpers pass on.
    engine::Node* panel() const { return findNode("GetShopRewardDialog/mAchievementRewardGetLayer/mAchievementBottom"); }
    MySprite* closeButton() const {
        return panel() ? dynamic_cast<MySprite*>(panel()->getChildByName("mod/gst2_bt_1.png")) : nullptr;
    }
    MySprite* actionButton() const {
        return panel() ? dynamic_cast<MySprite*>(panel()->getChildByName("mBuyMoneyBtn")) : nullptr;
    }
    // A failed ASSERT returns from this helper only, and the calling test carries on with its next
    // line. The two frames run before the caller checks whether the pop-up has closed.
    void tapAndSettle(MySprite* button) {
        ASSERT_NE(button, nullptr);
        tap(button);
        advanceFrames(2);
    }
    bool open() const { return scene->getChildByName("GetShopRewardDialog") != nullptr; }
};

struct ContentCase {
    int mode, code, id;
    const char* title;
    const char* picture;
    const char* button;
};

// The picture follows the code alone, while the title needs a known pair of mode and code: mode 3
// with a hero skin shows the hero's picture under the default title. PLAY needs mode 1 together
// with a song; mode 7 with the same song falls back to USE.
TEST_F(RewardPopUpTest, TitlePictureAndButtonFollowModeAndCode) {
    const ContentCase cases[] = {
        {1, kRewardHeroSkin, 12, "NEW SKIN", "shop/hero.png", "USE"},
        {1, kRewardNoteSkin, 31, "NEW SKIN", "shop/note.png", "USE"},
        {1, kRewardPartnerSkin, 21, "NEW SKIN", "shop/girl.png", "USE"},
        {1, kRewardSong, 102, "NEW SONG", "songs/s.png", "PLAY"},
        {2, kRewardCoins, 50, "MONEY", "user/grcj_ic_1.png", "OK"},
        {2, kRewardDiamonds, 50, "CONGRATULATION", "shop/500.png", "OK"},
        {2, kRewardSong, 103, "NEW SONG", "songs/s.png", "OK"},
        // No such song, picture or banner: the title applies, the picture stays the default.
        {2, kRewardSong, 999, "NEW SONG", "user/grcj_ic_1.png", "OK"},
        {2, kRewardPicture, 999, "NEW PICTURE", "user/grcj_ic_1.png", "OK"},
        {2, kRewardBanner, 999, "NEW BANNER", "user/grcj_ic_1.png", "OK"},
        {3, kRewardDiamonds, 25, "CONGRATULATION", "shop/500.png", "OK"},
        // Combinations not listed keep the defaults.
        {1, kRewardCoins, 5, "MONEY", "user/grcj_ic_1.png", "USE"},
        {3, kRewardHeroSkin, 12, "MONEY", "shop/hero.png", "OK"},
        {7, kRewardSong, 102, "MONEY", "songs/s.png", "USE"},
    };
    for (const ContentCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + "/" + std::to_string(c.code));
        // Earlier pop-ups are not closed here. Each new one takes the place of the last, so the
        // button and label lookups below find the current one.
        ShopRewardDialog* dialog = open(c.id, c.code, c.mode);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getTitle(), c.title);
        EXPECT_EQ(dialog->getPicture(), c.picture);
        EXPECT_EQ(dialog->getButtonText(), c.button);
        EXPECT_TRUE(hasText(actionButton(), c.button));
        // Only the story gift shows its amount.
        const bool amount = c.mode == 3 && c.code == kRewardDiamonds;
        EXPECT_EQ(labelText("GetShopRewardDialog/mAchievementRewardGetLayer/mAchievementBottom/mAmount"),
                  amount ? std::to_string(c.id) : "<none>");
    }
}

TEST_F(RewardPopUpTest, UnknownCodeShowsDefaultsAndLogs) {
    ShopRewardDialog* dialog = open(3, 42, 2);
    EXPECT_EQ(dialog->getTitle(), "MONEY");
    EXPECT_TRUE(logContains("unknown reward code 42"));
    // In mode 1 an unknown code starts nothing and only closes.
    open(3, 42, 1);
    tapAndSettle(actionButton());
    EXPECT_FALSE(open());
    EXPECT_FALSE(logContains("go to game scene"));
}

TEST_F(RewardPopUpTest, ANewerPopUpReplacesTheOlder) {
    open(12, kRewardHeroSkin, 1);
    ShopRewardDialog* second = open(102, kRewardSong, 2);
    int count = 0;
    // The count is needed beside the lookup by name, which returns a single child and would not
    // reveal a second pop-up of the same name.
    for (engine::Node* child : scene->getChildren()) count += child->getName() == "GetShopRewardDialog";
    EXPECT_EQ(count, 1);
    EXPECT_EQ(scene->getChildByName("GetShopRewardDialog"), second);
    EXPECT_EQ(second->getLocalZOrder(), 9999);
}

// In mode 3 either button posts exactly once, so the notification belongs to closing and not to
// one particular button. Diamonds in the other modes close without it.
TEST_F(RewardPopUpTest, OnlyTheDiamondGiftPostsDiamondActionOnClosing) {
    int* posts = countPosts("doDiamondAction");
    struct Case { int mode; bool action; int posts; };
    for (Case c : {Case{3, false, 1}, Case{3, true, 1}, Case{2, false, 0}, Case{2, true, 0}, Case{1, false, 0}}) {
        *posts = 0;
        open(10, kRewardDiamonds, c.mode);
        tapAndSettle(c.action ? actionButton() : closeButton());
        EXPECT_FALSE(open()) << c.mode;
        EXPECT_EQ(*posts, c.posts) << c.mode << (c.action ? " action" : " close");
    }
}

TEST_F(RewardPopUpTest, UseEquipsAnOwnedSkinOnly) {
    // Owned: the default hero and hero 14; hero 12 is on sale; 77 is in no table (its lookup
    // gives the first skin).
    struct Case { int code, id; int hero, note, gf; };
    // Id 77 guards against trusting the lookup alone: the record it falls back to is an owned one,
    // so a check of that record's ownership would pass and 77 would be equipped. The hero in use
    // must stay 0.
    const Case cases[] = {
        {kRewardHeroSkin, 14, 14, 0, 0},
        {kRewardHeroSkin, 12, 0, 0, 0},
        {kRewardHeroSkin, 77, 0, 0, 0},
        {kRewardNoteSkin, 31, 0, 0, 0},
        {kRewardPartnerSkin, 21, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Without this reset, hero 14 from the first case would still be in use when hero 12 is
        // checked.
        gd()->setCurUseHero(0);
        gd()->setCurUseNote(0);
        gd()->setCurUseGF(0);
        open(c.id, c.code, 1);
        tapAndSettle(actionButton());
        EXPECT_FALSE(open());
        EXPECT_EQ(gd()->getCurUseHero(), c.hero) << c.id;
        EXPECT_EQ(gd()->getCurUseNote(), c.note) << c.id;
        EXPECT_EQ(gd()->getCurUseGF(), c.gf) << c.id;
    }
    // Once owned, the same pop-up equips it and says so to analytics.
    gd()->getShopNoteModelById(31)->setShopNoteUnlock(0);
    open(31, kRewardNoteSkin, 1);
    tapAndSettle(actionButton());
    EXPECT_EQ(gd()->getCurUseNote(), 31);
    // The fallback of -1 keeps a missing key from looking like an equipped note.
    EXPECT_EQ(store()->getIntegerForKey("mCurUseNote", -1), 31);
    bool sent = false;
    for (const auto& args : analyticsCalls("trackEventThinking_User")) sent |= args.size() >= 2 && args[0] == "equip_note" && args[1] == "two";
    EXPECT_TRUE(sent);
}

// Ownership is set before the pop-up opens. The tap sets the song, the model and the scene switch
// at once, but the pop-up closes and the song starts only after a delay, which 0.3 seconds is
// enough to cover.
TEST_F(RewardPopUpTest, PlayStartsTheOwnedSongOnceAfterTheCurtain) {
    gd()->getSongByID(102)->setSongIsUnlock(0);
    ShopRewardDialog* dialog = open(102, kRewardSong, 1);
    tapAndSettle(actionButton());
    EXPECT_TRUE(dialog->isBusy());
    EXPECT_TRUE(gd()->onIsSwitchScene());
    EXPECT_EQ(gd()->getCurSong(), 102);
    EXPECT_EQ(gd()->getCurModel(), 0);
    // Busy: neither button reacts, and the pop-up stays until the song is entered.
    actionButton()->activate();
    closeButton()->activate();
    EXPECT_TRUE(open());
    advanceSeconds(0.3f);
    EXPECT_FALSE(open());
    int starts = 0;
    // Matching lines are counted because logContains could not tell one start from two.
    for (const auto& line : logLines()) starts += line.text.find("go to game scene: song 102") != std::string::npos;
    EXPECT_EQ(starts, 1);
}

// Song 103 is not owned, so PLAY just closes the pop-up and no scene switch begins. Song 102 is
// then made owned to get a start pending.
TEST_F(RewardPopUpTest, ASongNotOwnedIsNotPlayedAndLeavingCancelsAPendingStart) {
    open(103, kRewardSong, 1);
    tapAndSettle(actionButton());
    EXPECT_FALSE(open());
    EXPECT_FALSE(gd()->onIsSwitchScene());

    gd()->getSongByID(102)->setSongIsUnlock(0);
    open(102, kRewardSong, 1);
    tapAndSettle(actionButton());
    // The pop-up is removed while its start is still waiting. The 0.5 seconds that follow outlast
    // the 0.3 in which a start normally happens, so an empty log means it was cancelled.
    scene->removeChildByName("GetShopRewardDialog");
    advanceSeconds(0.5f);
    EXPECT_FALSE(logContains("go to game scene"));
}

TEST_F(RewardPopUpTest, TapsDuringASceneSwitchAreIgnored) {
    int* posts = countPosts("doDiamondAction");
    // The diamond gift in mode 3 is used because either of its buttons would otherwise post and
    // close, so an ignored press shows in both checks.
    open(10, kRewardDiamonds, 3);
    curtainUp();
    closeButton()->activate();
    actionButton()->activate();
    EXPECT_TRUE(open());
    EXPECT_EQ(*posts, 0);
}

// The button lies at the tapped point and is added before the pop-up opens above it. A touch that
// got through would raise the counter to 1. The tap must not dismiss the pop-up either.
TEST_F(RewardPopUpTest, TheMaskTakesEveryTouchBehindThePopUp) {
    int behind = 0;
    MySprite* button = xal_CreateMySprite("x.png", [&behind](engine::Ref*) { ++behind; }, kClickEffectNone);
    button->setPosition(100, 100);
    scene->addChild(button);
    open(12, kRewardHeroSkin, 2);
    tap(engine::Vec2(100, 100));
    advanceFrames(2);
    EXPECT_EQ(behind, 0);
    EXPECT_TRUE(open());
}

}  // namespace
