// The pre-song layer and its skin strips on the sample assets: starting the song once, the back
// button, strips opening, switching and closing, the automatic hero strip and its counters, the
// title and the daily panel, previews through the replace-hero callback, equipping (stored),
// and dragging the row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayWorld.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "home/HomeScene.h"
#include "kit/MySprite.h"
#include "play/PrepareLayer.h"
#include "state/models/ShopHeroModel.h"

namespace {

using engine::Node;

class PrepareLayerTest : public PlayWorld {
protected:
    void SetUp() override {
        PlayWorld::SetUp();
        leaveReviewMode();
        gd->setCurSong(kSong);
        gd->setCurModel(0);
        gd->setCurUseHero(0);
        gd->setCurUseGF(0);
        host = engine::Scene::create();
        runScene(host);
    }

    // The layer as the play scene makes it, with callbacks that record what they see.
    PrepareLayer* open() {
        layer = PrepareLayer::create();
        layer->setName("mPrepareLayer");
        host->addChild(layer, 9999);
        layer->initView();
        layer->setFinishCallback([this](engine::Ref*) { events.push_back("finish"); });
        layer->setReplaceHeroCallback([this](engine::Ref*) {
            events.push_back("replace hero " + std::to_string(gd->getCurUseHero()) + " partner " +
                             std::to_string(gd->getCurUseGF()));
        });
        return layer;
    }

    Node* child(const std::string& path) const { return findNode(layer, path); }
    bool visible(const std::string& path) const {
        Node* n = child(path);
        return n && n->isVisible();
    }
    void click(const std::string& path) {
        auto* button = dynamic_cast<MySprite*>(child(path));
        ASSERT_NE(button, nullptr) << path;
        tap(button);
        advanceFrames(2);
    }
    // A cell of the open strip by skin id.
    MySprite* cell(const char* strip, const char* row, int id) const {
        Node* r = findNode(layer, std::string(strip) + "/" + row);
        return r ? dynamic_cast<MySprite*>(r->getChildByTag(id)) : nullptr;
    }
    int clickEvents(const std::string& skinType) const {
        int n = 0;
        for (const auto& call : bridgeLog()) {
            if (call.methodName == "trackEventThinking_String" && call.args.size() >= 3 && call.args[0] == "prepare_click" &&
                call.args[2] == skinType)
                ++n;
        }
        return n;
    }

