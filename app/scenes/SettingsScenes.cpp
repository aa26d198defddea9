// Host scenes of the settings group: the settings dialog on the home scene, the timing offset
// calibration, the account deletion confirmation and the rating prompt. Each prints its
// controls (with the window points to tap or drag), then what changed, and at the end the
// stored values.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/DialogControls.h"
#include "app/HostDrags.h"
#include "app/HostScenes.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "home/DeleteAccountDialog.h"
#include "home/EvaluationDialog.h"
#include "home/HomeScene.h"
#include "home/SettingDialog.h"
#include "kit/MySprite.h"
#include "state/GameData.h"

namespace {

// Shared by the settings dialog and the deletion dialog, which are both direct children of the
// running scene.
const int kDialogZOrder = 9999;

engine::Director* director() { return engine::Director::getInstance(); }
GameData* gd() { return GameData::getInstance(); }
double now() { return director()->getTotalTime(); }


// Walks one name per round. For "mSetLayer/mCheckLayerNode" the slash is at 9, so the first lookup
// takes characters 0 to 8 and start becomes 10; the second finds no slash, takes the rest and
// stops. A name that is not found turns node null, which ends the loop and is returned. A null
// root also gives null.
engine::Node* findPath(engine::Node* root, const std::string& path) {
    engine::Node* node = root;
    size_t start = 0;
    while (node && start <= path.size()) {
        const size_t slash = path.find('/', start);
        node = node->getChildByName(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return node;
}

// The home scene entered at once, with the settings dialog added as its bar's button does.
SettingDialog* openSettingsOnHome() {
    // A player past the first launch: the first-launch dialogue would stand over the page.
    gd()->setFirstGame(false);
    // The replacement is only pending until the next line applies it. Without that step
    // getRunningScene() would not yet return the home scene, and the dialog would be added to the
    // wrong one.
    director()->replaceScene(HomeScene::create());
    director()->applyPendingSceneChange();
    engine::Scene* scene = director()->getRunningScene();
    SettingDialog* dialog = SettingDialog::create();
    if (!scene || !dialog) return nullptr;
    // settingsDialog() finds the dialog by this name, so the frame and report steps depend on it
    // being set here.
    dialog->setName(SettingDialog::kMaskName);
    scene->addChild(dialog, kDialogZOrder);
    dialog->initView("homepage");
    return dialog;
}

// Looked up afresh on each call instead of keeping a pointer, because the player can close the
// dialog while the scene runs. Null means closed, or that no scene is running.
SettingDialog* settingsDialog() {
    engine::Scene* scene = director()->getRunningScene();
    return scene ? dynamic_cast<SettingDialog*>(scene->getChildByName(SettingDialog::kMaskName)) : nullptr;
}

// ---- Stored settings, printed when they change ------------------------------------------

struct StoredSettings {
    // These initial values are placeholders; read() overwrites all five before a result is used.
    float volume = 0;
    bool sound = true;
    bool vibration = true;
    int rival = 0;
    int offset = 0;

    // The second argument of each getter is what comes back when the key was never stored. A
    // profile with none of the keys therefore reads as volume 0.80, sound and vibration on, rival
    // notes 0 and offset 0.
    static StoredSettings read() {
        engine::UserDefault* ud = engine::UserDefault::getInstance();
        StoredSettings s;
        s.volume = ud->getFloatForKey("mBgmVolume", 0.8f);
        s.sound = ud->getBoolForKey("mIsVoiceEnable", true);
        s.vibration = ud->getBoolForKey("mIsVibrationEnable", true);
        s.rival = ud->getIntegerForKey("mRivalBlock_New", 0);
        s.offset = ud->getIntegerForKey("mCheckTime", 0);
        return s;
    }

    // The caller's prefix carries its own spacing and separator, as nothing is inserted after it.
    // A rival value of 0 prints as "shown", and other values print as "hidden" next to the number.
    void print(const char* prefix) const {
        std::printf("%smusic volume %.2f, sound %s, vibration %s, rival notes %d (%s), timing offset %d ms\n", prefix,
                    volume, sound ? "on" : "off", vibration ? "on" : "off", rival, rival == 0 ? "shown" : "hidden",
                    offset);
    }

    // The volume is compared exactly, so a drag that moves it from 0.801 to 0.802 counts as a
    // change although both print as 0.80.
    bool operator!=(const StoredSettings& o) const {
        return volume != o.volume || sound != o.sound || vibration != o.vibration || rival != o.rival ||
               offset != o.offset;
    }
};

// The last state printed. openSettings fills it once the dialog is open, and printStoredChange
// moves it on.
StoredSettings s_lastStored;

// Called every frame, but prints one line per change: the new state becomes the baseline before
// printing, so the next frame compares equal.
void printStoredChange() {
    const StoredSettings stored = StoredSettings::read();
    if (!(stored != s_lastStored)) return;
    s_lastStored = stored;
    // The text takes 21 characters as long as the time fits its 8-character field, which leaves
    // room for longer times; snprintf would cut anything beyond the buffer.
    char prefix[32];
    std::snprintf(prefix, sizeof prefix, "[%8.3f s] stored: ", now());
    stored.print(prefix);
}

// ---- settings ---------------------------------------------------------------------------

void printSettingsControls() {
    // The lookup yields null both for a closed dialog and for a missing list, and both end in the
    // "(no dialog)" line below.
    SettingDialog* dialog = settingsDialog();
    engine::Node* rows = dialog ? findPath(dialog, "mSetLayer/mSetLayerNode/mSettingScrollView") : nullptr;
    std::printf("settings dialog controls (after the 0.25 s slide; rows below the list's view need a scroll):\n");
    if (!rows) {
        std::printf("  (no dialog)\n");
        return;
    }
    engine::Node* container = rows->getChildByName(SettingDialog::kRowContainerName);
    if (!container) return;
    // The panel is still above the window while it slides in: report where it comes to rest.
    engine::Node* panel = findPath(dialog, "mSetLayer/mSetLayerNode");
    const engine::Size win = director()->getWinSize();
    // For a 720 by 1280 window the resting point is (360, 704). The object is a local that lasts
    // until the function returns, so the controls below, the close button included, are printed
    // while it exists.
    AtRest rest(panel, engine::Vec2(win.width / 2, win.height * 0.55f), panel->getScaleX());
    // Counts from 1, and rows with nothing to tap are counted too, so the printed numbers match
    // the order in the list.
    int slot = 0;
    for (engine::Node* row : container->getChildren()) {
        ++slot;
        // Fallback for a row without a label; otherwise the first label child supplies the title.
        std::string title = "row";
        for (engine::Node* child : row->getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(child)) {
                title = label->getString();
                break;
            }
        }
        // A row is a button itself, or holds its switch; the tap point is the control's.
        const engine::Node* control = dynamic_cast<MySprite*>(row) ? row : nullptr;
        // Runs to the end but takes just the first sprite child, since control is set from then
        // on. If the row is itself a sprite, the children are ignored.
        for (engine::Node* child : row->getChildren()) {
            if (!control && dynamic_cast<MySprite*>(child)) control = child;
        }
        // A long title is cut to fit this buffer; the line is still printed.
        char what[64];
        std::snprintf(what, sizeof what, "row %d \"%s\"%s", slot, title.c_str(),
                      control && control != row ? " switch" : "");
        // A row scrolled out of the list's view has a position but cannot be tapped there, so a
        // hint is printed in place of a point.
        if (control && !insideItsListView(control)) {
            std::printf("  %-22s (below the list's view: drag the list up first)\n", what);
        } else if (control) {
            printControl(what, control);
        } else {
            std::printf("  %-22s %s\n", what, slot == 1 ? "(drag its volume knob, below)" : "(nothing to tap)");
        }
    }
    // The volume controls sit in the first row, which is why slot 1 above refers to the knob
    // printed below.
    engine::Node* music = container->getChildren().empty() ? nullptr : container->getChildren().front();
    if (music) {
        for (engine::Node* child : music->getChildren()) {
            // The bar is recognised by its structure: a child that is not a label and has children
            // of its own. Its first child is the knob, so the bar's child order matters here.
            if (!child->getChildren().empty() && !dynamic_cast<engine::Label*>(child)) {
                printControl("volume knob", child->getChildren().front());
                // The middle of the bar's left edge, converted from the bar's own space to the
                // world space that drags are given in.
                const engine::Vec2 left = child->convertToWorldSpace(engine::Vec2(0, child->getContentSize().height / 2));
                std::printf("  %-22s from x %.0f to x %.0f\n", "volume bar", left.x, left.x + child->getContentSize().width);
            }
        }
    }
    printControl("close", panel->getChildByName("mod/gst2_bt_1.png"));
}

// Returning false reports that the scene could not be opened; in that case nothing is printed and
// the baseline is left alone.
bool openSettings(const HostOptions& options) {
    parseDrags(options);
    if (!openSettingsOnHome()) return false;
    // Taken after the dialog is built, so that anything stored while opening it is part of the
    // baseline and not reported as a change.
    s_lastStored = StoredSettings::read();
    s_lastStored.print("settings opened; stored: ");
    std::printf("version \"%s\"\n", gd()->getStrVersion().c_str());
    printSettingsControls();
    return true;
}

// Drags run first, so a value stored by a drag in this frame is compared and printed in the same
// frame.
void settingsFrame(const HostOptions&) {
    runDueDrags();
    printStoredChange();
}

// Prints the stored values and those held by the game data one after the other, so a setting that
// reached only one of the two shows up as a difference.
void settingsReport(const HostOptions&) {
    std::printf("settings dialog %s\n", settingsDialog() ? "open" : "closed");
    StoredSettings::read().print("settings stored: ");
    std::printf("in memory: music volume %.2f, sound %s, vibration %s, rival notes %d, timing offset %d ms\n",
                gd()->getBgmVolume(), gd()->getIsVoiceEnable() ? "on" : "off",
                gd()->getIsVibrationEnable() ? "on" : "off", gd()->getRivalBlock(), gd()->getCheckTime());
}

HOST_SCENE(HostScene{"settings", "the settings dialog on the home scene (--tap, --drag change its controls)",
                     {hostDragOption()}, openSettings, settingsFrame, settingsReport});

// ---- calibration ------------------------------------------------------------------------

double s_cycleStart = 0;
// Visibility of the moving block on the previous frame, kept because a hit or a new cycle is
// recognised by the change, not by the state.
bool s_blockShown = true;
int s_lastOffset = 0;

// Gives null when the dialog is closed, the calibration layer is absent or it has no child of that
// name. The frame and report steps rely on this to notice that calibration is over.
engine::Node* checkNode(const char* name) {
    SettingDialog* dialog = settingsDialog();
    engine::Node* layer = dialog ? findPath(dialog, "mSetLayer/mCheckLayerNode") : nullptr;
    return layer ? layer->getChildByName(name) : nullptr;
}

bool openCalibration(const HostOptions& options) {
    parseDrags(options);
    SettingDialog* dialog = openSettingsOnHome();
    if (!dialog) return false;
    // Opens the calibration layer through the dialog's own handler. The control lookups below
    // search that layer, so they have to come after this call.
    dialog->onCheckLayer();
    // The first cycle counts from here with the block taken as shown, so the first time it
    // disappears is already reported as a hit.
    s_cycleStart = now();
    s_blockShown = true;
    s_lastOffset = gd()->getCheckTime();
    std::printf("calibration opened: offset %d ms, lead time %.2f s\n", s_lastOffset, gd()->getTitleTime());
    std::printf("calibration controls:\n");
    printControl("-10 ms", checkNode("mLeftBtn"));
    printControl("+10 ms", checkNode("mRightBtn"));
    printControl("done", checkNode("setting/szjz_bt_2.png"));
    return true;
}

void calibrationFrame(const HostOptions&) {
    runDueDrags();
    const int offset = gd()->getCheckTime();
    // The label is read in the same frame as the offset, so the line shows whether the text on
    // screen agrees with the value.
    if (offset != s_lastOffset) {
        s_lastOffset = offset;
        auto* label = dynamic_cast<engine::Label*>(checkNode("mCurCheckTimeLabel"));
        std::printf("[%8.3f s] offset %d ms (label \"%s\")\n", now(), offset, label ? label->getString().c_str() : "");
    }
    engine::Node* block = checkNode("mMoveBlock");
    // Without a block there is nothing to time; the offset check above has already run for this
    // frame.
    if (!block) return;
    // Shown to hidden is a hit, hidden to shown starts a new cycle. If the block appears at 12.0 s
    // and vanishes at 13.5 s, the line says 1.500 s.
    if (s_blockShown && !block->isVisible()) {
        std::printf("[%8.3f s] hit %.3f s after the test sound started\n", now(), now() - s_cycleStart);
    } else if (!s_blockShown && block->isVisible()) {
        s_cycleStart = now();
    }
    // Must come after both tests; updated any earlier, it would equal the current state and
    // neither change would be seen.
    s_blockShown = block->isVisible();
}

void calibrationReport(const HostOptions&) {
    // The offset comes from storage and not from the game data, so it shows what was really saved.
    std::printf("calibration %s; stored offset %d ms\n", checkNode("mMoveBlock") ? "open" : "closed",
                engine::UserDefault::getInstance()->getIntegerForKey("mCheckTime", 0));
}

HOST_SCENE(HostScene{"calibration",
                     "the timing offset calibration (--tap its -10 / +10 / done buttons at given times)",
                     {hostDragOption()}, openCalibration, calibrationFrame, calibrationReport});

// ---- account deletion -------------------------------------------------------------------

const char* const kAccountProbeKeys[] = {"mCurMoney", "mFirstGame", "mCheckTime", "lastGetTicketTime", "mBgmVolume"};

void printAccountKeys(const char* prefix) {
    engine::UserDefault* ud = engine::UserDefault::getInstance();
    std::printf("%s", prefix);
    for (const char* key : kAccountProbeKeys) {
        // hasKey separates a key that was removed or never written from one that is stored. The
        // temporary string lives until printf returns, so its c_str() stays valid for the call.
        std::printf(" %s=%s", key, ud->hasKey(key) ? ud->getStringForKey(key).c_str() : "(none)");
    }
    std::printf("\n");
}

bool openAccountDelete(const HostOptions& options) {
    parseDrags(options);
    // An account worth deleting.
    setUpHostState([] {
        // The balance and the ticket time are raised relative to their present values, so they
        // differ from what was there before and the deletion has something visible to act on.
        gd()->setCurMoney(gd()->getCurMoney() + 250);
        gd()->setFirstGame(false);
        gd()->setCheckTime(30);
        gd()->setLastGetTicketTime(gd()->getLastGetTicketTime() + 1);
    });
    if (!openSettingsOnHome()) return false;
    engine::Scene* scene = director()->getRunningScene();
    // Removes a dialog already present under this name, so that later lookups by name find the one
    // created below.
    scene->removeChildByName(DeleteAccountDialog::kNodeName);
    DeleteAccountDialog* dialog = DeleteAccountDialog::create();
    if (!dialog) return false;
    scene->addChild(dialog, kDialogZOrder);
    dialog->initView();
    // accountDeleteFrame looks the dialog up by this name; without it the ending would not be
    // noticed.
    dialog->setName(DeleteAccountDialog::kNodeName);
    printAccountKeys("account before:");
    std::printf("account deletion controls:\n");
    // The mask and panel are reached as first children, not by name. Each list is tested before
    // front(), which is not valid on an empty one.
    engine::Node* mask = dialog->getChildren().empty() ? nullptr : dialog->getChildren().front();
    engine::Node* panel = mask && !mask->getChildren().empty() ? mask->getChildren().front() : nullptr;
    printControl("confirm", panel ? panel->getChildByName("confirm") : nullptr);
    printControl("cancel", panel ? panel->getChildByName("cancel") : nullptr);
    return true;
}

// The dialog can stay in its ending state for many frames; this flag limits the message to the
// first of them.
bool s_reportedEnding = false;

void accountDeleteFrame(const HostOptions&) {
    runDueDrags();
    engine::Scene* scene = director()->getRunningScene();
    auto* dialog = scene ? dynamic_cast<DeleteAccountDialog*>(scene->getChildByName(DeleteAccountDialog::kNodeName)) : nullptr;
    if (dialog && dialog->isEnding() && !s_reportedEnding) {
        s_reportedEnding = true;
        std::printf("[%8.3f s] account deleted; the application ends in %.1f s\n", now(), DeleteAccountDialog::kEndDelay);
    }
}

// The keys are printed in the same order and format as in "account before:", so the two lines can
// be compared directly. A key that is gone shows as (none).
void accountDeleteReport(const HostOptions&) {
    std::printf("application %s\n", director()->hasEnded() ? "ended" : "running");
    printAccountKeys("account after:");
}

HOST_SCENE(HostScene{"account-delete", "the account deletion confirmation above the settings dialog",
                     {hostDragOption()}, openAccountDelete, accountDeleteFrame, accountDeleteReport});

// ---- rating prompt ----------------------------------------------------------------------

bool openRating(const HostOptions& options) {
    parseDrags(options);
    // The prompt after a completed song, on a stand-in for the results scene.
    engine::Scene* scene = engine::Scene::create();
    // Applied at once by the next line, so the prompt is put on a scene that is already running.
    director()->replaceScene(scene);
    director()->applyPendingSceneChange();
    gd()->setCurSongComplete(true);
    // A prompt that is not due is a normal outcome: it is printed and the scene still opens.
    std::printf("rating prompt %s\n", EvaluationDialog::showIfDue(scene) ? "shown" : "not due");
    return true;
}

void ratingReport(const HostOptions&) {
    // The prompt is looked for on the scene running at the end, so null here means it was closed
    // or did not appear. Its controls are listed only if it is still open.
    EvaluationDialog* prompt = ratingPromptOn(director()->getRunningScene());
    std::printf("rating prompt %s; asked before: %s\n", prompt ? "open" : "closed",
                engine::UserDefault::getInstance()->getBoolForKey("mEvaluation", false) ? "yes" : "no");
    if (prompt) printRatingPromptControls(prompt);
}

void ratingFrame(const HostOptions&) {
    runDueDrags();
    watchRatingPrompt();
}

HOST_SCENE(HostScene{"rating", "the rating prompt after a completed song (--tap its buttons)", {hostDragOption()},
                     openRating, ratingFrame, ratingReport});

}  // namespace
