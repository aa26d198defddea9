// Host scenes of the profile and its sub-pages: each opens its page as the profile page would,
// prints what it shows with the window points of the buttons to tap, then what changed after
// every tap, and at the end what was stored. The profile page itself, the rename dialog over
// the profile card (typed text with --type, removed with --erase) and, in developer builds
// only, the developer panel open on the home scene.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/HostScenes.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/TextField.h"
#include "engine/UserDefault.h"
#include "home/HomeScene.h"
#include "kit/MySprite.h"
#include "profile/AchievementLayer.h"
#include "profile/GalleryLayer.h"
#include "profile/GallerySelection.h"
#include "profile/GetAchievementRewardDialog.h"
#include "profile/InputDialog.h"
#include "profile/UserDialog.h"
#include "profile/UserDisplayDialog.h"
#include "state/GameData.h"
#include "stats/AchievementModel.h"
#include "stats/GalleryModel.h"
#include "stats/InformationManager.h"
#if RHYTHM_DEVELOPER
#include "profile/GmDialog.h"
#endif

namespace {

engine::Director* director() { return engine::Director::getInstance(); }
InformationManager* info() { return InformationManager::getInstance(); }
engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

// The achievements and gallery scenes share this option; each writes the word to its own stored
// order, and does so before its page opens.
const HostOptionSpec kSortOption{"sort", true, "--sort WORD  the stored list order (Ownership or default)"};

// The point is taken in the node's own space, so a node of 100 x 40 gives the local point (50,
// 20), which is then carried into world space. These are the points printed for tapping. The node
// must not be null.
engine::Vec2 worldCentre(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

// Rounds to whole units. galleryState and rowState put this text into the strings they compare, so
// a movement that stays below the rounding does not count as a change. The node must not be null.
std::string at(const engine::Node* node) {
    const engine::Vec2 p = worldCentre(node);
    char text[48];
    std::snprintf(text, sizeof text, "(%.0f, %.0f)", p.x, p.y);
    return text;
}

// Gives an empty string for a null parent, a missing child and a child that is not a label, so
// callers can pass the result of a failed lookup straight in. labelText further down answers "-"
// in such cases instead.
std::string labelOf(const engine::Node* parent, const char* name) {
    auto* label = parent ? dynamic_cast<const engine::Label*>(parent->getChildByName(name)) : nullptr;
    return label ? label->getString() : "";
}

// Null both when no scene runs and when the scene has no such child. The callers read that null as
// "this page or pop-up is closed".
engine::Node* onScene(const char* name) {
    engine::Scene* scene = director()->getRunningScene();
    return scene ? scene->getChildByName(name) : nullptr;
}

// The rows and cells hang on the scroll view's container, not on the page, so a page's list has to
// be reached through here. A null page, a missing child or one of another type gives null.
engine::Node* listContainer(engine::Node* page, const char* scrollName) {
    auto* scroll = page ? dynamic_cast<engine::ScrollView*>(page->getChildByName(scrollName)) : nullptr;
    return scroll ? scroll->getContainer() : nullptr;
}

bool openPlainScene(const HostOptions&) {
    // replaceScene leaves the change pending. Applying it at once makes the empty scene the
    // running one before the caller opens its page, and the lookups in onScene search the running
    // scene.
    director()->replaceScene(engine::Scene::create());
    director()->applyPendingSceneChange();
    return true;
}

// The tips shown on the running scene, each printed once; held, so that no later tip can take
// the place of one that went.
std::vector<engine::RefPtr<engine::Node>> s_tipsSeen;
// Every label that is a direct child of the running scene counts as a tip. Tips are told apart by
// pointer and not by text, so the same words shown again in a new label are printed again. The two
// report functions empty the list.
void printNewTips() {
    engine::Scene* scene = director()->getRunningScene();
    if (!scene) return;
    for (engine::Node* child : scene->getChildren()) {
        auto* label = dynamic_cast<engine::Label*>(child);
        if (!label) continue;
        bool seen = false;
        for (const auto& old : s_tipsSeen) seen = seen || old.get() == label;
        if (seen) continue;
        s_tipsSeen.emplace_back(label);
        std::printf("tip: %s\n", label->getString().c_str());
    }
}

// Works for both sub-pages because they share the node names of ProfileSubPage. The page must not
// be null. A missing title prints as empty text, while a missing button has its line left out.
void pageButtons(engine::Node* page) {
    engine::Node* sort = page->getChildByName(ProfileSubPage::kSortButtonName);
    engine::Node* close = page->getChildByName(ProfileSubPage::kCloseButtonName);
    engine::Node* title = page->getChildByName(ProfileSubPage::kTitleNodeName);
    std::printf("  title: %s %s\n", labelOf(title, ProfileSubPage::kTitleTextName).c_str(),
                labelOf(title, ProfileSubPage::kTitleCountName).c_str());
    if (sort) std::printf("  sort: \"%s\" at %s\n", labelOf(sort, ProfileSubPage::kSortLabelName).c_str(), at(sort).c_str());
    if (close) std::printf("  close at %s\n", at(close).c_str());
}

// ---- achievements ----------------------------------------------------------------------

std::string s_lastAchievements;

// The states are tried in a fixed order: a visible claim button wins, then the stamp, and what
// remains is the progress text with the go button's point if there is one. A progress label
// reading 3/10 with a go button gives "3/10, go at (500, 320)". Both achievementsState and
// printAchievements use this text, so a row that would print differently also triggers a new
// print.
std::string rowState(const engine::Node* row) {
    const engine::Node* stamp = row->getChildByName(AchievementLayer::kStampName);
    const engine::Node* claim = row->getChildByName(AchievementLayer::kClaimButtonName);
    const engine::Node* go = row->getChildByName(AchievementLayer::kGoButtonName);
    // A claim button can be there but hidden; the row must then fall through to the stamp or the
    // progress.
    if (claim && claim->isVisible()) return "claim at " + at(claim);
    if (stamp) return "claimed";
    std::string state = labelOf(row, AchievementLayer::kProgressName);
    if (go) state += ", go at " + at(go);
    return state;
}

// The reward number is the number of a picture or a banner for those two types. For every other
// type it is read as an amount of coins.
std::string rewardText(const AchievementModel* a) {
    const std::string& type = a->getRewardType();
    if (type == AchievementLayer::kRewardPicture) return "picture " + std::to_string(a->getRewardNum());
    if (type == AchievementLayer::kRewardBanner) return "banner " + std::to_string(a->getRewardNum());
    return std::to_string(a->getRewardNum()) + " coins";
}

// Packs what the page shows into one string so that achievementsFrame can find a change with a
// single comparison. With 3 completed, 500 coins, picture 1, banner 2, the order "default" and one
// claimed row it gives "3/500/1/2odefault|claimed". The numbers come first even with the page
// closed, so the string is never empty.
std::string achievementsState() {
    std::string state = std::to_string(info()->getAchievementCompleteNum()) + "/" +
                        std::to_string(GameData::getInstance()->getCurMoney()) + "/" +
                        std::to_string(info()->getCurPictureNum()) + "/" + std::to_string(info()->getCurBannerNum());
    engine::Node* page = onScene(AchievementLayer::kLayerName);
    if (auto* layer = dynamic_cast<AchievementLayer*>(page)) state += "o" + layer->getSortStr();
    // A lone "p" makes the opening and closing of the reward pop-up count as changes, even if
    // nothing else differs.
    if (onScene(GetAchievementRewardDialog::kDialogName)) state += "p";
    if (engine::Node* list = listContainer(page, AchievementLayer::kScrollName)) {
        // Rows with a claim or go button carry its window point, so a list that has scrolled is
        // printed again with the points that are valid now.
        for (const engine::Node* row : list->getChildren()) state += "|" + rowState(row);
    }
    return state;
}

// The balance line and the reward pop-up are printed whether or not the page is open, since the
// pop-up is a child of the scene and not of the page.
void printAchievements() {
    auto* page = dynamic_cast<AchievementLayer*>(onScene(AchievementLayer::kLayerName));
    std::printf("balance: %d coins; picture %d, banner %d; red count %d\n", GameData::getInstance()->getCurMoney(),
                info()->getCurPictureNum(), info()->getCurBannerNum(), info()->getCurRedAchievementNum());
    if (!page) {
        std::printf("achievements page closed\n");
    } else {
        std::printf("achievements page: order %s\n", page->getSortStr().c_str());
        pageButtons(page);
        engine::Node* list = listContainer(page, AchievementLayer::kScrollName);
        // The container holds the rows from the last to the first; print them top down.
        const std::vector<engine::Node*> rows = list ? list->getChildren() : std::vector<engine::Node*>();
        for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
            const engine::Node* row = *it;
            // A row's tag holds its achievement id. If no model has that id, the reward prints as
            // "?".
            const AchievementModel* a = info()->getAchievementModelById(row->getTag());
            std::printf("  row at %.0f: achievement %d \"%s\", %s: %s\n", row->getPositionY(), row->getTag(),
                        labelOf(row, AchievementLayer::kRowTitleName).c_str(), a ? rewardText(a).c_str() : "?",
                        rowState(row).c_str());
        }
    }
    if (engine::Node* popUp = onScene(GetAchievementRewardDialog::kDialogName)) {
        // The buttons sit two levels down, below the mask and its panel. Each step passes a null
        // on, and a button that was not found is left out of the line.
        engine::Node* mask = popUp->getChildByName(GetAchievementRewardDialog::kMaskName);
        engine::Node* panel = mask ? mask->getChildByName(GetAchievementRewardDialog::kPanelName) : nullptr;
        engine::Node* use = panel ? panel->getChildByName(GetAchievementRewardDialog::kUseButtonName) : nullptr;
        engine::Node* close = panel ? panel->getChildByName(GetAchievementRewardDialog::kCloseButtonName) : nullptr;
        std::printf("reward pop-up: NEW PICTURE%s%s\n", use ? (", USE at " + at(use)).c_str() : "",
                    close ? (", close at " + at(close)).c_str() : "");
    }
}

bool openAchievements(const HostOptions& options) {
    // Each count is written just when its option was given, so the stored value stays in force
    // otherwise.
    if (options.has("perfects")) info()->setCurSongPerfect(options.number("perfects", 0));
    if (options.has("misses")) info()->setCurSongMisses(options.number("misses", 0));
    // Stored, as a played song stores them, so a refused save later reads them back.
    if (options.has("perfects") || options.has("misses")) info()->onSave();
    if (options.has("sort")) info()->setSortAchievementStr(options.value("sort"));
    openPlainScene(options);
    AchievementLayer::open();
    // An empty string differs from every result of achievementsState, so the first frame prints
    // the page in full.
    s_lastAchievements.clear();
    return true;
}

// The tips come before the comparison because a new tip is not part of the state string and would
// be skipped by the early return.
void achievementsFrame(const HostOptions&) {
    printNewTips();
    const std::string state = achievementsState();
    if (state == s_lastAchievements) return;
    s_lastAchievements = state;
    printAchievements();
}

void achievementsReport(const HostOptions&) {
    s_tipsSeen.clear();
    std::printf("stored:");
    for (int i = 0; i < info()->getAchievementCount(); ++i) {
        const int id = info()->getAchievementModel(i)->getId();
        // Read from the store by key and not from the model, so the line shows what was saved. The
        // loop runs by index but the key is built from the id. A key that was never written prints
        // as 0.
        std::printf(" mAchievementModel_%d=%d", id, store()->getBoolForKey("mAchievementModel_" + std::to_string(id), false) ? 1 : 0);
    }
    std::printf(" mCurPictureNum=%d mCurBannerNum=%d mSortAchievementStr=%s\n", info()->getCurPictureNum(),
                info()->getCurBannerNum(), info()->getSortAchievementStr().c_str());
}

HOST_SCENE(HostScene{"achievements",
                     "the achievements page over the profile (--tap a claim, go, sort or close button)",
                     {kSortOption,
                      {"perfects", true, "--perfects N  lifetime perfect judgements", kWholeNumber, 0},
                      {"misses", true, "--misses N  lifetime misses", kWholeNumber, 0}},
                     openAchievements, achievementsFrame, achievementsReport});

// ---- gallery ---------------------------------------------------------------------------

std::string s_lastGallery;
// The profile page's selection; the host stands in for one profile page.
engine::RefPtr<GallerySelection> s_selection;

// The same kind of string as achievementsState. With the order "default", character 3 selected and
// the details panel at (480, 300) it is "default/3p(480, 300)"; a closed page is "c". As the
// panel's point is part of it, a moving panel causes a new print for every rounded step, and the
// last print holds the points where it came to rest.
std::string galleryState() {
    auto* page = dynamic_cast<GalleryLayer*>(onScene(GalleryLayer::kLayerName));
    if (!page) return "c";
    std::string state = page->getSortStr() + "/" + std::to_string(page->getSelectGalleryId());
    if (engine::Node* panel = page->getChildByName(GalleryLayer::kStateName)) state += "p" + at(panel);
    return state;
}

void printGallery() {
    auto* page = dynamic_cast<GalleryLayer*>(onScene(GalleryLayer::kLayerName));
    if (!page) {
        std::printf("gallery page closed\n");
        return;
    }
    std::printf("gallery page: order %s, unseen unlocks %d, selected %d\n", page->getSortStr().c_str(),
                info()->getCurRedGalleryNum(), page->getSelectGalleryId());
    pageButtons(page);
    if (engine::Node* grid = listContainer(page, GalleryLayer::kScrollName)) {
        for (const engine::Node* cell : grid->getChildren()) {
            // A model value of 0 means unlocked, as unlockCharacter sets it. A cell whose tag
            // matches no model prints as locked.
            const GalleryModel* g = info()->getGalleryModelById(cell->getTag());
            const engine::Node* dot = cell->getChildByName(ProfileSubPage::kRedDotName);
            std::string label;
            // The caption lies one level deeper, inside one of the cell's children, so they are
            // searched in turn until one yields text.
            for (const engine::Node* child : cell->getChildren()) {
                if (!label.empty()) break;
                label = labelOf(child, GalleryLayer::kCellLabelName);
            }
            std::printf("  cell %d at %s: \"%s\", %s%s\n", cell->getTag(), at(cell).c_str(), label.c_str(),
                        g && g->getModelUnlock() == 0 ? "unlocked" : "locked", dot && dot->isVisible() ? ", new" : "");
        }
    }
    if (engine::Node* panel = page->getChildByName(GalleryLayer::kStateName)) {
        // The caption is looked up inside the frame, but the longer text and both arrows directly
        // on the panel. An arrow that is not there prints as "-".
        engine::Node* frame = panel->getChildByName(GalleryLayer::kStateFrameName);
        engine::Node* previous = panel->getChildByName(GalleryLayer::kPreviousName);
        engine::Node* next = panel->getChildByName(GalleryLayer::kNextName);
        std::printf("  details: \"%s\", \"%s\"; previous at %s, next at %s\n",
                    labelOf(frame, GalleryLayer::kStateLabelName).c_str(),
                    labelOf(panel, GalleryLayer::kStateTextName).c_str(), previous ? at(previous).c_str() : "-",
                    next ? at(next).c_str() : "-");
    }
}

// Unlocks a character as a played song does.
void unlockCharacter(int id) {
    GalleryModel* g = info()->getGalleryModelById(id);
    // An unknown id is ignored, and so is a character that is already unlocked, since going on
    // would raise the two counters a second time for the same character.
    if (!g || g->getModelUnlock() == 0) return;
    setUpHostState([id] {
        store()->setBoolForKey("mGalleryModelRed_" + std::to_string(id), true);
        store()->setIntegerForKey("mGalleryModel_" + std::to_string(id), 0);
    });
    // The store was written above; the model and the counters in memory have to follow so that the
    // page opened next agrees with it. With 2 unseen unlocks and 5 completed, the counters become
    // 3 and 6.
    g->setIsNewUnlock(true);
    g->setModelUnlock(0);
    info()->setCurRedGalleryNum(info()->getCurRedGalleryNum() + 1);
    info()->setGalleryCompleteNum(info()->getGalleryCompleteNum() + 1);
}

bool openGallery(const HostOptions& options) {
    // The unlock and the order have to be in place before the page is opened below, so that its
    // first print already reflects them.
    if (options.has("unlock")) unlockCharacter(options.number("unlock", 0));
    if (options.has("sort")) info()->setSortGalleryStr(options.value("sort"));
    openPlainScene(options);
    // The page gets a bare pointer, so this static reference keeps the selection alive until
    // galleryReport lets it go. Each opening starts with a new selection.
    s_selection = GallerySelection::create();
    GalleryLayer::open(s_selection.get());
    s_lastGallery.clear();
    return true;
}

void galleryFrame(const HostOptions&) {
    printNewTips();
    const std::string state = galleryState();
    if (state == s_lastGallery) return;
    s_lastGallery = state;
    printGallery();
}

void galleryReport(const HostOptions&) {
    std::printf("stored: mSortGalleryStr=%s\n", info()->getSortGalleryStr().c_str());
    // Dropped here so that the selection and the held tips do not live on until static objects are
    // destroyed at program exit.
    s_selection.reset();
    s_tipsSeen.clear();
}

HOST_SCENE(HostScene{"gallery", "the gallery page over the profile (--tap a cell, an arrow, sort or close)",
                     {kSortOption, {"unlock", true, "--unlock ID  unlock that character first, as a song would", kWholeNumber, 0}},
                     openGallery, galleryFrame, galleryReport});

// ---- profile page, card and rename ------------------------------------------------------

engine::Scene* running() { return director()->getRunningScene(); }
GameData* gd() { return GameData::getInstance(); }
// Seconds on the director's clock. The printed time stamps, the due times of --type and --erase
// and the wait for the video's answer all use it, so they can be compared with each other.
double now() { return director()->getTotalTime(); }

// Accepts a null parent so that lookups can be nested: child(child(page, a), b) is null if either
// step fails, and labelText then turns that into "-".
engine::Node* child(engine::Node* parent, const std::string& name) {
    return parent ? parent->getChildByName(name) : nullptr;
}

// "-" stands for a node that is missing or not a label; a label without text gives an empty
// string. previewOfAchievements relies on this difference to recognise an unfilled slot.
std::string labelText(engine::Node* node) {
    auto* label = dynamic_cast<engine::Label*>(node);
    return label ? label->getString() : "-";
}

// A missing control still gets its line, so the printed list keeps its length and order and the
// gap can be seen.
void printControl(const std::string& what, const engine::Node* node) {
    if (!node) {
        std::printf("  %-22s (missing)\n", what.c_str());
        return;
    }
    const engine::Vec2 at = worldCentre(node);
    std::printf("  %-22s at (%.0f, %.0f)\n", what.c_str(), at.x, at.y);
}

// The change is applied at once so that running() is already the new scene. The result is null if
// that scene is not a HomeScene, and the open functions return this as their failure.
HomeScene* openHome() {
    director()->replaceScene(HomeScene::create());
    director()->applyPendingSceneChange();
    return dynamic_cast<HomeScene*>(running());
}

// The home scene sets up its tabs and its entry curtain as it starts; the profile's pages are
// opened once it has settled, as a player's tap would be.
const double kSettleSeconds = 0.45;
// Shared by the profile, rename and developer panel scenes. Their open functions set it; the first
// frame in which settled() holds clears it and opens the page. It is cleared before the attempt,
// so a failed opening is not tried again.
bool g_pending = false;

// Both conditions are needed: the time leaves room for the entry curtain, and the second one waits
// for a scene switch that is still under way.
bool settled() { return now() >= kSettleSeconds && !gd()->onIsSwitchScene(); }

// The pages and dialogs of the profile that are on the running scene, in a fixed order.
std::string openDialogs() {
    // The same set of open pages always gives the same text, such as "mUserDialog, mInputDialog",
    // so printWatchChanges can compare two such strings directly.
    std::string out;
    for (const char* name : {"mUserDialog", "mUserDisplayDialog", "mInputDialog", "mMoneyDialog",
                             "mAchievementLayer", "mGalleryLayer", "mGmLayer"}) {
        if (!child(running(), name)) continue;
        if (!out.empty()) out += ", ";
        out += name;
    }
    return out.empty() ? "none" : out;
}

// Printed whenever the open dialogs, the stored name or the coins change.
struct Watch {
    std::string dialogs;
    std::string name;
    int coins = 0;
    // These last two are compared in renameFrame and not in printWatchChanges; the profile scene
    // leaves them at the values startWatch gives them.
    std::string field;
    bool keyboard = false;
};
Watch g_watch;

// Takes the present state as the baseline, so it is called after a page was opened and printed;
// otherwise the opening itself would be reported as a change. The keyboard starts as closed, so
// one that is already open is reported by the next renameFrame.
void startWatch() {
    g_watch.dialogs = openDialogs();
    g_watch.name = info()->getGameName();
    g_watch.coins = gd()->getCurMoney();
    g_watch.field.clear();
    g_watch.keyboard = false;
}

// Each value is compared on its own and its baseline moved before printing, so a change is
// reported once. A value that changes and returns between two calls goes unnoticed.
void printWatchChanges() {
    const std::string dialogs = openDialogs();
    if (dialogs != g_watch.dialogs) {
        g_watch.dialogs = dialogs;
        std::printf("[%8.3f s] open: %s\n", now(), dialogs.c_str());
    }
    if (info()->getGameName() != g_watch.name) {
        g_watch.name = info()->getGameName();
        std::printf("[%8.3f s] name stored: \"%s\"\n", now(), g_watch.name.c_str());
    }
    if (gd()->getCurMoney() != g_watch.coins) {
        g_watch.coins = gd()->getCurMoney();
        std::printf("[%8.3f s] coins %d\n", now(), g_watch.coins);
    }
}

// ---- profile ----------------------------------------------------------------------------

// "S+,S,A,B,C": five counts of 0 or more.
bool readGrades(const std::string& text, int (&counts)[5]) {
    size_t from = 0;
    for (int i = 0; i < 5; ++i) {
        // The first four counts end at a comma and the fifth takes the rest of the text. "1,2,3,4"
        // fails at the fourth count, where no comma is found. In "1,2,3,4,5,6" the fifth part is
        // "5,6", which is left to parseWholeNumber to judge. After a failure the array may be
        // partly filled.
        const size_t comma = i < 4 ? text.find(',', from) : text.size();
        if (comma == std::string::npos || !parseWholeNumber(text.substr(from, comma - from), counts[i]) ||
            counts[i] < 0) {
            return false;
        }
        from = comma + 1;
    }
    return true;
}

const HostOptionSpec kGradesOption = hostText("grades", "--grades S+,S,A,B,C  the all-time grade counts the profile shows",
                                              "five counts S+,S,A,B,C of 0 or more", [](const std::string& text) {
                                                  // The counts are thrown away here: this run only
                                                  // decides whether the option is accepted, and
                                                  // applyGrades reads the same text again for the
                                                  // values.
                                                  int counts[5];
                                                  return readGrades(text, counts);
                                              });
const HostOptionSpec kLastPlaceOption{"last-place", true,
                                      "--last-place N  the all-time list's last-place score", kWholeNumber, 0};

// No --grades is a success that leaves the stored counts alone; false is returned just for text
// that cannot be read, and makes openProfile fail.
bool applyGrades(const HostOptions& options) {
    if (!options.has("grades")) return true;
    int counts[5];
    if (!readGrades(options.value("grades"), counts)) return false;
    // The text runs from the best grade down, while the ratings are numbered upwards: "1,2,3,4,5"
    // stores 1 for S+ as rating 5 and 5 for C as rating 1.
    info()->setSongRating5(counts[0]);
    info()->setSongRating4(counts[1]);
    info()->setSongRating3(counts[2]);
    info()->setSongRating2(counts[3]);
    info()->setSongRating1(counts[4]);
    info()->onSave();
    return true;
}

// Slots are found by tag, counting up from kFirstPreviewSlotTag, so the output follows the slot
// order and not the order of the children. A null panel yields "(empty)" for each slot.
std::string previewOfAchievements(engine::Node* panel) {
    std::string out;
    for (int slot = 0; slot < UserDialog::kAchievementPreviewCount; ++slot) {
        engine::Node* node = panel ? panel->getChildByTag(UserDialog::kFirstPreviewSlotTag + slot) : nullptr;
        const std::string name = labelText(child(node, "mAchievementName"));
        if (!out.empty()) out += ", ";
        out += name == "-" ? "(empty)" : name;
    }
    return out;
}

std::string previewOfGallery(engine::Node* panel) {
    std::string out;
    for (int cell = 0; cell < UserDialog::kGalleryPreviewCount; ++cell) {
        engine::Node* node = child(panel, "mGalleryCell" + std::to_string(cell));
        engine::Node* tag = child(node, "mNameTag");
        // A cell node can exist without content, so it counts as drawn once it has children. A
        // drawn cell without a name tag prints "(no name)", which keeps it apart from an empty
        // one.
        const bool drawn = node && !node->getChildren().empty();
        if (!out.empty()) out += ", ";
        out += !drawn ? "(empty)" : tag ? labelText(child(tag, "mGalleryLabel")) : "(no name)";
    }
    return out;
}

// Except for the picture and banner numbers, the values are read from the labels on the page, so
// this prints what the player sees and not what is stored. A missing label shows up as "-".
void printProfile(UserDialog* page) {
    engine::Node* card = child(page, UserDialog::kCardName);
    std::printf("profile: name \"%s\", picture %d, banner %d\n", labelText(child(card, "name")).c_str(),
                info()->getCurPictureNum(), info()->getCurBannerNum());
    auto* scroll = dynamic_cast<engine::ScrollView*>(child(page, UserDialog::kScrollName));
    engine::Node* column = scroll ? scroll->getContainer() : nullptr;
    engine::Node* songs = nullptr;
    // The panel with the song count is recognised by its mSongNum child and not by a name of its
    // own; if several had one, the last would be used. Without a column the loop runs over an
    // empty list.
    for (engine::Node* node : column ? column->getChildren() : std::vector<engine::Node*>{}) {
        if (child(node, "mSongNum")) songs = child(node, "mSongNum");
    }
    std::printf("profile: unlocked songs %s\n", labelText(songs).c_str());
    engine::Node* grades = child(column, "mGradeHolder");
    engine::Node* figures = child(column, "mRankPanel");
    std::printf("profile: grades S+ %s, S %s, A %s, B %s, C %s\n", labelText(child(grades, "mGradeCount0")).c_str(),
                labelText(child(grades, "mGradeCount1")).c_str(), labelText(child(grades, "mGradeCount2")).c_str(),
                labelText(child(grades, "mGradeCount3")).c_str(), labelText(child(grades, "mGradeCount4")).c_str());
    std::printf("profile: average completion %s, rank %s, weekly rank %s\n",
                labelText(child(figures, "mCompletionValue")).c_str(), labelText(child(figures, "mRankValue")).c_str(),
                labelText(child(figures, "mWeeklyRankValue")).c_str());
    engine::Node* achievements = child(column, UserDialog::kAchievementPanelName);
    engine::Node* gallery = child(column, UserDialog::kGalleryPanelName);
    engine::Node* achievementDot = child(achievements, UserDialog::kRedDotName);
    engine::Node* galleryDot = child(gallery, UserDialog::kRedDotName);
    std::printf("profile: achievements %s, red dot %s; preview: %s\n",
                labelText(child(achievements, "mAchievementNum")).c_str(),
                achievementDot && achievementDot->isVisible() ? "on" : "off", previewOfAchievements(achievements).c_str());
    std::printf("profile: gallery %s, red dot %s; preview: %s\n", labelText(child(gallery, "mGalleryNum")).c_str(),
                galleryDot && galleryDot->isVisible() ? "on" : "off", previewOfGallery(gallery).c_str());
}

UserDialog* profilePage() { return dynamic_cast<UserDialog*>(child(running(), "mUserDialog")); }

bool openProfile(const HostOptions& options) {
    // The grades and the last-place score are set before the home scene is created, so the page
    // that profileFrame opens later finds them. Unreadable grades stop here, before a scene is
    // replaced.
    if (!applyGrades(options)) return false;
    if (options.has("last-place")) info()->setRankingLastPlaceScore(options.number("last-place", 0));
    g_pending = true;
    return openHome() != nullptr;
}

bool showProfile() {
    auto* home = dynamic_cast<HomeScene*>(running());
    if (!home) return false;
    // As the profile tab does.
    home->onUserBtnCallback();
    // The callback's outcome is judged by looking for the page on the running scene right
    // afterwards.
    UserDialog* page = profilePage();
    if (!page) {
        std::fprintf(stderr, "profile: the profile tab did not open the page\n");
        return false;
    }
    // The page slides in from the side; its controls are reported where it comes to rest.
    const engine::Vec2 saved = page->getPosition();
    // Only x is changed, as the slide is sideways. printControl works out world points from the
    // present position, so the page has to stand at rest while the lines below are printed.
    page->setPosition(0, saved.y);
    printProfile(page);
    std::printf("profile controls:\n");
    printControl("card", child(page, UserDialog::kCardName));
    auto* scroll = dynamic_cast<engine::ScrollView*>(child(page, UserDialog::kScrollName));
    engine::Node* column = scroll ? scroll->getContainer() : nullptr;
    printControl("achievements", child(column, UserDialog::kAchievementPanelName));
    printControl("gallery", child(column, UserDialog::kGalleryPanelName));
    // Put back before the function returns, so the page goes on from where it was and no frame
    // runs with the borrowed position.
    page->setPosition(saved);
    startWatch();
    return true;
}

void profileFrame(const HostOptions&) {
    // While the opening is pending nothing is compared. The frame that opens the page also returns
    // early, so changes are reported from the next frame on, against the baseline showProfile
    // took. If the page cannot be opened, the run ends.
    if (g_pending) {
        if (!settled()) return;
        g_pending = false;
        std::printf("[%8.3f s] profile tab\n", now());
        if (!showProfile()) director()->end();
        return;
    }
    printWatchChanges();
}

void profileReport(const HostOptions&) {
    std::printf("profile: open %s\n", openDialogs().c_str());
    if (UserDialog* page = profilePage()) {
        std::printf("profile card: name \"%s\"\n", labelText(child(child(page, UserDialog::kCardName), "name")).c_str());
    }
}

HOST_SCENE(HostScene{"profile",
                     "the profile page on the home scene (--tap its card, achievement and gallery entries)",
                     {kGradesOption, kLastPlaceOption}, openProfile, profileFrame, profileReport});

// ---- rename -----------------------------------------------------------------------------

// "--type TEXT@T" types TEXT at T seconds (\xHH stands for one byte, \\ for a backslash);
// "--erase N@T" deletes N characters before the cursor.
struct KeyInput {
    std::string text;
    // 0 marks an entry that types; readKeyInput refuses an erase count below 1, so runDueInputs
    // can tell the two kinds apart by this field alone.
    int erase = 0;
    double at = 0;
};
std::vector<KeyInput> g_inputs;
// Index of the first entry of g_inputs that has not been run. It only works as a cursor because
// parseInputs sorts the entries by time.
size_t g_nextInput = 0;

bool unescape(const std::string& text, std::string& out) {
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '\\') {
            out += '\\';
            ++i;
            continue;
        }
        // "\xHH": four characters.
        if (i + 3 >= text.size() || text[i + 1] != 'x') return false;
        const std::string hex = text.substr(i + 2, 2);
        // Both digits are checked first because strtol is more lenient: it would accept a sign or
        // a leading space and would stop quietly at "4g" with 4. The casts are needed since
        // isxdigit is undefined for negative char values.
        if (!std::isxdigit(static_cast<unsigned char>(hex[0])) || !std::isxdigit(static_cast<unsigned char>(hex[1]))) {
            return false;
        }
        const long byte = std::strtol(hex.c_str(), nullptr, 16);
        out += static_cast<char>(byte);
        // Three here and one from the loop step over the four characters of the group.
        i += 3;
    }
    return true;
}

