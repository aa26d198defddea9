// The settings dialog: the volume knob, the toggles and the rival switch with what they store,
// the rows in and out of review mode, closing, the language, community and deletion rows, and
// the two page links.
#include <string>
#include <vector>

#include "SettingsWorld.h"
#include "engine/UserDefault.h"
#include "home/DCJoinDialog.h"
#include "home/DeleteAccountDialog.h"
#include "kit/AppSettings.h"
#include "kit/MultiLanguageManager.h"

namespace {

using engine::Vec2;

// Opens the settings dialog, drives it with simulated touches and compares what is shown with the
// game data, the store and the recorded audio, analytics and platform calls. Tests that go through
// a table of dialogs remove the old mSetLayer node before opening the next, so lookups by name
// find the new one. The dialog takes over the current values when it opens, so a value has to be
// set before openSettings(). Reopening the store and calling relaunch() shows what outlasts a
// restart.
class SettingDialogTest : public SettingsWorld {
protected:
    engine::Node* bar() const { return row(1)->getChildByName("setting/sz_pic_2.png"); }
    // The knob is a child of the bar, so its x counts from the bar's left end: volume 0.8 on a
    // width of 300 puts it at 240.
    engine::Node* knob() const { return bar() ? bar()->getChildByName("setting/sz_pic_2_2.png") : nullptr; }
    int volumeCalls() const {
        int n = 0;
        for (const auto& call : audioLog()) n += call.op == "setBackgroundMusicVolume";
        return n;
    }
};

TEST_F(SettingDialogTest, VolumeKnobClampsWhileDraggingAndStoresOnRelease) {
    struct Case {
        const char* name;
        float drag;  // horizontal finger movement
        float stored;
    };
    // The bar is 300 wide; the knob starts at 0.8.
    const Case cases[] = {
        {"past the right end", 500, 1.0f},
        {"past the left end", -500, 0.0f},
        {"to the middle", -90, 0.5f},
    };
    // From x = 240 a drag of 500 leads to 740, held at 300 and stored as 1; -500 leads to -260,
    // held at 0; -90 leads to 150, and 150 / 300 = 0.5.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gd()->setBgmVolume(0.8f);
        scene->removeChildByName("mSetLayer");
        openSettings();
        ASSERT_NE(knob(), nullptr);
        EXPECT_FLOAT_EQ(knob()->getPositionX(), 240);
        const int callsBefore = volumeCalls();

        const Vec2 start = centreOf(knob());
        press(start);
        moveTo(start + Vec2(c.drag / 2, 0));
        moveTo(start + Vec2(c.drag, 3));
        EXPECT_FLOAT_EQ(knob()->getPositionX(), c.stored * 300);
        EXPECT_FLOAT_EQ(knob()->getPositionY(), bar()->getContentSize().height / 2);
        EXPECT_FLOAT_EQ(gd()->getBgmVolume(), 0.8f) << "nothing changes while dragging";
        EXPECT_EQ(volumeCalls(), callsBefore) << "nothing audible while dragging";
        release();

        EXPECT_FLOAT_EQ(gd()->getBgmVolume(), c.stored);
        // The fallback of -1 lies outside the volume range, so a key that was not written cannot
        // pass for the 0 stored at the left end.
        EXPECT_FLOAT_EQ(store()->getFloatForKey("mBgmVolume", -1), c.stored);
        ASSERT_EQ(volumeCalls(), callsBefore + 1);
        EXPECT_EQ(audioLog().back().op, "setBackgroundMusicVolume");
        EXPECT_FLOAT_EQ(std::stof(audioLog().back().args.at(0)), c.stored) << "the music follows on release";
    }
    store()->reopen();
    EXPECT_FLOAT_EQ(relaunch()->getBgmVolume(), 0.5f);
}

