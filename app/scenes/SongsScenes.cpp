// Host scene of the song list: the home scene on its songs tab. It prints the visible cells (id,
// name, grade, lock, price, the buttons that show and where to tap them) whenever they change,
// and, while it runs, the balances, the pop-ups, the previews and the start of a song.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include "app/DialogControls.h"
#include "app/HostDrags.h"
#include "app/HostScenes.h"
#include "app/PlayWatch.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/TableView.h"
#include "engine/UserDefault.h"
#include "home/HomeScene.h"
#include "kit/xalUITableView.h"
#include "songs/SongLayer.h"
#include "startup/DownLoadLayer.h"
#include "state/GameData.h"
#include "state/models/SongModel.h"
#include "state/models/TabModel.h"

namespace {

// Indexed by a song's rating, 0 for "C" up to 4 for "S+". gradeOf tests that range before it reads
// the table, so a letter added here needs its upper bound raised too.
const char* const kGradeLetters[] = {"C", "B", "A", "S", "S+"};
// The rewarded video answers this long after it was asked for.
const double kVideoAnswerSeconds = 1.0;

GameData* gd() { return GameData::getInstance(); }
engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }
double now() { return engine::Director::getInstance()->getTotalTime(); }

// Null in two cases: no scene is running, or the running scene has no child of that name that is
// really a SongLayer. frameSongs and reportSongs both test for it, since the list goes away when
// another scene takes over.
SongLayer* songPage() {
    engine::Scene* scene = running();
    return scene ? dynamic_cast<SongLayer*>(scene->getChildByName(SongLayer::kNodeName)) : nullptr;
}

// State 2 has no case of its own: it and any value outside 0, 1 and 3 read as a video lock.
// rowsText relies on the same numbers when it picks a price.
std::string lockWord(int state) {
    switch (state) {
        case 0: return "owned";
        case 1: return "locked, diamonds";
        case 3: return "locked, coins";
        default: return "locked, video";
    }
}

// The better of the two ratings counts: 1 and 3 give "S". When the larger one falls outside 0 to
// 4, as with -1 and -1, the song gets "-".
std::string gradeOf(const SongModel* song) {
    const int grade = std::max(song->getSongRating(), song->getSongStoryRating());
    return grade >= 0 && grade <= 4 ? kGradeLetters[grade] : "-";
}

// One line a visible row, top first.
std::string rowsText(SongLayer* page) {
    std::string out;
    for (engine::Node* bg : page->liveCells()) {
        // The preview button's tag carries the song id, which is the way from a cell back to its
        // record. Cells without that button, or with an id that has no record, are left out.
        engine::Node* preview = bg->getChildByName("mShiTingtBtn");
        SongModel* song = preview ? gd()->getSongByID(preview->getTag()) : nullptr;
        if (!song) continue;
        const int state = song->getSongIsUnlock();
        std::string price;
        // The price stays empty for owned and video songs, and the line below then drops the space
        // before it as well. Coin prices come straight from the record, diamond prices through the
        // page's own calculation.
        if (state == 3) price = std::to_string(song->getSongUnlockNum());
        if (state == 1) price = std::to_string(SongLayer::diamondPrice(song));
        std::string buttons;
        for (const char* name : {"Start", "Buy", "Video", "Dia"}) {
            engine::Node* b = bg->getChildByName(name);
            // Buttons that are absent and buttons that are hidden count alike, so the line names
            // just what can be tapped now.
            if (!b || !b->isVisible()) continue;
            buttons += " " + tapPoint(name, b);
        }
        engine::Node* ring = preview->getChildByName("mCounterProgressSp");
        engine::Node* disc = bg->getChildByName("mSongIcon");
        // Downloading wins over playing when both hold. Playing is read from the disc icon: one
        // running action on it is enough.
        const char* look = ring && ring->isVisible()                               ? " (downloading)"
                           : disc && disc->getNumberOfRunningActions() > 0 ? " (playing)"
                                                                              : "";
        engine::Node* border = bg->getChildByName("mBgBorder");
        char line[512];
        std::snprintf(line, sizeof(line), "songs: %d \"%s\" grade %s, %s%s%s, buttons:%s, %s%s%s\n",
                      song->getSongId(), song->getSongName().c_str(), gradeOf(song).c_str(), lockWord(state).c_str(),
                      price.empty() ? "" : " ", price.c_str(), buttons.c_str(), tapPoint("preview", preview).c_str(), look,
                      border && border->isVisible() ? ", featured" : "");
        out += line;
    }
    if (page->offersMoreSongsRow()) out += "songs: last row \"Get More Songs\"\n";
    return out;
}