// "TEXT@SECONDS" for --type, "COUNT@SECONDS" for --erase.
bool readKeyInput(bool typing, const std::string& value, KeyInput& input) {
    const size_t at = value.rfind('@');
    if (at == std::string::npos || !parseSeconds(value.substr(at + 1), input.at)) return false;
    if (typing) return unescape(value.substr(0, at), input.text);
    return parseWholeNumber(value.substr(0, at), input.erase) && input.erase >= 1;
}

// Each value was checked when the options were read.
void parseInputs(const HostOptions& options) {
    // The list and its cursor are reset together, so that a new opening of the scene starts from
    // the first entry.
    g_inputs.clear();
    g_nextInput = 0;
    for (const char* name : {"type", "erase"}) {
        const auto it = options.extra.find(name);
        if (it == options.extra.end()) continue;
        for (const std::string& value : it->second) {
            KeyInput input;
            if (readKeyInput(std::string(name) == "type", value, input)) g_inputs.push_back(input);
        }
    }
    // Entries with equal times keep the order in which they were added: typing before erasing, and
    // each kind in the order of its values. With "x@2" typed and "1@2" erased, x goes in first and
    // the erase follows.
    std::stable_sort(g_inputs.begin(), g_inputs.end(),
                     [](const KeyInput& a, const KeyInput& b) { return a.at < b.at; });
}