    engine::Scene* host = nullptr;
    PrepareLayer* layer = nullptr;
    std::vector<std::string> events;
};

TEST_F(PrepareLayerTest, TheSongStartsOnceAndTheLayerGoes) {
    open();
    engine::RefPtr<PrepareLayer> keep(layer);
    click("mPrepareLayer");
    layer->onFinish();
    click("mPrepareLayer");
    EXPECT_EQ(events, std::vector<std::string>{"finish"});
    EXPECT_EQ(host->getChildByName("mPrepareLayer"), nullptr);
}

TEST_F(PrepareLayerTest, AfterTheBackButtonNothingStartsTheSongAndHomeFollows) {
    open();
    engine::RefPtr<PrepareLayer> keep(layer);
    click("mExitBtn");
    layer->onFinish();
    EXPECT_TRUE(events.empty());
    advanceSeconds(0.5f);
    EXPECT_NE(dynamic_cast<HomeScene*>(runningScene()), nullptr);
}

TEST_F(PrepareLayerTest, SkinButtonsOpenSwitchAndCloseTheStrips) {
    open();
    click("mHeroBtn");
    EXPECT_NE(child("mHeroDiKuang"), nullptr);
    EXPECT_FALSE(visible("TapToStart"));
    EXPECT_FALSE(visible("mExitBtn"));
    EXPECT_EQ(child("mHeroBtn")->describe(), "file song/btn_pre.png");

    click("mNoteBtn");
    EXPECT_EQ(child("mHeroDiKuang"), nullptr);
    EXPECT_NE(child("mNoteDiKuang"), nullptr);
    EXPECT_FALSE(visible("TapToStart"));
    EXPECT_EQ(child("mHeroBtn")->describe(), "file song/btn_nor.png");
    EXPECT_EQ(child("mNoteBtn")->describe(), "file song/btn_pre.png");

    click("mNoteBtn");
    EXPECT_EQ(child("mNoteDiKuang"), nullptr);
    EXPECT_TRUE(visible("TapToStart"));
    EXPECT_TRUE(visible("mExitBtn"));
    EXPECT_EQ(child("mNoteBtn")->describe(), "file song/btn_nor.png");
    // Only the hero strip's selection was made: the partner's unset one counts as differing.
    EXPECT_EQ(events, std::vector<std::string>{"replace hero 0 partner 0"});
}

TEST_F(PrepareLayerTest, TheHeroStripOpensByItselfOnlyAfterThreeLayersAndSendsNoClick) {
    struct Case {
        int shows;
        int mode;
        bool opens;
    };
    for (const Case c : {Case{3, 0, true}, Case{2, 0, false}, Case{3, PrepareLayer::kDailyChallengeMode, false}}) {
        gd->setPrepareClickHeroNum(2);
        gd->setShowPrepareNum(c.shows);
        gd->setCurModel(c.mode);
        open();
        EXPECT_EQ(child("mHeroDiKuang") != nullptr, c.opens) << c.shows << " shows, mode " << c.mode;
        EXPECT_EQ(gd->getPrepareClickHeroNum(), c.opens ? 1 : 2);
        EXPECT_EQ(gd->getShowPrepareNum(), c.opens ? 0 : c.shows);
        EXPECT_EQ(clickEvents("BF"), 0);
        layer->removeFromParent();
    }
    // A player's opening afterwards is reported once per type and layer.
    gd->setCurModel(0);
    open();
    click("mHeroBtn");
    click("mHeroBtn");
    click("mHeroBtn");
    click("mGFBtn");
    EXPECT_EQ(clickEvents("BF"), 1);
    EXPECT_EQ(clickEvents("GF"), 1);
}

TEST_F(PrepareLayerTest, LongTitlesShrinkToTheirWidthAndShortOnesKeepTheirSize) {
    for (const std::string& name : {std::string(60, 'W'), std::string("Paper Lanterns")}) {
        gd->getSongByID(kSong)->setSongName(name);
        open();
        auto* title = dynamic_cast<engine::Label*>(child("mSongTitle"));
        auto* shadow = dynamic_cast<engine::Label*>(child("mSongTitleShadow"));
        ASSERT_NE(title, nullptr);
        ASSERT_NE(shadow, nullptr);
        const float width = shadow->getContentSize().width;
        const float expected = width > PrepareLayer::kTitleMaxWidth ? PrepareLayer::kTitleMaxWidth / width : 1.0f;
        EXPECT_FLOAT_EQ(title->getScale(), expected) << name;
        EXPECT_FLOAT_EQ(shadow->getScale(), expected) << name;
        layer->removeFromParent();
    }
}

TEST_F(PrepareLayerTest, TheDailyPanelShowsTheMultipliersOfTheDifficultyInModeFiveOnly) {
    struct Case {
        int mode;
        int difficulty;
        std::vector<std::string> shown;
    };
    for (const Case& c : {Case{5, 2, {"x3", "x6", "x9", "x12"}}, Case{5, 1, {"x2", "x4", "x6", "x8"}}, Case{0, 2, {}}}) {
        gd->setCurModel(c.mode);
        gd->getSongByID(kSong)->setSongDifficulty(c.difficulty);
        open();
        std::vector<std::string> shown;
        for (int row = 0; row < 4; ++row) {
            if (auto* label = dynamic_cast<engine::Label*>(
                    child("mDailyChallengeBg/mDailyRow_" + std::to_string(row) + "/mMultiplier")))
                shown.push_back(label->getString());
        }
        EXPECT_EQ(shown, c.shown) << "mode " << c.mode << ", difficulty " << c.difficulty;
        layer->removeFromParent();
    }
}

TEST_F(PrepareLayerTest, CleanUpRestoresTheSkinsOnlyWhenASelectionDiffers) {
    // Only the hero strip opened: the partner selection is still unset, so the first clean-up
    // calls back once; after that nothing differs.
    open();
    click("mHeroBtn");
    click("mHeroBtn");
    EXPECT_EQ(events, std::vector<std::string>{"replace hero 0 partner 0"});
    click("mHeroBtn");
    click("mHeroBtn");
    EXPECT_EQ(events.size(), 1u);
    layer->removeFromParent();

    // Only the note strip: never.
    events.clear();
    open();
    click("mNoteBtn");
    click("mNoteBtn");
    EXPECT_TRUE(events.empty());
}

TEST_F(PrepareLayerTest, ATappedHeroIsPreviewedEquippedAndStillEquippedAfterTheStoreReopens) {
    open();
    click("mHeroBtn");
    events.clear();
    MySprite* mira = cell("mHeroDiKuang", "mHeroNode", 1);
    ASSERT_NE(mira, nullptr);
    tap(mira);
    advanceFrames(2);
    // The play scene was shown skin 1 while the equipped skin stays 0.
    EXPECT_EQ(events, std::vector<std::string>{"replace hero 1 partner 0"});
    EXPECT_EQ(gd->getCurUseHero(), 0);
    EXPECT_EQ(layer->selectedHeroId, 1);
    EXPECT_NE(child("mFuncButtonNode/mUseBtn"), nullptr);
    EXPECT_EQ(mira->describe(), "file shop/img_frame_pre.png");
    EXPECT_EQ(cell("mHeroDiKuang", "mHeroNode", 0)->describe(), "file shop/img_frame_nor.png");

    click("mFuncButtonNode/mUseBtn");
    EXPECT_EQ(gd->getCurUseHero(), 1);
    EXPECT_NE(child("mFuncButtonNode/mInUsePlate"), nullptr);
    EXPECT_TRUE(mira->getChildByName("mHeroState")->isVisible());
    EXPECT_FALSE(cell("mHeroDiKuang", "mHeroNode", 0)->getChildByName("mHeroState")->isVisible());
    bool reported = false;
    for (const auto& call : bridgeLog()) {
        if (call.methodName == "trackEventThinking_User" && call.args.size() >= 3 && call.args[0] == "equip_bf") {
            EXPECT_EQ(call.args[1], "Mira");
            reported = true;
        }
    }
    EXPECT_TRUE(reported);

    // Closing the strip shows the equipped look, which is now skin 1.
    events.clear();
    click("mHeroBtn");
    EXPECT_EQ(events, std::vector<std::string>{"replace hero 1 partner 0"});

    engine::UserDefault::getInstance()->reopen();
    GameData::resetForTests();
    EXPECT_EQ(GameData::getInstance()->getCurUseHero(), 1);
}

TEST_F(PrepareLayerTest, ClosingTheStripOrStartingTheSongBringsBackTheEquippedLook) {
    open();
    click("mGFBtn");
    events.clear();
    MySprite* lumi = cell("mGFDiKuang", "mGFNode", 1);
    ASSERT_NE(lumi, nullptr);
    tap(lumi);
    advanceFrames(2);
    EXPECT_EQ(events, std::vector<std::string>{"replace hero 0 partner 1"});
    EXPECT_EQ(gd->getCurUseGF(), 0);
    // Empty space inside the strip is the strip's: the song does not start.
    events.clear();
    tap(engine::Vec2(700, 350));
    advanceFrames(2);
    EXPECT_TRUE(events.empty());

    // A tap outside the strip: clean-up with the restore, then the start, then the layer goes.
    events.clear();
    tap(engine::Vec2(360, 1000));
    advanceFrames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"replace hero 0 partner 0", "finish"}));
    EXPECT_EQ(host->getChildByName("mPrepareLayer"), nullptr);
    EXPECT_EQ(gd->getCurUseGF(), 0);
}