// Gives one line ending in a line break, so that rowsText can follow it directly, or nothing when
// the page is not in its home form.
std::string tabText(SongLayer* page) {
    if (!page->getIsHome()) return "";
    const int tab = gd()->getSongType();
    TabModel* record = gd()->getTabModel(tab);
    std::string out = "songs: tab " + std::to_string(tab) + " " + (record ? record->getTabName() : "?") + ", " +
                      std::to_string(page->getItemCount()) + " songs; tabs:";
    // The tab buttons and arrows sit several nodes deep, and each lookup passes null on. If a
    // level is missing, the line still comes out with the tab name and song count, only without
    // the tap points.
    engine::Node* clip = page->getChildByName("clipNode");
    engine::Node* back = clip ? clip->getChildByName("mSongsTypeNode") : nullptr;
    engine::Node* row = back ? back->getChildByName("mSongBtnNode") : nullptr;
    for (int i = 0; row && i < gd()->getTabModelCount(); ++i) {
        TabModel* t = gd()->getTabModel(i);
        // A tab's button bears the tab's name as its node name, so the record's name serves both
        // to find the button and to label its tap point.
        engine::Node* b = t ? row->getChildByName(t->getTabName()) : nullptr;
        if (!b) continue;
        out += " " + tapPoint(t->getTabName(), b);
    }
    // The arrows step to the tab before or after the open one and scroll the row to it.
    out += "; arrows:";
    for (const char* name : {"mLeftBtn", "mRightBtn"}) {
        if (engine::Node* arrow = back ? back->getChildByName(name) : nullptr) out += " " + tapPoint(name, arrow);
    }
    return out + "\n";
}

// frameSongs compares this text with the last one on each frame. Keep out of it whatever moves by
// itself, such as the time, or a line would be printed every frame; the caller puts the time in
// front instead.
std::string statusText() {
    engine::Scene* scene = running();
    std::string popUps;
    if (scene) {
        for (const char* name : {"mMoneyDialog", "ShopDiamondTipDialog", "mVideoMcSp"}) {
            // Pop-ups are looked for on the running scene, not on the song page, so they are
            // reported even when the page is gone.
            if (!scene->getChildByName(name)) continue;
            if (!popUps.empty()) popUps += ", ";
            popUps += name;
        }
    }
    char line[256];
    std::snprintf(line, sizeof(line), "songs: balance %d coins, %d diamonds; pop-ups: %s; preview %d\n",
                  gd()->getCurMoney(), gd()->getCurDiamond(), popUps.empty() ? "none" : popUps.c_str(),
                  gd()->getCurShiTingId());
    return line;
}

// Goes by type, not by node name, and looks at the scene's direct children only.
bool downloadScreenUp() {
    engine::Scene* scene = running();
    if (!scene) return false;
    for (engine::Node* child : scene->getChildren()) {
        if (dynamic_cast<DownLoadLayer*>(child)) return true;
    }
    return false;
}

// What the last frame saw. frameSongs prints where the present differs from it, then stores the
// present; openSongs starts it afresh.
struct Watch {
    std::string shown;
    // The list's offset a frame ago: while it scrolls only where it stops is printed.
    engine::Vec2 offset;
    std::string status;
    // These two flags hold last frame's answer, so that a start or a download screen is printed
    // once when it appears and not on each frame it lasts.
    bool starting = false;
    bool download = false;
    // Engine time at which the open video request was first seen; -1 while there is none.
    double videoAskedAt = -1;
};
Watch watch;