InputDialog* renameDialog() { return dynamic_cast<InputDialog*>(child(running(), InputDialog::kNodeName)); }

// Serves as the printed text and as the value renameFrame compares, for example: field "Bob" (3
// characters).
std::string fieldLine(InputDialog* dialog) {
    engine::TextField* field = dialog ? dialog->getTextField() : nullptr;
    if (!field) return "no field";
    return "field \"" + field->getString() + "\" (" + std::to_string(field->getCharCount()) + " characters)";
}

void runDueInputs() {
    // Runs everything that is due, so entries whose times passed during one long frame are caught
    // up in order. The cursor moves on before the keyboard is checked: an entry that comes due
    // while no field is attached is reported and dropped, not kept for later.
    while (g_nextInput < g_inputs.size() && g_inputs[g_nextInput].at <= now()) {
        const KeyInput& input = g_inputs[g_nextInput++];
        engine::TextField* field = engine::TextField::getAttachedField();
        if (!field) {
            std::printf("[%8.3f s] %s: the keyboard is closed\n", now(), input.erase ? "erase" : "type");
            continue;
        }
        if (input.erase) {
            int erased = 0;
            // Stops as soon as the field refuses, so the number erased can be smaller than the
            // number asked for; the line prints both.
            for (int i = 0; i < input.erase && field->deleteBackward(); ++i) ++erased;
            std::printf("[%8.3f s] erase %d: %d erased\n", now(), input.erase, erased);
        } else {
            const bool taken = field->insertText(input.text);
            std::printf("[%8.3f s] type %zu bytes: %s\n", now(), input.text.size(), taken ? "taken" : "refused");
        }
    }
}