TEST_F(PrepareLayerTest, ADraggedRowSelectsNothingAndGlidesBackIntoRange) {
    open();
    click("mHeroBtn");
    events.clear();
    MySprite* mira = cell("mHeroDiKuang", "mHeroNode", 1);
    Node* row = child("mHeroDiKuang/mHeroNode");
    ASSERT_NE(mira, nullptr);
    const engine::Vec2 start = centreOf(mira);
    press(start);
    moveTo(start + engine::Vec2(30, 0));
    moveTo(start + engine::Vec2(90, 0));
    EXPECT_FLOAT_EQ(row->getPositionX(), 90.0f);
    release();
    advanceFrames(1);
    EXPECT_TRUE(events.empty()) << "a drag is no tap";
    EXPECT_EQ(layer->selectedHeroId, 0);
    // Back to 0 in 90 / 720 x 0.25 s, and the drag distance is forgotten after 0.02 s.
    advanceSeconds(90.0f / 720.0f * 0.25f);
    EXPECT_NEAR(row->getPositionX(), 0.0f, 0.01f);
    EXPECT_EQ(layer->moveDistance, 0);

    // Three skins are narrower than the window: a row let go left of 0 glides to the right of
    // 0 (minus the furthest left scroll), and from there back to 0.
    press(start);
    moveTo(start + engine::Vec2(-40, 0));
    release();
    advanceSeconds(0.3f);
    EXPECT_NEAR(row->getPositionX(), static_cast<float>(-layer->scrollLimit), 0.01f);
    EXPECT_EQ(layer->scrollLimit, 3 * 222 - 720);
}

