// Host scenes of the story pages: the story page, the weekly story page and the mod carousel,
// each opened on the home scene as its mod tab would show it. Each prints what it shows (the
// chapters and their songs, the week cards with their levels and gifts, the covers and the
// panel) with the window points of the buttons to tap, again whenever that changes, and at the
// end the stored progress.
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "app/HostScenes.h"
#include "app/PlayWatch.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/UserDefault.h"
#include "home/HomeScene.h"
#include "kit/MySprite.h"
#include "songs/ModLayer.h"
#include "songs/NewStoryLayer.h"
#include "songs/StoryLayer.h"
#include "songs/StoryPageKit.h"
#include "state/GameData.h"
#include "state/models/ModModel.h"
#include "state/models/NewStoryModel.h"
#include "state/models/SongModel.h"
#include "state/models/StoryModel.h"

namespace {

// Story page, weekly page and mod carousel are each looked up under this one child name, so page()
// finds whichever is open; code that needs a particular type casts the result.
const char* const kPageName = "mModLayer";
const HostOptionSpec kVideoOption = hostWords("video", "--video R  the rewarded video's result (3 earned, 4 failed)", {"3", "4"});
const HostOptionSpec kCoinsOption{"coins", true, "--coins N  coins held", kWholeNumber, 0};

engine::Director* director() { return engine::Director::getInstance(); }
GameData* gd() { return GameData::getInstance(); }
engine::Scene* running() { return director()->getRunningScene(); }
engine::Node* page() { return running() ? running()->getChildByName(kPageName) : nullptr; }

// The centre is taken in the node's own coordinates and then converted, so the node's anchor point
// and the position of its parents need no separate handling. A button of 100 by 40 gives the local
// point (50, 20), printed where that lands in the window. The node must not be null.
std::string at(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    const engine::Vec2 p = node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    char text[48];
    std::snprintf(text, sizeof text, "(%.0f, %.0f)", p.x, p.y);
    return text;
}

// A stored int, or "-" when the key was never written.
std::string storedInt(const std::string& key) {
    // The default handed to the store doubles as the marker for a missing key, so a stored 0
    // prints as "0" and stays distinct from "-". A key that really held -99999 would also print
    // "-".
    const int kUnset = -99999;
    const int value = engine::UserDefault::getInstance()->getIntegerForKey(key.c_str(), kUnset);
    return value == kUnset ? "-" : std::to_string(value);
}

// Accepts null, so callers can pass the result of getChildByName directly: a missing child counts
// as not shown, as does one with a hidden ancestor.
bool shown(const engine::Node* node) { return node && storypage::visibleUpToRoot(node); }

// A null node or one that is not a label gives an empty string, because dynamic_cast yields null
// for both. weeklyState relies on this to tell a level without a song.
std::string labelText(const engine::Node* node) {
    auto* label = dynamic_cast<const engine::Label*>(node);
    return label ? label->getString() : "";
}

std::string songName(int id) {
    SongModel* song = gd()->getSongByID(id);
    return song ? song->getSongName() : "(no such song)";
}

// Out of review mode, with the catalogue of the full game, past the first launch.
void prepareGame() {
    gd()->setIsShowSignDialog(false);
    gd()->setFirstGame(false);
    gd()->setIsGoogleSH(false);
    gd()->addSongList();
}

// The home scene after a story song, with the page of the mod tab in place of the one it would
// choose: the home scene then shows that page as its mod tab.
template <typename Page>
Page* openOnHome(const HostOptions& options) {
    // The mode is set before the home scene is created, so the scene is built with the story mode
    // already in place.
    gd()->setCurModel(StoryLayer::kStoryGameMode);
    if (options.has("coins")) setUpHostState([&options] { gd()->setCurMoney(options.number("coins", 0)); });
    HomeScene* home = HomeScene::create();
    if (!home) return nullptr;
    director()->replaceScene(home);
    // The scene change is applied at once rather than left pending, so that running() is already
    // this home scene when the page is added and the first frame looks for it.
    director()->applyPendingSceneChange();
    // The home scene's own page carries the same name as the new one. Left in place, it could be
    // the one page() finds.
    home->removeChildByName(kPageName);
    return storypage::addTabPage<Page>(home);
}

// The rewarded video answers a second after it was asked for, when --video says how.
struct VideoAnswer {
    // Time at which the open request was first seen, in director seconds; -1 means no request is
    // being timed.
    double askedAt = -1;
    void frame(const HostOptions& options) {
        // A request counts as open while the result is still -1 and the running scene has its
        // video node. When either stops holding, the timer is dropped, so a later request gets its
        // own full second.
        if (!options.has("video") || gd()->getVideoCallbackNum() != -1 || !running() ||
            !running()->getChildByName("mVideoMcSp")) {
            askedAt = -1;
            return;
        }
        const double now = director()->getTotalTime();
        // The first frame that sees the request starts the timer. Seen at 12.0 s, it is answered
        // on the first frame at or after 13.0 s; a frame at 12.9 s returns below.
        if (askedAt < 0) askedAt = now;
        if (now - askedAt < 1) return;
        // Once this is set the result is no longer -1, so the guard above keeps further frames
        // from answering again until the value goes back to -1.
        gd()->setVideoCallbackNum(options.number("video", 4), false);
        std::printf("video result %d\n", gd()->getVideoCallbackNum());
        askedAt = -1;
    }
};

// Prints `state` when it differs from the last one printed.
struct Printer {
    std::string last;
    // An empty state on a fresh printer equals `last` and prints nothing. A caller with nothing
    // new to say can therefore return the printer's own `last`, as modsState does while things
    // move. The flush makes the text appear at once even when the output is a pipe or a file.
    void show(const std::string& state) {
        if (state == last) return;
        last = state;
        std::printf("%s", state.c_str());
        std::fflush(stdout);
    }
};

// The song a page is about to start, once its delayed start is armed.
std::string playState() {
    std::ostringstream out;
    // With no start armed the result is empty, so the page states append it unconditionally. The
    // armed start shows up as a change of state and is printed once.
    if (page() && page()->isScheduled(storypage::kStartKey)) {
        out << "starting: song " << gd()->getCurSong() << " " << songName(gd()->getCurSong()) << ", mode "
            << gd()->getCurModel() << ", scenario " << gd()->getCurScenarioModel() << "\n";
    }
    return out.str();
}

// ---- story page ------------------------------------------------------------------------

Printer g_story;
VideoAnswer g_storyVideo;

// Songs are named by chapter and position, both from zero: the first song of chapter 2 is
// "mStorySong2_0". Null at each missing level of the tree, including when no page is open.
engine::Node* storySongNode(int chapter, int position) {
    engine::Node* scroll = page() ? page()->getChildByName("mStoryScrollView") : nullptr;
    engine::Node* container = scroll ? scroll->getChildByName("mStoryModelNode") : nullptr;
    if (!container) return nullptr;
    return container->getChildByName("mStorySong" + std::to_string(chapter) + "_" + std::to_string(position));
}

// Reads the state from what is drawn rather than from the stored unlocks: a picture tinted to 20,
// 20, 20 is dark, and other colours count as in reach. The node needs its "mStorySp" child and a
// parent.
std::string storyLook(const engine::Node* node) {
    const engine::Color3B colour = node->getChildByName("mStorySp")->getColor();
    if (colour.r == 20 && colour.g == 20 && colour.b == 20) return "dark";
    // The glow is a sibling of the song node, not a child of it, so it is recognised by its
    // picture and by sitting at exactly the same position.
    for (engine::Node* other : node->getParent()->getChildren()) {
        if (storypage::pictureOf(other) == "story/gs_pic_4.png" && other->getPosition() == node->getPosition()) {
            return "in reach, glowing";
        }
    }
    return "in reach";
}

std::string storyState() {
    std::ostringstream out;
    for (int k = 0; k < gd()->getStoryModelCount(); ++k) {
        StoryModel* row = gd()->getStoryModel(k);
        if (!row) continue;
        out << "story: chapter " << k << " (further songs to the " << (row->getStoryDirection() == 0 ? "right" : "left")
            << ")\n";
        for (size_t i = 0; i < row->StorySongIds.size(); ++i) {
            const int id = row->StorySongIds[i];
            engine::Node* node = storySongNode(k, static_cast<int>(i));
            // Songs the page has made no node for are left out, so the list tells what is on the
            // page, not what the story rows contain.
            if (!node) continue;
            out << "  song " << id << " " << songName(id) << ": " << storyLook(node);
            if (shown(node->getChildByName("mSongRating"))) out << ", complete";
            // Start, coins and video are tested independently; a song can list several buttons,
            // and a hidden one gives no tap point.
            if (engine::Node* start = node->getChildByName("mStoryStartBtn"); shown(start)) out << "; start at " << at(start);
            if (engine::Node* money = node->getChildByName("mStoryMoneyBtn"); shown(money)) {
                out << "; coins " << labelText(money->getChildByName("mBuyLabel")) << " at " << at(money);
            }
            if (engine::Node* video = node->getChildByName("mStoryUnlockBtn"); shown(video)) out << "; video at " << at(video);
            out << "\n";
        }
    }
    const bool popUp = page() && page()->getChildByName("mModSongLayer") && page()->getChildByName("mModSongLayer")->isVisible();
    out << "story: coins " << gd()->getCurMoney() << ", compensation "
        << (gd()->getStoryModeCompensation() ? "settled" : "owed") << (popUp ? " (pop-up shown: tap anywhere)" : "")
        << (running() && running()->getChildByName("mMoneyDialog") ? ", not-enough-coins dialog open" : "") << "\n";
    out << playState();
    return out.str();
}

bool openStory(const HostOptions& options) {
    prepareGame();
    // These settings come before openOnHome, because the page is created there and should find the
    // unpaid compensation and the opened mods.
    if (options.has("compensation")) {
        setUpHostState([] { gd()->setStoryModeCompensation(false); });
        // Mods opened before the story mode came are what the compensation pays for.
        for (int i = 1; i < gd()->getModModelCount(); ++i) {
            // An unlock value of 0 means open, as modsState prints it. The loop starts at 1, so
            // mod 0 keeps the state it has.
            if (ModModel* mod = gd()->getModModel(i)) mod->setModUnlock(0);
        }
    }
    g_story = Printer();
    g_storyVideo = VideoAnswer();
    return openOnHome<StoryLayer>(options) != nullptr;
}

// A page is printed once it has slid into place.
bool pageStands() { return page() && page()->getPositionX() == 0; }

// Scroll offset seen in the previous frame, compared with the current one to tell whether the list
// stands still.
engine::Vec2 g_storyOffset;

// The video timer runs before the page checks, so an answer is given even while the list scrolls
// or the page slides. The offset must be compared before it is overwritten; otherwise the list
// would count as still in every frame.
void storyFrame(const HostOptions& options) {
    g_storyVideo.frame(options);
    auto* scroll = page() ? dynamic_cast<engine::ScrollView*>(page()->getChildByName("mStoryScrollView")) : nullptr;
    // While the list scrolls (or eases back into its range) only where it stops is printed.
    const engine::Vec2 offset = scroll ? scroll->getContentOffset() : engine::Vec2();
    const bool still = offset == g_storyOffset;
    g_storyOffset = offset;
    if (pageStands() && still) g_story.show(storyState());
}

// The unlocks are read straight from the store by key, not from the story rows, so the line shows
// what was written, with "-" for a song whose key was never set.
void storyReport(const HostOptions&) {
    std::printf("stored:");
    for (int k = 0; k < gd()->getStoryModelCount(); ++k) {
        if (StoryModel* row = gd()->getStoryModel(k)) {
            for (int id : row->StorySongIds) {
                std::printf(" mStoryUnlock_%d=%s", id, storedInt("mStoryUnlock_" + std::to_string(id)).c_str());
            }
        }
    }
    std::printf(" mCurMoney=%d mStoryModeCompensation=%d\n", gd()->getCurMoney(), gd()->getStoryModeCompensation() ? 1 : 0);
}

HOST_SCENE(HostScene{"story",
                     "the story page on the home scene: chapters, songs in reach, unlocks (--tap a button), song starts",
                     {kCoinsOption, kVideoOption,
                      {"compensation", false, "--compensation  the mods were opened before the story mode came"},
                      songAutoplayOption()},
                     openStory, storyFrame, storyReport});

// ---- weekly story page -----------------------------------------------------------------

Printer g_weekly;

std::string weeklyState() {
    std::ostringstream out;
    auto* layer = dynamic_cast<NewStoryLayer*>(page());
    auto* scroll = layer ? dynamic_cast<engine::ScrollView*>(layer->getChildByName("mNewStoryScroll")) : nullptr;
    if (!scroll) return "weekly: no page\n";
    const int weeks = gd()->getWeekAll();
    const engine::Vec2 offset = scroll->getContentOffset();
    out << "weekly: " << weeks << " weeks, card height " << layer->getItemHeight() << ", offset (" << offset.x << ", "
        << offset.y << ")\n";
    for (int week = 1; week <= weeks; ++week) {
        // Weeks count from 1 but the cards are named from 0, so week 1 is "mNewStoryItemBg0".
        engine::Node* card = scroll->getContainer()->getChildByName("mNewStoryItemBg" + std::to_string(week - 1));
        const std::vector<NewStoryModel*> rows = gd()->getNewStoryWeekList(week);
        out << "  week " << week << ": " << rows.size() << " level" << (rows.size() == 1 ? "" : "s");
        // A week without a card or without rows gets its level count and nothing more; the card is
        // dereferenced from here on.
        if (!card || rows.empty()) {
            out << "\n";
            continue;
        }
        engine::Node* progress = card->getChildByName("mNewStoryItemProgress");
        out << "; progress " << (shown(progress) ? storypage::pictureOf(progress) : "hidden") << "\n";
        // The line above counts the rows of the week, but the buttons stop at kShownLevels, so a
        // week may report more levels than are listed below it.
        for (int n = 1; n <= static_cast<int>(rows.size()) && n <= NewStoryLayer::kShownLevels; ++n) {
            engine::Node* button = card->getChildByName("mNewStoryItemBtn" + std::to_string(n));
            if (!button) continue;
            const std::string picture = storypage::pictureOf(button);
            const std::string name = labelText(button->getChildByName("mNewStoryItemBtnLabel" + std::to_string(n)));
            // An empty name is tested first, so a level without a song prints "-" whatever its
            // picture is. The light for the level played last is independent and can accompany
            // each of these states.
            out << "    level " << n << " " << (name.empty() ? "(no song)" : name) << ": "
                << (name.empty() ? "-" : picture == "story/gsms_bt_2.png" ? "completed" : "open")
                << (shown(button->getChildByName("mNewStoryItemBtnLight" + std::to_string(n))) ? ", played last" : "")
                << " at " << at(button) << "\n";
        }
        for (int g = 1; g <= static_cast<int>(rows.size()) && g <= NewStoryLayer::kShownLevels; ++g) {
            engine::Node* gift = card->getChildByName("mNewStoryItemGift" + std::to_string(g));
            engine::Node* glow = card->getChildByName("mNewStoryItemGiftImg" + std::to_string(g));
            // The rays are a child of the glow, and their name ends in the gift number times 11:
            // gift 2 has "mNewStoryItemGiftImg2" with "mNewStoryItemGiftImg22" inside it.
            engine::Node* rays = glow ? glow->getChildByName("mNewStoryItemGiftImg" + std::to_string(g * 11)) : nullptr;
            if (!gift) continue;
            // The claimed picture wins over the rays. Otherwise only fully opaque rays mean
            // claimable; missing or partly transparent ones read as waiting.
            const char* look = storypage::pictureOf(gift) == "story/gsms_pic_3_2.png" ? "claimed"
                               : rays && rays->getOpacity() == 255                    ? "claimable"
                                                                                       : "waiting";
            out << "    gift " << g << " (" << rows[g - 1]->getNewStoryModelRewardNum() << " diamonds): " << look << " at "
                << at(gift) << "\n";
        }
    }
    out << "weekly: diamonds " << gd()->getCurDiamond();
    engine::Scene* scene = running();
    // These pop-ups are looked up on the scene, not on the page, so they are reported while the
    // page beneath stays unchanged.
    for (const char* popUp : {"NewStoryRuleDialog", "NewStoryChallengeDialog", "GetShopRewardDialog"}) {
        if (scene && scene->getChildByName(popUp)) out << "; " << popUp << " open";
    }
    out << "\n";
    return out.str();
}

// "W.L,W.L": the levels already completed; marks them when `apply`, else only checks the form.
bool markCompleted(const std::string& list, bool apply) {
    std::stringstream in(list);
    std::string item;
    bool any = false;
    // For "1.2,3.1" the loop reads week 1 level 2, then week 3 level 1. An empty entry, as in
    // "1.2,,3.1", has no dot and fails. A trailing comma passes, since getline finds nothing after
    // it, and an empty list returns false because `any` stays false.
    while (std::getline(in, item, ',')) {
        const size_t dot = item.find('.');
        int week = 0, level = 0;
        if (dot == std::string::npos || !parseWholeNumber(item.substr(0, dot), week) ||
            !parseWholeNumber(item.substr(dot + 1), level) || week < 0 || level < 0) {
            return false;
        }
        // Levels are marked while the list is being read, so entries ahead of a malformed one
        // would already be applied. The option's form check runs this same function with `apply`
        // false, which changes nothing.
        if (apply) setUpHostState([week, level] { gd()->setWeekBarrierStatus(week, level, 1); });
        any = true;
    }
    return any;
}

bool openWeekly(const HostOptions& options) {
    prepareGame();
    if (options.has("completed")) markCompleted(options.value("completed"), true);
    if (options.has("last")) gd()->setLastStoryChallengeIndex(options.number("last", 0));
    // The flag is true once the rules pop-up has been closed, despite how its name reads. It is
    // set before the page is created, like the completed levels and the last index.
    if (options.has("rules-closed")) gd()->setIsFirstOpenStory(true);
    g_weekly = Printer();
    return openOnHome<NewStoryLayer>(options) != nullptr;
}

void weeklyFrame(const HostOptions&) {
    if (pageStands()) g_weekly.show(weeklyState());
}

void weeklyReport(const HostOptions&) {
    std::printf("stored:");
    for (int week = 1; week <= gd()->getWeekAll(); ++week) {
        const int rows = static_cast<int>(gd()->getNewStoryWeekList(week).size());
        // Capped at kShownLevels like the gifts in weeklyState, so the report at the end covers
        // the same gift numbers as the page listing.
        for (int g = 1; g <= rows && g <= NewStoryLayer::kShownLevels; ++g) {
            std::printf(" week%dGift%dStatus=%d", week, g, gd()->getWeekGiftStatus(week, g));
        }
    }
    std::printf(" mCurDiamond=%d isFirstOpenStory=%d\n", gd()->getCurDiamond(), gd()->getIsFirstOpenStory() ? 1 : 0);
}

HOST_SCENE(HostScene{"weekly",
                     "the weekly story page on the home scene: week cards, level states, progress and gifts (--tap one)",
                     {hostText("completed", "--completed W.L,..  weekly story levels already completed", "a list of WEEK.LEVEL (whole numbers)",
                               [](const std::string& list) { return markCompleted(list, false); }),
                      {"last", true, "--last N  the index of the level played last", kWholeNumber, 0},
                      {"rules-closed", false, "--rules-closed  the rules pop-up was closed before"}},
                     openWeekly, weeklyFrame, weeklyReport});

// ---- mod carousel ----------------------------------------------------------------------

Printer g_mods;
VideoAnswer g_modsVideo;

std::string modsState() {
    std::ostringstream out;
    auto* layer = dynamic_cast<ModLayer*>(page());
    engine::Node* covers = layer ? layer->getChildByName("mCoverNode") : nullptr;
    if (!covers) return "mods: no page\n";
    // While covers move, and until the panel stands, nothing new is printed.
    if (layer->isBusy() || !layer->getChildByName("mModLabelSp")) return g_mods.last;
    // The model row may be missing for the centred index, hence the null checks; an unlock value
    // other than 0 means locked.
    const int current = layer->getCurrentCover();
    ModModel* mod = gd()->getModModel(current);
    out << "mods: " << gd()->getModModelCount() << " mods, centred " << current << " "
        << (mod ? mod->getModName() : "(no row)") << (mod && mod->getModUnlock() != 0 ? " (locked)" : " (open)")
        << "\n";
    for (int i = 0; i < gd()->getModModelCount(); ++i) {
        // Covers carry their mod's index as tag. An index without a cover is skipped, so the
        // carousel may hold fewer covers than there are mods.
        engine::Node* cover = covers->getChildByTag(i);
        if (!cover) continue;
        char line[96];
        // The red channel stands for the grey level: 255 is an untinted cover, and lower values
        // are darker.
        std::snprintf(line, sizeof line, "  cover %d: x %.0f, y %.0f, scale %.2f, grey %d\n", i, cover->getPositionX(),
                      cover->getPositionY(), cover->getScaleX(), cover->getColor().r);
        out << line;
    }
    out << "  songs:";
    if (engine::Node* names = layer->getChildByName("mSongNameNode")) {
        // The labels are the odd children of this node: with six children, entries 1, 3 and 5 are
        // read. The comma test uses i > 1 because the first label is at 1.
        for (size_t i = 1; i < names->getChildren().size(); i += 2) {
            out << (i > 1 ? ", " : " ") << labelText(names->getChildren()[i]);
        }
    }
    out << "\n";
    for (const char* name : {"mStartBtn", "mVideoBtn", "mLeftBtn", "mRightBtn"}) {
        if (engine::Node* button = layer->getChildByName(name); shown(button)) out << "  " << name << " at " << at(button) << "\n";
    }
    // The song list hangs on the scene here, whereas the story page looks for a child of the same
    // name on itself. A missing layer or inner node means the list is closed, and the state goes
    // on without it.
    if (engine::Node* panel = running() && running()->getChildByName("mModSongLayer")
                                  ? running()->getChildByName("mModSongLayer")->getChildByName("mModSongLayerNode")
                                  : nullptr) {
        // Printed once it has grown in.
        if (panel->getScaleX() < 1) return g_mods.last;
        out << "  song list:";
        for (engine::Node* row : panel->getChildren()) {
            // The panel's other children, such as the button to play from the beginning, are
            // passed over by name.
            if (row->getName() != "mSongNode") continue;
            // The cast is needed for isEnabled(). A row without such a sprite is reported as
            // having no song, while a disabled one means that the song is locked.
            auto* start = dynamic_cast<MySprite*>(row->getChildByName("Start"));
            if (!start) {
                out << " (no song);";
                continue;
            }
            out << " " << labelText(row->getChildByName("mTitle2")) << " "
                << (start->isEnabled() ? "play at " + at(start) : std::string("locked")) << ";";
        }
        if (engine::Node* begin = panel->getChildByName("mPlayBeginBtn")) out << " from the beginning at " << at(begin);
        out << "\n";
    }
    out << playState();
    return out.str();
}

bool openMods(const HostOptions& options) {
    prepareGame();
    // Chosen before the page is created, so the carousel is built around this cover instead of
    // having to move to it.
    if (options.has("cover")) gd()->setCurCoverNum(options.number("cover", 0));
    g_mods = Printer();
    g_modsVideo = VideoAnswer();
    return openOnHome<ModLayer>(options) != nullptr;
}

// Answers the video first, since a result may change the mod's state; the state read afterwards in
// the same frame is the later one.
void modsFrame(const HostOptions& options) {
    g_modsVideo.frame(options);
    if (pageStands()) g_mods.show(modsState());
}

void modsReport(const HostOptions&) {
    std::printf("stored:");
    for (int i = 0; i < gd()->getModModelCount(); ++i) {
        if (ModModel* mod = gd()->getModModel(i)) {
            // The key uses the mod's own index rather than its place in the list, so the line
            // stays right if the two differ.
            std::printf(" mModUnlock_%d=%s", mod->getModIndex(), storedInt("mModUnlock_" + std::to_string(mod->getModIndex())).c_str());
        }
    }
    std::printf(" mode %d, song %d\n", gd()->getCurModel(), gd()->getCurSong());
}

HOST_SCENE(HostScene{"mods",
                     "the mod carousel on the home scene: covers by distance, panel, song list (--tap arrows and buttons)",
                     {kVideoOption, {"cover", true, "--cover N  the mod centred first", kWholeNumber, 0}, songAutoplayOption()},
                     openMods, modsFrame, modsReport});

}  // namespace