// The rewarded video answers a second after it was asked for.
double g_videoAskedAt = -1;

// Called every frame and keeps its progress in g_videoAskedAt, where -1 means that no wait is
// running. Without --video the host gives no answer at all.
void answerVideo(const HostOptions& options) {
    if (!options.has("video")) return;
    const int result = gd()->getVideoCallbackNum();
    // A result other than -1 has already been given, and without the mVideoMcSp node no video is
    // being waited for. In both cases the timer is cleared, so the next request gets its full
    // second.
    if (result != -1 || !child(running(), "mVideoMcSp")) {
        g_videoAskedAt = -1;
        return;
    }
    // The first frame that sees the request starts the wait: seen at 12.0 s, it is answered in the
    // first frame at 13.0 s or later.
    if (g_videoAskedAt < 0) g_videoAskedAt = now();
    if (now() - g_videoAskedAt < 1) return;
    gd()->setVideoCallbackNum(options.number("video", 4), false);
    // The value is read back from the game data and not taken from the option, so the line shows
    // what was really set.
    std::printf("[%8.3f s] video result %d\n", now(), gd()->getVideoCallbackNum());
    g_videoAskedAt = -1;
}

bool openRename(const HostOptions& options) {
    parseInputs(options);
    if (options.has("coins")) setUpHostState([&options] { gd()->setCurMoney(options.number("coins", gd()->getCurMoney())); });
    g_pending = true;
    return openHome() != nullptr;
}