// The song tabs the page will show: the rows of the tab table the run reads.
std::string checkSongs(const HostOptions& options) {
    if (!options.has("tab")) return "";
    const std::string table = options.assets + "/data/" + (options.has("review") ? "tablist_ios.csv" : "tablist.csv");
    std::ifstream in(table);
    std::string line;
    // Counting from -1 lets the header bring the count to 0, and blank lines add nothing. A header
    // and five tabs give 5, so tabs 0 to 4 pass and 5 is refused with "from 0 to 4".
    int rows = -1;  // the header
    while (std::getline(in, line)) {
        if (line.find_first_not_of(" \t\r") != std::string::npos) ++rows;
    }
    const int tab = options.number("tab", 1);
    // With an empty or unreadable table the count is 0 or -1; the floor of 1 still lets tab 0
    // through.
    if (tab < std::max(rows, 1)) return "";
    return "--tab takes a tab from 0 to " + std::to_string(std::max(rows - 1, 0)) + " (the rows of " + table + ")";
}

// A song bought or unlocked is not always playable here: one that is not built in needs its
// chart and audio, which the sample assets lack and only a content server brings.
void printWhetherPlayable(int song) {
    const std::vector<int>& builtIn = gd()->getBuiltInSongList();
    if (std::find(builtIn.begin(), builtIn.end(), song) != builtIn.end()) return;
    auto* files = engine::FileUtils::getInstance();
    const std::string id = std::to_string(song);
    const bool chart = files->isFileExist("data/" + id + ".csv");
    const bool audio = files->isFileExist("data/" + id + ".mp3");
    if (chart && audio) return;
    std::printf("[%8.3f s] songs: song %d cannot be played on these assets (%s): only a content server "
                "brings its files\n",
                now(), song, !chart && !audio ? "no chart, no audio" : !chart ? "no chart" : "no audio");
}

bool openSongs(const HostOptions& options) {
    // With an empty record the first list and the first status always differ from it, so both get
    // printed.
    watch = Watch();
    parseDrags(options);
    if (!options.has("review")) {
        // The flag is changed before the lists are read again, so that they are read outside
        // review mode.
        gd()->setIsGoogleSH(false);
        gd()->addOtherList();
        gd()->addSongList();
    }
    // The callback holds the options by reference, so it may only run while they exist. Asking
    // has() first keeps a given balance of 0 apart from no balance given, which leaves the current
    // one alone.
    setUpHostState([&options] {
        if (options.has("coins")) gd()->setCurMoney(options.number("coins", 0));
        if (options.has("diamonds")) gd()->setCurDiamond(options.number("diamonds", 0));
    });
    if (options.has("tab")) gd()->setSongType(options.number("tab", 1));
    if (options.has("first-song")) gd()->setIsFirstSong(true);
    // Not the first launch, whose dialogue would come first; and the sign-in calendar would
    // open by itself over the list.
    gd()->setFirstGame(false);
    gd()->setIsShowSignDialog(false);
    // The home scene is created last, after the tab, balances and flags above are set, so it is
    // built from them. If creation fails, the running scene stays in place.
    HomeScene* home = HomeScene::create();
    if (!home) return false;
    engine::Director::getInstance()->replaceScene(home);
    return true;
}