TEST_F(PrepareLayerTest, ReviewModeAndUnlistedSkinsShortenTheStrips) {
    gd->getShopHeroModel(2)->setShopHeroUnlock(2);
    open();
    click("mHeroBtn");
    EXPECT_EQ(child("mHeroDiKuang/mHeroNode")->getChildrenCount(), 2u) << "unlock state 2 is never listed";
    click("mHeroBtn");
    gd->setIsGoogleSH(true);
    click("mHeroBtn");
    EXPECT_EQ(child("mHeroDiKuang/mHeroNode")->getChildrenCount(), 1u) << "review mode: position 0 only";
    click("mGFBtn");
    EXPECT_EQ(child("mGFDiKuang/mGFNode")->getChildrenCount(), static_cast<size_t>(gd->getShopGFModelCount()));
}

TEST_F(PrepareLayerTest, ANoteSkinIsPreviewedInTheLayerAndEquippedWithoutTheCallback) {
    open();
    click("mNoteBtn");
    events.clear();
    MySprite* two = cell("mNoteDiKuang", "mNoteNode", 1);
    ASSERT_NE(two, nullptr);
    tap(two);
    advanceFrames(2);
    // The arrows of the tapped skin, up, down, left and right, 0.27 s each, for ever (looked at
    // in the middle of each picture's time).
    Node* arrow = child("mFuncButtonNode/mNoteArrow");
    ASSERT_NE(arrow, nullptr);
    advanceSeconds(PrepareLayer::kNoteFrameDelay / 2);
    std::vector<std::string> shown;
    for (int i = 0; i < 5; ++i) {
        shown.push_back(arrow->describe());
        advanceSeconds(PrepareLayer::kNoteFrameDelay);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"file home/Block/block/up0_1.png", "file home/Block/block/down0_1.png",
                                               "file home/Block/block/left0_1.png", "file home/Block/block/right0_1.png",
                                               "file home/Block/block/up0_1.png"}));
    click("mFuncButtonNode/mUseBtn");
    EXPECT_EQ(gd->getCurUseNote(), 1);
    click("mNoteBtn");
    EXPECT_TRUE(events.empty());
}

// The show counter rises only when a pre-song layer is about to be shown, not on the first
// song, which has none: the hero strip opens by itself on the third layer in a row.
TEST_F(PrepareLayerTest, TheHeroStripOpensByItselfOnTheThirdLayerShown) {
    gd->setPrepareClickHeroNum(2);
    gd->setShowPrepareNum(0);
    struct Song {
        int startedBefore;
        bool layer;
        int counter;
        bool heroStrip;
    };
    for (const Song& s : {Song{0, false, 0, false}, Song{1, true, 1, false}, Song{2, true, 2, false},
                          Song{3, true, 0, true}}) {
        gd->setStartGameNum(s.startedBefore);
        gd->setCurSong(kSong);
        gd->onGoToGameScene();
        PrepareLayer* shown = nullptr;
        GameScene* play = nullptr;
        for (int i = 0; i < 600 && !shown; ++i) {
            step(kFrame);
            play = dynamic_cast<GameScene*>(runningScene());
            if (play && play->getChildByName("mNewbieGuideMc") && !s.layer) break;
            shown = play ? dynamic_cast<PrepareLayer*>(play->getChildByName("mPrepareLayer")) : nullptr;
        }
        const std::string song = "song " + std::to_string(s.startedBefore + 1);
        ASSERT_NE(play, nullptr) << song;
        EXPECT_EQ(shown != nullptr, s.layer) << song;
        EXPECT_EQ(gd->getShowPrepareNum(), s.counter) << song;
        EXPECT_EQ(shown && shown->getChildByName("mHeroDiKuang"), s.heroStrip) << song;
    }
    EXPECT_EQ(gd->getPrepareClickHeroNum(), 1);
}

}  // namespace