// Opens the card first and the dialog from it. False if either does not appear, upon which
// renameFrame ends the run.
bool showRename() {
    // As the profile card's name plate does.
    UserDisplayDialog* card = UserDisplayDialog::openOn(running());
    if (!card) return false;
    card->onInputLayer();
    InputDialog* dialog = renameDialog();
    if (!dialog) return false;
    std::printf("rename: %s, coins %d, name \"%s\"\n", fieldLine(dialog).c_str(), gd()->getCurMoney(),
                info()->getGameName().c_str());
    std::printf("rename controls:\n");
    engine::Node* panel = child(dialog, InputDialog::kPanelName);
    printControl("input box", child(panel, InputDialog::kInputBoxName));
    printControl("pay 300 coins", child(panel, "mPayBtn"));
    printControl("video", child(panel, "mVideoBtn"));
    printControl("close", child(panel, "mCloseBtn"));
    startWatch();
    // Must follow startWatch, which clears this field; otherwise the first frame would report the
    // unchanged text as new.
    g_watch.field = fieldLine(dialog);
    g_videoAskedAt = -1;
    return true;
}

void renameFrame(const HostOptions& options) {
    if (g_pending) {
        if (!settled()) return;
        g_pending = false;
        std::printf("[%8.3f s] profile card, name plate\n", now());
        if (!showRename()) director()->end();
        return;
    }
    // Typing and the video's answer come first, so what they change is found by the comparisons
    // below and printed in the same frame.
    runDueInputs();
    answerVideo(options);
    // Looked up after those two steps because either may have led to the dialog being closed; a
    // pointer taken earlier could then be out of date.
    InputDialog* dialog = renameDialog();
    if (dialog) {
        const std::string field = fieldLine(dialog);
        if (field != g_watch.field) {
            g_watch.field = field;
            std::printf("[%8.3f s] %s\n", now(), field.c_str());
        }
        if (dialog->isKeyboardAttached() != g_watch.keyboard) {
            g_watch.keyboard = dialog->isKeyboardAttached();
            std::printf("[%8.3f s] keyboard %s\n", now(), g_watch.keyboard ? "open" : "closed");
        }
    }
    printWatchChanges();
}