TEST_F(SettingDialogTest, CancelledDragAndTouchesOutsideTheKnobChangeNothing) {
    openSettings();
    const Vec2 start = centreOf(knob());
    press(start);
    moveTo(start + Vec2(-100, 0));
    cancelTouch();
    EXPECT_FLOAT_EQ(gd()->getBgmVolume(), 0.8f);
    EXPECT_FLOAT_EQ(knob()->getPositionX(), 240) << "the knob shows the stored volume again";
    // The volume stood at its default, so the missing key shows that cancelling wrote nothing, not
    // even the same value.
    EXPECT_FALSE(store()->hasKey("mBgmVolume"));

    // 20 units of slack beside the knob, none above it.
    press(start + Vec2(-45, 0));
    moveTo(start + Vec2(-145, 0));
    release();
    press(start + Vec2(0, 25));
    moveTo(start + Vec2(-100, 25));
    release();
    EXPECT_FALSE(store()->hasKey("mBgmVolume"));
    // Caught 35 units left of its centre, the knob moves by the length of the finger's path and
    // does not jump to the finger: 240 - 60 = 180, and 180 / 300 = 0.6. A jump would give 145 /
    // 300, about 0.48.
    press(start + Vec2(-35, 0));
    moveTo(start + Vec2(-95, 0));
    release();
    EXPECT_FLOAT_EQ(gd()->getBgmVolume(), 0.6f);
}

TEST_F(SettingDialogTest, TogglesFlipPersistAndClickOnlyWhenSoundIsOn) {
    openSettings();
    MySprite* sound = dynamic_cast<MySprite*>(row(2)->getChildByName("setting/sz_pic_3_2.png"));
    MySprite* vibration = dynamic_cast<MySprite*>(row(4)->getChildByName("setting/sz_pic_3_2.png"));
    ASSERT_NE(sound, nullptr);
    ASSERT_NE(vibration, nullptr);
    EXPECT_EQ(sound->getOpacity(), 255);
    // The box is a child of the sprite that turns transparent when the toggle is off. If opacity
    // passed down to children, the whole control would vanish.
    engine::Node* box = sound->getChildByName("setting/sz_pic_3.png");
    ASSERT_NE(box, nullptr);

    // The click depends on the value after the flip, so switching sound off is silent and
    // switching it on is heard. The total of one at the end covers all three taps.
    tapAndSettle(sound);
    EXPECT_FALSE(gd()->getIsVoiceEnable());
    EXPECT_EQ(sound->getOpacity(), 0);
    EXPECT_EQ(box->getOpacity(), 255) << "the box behind keeps its opacity";
    EXPECT_EQ(effectsPlayed("Sound/click.mp3"), 0) << "switching sound off is silent";

    tapAndSettle(vibration);
    EXPECT_FALSE(gd()->getIsVibrationEnable());
    EXPECT_EQ(vibration->getOpacity(), 0);
    EXPECT_EQ(effectsPlayed("Sound/click.mp3"), 0) << "sound is off";

    tapAndSettle(sound);
    EXPECT_TRUE(gd()->getIsVoiceEnable());
    EXPECT_EQ(sound->getOpacity(), 255);
    EXPECT_EQ(effectsPlayed("Sound/click.mp3"), 1) << "switching sound on plays the click";

    store()->reopen();
    GameData* again = relaunch();
    EXPECT_TRUE(again->getIsVoiceEnable());
    EXPECT_FALSE(again->getIsVibrationEnable());
    scene->removeChildByName("mSetLayer");
    openSettings();
    EXPECT_EQ(row(4)->getChildByName("setting/sz_pic_3_2.png")->getOpacity(), 0) << "the dialog shows what is stored";
}

