// The screens of the song flow on their own: the loading screen (its bar, its one finish, an
// empty list, completions after it is gone), the revive offer (exactly one outcome) and the
// story dialogue (lines, typing, voice, the 7 s advance, bad lines and names from the table).
#include "engine/Label.h"
#include "engine/Scene.h"
#include "kit/MultiLangLabelTTF.h"
#include "kit/MySprite.h"
#include "play/GameReliveDialog.h"
#include "play/LoadingDialog.h"
#include "play/ScenarioDialog.h"
#include "state/models/ScenarioModel.h"
#include "PlayWorld.h"

namespace {

// The callbacks of all three screens do nothing but raise counters here, so a test can tell an
// outcome that came once from one that came twice or not at all. Tests that loop over cases set
// the counters back themselves.
class FlowScreensTest : public PlayWorld {
protected:
    void SetUp() override {
        PlayWorld::SetUp();
        host = engine::Scene::create();
        runScene(host);
    }

    LoadingDialog* openLoading(const std::vector<std::string>& paths) {
        LoadingDialog* loading = LoadingDialog::create();
        host->addChild(loading, 9999);
        // Attached before the list is handed over, so that a finish can never come before there is
        // a callback to count it.
        loading->setFinishCallback([this](engine::Ref* sender) {
            ++finished;
            EXPECT_EQ(sender, nullptr);
        });
        loading->addLoadingDlg(paths);
        return loading;
    }
    std::string shownPercent(LoadingDialog* loading) const {
        return dynamic_cast<engine::Label*>(loading->getChildByName("mLabel"))->getString();
    }

    GameReliveDialog* openOffer() {
        GameReliveDialog* offer = GameReliveDialog::create();
        // Both outcomes are connected before initView, so the offer cannot reach one unheard.
        offer->setConfirmCallback([this](engine::Ref*) { ++confirmed; });
        offer->setDismissCallback([this](engine::Ref*) { ++dismissed; });
        host->addChild(offer, 9999);
        offer->initView(false);
        return offer;
    }
    bool offerShown() const {
        // Searches by type instead of keeping a pointer, because an offer that has ended removes
        // itself and may be freed.
        for (engine::Node* child : host->getChildren()) {
            if (dynamic_cast<GameReliveDialog*>(child)) return true;
        }
        return false;
    }

    // The story dialogue of song 1001 in story mode, with these lines.
    ScenarioDialog* openDialogue(const std::vector<std::string>& lines, int mode = 2, int key = 1001) {
        // Keeps the end of the dialogue from offering the tutorial. A test of the first game has
        // to set the flag again after this call, or build its dialogue itself.
        gd->setFirstGame(false);
        // The lines go into the record of song 1001 whatever key is asked for, so a test can pair
        // that record with a key that does not find it.
        if (ScenarioModel* record = gd->getScenarioModelForSongId(1001)) record->Lines = lines;
        gd->setCurModel(mode);
        gd->setCurScenarioModel(key);
        auto* dialogue = new ScenarioDialog();
        dialogue->init();
        dialogue->autorelease();
        dialogue->setFinishCallback([this](engine::Ref*) { ++finished; });
        host->addChild(dialogue, 9999);
        // A dialogue removes itself when it ends; this reference keeps it alive so that tests can
        // still ask for its parent and state.
        kept.emplace_back(dialogue);
        // Comes last because a dialogue with nothing to say finishes inside this call, so the
        // callback and the parent must be in place already.
        dialogue->initView();
        return dialogue;
    }
    static std::string typed(ScenarioDialog* dialogue, const char* portrait) {
        // The text sits three levels below the dialogue: portrait, bubble, title. The label inside
        // the title holds just what has been typed so far, not the whole line.
        engine::Node* title = dialogue->getChildByName(portrait)->getChildByName("AirBubbles")->getChildByName("Title");
        return title->getChildByName<engine::Label*>(MultiLangLabelTTF::kAnimationLabelName)->getString();
    }
    bool dialogueShown(ScenarioDialog* dialogue) const { return dialogue->getParent() == host; }
    int voicesPlayed(const std::string& path) const {
        int n = 0;
        // Adds 1 for each matching call. The check for empty arguments must come before args[0] is
        // read.
        for (const auto& call : audioLog()) n += call.op == "playEffect" && !call.args.empty() && call.args[0] == path;
        return n;
    }