void renameReport(const HostOptions&) {
    // The name is read from the store by its key, so it shows what was saved and not what the
    // running game holds. It is empty if none was stored.
    std::printf("rename dialog %s; stored name \"%s\"\n", renameDialog() ? "open" : "closed",
                engine::UserDefault::getInstance()->getStringForKey("mGameName", "").c_str());
}

// The checks for --type and --erase use the same readKeyInput as parseInputs, so a value accepted
// here can also be read when the scene opens.
HOST_SCENE(HostScene{"rename",
                     "the rename dialog over the profile card (--tap its box and buttons, --type, --erase)",
                     {hostText("type", "--type TEXT@T  type TEXT at T seconds (\\xHH one byte)", "TEXT@SECONDS (\\xHH one byte)",
                               [](const std::string& value) { KeyInput input; return readKeyInput(true, value, input); }),
                      hostText("erase", "--erase N@T  delete N characters before the cursor at T seconds", "COUNT@SECONDS (COUNT 1 or more)",
                               [](const std::string& value) { KeyInput input; return readKeyInput(false, value, input); }),
                      {"coins", true, "--coins N  the coin balance before the scene opens", kWholeNumber, 0},
                      hostWords("video", "--video R  the rewarded video's result (3 earned, 4 failed)", {"3", "4"})},
                     openRename, renameFrame, renameReport});