TEST_F(SettingDialogTest, RivalSwitchGoesFromZeroToOneAndFromAnythingElseToZero) {
    struct Case {
        int stored;
        int next;
    };
    for (const Case& c : {Case{0, 1}, Case{1, 0}, Case{7, 0}, Case{-3, 0}}) {
        SCOPED_TRACE(c.stored);
        // Tapping yields just 0 or 1, so values such as 7 are written straight to the store and
        // read in by relaunch(). Zero means the rival's notes are shown, anything else that they
        // are blocked.
        store()->setIntegerForKey("mRivalBlock_New", c.stored);
        relaunch();
        scene->removeChildByName("mSetLayer");
        openSettings();
        engine::Node* sw = row(5)->getChildByName("setting/wfds_bt_1.png");
        ASSERT_NE(sw, nullptr);
        const auto shows = [&](bool shown) {
            EXPECT_EQ(sw->getChildByName("mTitle1")->isVisible(), shown);
            EXPECT_EQ(sw->getChildByName("mTitle2")->isVisible(), shown);
            EXPECT_EQ(sw->getChildByName("mTitle3")->isVisible(), !shown);
            EXPECT_EQ(sw->getChildByName("mTitle4")->isVisible(), !shown);
            auto* sprite = dynamic_cast<engine::Sprite*>(sw);
            ASSERT_NE(sprite->getTexture(), nullptr);
            const std::string picture = sprite->getTexture()->getPath();
            // Neither file name contains the other, so the search for one picture cannot match the
            // other.
            EXPECT_NE(picture.find(shown ? "wfds_bt_1.png" : "wfds_bt_1_2.png"), std::string::npos) << picture;
        };
        shows(c.stored == 0);
        const size_t propsBefore = analyticsCalls("trackEventThinking_User").size();
        const int clicksBefore = effectsPlayed("Sound/click.mp3");
        tapAndSettle(sw);
        EXPECT_EQ(gd()->getRivalBlock(), c.next);
        EXPECT_EQ(store()->getIntegerForKey("mRivalBlock_New", -99), c.next);
        shows(c.next == 0);
        const auto props = analyticsCalls("trackEventThinking_User");
        ASSERT_EQ(props.size(), propsBefore + 1);
        // The reported value is the reverse of the stored one: enemy_note is true when the block
        // is 0.
        EXPECT_EQ(props.back(), (std::vector<std::string>{"enemy_note", c.next == 0 ? "true" : "false", "bool"}));
        EXPECT_EQ(effectsPlayed("Sound/click.mp3"), clicksBefore + 1);
    }
}

TEST_F(SettingDialogTest, RowsAndSlotsInAndOutOfReviewMode) {
    struct Case {
        bool review;
        std::vector<std::string> titles;  // slots 1..9, "" for an empty slot
    };
    const Case cases[] = {
        {false, {"music", "sound", "language", "vibration", "enemy_notes", "offset_adjustment", "version",
                 "Join Our Discord!", "account_delete"}},
        {true, {"music", "sound", "language", "vibration", "enemy_notes", "offset_adjustment", "version",
                "account_delete", ""}},
    };
    gd()->setIsGoogleSH(false);
    // Review mode leaves out the community row, and account deletion moves up from slot 9 to slot
    // 8 so that no gap is left in between.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.review ? "review mode" : "normal");
        gd()->setIsGoogleSH(c.review);
        scene->removeChildByName("mSetLayer");
        openSettings();
        engine::ScrollView* view = rows();
        ASSERT_NE(view, nullptr);
        // The content keeps room for nine slots even when the last is empty: 9 * 142 + 71 = 1349.
        // With y growing upwards, its top meets the top of the 670 high view when its origin lies
        // at 670 - 1349 = -679.
        EXPECT_FLOAT_EQ(view->getContainer()->getContentSize().height, 9 * 142 + 71);
        EXPECT_FLOAT_EQ(view->getViewSize().height, 1000 - 330);
        EXPECT_FLOAT_EQ(view->getContainer()->getPositionY(), 670 - (9 * 142 + 71)) << "the first row at the top";
        for (int slot = 1; slot <= 9; ++slot) {
            engine::Node* strip = row(slot);
            EXPECT_EQ(strip ? titleOf(strip) : "", c.titles[slot - 1]) << "slot " << slot;
        }
    }
}

TEST_F(SettingDialogTest, ClosingSlidesOutOnceAndKeepsTheResultsBanner) {
    SettingDialog* dialog = openSettings("settlement");
    EXPECT_FLOAT_EQ(panel()->getPositionY(), 1280 * 0.55f);
    engine::Node* close = panel()->getChildByName("mod/gst2_bt_1.png");
    ASSERT_NE(close, nullptr);
    // The second call comes while the dialog is sliding out and must have no effect, so one
    // closing sound is expected. The dialog is gone between 0.2 and 0.3 s after the first call.
    dialog->onClose();
    dialog->onClose();
    EXPECT_EQ(effectsPlayed("Sound/close.mp3"), 1);
    advanceSeconds(0.2f);
    EXPECT_EQ(findNode("mSetLayer"), dialog) << "still sliding out";
    advanceSeconds(0.1f);
    EXPECT_EQ(findNode("mSetLayer"), nullptr);
    EXPECT_EQ(effectsPlayed("Sound/close.mp3"), 1);

    openSettings();
    tapAndSettle(panel()->getChildByName("mod/gst2_bt_1.png"));
    advanceSeconds(0.3f);
    EXPECT_EQ(findNode("mSetLayer"), nullptr) << "the close button closes it";
}