    engine::Scene* host = nullptr;
    std::vector<engine::RefPtr<ScenarioDialog>> kept;
    int finished = 0;
    int confirmed = 0;
    int dismissed = 0;
};

// ---- Loading screen ----------------------------------------------------------------------

TEST_F(FlowScreensTest, TheLoadingBarRunsFromHalfToJustBelowFull) {
    struct Case {
        int paths;
        std::vector<std::string> shown;  // before the first picture, then after each
    };
    // Each picture adds 50 / n points to the starting 50, and the last one shows 99 instead of
    // 100. With four pictures the steps are 62.5, shown as 62, then 75, then 87.5, shown as 88.
    const Case cases[] = {{1, {"50%", "99%"}}, {2, {"50%", "75%", "99%"}}, {4, {"50%", "62%", "75%", "88%", "99%"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paths);
        finished = 0;
        LoadingDialog* loading = openLoading(std::vector<std::string>(static_cast<size_t>(c.paths), "missing.png"));
        // The screen removes itself after the last picture, so this reference is needed to read
        // its text and parent afterwards; the release below pairs with it.
        loading->retain();
        EXPECT_EQ(shownPercent(loading), c.shown[0]);
        for (int i = 0; i < c.paths; ++i) {
            // Completions are reported by hand with no frame in between, so the text can be read
            // after each one. The null argument stands for a picture that failed to load.
            loading->loadGameRes_callBack(nullptr);
            EXPECT_EQ(shownPercent(loading), c.shown[static_cast<size_t>(i + 1)]);
        }
        EXPECT_EQ(finished, 1);
        steps(2);
        EXPECT_EQ(loading->getParent(), nullptr) << "removed once finished";
        loading->release();
    }
}

TEST_F(FlowScreensTest, LoadingFinishesOnceWhenEveryPictureIsReportedLoadedOrNot) {
    // The same picture appears twice and is counted twice: the total of 3 is the length of the
    // list, not the number of different files.
    engine::RefPtr<LoadingDialog> loading(openLoading({"mask9.png", "no/such/picture.png", "mask9.png"}));
    EXPECT_TRUE(loading->isVisible());
    steps(3);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(loading->getHadLoadTextureNum(), 3) << "a failed picture counts as well";
    EXPECT_FALSE(loading->isVisible());
    // Half a minute of patience is not needed: 30 more frames would bring out a second finish if a
    // late completion could cause one.
    steps(30);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(host->getChildByName("mLoadingDialog"), nullptr);
    for (engine::Node* child : host->getChildren()) EXPECT_EQ(dynamic_cast<LoadingDialog*>(child), nullptr);
}

TEST_F(FlowScreensTest, AnEmptyPictureListFinishesAtOnce) {
    // With no picture there is no completion to wait for, so the finish has to come from the
    // screen itself.
    openLoading({});
    steps(2);
    EXPECT_EQ(finished, 1);
}

TEST_F(FlowScreensTest, CompletionsAfterTheLoadingScreenIsGoneAreIgnored) {
    LoadingDialog* loading = openLoading({"mask9.png", "missing.png"});
    loading->retain();
    step(kFrame);  // the loads are asked for
    loading->removeFromParent();
    // Frames enough for the requested pictures to arrive. The count staying at 0 shows that their
    // completions were dropped, not just that the finish was held back.
    steps(5);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(loading->getHadLoadTextureNum(), 0);
    loading->release();
    // With the screen gone for good, the pictures still on their way reach nothing.
    LoadingDialog* second = openLoading({"mask9.png"});
    step(kFrame);
    // This time the test holds no reference, so a completion that still used the screen would be
    // working on a freed object.
    second->removeFromParent();
    steps(5);
    EXPECT_EQ(finished, 0);
}

TEST_F(FlowScreensTest, TheLoadingScreenTakesEveryTap) {
    int behind = 0;
    // Covers the whole 720 x 1280 screen at the default order, so a tap that got past the loading
    // screen at 9999 would raise the counter.
    MySprite* button = MySprite::createEmpty(engine::Size(720, 1280), [&](engine::Ref*) { ++behind; }, kClickEffectNone);
    button->setPosition(360, 640);
    host->addChild(button);
    openLoading({"missing.png"});
    tap(engine::Vec2(360, 640));
    steps(2);
    EXPECT_EQ(behind, 0);
}

// ---- Revive offer --------------------------------------------------------------------------

TEST_F(FlowScreensTest, TheReviveOfferEndsInExactlyOneOutcome) {
    struct Case {
        const char* name;
        float actAt;  // seconds after opening; < 0: no input
        bool revive;
        int confirms, dismisses;
        float gone;  // the offer is gone by then
    };
    // The countdown lasts 5 s. Giving up is tried at 2 s, when its button has reached full size,
    // and reviving at 3 s; each row allows 0.1 s for the offer to go.
    const Case cases[] = {
        {"no input: the countdown gives up", -1, false, 0, 1, 5.0f},
        {"give up once the button has grown", 2.0f, false, 0, 1, 2.1f},
        {"revive with 2 s left", 3.0f, true, 1, 0, 3.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counters belong to the fixture and would otherwise carry over from the case before.
        confirmed = dismissed = 0;
        GameReliveDialog* offer = openOffer();
        if (c.actAt >= 0) {
            advanceSeconds(c.actAt);
            EXPECT_EQ(confirmed + dismissed, 0);
            if (c.revive) {
                tap(engine::Vec2(360, 540));
            } else {
                tap(offer->getChildByName("topPNG")->getChildByName("noBtn"));
            }
        } else {
            // Just short of the 5 s, so the check below catches a countdown that ends early.
            advanceSeconds(4.9f);
            EXPECT_EQ(dismissed, 0) << "still counting";
        }
        // Moves on to the time in the table plus a margin. For the first row that is 5.0 - 4.9 +
        // 0.05 = 0.15 s, and the other two come to the same.
        advanceSeconds(c.gone - (c.actAt >= 0 ? c.actAt : 4.9f) + 0.05f);
        EXPECT_EQ(confirmed, c.confirms);
        EXPECT_EQ(dismissed, c.dismisses);
        EXPECT_FALSE(offerShown());
        // Longer than the whole countdown, so a timer left running after a tap would have to show
        // itself as a second outcome.
        advanceSeconds(6.0f);
        EXPECT_EQ(confirmed, c.confirms) << "nothing follows the outcome";
        EXPECT_EQ(dismissed, c.dismisses);
    }
}

TEST_F(FlowScreensTest, TheCountdownAndAGiveUpInOneFrameGiveUpOnce) {
    GameReliveDialog* offer = openOffer();
    // The first outcome may remove the offer; the reference keeps it valid for the two calls that
    // follow.
    offer->retain();
    // The full 5 s at once ends the countdown, and two more ways of giving up follow before a
    // frame has passed. Just the first may be counted.
    offer->onCountingDown(5.0f);
    offer->noBtnCallback(nullptr);
    offer->onCancelClick(nullptr);
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(confirmed, 0);
    offer->release();
}

TEST_F(FlowScreensTest, TheReviveOfferSwallowsTouchesAndTheGiveUpButtonGrowsIn) {
    int behind = 0;
    MySprite* button = MySprite::createEmpty(engine::Size(720, 1280), [&](engine::Ref*) { ++behind; }, kClickEffectNone);
    button->setPosition(360, 640);
    host->addChild(button);
    GameReliveDialog* offer = openOffer();
    engine::Node* giveUp = offer->getChildByName("topPNG")->getChildByName("noBtn");
    EXPECT_FLOAT_EQ(giveUp->getScale(), 0.0f);
    // Away from both buttons: it must neither choose an outcome nor reach the large button
    // underneath, which the two sums at the end check.
    tap(engine::Vec2(100, 100));
    advanceSeconds(2.0f);
    EXPECT_FLOAT_EQ(giveUp->getScale(), 1.0f);
    EXPECT_EQ(behind, 0);
    EXPECT_EQ(confirmed + dismissed, 0);
}

// ---- Story dialogue ------------------------------------------------------------------------

TEST_F(FlowScreensTest, ALineShowsItsSpeakerTypesItsTextAndLoopsTheVoiceWhileTyping) {
    // A line reads speaker:picture:text. The first has all three; the second leaves the picture
    // empty and has a further colon inside its text.
    ScenarioDialog* dialogue = openDialogue({"BF:bf_happy:Hello there", "Mom::Hi:and more"});
    EXPECT_TRUE(dialogue->getChildByName("BF")->isVisible());
    EXPECT_NE(dialogue->getChildByName("BF")->describe().find("home/dialogue/bf_happy.png"), std::string::npos)
        << "the line's picture is the portrait";
    EXPECT_FALSE(dialogue->getChildByName("GF")->isVisible());
    EXPECT_EQ(voicesPlayed("mp3/BF.mp3"), 1);
    EXPECT_EQ(typed(dialogue, "BF"), "");
    // At 30 pieces a second, 0.2 s gives about 6 of the 11 characters. After 0.5 s there was time
    // for 15, so the line is complete.
    advanceSeconds(0.2f);
    const std::string part = typed(dialogue, "BF");
    EXPECT_FALSE(part.empty());
    EXPECT_LT(part.size(), std::string("Hello there").size()) << "one piece every 1/30 s";
    advanceSeconds(0.3f);
    EXPECT_EQ(typed(dialogue, "BF"), "Hello there");
    // Typed: the voice stops, and 7 s later the next line comes by itself.
    EXPECT_EQ(audioLog().back().op, "stopAllEffects");
    advanceSeconds(6.5f);
    // The index counts the lines taken so far, so it is 1 while the first line shows. Typing ended
    // at about 0.4 s and 7.0 s have passed, so the 7 s wait is not over yet.
    EXPECT_EQ(dialogue->getLineIndex(), 1);
    advanceSeconds(1.0f);
    EXPECT_EQ(dialogue->getLineIndex(), 2);
    // Any other speaker is shown by the partner but speaks with a voice of its own; the text
    // stops at the next ":".
    EXPECT_FALSE(dialogue->getChildByName("BF")->isVisible());
    EXPECT_TRUE(dialogue->getChildByName("GF")->isVisible());
    EXPECT_NE(dialogue->getChildByName("GF")->describe().find("home/dialogue/gf.png"), std::string::npos)
        << "no picture: the portrait as it was";
    // The voice file is named after the speaker in the line and not after the portrait that stands
    // in.
    EXPECT_EQ(voicesPlayed("mp3/Mom.mp3"), 1);
    advanceSeconds(0.5f);
    EXPECT_EQ(typed(dialogue, "GF"), "Hi");
}

TEST_F(FlowScreensTest, ATouchFinishesTheLineThenMovesOnAndEndsAfterTheLast) {
    ScenarioDialog* dialogue = openDialogue({"GF:a:A rather long first line", "BF:b:Second"});
    // The first touch falls while the line is being typed, so it completes the text and the index
    // stays at 1; the same touch repeated then moves on.
    tap(engine::Vec2(360, 640));
    steps(2);
    EXPECT_EQ(typed(dialogue, "GF"), "A rather long first line") << "the whole text at once";
    EXPECT_EQ(dialogue->getLineIndex(), 1);
    tap(engine::Vec2(360, 640));
    steps(2);
    EXPECT_EQ(dialogue->getLineIndex(), 2);
    advanceSeconds(1.0f);
    // One second is ample for the 6 characters of the last line. Ended means that it is fully
    // typed, not that the dialogue has gone.
    EXPECT_TRUE(dialogue->getIsEnded());
    // Far beyond the 7 s that would move on from any earlier line, so the automatic advance is
    // shown not to apply to the last one.
    advanceSeconds(20.0f);
    EXPECT_TRUE(dialogueShown(dialogue)) << "the last line stays until a touch";
    EXPECT_EQ(finished, 0);
    tap(engine::Vec2(360, 640));
    steps(2);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(dialogueShown(dialogue));
}

// The mode decides what the key means: modes 2 and 4 look it up as a song id, mode 1 as an index.
// So 1001 finds nothing in mode 1, and 1 finds nothing in mode 2.
TEST_F(FlowScreensTest, TheDialogueOfTheModeAndKey) {
    struct Case {
        int mode, key;
        bool hasLines;
    };
    // The sample record: index 1, song 1001.
    const Case cases[] = {{2, 1001, true}, {4, 1001, true}, {1, 1, true}, {1, 1001, false}, {2, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " / " + std::to_string(c.key));
        finished = 0;
        ScenarioDialog* dialogue = openDialogue({"BF:x:Line"}, c.mode, c.key);
        EXPECT_EQ(dialogue->getLines().size(), c.hasLines ? 1u : 0u);
        // No record: the dialogue ends at once, as if it had been read.
        EXPECT_EQ(finished, c.hasLines ? 0 : 1);
        // A dialogue without lines has already removed itself; one with a line is still up and
        // must go before the next case opens its own.
        if (dialogueShown(dialogue)) dialogue->removeFromParent();
    }
}

TEST_F(FlowScreensTest, BadLinesAreSkippedWithALogLineAndNeverHoldTheDialogueUp) {
    // A line needs three pieces. The first here has one and the last has two, so a bad line is
    // tried at both ends of the list.
    ScenarioDialog* dialogue = openDialogue({"no pieces at all", "BF:x:Fine", "GF:only two"});
    EXPECT_TRUE(logContains("no pieces at all"));
    EXPECT_EQ(dialogue->getSpeaker(), "BF") << "the bad first line is passed over at once";
    // Bad lines count in the index too: one skipped and one shown make 2.
    EXPECT_EQ(dialogue->getLineIndex(), 2);
    // After the good line, its 7 s, then the bad last line: the dialogue has come to its end.
    advanceSeconds(8.0f);
    EXPECT_TRUE(logContains("GF:only two"));
    // Here the end comes without a touch, because the final line was never shown. A good last line
    // would have waited for one.
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(dialogueShown(dialogue));
}

TEST_F(FlowScreensTest, PortraitAndVoiceNamesNeverLeaveTheirFolders) {
    // The first line tries to climb out of the folder in both its speaker and its picture name;
    // the second uses an absolute path as its picture.
    ScenarioDialog* dialogue = openDialogue({"../../etc/x:../../secret:Hello", "GF:/abs:Hi"});
    EXPECT_TRUE(dialogue->getChildByName("GF")->isVisible()) << "the line is still shown";
    EXPECT_TRUE(logContains("dialogue voice of \"../../etc/x\" left out"));
    for (const auto& call : audioLog()) {
        if (call.op == "playEffect") {
            // Holds for each effect played so far, so a refused voice is not played under some
            // other path that still climbs.
            EXPECT_EQ(call.args[0].find(".."), std::string::npos) << call.str();
        }
    }
    // Two touches are needed for one step: this one completes the text and the next brings up the
    // second line.
    tap(engine::Vec2(360, 640));
    steps(2);
    tap(engine::Vec2(360, 640));
    steps(2);
    EXPECT_EQ(dialogue->getSpeaker(), "GF");
    EXPECT_TRUE(logContains("dialogue portrait \"/abs\" left out"));
    // Just the portrait name was refused; the speaker name is fine, so its voice still plays.
    EXPECT_EQ(voicesPlayed("mp3/GF.mp3"), 1);
}

TEST_F(FlowScreensTest, AMissingPortraitStillTypesTheLine) {
    ScenarioDialog* dialogue = openDialogue({"BF:nowhere:Still here"});
    EXPECT_TRUE(logContains("dialogue portrait \"nowhere\" is missing"));
    // Time for 30 pieces against 10 characters, so the whole line must be there despite the
    // missing picture.
    advanceSeconds(1.0f);
    EXPECT_EQ(typed(dialogue, "BF"), "Still here");
}

TEST_F(FlowScreensTest, OnTheFirstGameTheEndOffersTheTutorialWhichStartsByItself) {
    ScenarioDialog* dialogue = openDialogue({"BF:x:Hi"});
    // Set after opening because openDialogue clears it, and before any time passes, so that it
    // holds when the line ends.
    gd->setFirstGame(true);
    // The two characters are typed well within this second, and the offer then appears without a
    // touch, unlike the usual end.
    advanceSeconds(1.0f);
    ASSERT_TRUE(dialogue->getChildByName("Continue"));
    ASSERT_TRUE(dialogue->getChildByName("Skip Tutorial"));
    EXPECT_FALSE(dialogue->getChildByName("mJianTou")->isVisible());
    // The offer came up during the second before, so its 3 s are over by the end of this wait.
    advanceSeconds(3.0f);
    auto* next = dynamic_cast<GameScene*>(runningScene());
    ASSERT_NE(next, nullptr) << "the tutorial song starts 3 s after the offer";
    EXPECT_EQ(gd->getCurSong(), 1001);
    EXPECT_FALSE(gd->getFirstGame());
    // Starting the tutorial replaces the scene and does not go through the finish callback;
    // skipping it does, as the next test shows.
    EXPECT_EQ(finished, 0);
}

TEST_F(FlowScreensTest, OnTheFirstGameWithNothingToSayTheTutorialIsOfferedAtOnce) {
    gd->setFirstGame(true);
    gd->setCurModel(0);
    // Built by hand, since openDialogue would clear the first-game flag set above. Mode 0 gives it
    // no lines, so the offer has to come from initView itself.
    auto* dialogue = new ScenarioDialog();
    dialogue->init();
    dialogue->autorelease();
    dialogue->setFinishCallback([this](engine::Ref*) { ++finished; });
    host->addChild(dialogue);
    dialogue->initView();
    ASSERT_TRUE(dialogue->getChildByName("Skip Tutorial"));
    steps(15);
    tap(dialogue->getChildByName("Skip Tutorial"));
    steps(2);
    // Skipping ends the dialogue in the normal way: one finish, the flag cleared as on the other
    // path, and the host scene still running.
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(gd->getFirstGame());
    EXPECT_EQ(runningScene(), host);
}

}  // namespace