#if RHYTHM_DEVELOPER
// ---- developer panel (developer builds only) --------------------------------------------

struct PanelWatch {
    int coins = 0;
    int diamonds = 0;
    int tickets = 0;
    bool autoPlay = false;
    bool autoPass = false;
    // Used for printing and, in gmFrame, for comparing two snapshots, so a field added to the
    // struct has to be added here too or its changes go unnoticed.
    std::string line() const {
        char text[160];
        std::snprintf(text, sizeof text, "coins %d, diamonds %d, tickets %d, auto play %s, auto pass %s", coins,
                      diamonds, tickets, autoPlay ? "on" : "off", autoPass ? "on" : "off");
        return text;
    }
    // Takes all five values in one go, so that a printed line describes a single moment.
    static PanelWatch read() {
        PanelWatch w;
        w.coins = gd()->getCurMoney();
        w.diamonds = gd()->getCurDiamond();
        w.tickets = gd()->getCurrentTicket();
        w.autoPlay = gd()->devAutoPlay;
        w.autoPass = gd()->devAutoPass;
        return w;
    }
};
PanelWatch g_panel;

bool openGm(const HostOptions&) {
    g_pending = true;
    return openHome() != nullptr;
}

bool showGm() {
    auto* home = dynamic_cast<HomeScene*>(running());
    if (!home) return false;
    // As a tap on the currency bar's unseen developer button does.
    auto* button = dynamic_cast<MySprite*>(child(child(home, "mUserBg"), "mGmBtn"));
    if (!button) return false;
    button->activate();
    // Whether the button worked is judged by the panel being on the running scene right after its
    // activation.
    engine::Node* panel = child(running(), GmDialog::kNodeName);
    if (!panel) return false;
    // Read after the panel has opened, as the baseline against which gmFrame compares.
    g_panel = PanelWatch::read();
    std::printf("developer panel: %s\n", g_panel.line().c_str());
    std::printf("developer panel controls:\n");
    for (int block = 1; block <= 3; ++block) {
        std::printf("  %s\n", labelText(child(panel, "gmTitle" + std::to_string(block))).c_str());
        for (int slot = 1; slot <= 4; ++slot) {
            // Names are built from both numbers, so block 2, slot 3 is "gmBtn2_3", while the label
            // inside is named by the slot alone. A slot without a button is skipped, unlike the
            // fixed controls below, which print as missing.
            engine::Node* button = child(panel, "gmBtn" + std::to_string(block) + "_" + std::to_string(slot));
            if (!button) continue;
            printControl(labelText(child(button, "gmBtnLabel" + std::to_string(slot))), button);
        }
    }
    for (const char* name : {"signBtn", "autoBtn", "autoPassBtn", "openBossBtn", "openDailyBtn", "testEndBtn",
                             "testDoBtn", "backItem"}) {
        printControl(name, child(panel, name));
    }
    return true;
}