TEST_F(SettingDialogTest, LanguageRowLeavesAtOnceForThePicker) {
    openSettings();
    tapAndSettle(row(3));
    EXPECT_EQ(findNode("mSetLayer"), nullptr) << "removed at once, no slide";
    engine::Node* picker = findNode("mLanguageSetScene");
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->getLocalZOrder(), 9999);
    EXPECT_EQ(effectsPlayed("Sound/click.mp3"), 1);

    // With a picker already up, the row only clicks.
    openSettings();
    tapAndSettle(row(3));
    EXPECT_NE(findNode("mSetLayer"), nullptr);
    int pickers = 0;
    // A lookup by name yields a single node and would hide a second picker, so the scene's
    // children are counted.
    for (engine::Node* child : scene->getChildren()) pickers += child->getName() == "mLanguageSetScene";
    EXPECT_EQ(pickers, 1);
}

TEST_F(SettingDialogTest, CommunityAndDeletionOpenAboveTheDialog) {
    gd()->setIsGoogleSH(false);
    openSettings();
    // The view is 670 units high, less than five rows of 142, so a row this far down has to be
    // scrolled in before a tap can reach it.
    scrollTo(8);
    tapAndSettle(row(8));
    engine::Node* invitation = findNode(DCJoinDialog::kNodeName);
    ASSERT_NE(invitation, nullptr);
    EXPECT_EQ(invitation->getLocalZOrder(), 9999);
    EXPECT_NE(findNode("mSetLayer"), nullptr) << "the settings dialog stays beneath";
    EXPECT_FALSE(gd()->getIsfirstOpenDiscordWnd()) << "the row does not touch the invitation flags";
    scene->removeChild(invitation);

    scrollTo(9);
    tapAndSettle(row(9));
    // The reference keeps the old pop-up alive after the scene drops it. Otherwise the new one
    // could be allocated at the same address, and the comparison of pointers at the end would fail
    // by chance.
    engine::RefPtr<engine::Node> first(findNode(DeleteAccountDialog::kNodeName));
    ASSERT_NE(first.get(), nullptr);
    EXPECT_EQ(first->getLocalZOrder(), 9999);
    EXPECT_NE(findNode("mSetLayer"), nullptr);

    // An old pop-up (hidden here, so its backdrop lets the tap through) gives way to a new one.
    first->setVisible(false);
    tapAndSettle(row(9));
    int popups = 0;
    for (engine::Node* child : scene->getChildren()) popups += child->getName() == DeleteAccountDialog::kNodeName;
    EXPECT_EQ(popups, 1);
    EXPECT_NE(findNode(DeleteAccountDialog::kNodeName), first.get());
}