// Drags due now run before the offset is read, so a move they make at once already counts as
// scrolling in this frame.
void frameSongs(const HostOptions& options) {
    runDueDrags();
    SongLayer* page = songPage();
    const engine::Vec2 offset =
        page && page->getTable() ? page->getTable()->getTableView()->getContentOffset() : engine::Vec2();
    // If the offset goes from -100 to -80, this frame is not still; when the next one finds -80
    // again, the list may be printed.
    const bool still = offset == watch.offset;
    watch.offset = offset;
    // A scene-switch curtain swallows every tap while it stands: the list is printed once it lifts.
    if (page && page->getTable() && page->getNumberOfRunningActions() == 0 && still && !gd()->onIsSwitchScene()) {
        // The stored text is left alone on frames that skip this block, so a change made during a
        // scroll or behind a curtain is not lost: it still differs, and is printed, once the list
        // is at rest.
        const std::string shown = tabText(page) + rowsText(page);
        if (shown != watch.shown) std::printf("[%8.3f s] list:\n%s", now(), shown.c_str());
        watch.shown = shown;
    }
    // Not bound to the list being at rest: balances and pop-ups are reported during scrolling and
    // without a song page too.
    const std::string status = statusText();
    if (status != watch.status) std::printf("[%8.3f s] %s", now(), status.c_str());
    watch.status = status;
    engine::Scene* scene = running();
    // A pending schedule under this key on the page marks a song about to start.
    const bool starting = page && page->isScheduled("GameScene");
    if (starting && !watch.starting) {
        std::printf("[%8.3f s] songs: curtain down, song %d starts in mode %d\n", now(), gd()->getCurSong(),
                    gd()->getCurModel());
        printWhetherPlayable(gd()->getCurSong());
    }
    watch.starting = starting;
    const bool download = downloadScreenUp();
    if (download && !watch.download) std::printf("[%8.3f s] songs: download screen for song %d\n", now(), gd()->getCurSong());
    watch.download = download;

    // The rewarded video's answer, when one is asked for and --video says what it is.
    const bool asked = scene && scene->getChildByName("mVideoMcSp") && gd()->getVideoCallbackNum() == -1;
    if (!asked) {
        watch.videoAskedAt = -1;
    } else if (watch.videoAskedAt < 0) {
        watch.videoAskedAt = now();
    } else if (options.has("video") && now() - watch.videoAskedAt >= kVideoAnswerSeconds) {
        gd()->setVideoCallbackNum(options.number("video", 4), false);
        std::printf("[%8.3f s] songs: video result %d\n", now(), gd()->getVideoCallbackNum());
    }
}

// Prints the whole state once more whether or not it changed, then the lock state of every song in
// the catalogue, not just those in visible cells.
void reportSongs(const HostOptions&) {
    SongLayer* page = songPage();
    if (!page) {
        std::printf("songs: no song list on the running scene\n");
        return;
    }
    std::printf("%s%s%s", tabText(page).c_str(), rowsText(page).c_str(), statusText().c_str());
    for (int i = 0; i < gd()->getSongCount(); ++i) {
        SongModel* song = gd()->getSongList()[i];
        if (!song) continue;
        const std::string key = "mSongIsUnlock_" + std::to_string(song->getSongId());
        // -1 serves as the default to tell a key that was never written from a stored 0. The raw
        // value is printed beside the model's state so that the two can be compared.
        const int stored = engine::UserDefault::getInstance()->getIntegerForKey(key.c_str(), -1);
        std::printf("songs: %d is %s (stored key %s)\n", song->getSongId(), lockWord(song->getSongIsUnlock()).c_str(),
                    stored == -1 ? "unset" : std::to_string(stored).c_str());
    }
}

}  // namespace

HostScene songsScene() {
    // In each option the flag after the name says whether a value follows it, as for --coins but
    // not for --review. The three functions at the end are the opening, per-frame and closing
    // steps.
    HostScene scene{"songs",
                     "the song list on the home scene: visible cells, buys, unlocks, previews and starts (--tab, --coins, "
                     "--diamonds, --video, --drag)",
                     {{"tab", true, "--tab N  the song tab to open (0 becomes 1, as on the page)", kWholeNumber, 0},
                      {"coins", true, "--coins N  the coin balance to start from", kWholeNumber, 0},
                      {"diamonds", true, "--diamonds N  the diamond balance to start from", kWholeNumber, 0},
                      hostWords("video", "--video N  answer rewarded videos with N (3 rewarded, 4 failed) after 1 s", {"3", "4"}),
                      {"first-song", false, "--first-song  a song cell was built before (no guide song lead)"},
                      {"review", false, "--review  keep review mode"},
                      hostDragOption(), songAutoplayOption()},
                     openSongs, frameSongs, reportSongs};
    scene.check = checkSongs;
    return scene;
}

HOST_SCENE(songsScene());
