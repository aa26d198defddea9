// The story, weekly story and mod pages built from any story, mod and weekly story tables (the
// input, its three parts split at the byte 0x01), with every level completed, then driven:
// scrolls, refreshes, gift claims, cover moves and the song-list pop-up, over a few frames.
#include <cstdint>
#include <string>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "fuzz/FuzzSupport.h"
#include "songs/ModLayer.h"
#include "songs/NewStoryLayer.h"
#include "songs/StoryLayer.h"
#include "songs/StoryPageKit.h"
#include "state/GameData.h"

namespace {

// Three fixed, well-formed songs, 1001 to 1003, give the fuzzed tables existing ids to refer to.
// The song table itself does not vary with the input.
const char* const kSongs =
    "index,id,csvId,scenes,hp,hpPaths,djTime,hpIconTime,hpTime,combo,thresholds,name,unlock,prices\n"
    "0,1001,1001,1,10,,1,2,2,0,60:70:80:90,One,0_0,0\n"
    "1,1002,1002,1,10,,1,2,2,0,60:70:80:90,Two,0_1,0\n"
    "2,1003,1003,1,10,,1,2,2,0,60:70:80:90,Three,1_1,30\n";
// The order matters: the first part of the input becomes the first table, and so on.
const char* const kTables[] = {"data/storylist.csv", "data/modlist.csv", "data/newstorylist.csv"};
const float kFrame = 1.0f / 60;

void runFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine::Director::getInstance()->mainLoop(kFrame);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    engine::FileUtils::getInstance()->createDirectory(fuzz::folder() + "data");
    const std::string input = fuzz::text(data, size);
    size_t start = 0;
    for (const char* table : kTables) {
        // Missing parts become empty tables: "a", 0x01, "b" gives "a", "b" and "". Text after a
        // third separator is ignored.
        const size_t end = input.find('\x01', start);
        fuzz::writeText(input.substr(start, end == std::string::npos ? std::string::npos : end - start), table);
        // start is at most input.size(), a position substr still accepts (it returns an empty
        // string), so the next round cannot throw.
        start = end == std::string::npos ? input.size() : end + 1;
    }
    fuzz::writeText(kSongs, "data/songlist.csv");
    fuzz::freshStore();
    // The game state is rebuilt once the tables and songs are on disk, so that it can read this
    // run's files and not an earlier run's.
    GameData::resetForTests();
    GameData* game = GameData::getInstance();
    game->setIsGoogleSH(false);
    game->addSongList();
    for (int week = 1; week <= 4; ++week) {
        for (int level = 1; level <= 4; ++level) game->setWeekBarrierStatus(week, level, 1);
    }

    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->replaceScene(scene);
    // A frame is run between the scene change and the first page, so the director can take up the
    // new scene.
    runFrames(1);

    StoryLayer* story = storypage::addTabPage<StoryLayer>(scene);
    story->addStoryScrollView();
    story->onStoryModeCompensation(2);
    runFrames(3);
    scene->removeAllChildren();

    NewStoryLayer* weekly = storypage::addTabPage<NewStoryLayer>(scene);
    for (int index = 0; index < 4; ++index) {
        game->setLastStoryChallengeIndex(index);
        weekly->scrollToAim();
        weekly->specialScroll(nullptr);
    }
    // The cap of 4 bounds the loop even if the table yields a huge week count. Week 0 and gift 0
    // lie below the 1 to 4 range completed above.
    for (int week = 0; week <= game->getWeekAll() && week <= 4; ++week) {
        for (int gift = 0; gift <= 4; ++gift) weekly->getGiftReward(game->getNewStoryWeekList(week), week, gift);
    }
    runFrames(3);
    scene->removeAllChildren();

    ModLayer* mods = storypage::addTabPage<ModLayer>(scene);
    // -1 and getModModelCount() sit just outside 0 to count - 1, so the edges are tried as well as
    // covers inside the range. With an empty table the count is 0 and cover 0 is simply tried
    // twice.
    for (int cover : {-1, 0, 1, game->getModModelCount(), 1000}) {
        mods->setCoverNum(cover, 0.1f);
        mods->onSongLayer();
        runFrames(2);
    }
    mods->jumpCoverChapter(nullptr);
    // Thirty frames are half a second of game time, which lets actions started by the jump advance
    // before the page is removed.
    runFrames(30);
    scene->removeAllChildren();

    GameData::resetForTests();
    for (const char* table : kTables) fuzz::removeInput(table);
    fuzz::removeInput("data/songlist.csv");
    fuzz::endInput();
    return 0;
}