void gmFrame(const HostOptions&) {
    if (g_pending) {
        if (!settled()) return;
        g_pending = false;
        std::printf("[%8.3f s] developer button\n", now());
        if (!showGm()) director()->end();
        return;
    }
    const PanelWatch w = PanelWatch::read();
    // Nothing is printed while the line reads the same, so the output holds one line for each
    // change seen and not one for each frame.
    if (w.line() == g_panel.line()) return;
    g_panel = w;
    std::printf("[%8.3f s] %s\n", now(), w.line().c_str());
}

void gmReport(const HostOptions&) {
    engine::Node* panel = child(running(), GmDialog::kNodeName);
    // The values are read afresh, so they are reported even when the panel has been closed; the
    // captions need the open panel.
    std::printf("developer panel %s; %s\n", panel ? "open" : "closed", PanelWatch::read().line().c_str());
    if (panel) {
        std::printf("developer panel captions: \"%s\", \"%s\"\n",
                    labelText(child(child(panel, "autoBtn"), "autoLabel")).c_str(),
                    labelText(child(child(panel, "autoPassBtn"), "autoPassLabel")).c_str());
    }
}

HOST_SCENE(HostScene{"gm", "the developer panel over the home scene (developer builds only; --tap its buttons)",
                     {}, openGm, gmFrame, gmReport});
#endif

}  // namespace