TEST_F(SettingDialogTest, LinksOpenOnlyWebAddresses) {
    struct Case {
        std::string address;
        bool opened;
    };
    // An address is opened when its scheme is http or https, in upper or lower case, a host
    // follows the slashes, and no space or line break occurs in it. The refused cases break one of
    // these conditions each, apart from the empty one.
    const Case cases[] = {
        {"https://example.org/privacy", true},
        {"HTTP://example.org/terms?x=1", true},
        {"", false},
        {"javascript:alert(1)", false},
        {"file:///data/data/app/secret", false},
        {"intent://scan#Intent;end", false},
        {"https://", false},
        {"https:///path", false},
        {"https://exa mple.org", false},
        {"https://example.org/\n", false},
    };
    openSettings();
    engine::Node* privacy = nullptr;
    engine::Node* terms = nullptr;
    for (engine::Node* child : panel()->getChildren()) {
        // Both links carry the same node name, so they are told apart by their side of the panel's
        // centre line at x = 350.
        if (child->getName() != "setting/wfds_bt_1_2.png") continue;
        (child->getPositionX() > 350 ? privacy : terms) = child;
    }
    ASSERT_NE(privacy, nullptr);
    ASSERT_NE(terms, nullptr);
    EXPECT_EQ(privacy->getOpacity(), 0);
    EXPECT_FLOAT_EQ(privacy->getPositionX(), 350 + 195);
    EXPECT_FLOAT_EQ(terms->getPositionX(), 350 - 160);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        AppSettings::getInstance()->privacyPolicyUrl = c.address;
        AppSettings::getInstance()->termsUrl = c.address;
        clearLog();
        const size_t callsBefore = bridgeLog().size();
        const int clicksBefore = effectsPlayed("Sound/click.mp3");
        // Both settings hold the same address, so an accepted one is opened twice and a refused
        // one gives two warnings.
        for (engine::Node* link : {privacy, terms}) {
            tap(link);
            advanceFrames(6);
        }
        std::vector<std::string> opened;
        const auto calls = bridgeLog();
        for (size_t i = callsBefore; i < calls.size(); ++i) {
            if (calls[i].methodName == "openWebUrl") opened.push_back(calls[i].args.at(0));
        }
        const std::vector<std::string> expected = c.opened ? std::vector<std::string>(2, c.address) : std::vector<std::string>();
        EXPECT_EQ(opened, expected);
        int warnings = 0;
        for (const auto& line : logLines()) warnings += line.text.find("nothing opened") != std::string::npos;
        EXPECT_EQ(warnings, c.opened ? 0 : 2) << "one line a tap";
        EXPECT_EQ(effectsPlayed("Sound/click.mp3"), clicksBefore + 2);
        for (const auto& line : logLines()) {
            // Searching for an empty string succeeds at position 0 of any line, so the check below
            // would fail for the empty address.
            if (c.address.empty()) continue;
            EXPECT_EQ(line.text.find(c.address), std::string::npos) << "the address is a setting";
        }
    }
}

TEST_F(SettingDialogTest, StoredValuesOutOfRangeAreClampedAndLogged) {
    store()->setFloatForKey("mBgmVolume", 3.5f);
    store()->setIntegerForKey("mCheckTime", 900);
    // The stored values are read during relaunch(), so clearing the log just before ties both
    // messages to that reading.
    clearLog();
    relaunch();
    EXPECT_EQ(gd()->getCheckTime(), 200);
    EXPECT_TRUE(logContains("stored timing offset out of range"));
    EXPECT_TRUE(logContains("stored music volume out of range"));
    openSettings();
    EXPECT_FLOAT_EQ(knob()->getPositionX(), 300) << "shown at the end of the bar";

    // NaN compares false with both ends of a range, so plain comparisons would let it through. It
    // therefore falls back to the default 0.8, whereas a number out of range goes to the nearer
    // end.
    store()->setStringForKey("mBgmVolume", "nan");
    store()->setIntegerForKey("mCheckTime", -5000);
    relaunch();
    EXPECT_FLOAT_EQ(gd()->getBgmVolume(), 0.8f) << "a volume that is no number reads as the default";
    EXPECT_EQ(gd()->getCheckTime(), -200);
}

TEST_F(SettingDialogTest, AChosenLanguageWithoutTextsIsLoggedOnce) {
    MultiLanguageManager::resetForTests();
    // Japanese has texts and type 5 has none, so the first pass shows that a supported choice logs
    // nothing.
    for (int type : {static_cast<int>(kLanguageJapanese), 5}) {
        SCOPED_TRACE(type);
        // The choice has to be in the store before init(), which picks the language up from there.
        store()->setIntegerForKey("game_lang", type);
        MultiLanguageManager::getInstance()->init("data/language_support.json");
        clearLog();
        scene->removeChildByName("mSetLayer");
        openSettings();
        int lines = 0;
        for (const auto& line : logLines()) lines += line.text.find("chosen language has no texts") != std::string::npos;
        EXPECT_EQ(lines, type == 5 ? 1 : 0);
        EXPECT_NE(row(3), nullptr) << "the dialog is built all the same";
    }
    // The manager is shared by the whole process, so without this reset language 5 would carry
    // over into later tests.
    MultiLanguageManager::resetForTests();
}

}  // namespace
