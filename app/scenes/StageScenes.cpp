// Host scenes of the play scene's staging: the pre-song layer with its skin strips (a strip
// opened, a skin tapped and equipped, the previews the play scene is asked for), and the stage
// of a song as it plays (scene pictures, characters, movie mode, nudges, scene changes).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/HostScenes.h"
#include "app/PlayWatch.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/SkeletonAnimation.h"
#include "engine/SkeletonDisplay.h"
#include "kit/MySprite.h"
#include "play/GameScene.h"
#include "play/PrepareLayer.h"
#include "state/GameData.h"
#include "state/models/SongModel.h"

namespace {

const int kDefaultSong = 1002;
// Upper limit that both scenes set for --song.
const int kLastSongId = 1000000;
// The stage run starts past the first songs, whose guide would wait for a tap.
const int kStartedSongs = 5;

GameData* gd() { return GameData::getInstance(); }

// Outside review mode unless asked, so the strips list every skin; the catalogue is read again
// for it, as a configuration reply does.
void applyReviewMode(const HostOptions& options) {
    // With --review nothing is touched. Otherwise the flag has to change before the two reads
    // below, which would else still run in review mode.
    if (options.has("review")) return;
    gd()->setIsGoogleSH(false);
    gd()->addOtherList();
    gd()->addSongList();
}

engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }


// ---- The pre-song layer ----------------------------------------------------------------------

struct StripSpec {
    const char* type;
    const char* strip;
    const char* row;
    const char* mark;
};
// The type words are also the ones --strip accepts and onShopBtn receives; a change to one has to
// be made in all three places.
const StripSpec kStrips[] = {
    {"hero", "mHeroDiKuang", "mHeroNode", "mHeroState"},
    {"note", "mNoteDiKuang", "mNoteNode", "mNoteState"},
    {"GF", "mGFDiKuang", "mGFNode", "mGFState"},
};

// Finds the layer by the name openPresong gives it. Null once the layer has left the scene, which
// reportPresong reports as gone.
PrepareLayer* presongLayer() {
    engine::Scene* scene = running();
    return scene ? dynamic_cast<PrepareLayer*>(scene->getChildByName("mPrepareLayer")) : nullptr;
}

// Walks all three strips and prints those whose row exists, so it need not be told which one is
// open. The layer must not be null.
void printStrip(PrepareLayer* layer) {
    for (const StripSpec& entry : kStrips) {
        engine::Node* strip = layer->getChildByName(entry.strip);
        engine::Node* row = strip ? strip->getChildByName(entry.row) : nullptr;
        if (!row) continue;
        std::string cells;
        for (engine::Node* cell : row->getChildren()) {
            engine::Node* mark = cell->getChildByName(entry.mark);
            // A cell's tag is its skin id, the number --pick takes. With skins 1 and 2 and the
            // first one marked, the line ends in "1 (in use) 2".
            cells += " " + std::to_string(cell->getTag()) + (mark && mark->isVisible() ? " (in use)" : "");
        }
        std::printf("presong: %s strip:%s\n", entry.type, cells.c_str());
    }
    engine::Node* area = layer->getChildByName("mFuncButtonNode");
    if (area) {
        // The button's presence alone decides: if the area stands without it, the in-use plate is
        // assumed. Without the area nothing is printed.
        std::printf("presong: action %s\n", area->getChildByName("mUseBtn") ? "use button" : "in use plate");
    }
}

// Runs the whole sequence at once while opening: build the layer, open the strip, tap a skin, use
// it, close the strip. Each step prints its outcome, and the options decide how far it goes.
bool openPresong(const HostOptions& options) {
    const int song = options.number("song", kDefaultSong);
    const std::string strip = options.value("strip");
    applyReviewMode(options);
    // Song and mode are set before the layer is created, so that it is built for this song.
    gd()->setCurSong(song);
    gd()->setCurModel(0);
    engine::Scene* scene = engine::Scene::create();
    PrepareLayer* layer = PrepareLayer::create();
    if (!scene || !layer) return false;
    layer->setName("mPrepareLayer");
    scene->addChild(layer, 9999);
    engine::Director::getInstance()->replaceScene(scene);
    // The layer gets its view only after it has been added to the scene and the scene handed to
    // the director.
    layer->initView();
    // No play scene stands behind the layer here, so both callbacks just print what one would be
    // asked to do.
    layer->setFinishCallback([](engine::Ref*) { std::printf("presong: the song starts\n"); });
    layer->setReplaceHeroCallback([](engine::Ref*) {
        std::printf("presong: the play scene shows hero %d, partner %d\n", gd()->getCurUseHero(), gd()->getCurUseGF());
    });
    SongModel* record = gd()->getSongByID(song);
    // The joined title is a temporary, but it lives until the end of the full expression, so the
    // pointer stays valid throughout the printf call.
    std::printf("presong: song %d%s\n", song, record ? (" \"" + record->getSongName() + "\"").c_str() : " (no record)");
    std::printf("presong: equipped hero %d, note %d, partner %d\n", gd()->getCurUseHero(), gd()->getCurUseNote(),
                gd()->getCurUseGF());
    // Picking, equipping and closing all need an open strip; without --strip those options have no
    // effect.
    if (strip.empty()) return true;

    layer->onShopBtn(strip);
    printStrip(layer);
    if (options.has("pick")) {
        const int id = options.number("pick", 0);
        // The first strip with a row decides: the skin is tapped, or reported as absent, there and
        // the search ends. Strips without a row are passed over.
        for (const StripSpec& entry : kStrips) {
            engine::Node* box = layer->getChildByName(entry.strip);
            engine::Node* row = box ? box->getChildByName(entry.row) : nullptr;
            // Null for an unknown id as well as for a node that is not a MySprite; both end up as
            // "no skin" below.
            auto* cell = row ? dynamic_cast<MySprite*>(row->getChildByTag(id)) : nullptr;
            if (!row) continue;
            if (!cell) {
                std::printf("presong: no skin %d in the %s strip\n", id, entry.type);
                break;
            }
            std::printf("presong: tap skin %d\n", id);
            // Presses the cell as a tap would, with no touch position needed. The strip is printed
            // again afterwards to show what the tap changed.
            cell->activate();
            printStrip(layer);
            if (options.has("equip")) {
                engine::Node* area = layer->getChildByName("mFuncButtonNode");
                // Looked up after the tap, since the tap may change what the area shows. When
                // there is no use button, --equip does nothing.
                if (auto* use = area ? dynamic_cast<MySprite*>(area->getChildByName("mUseBtn")) : nullptr) {
                    std::printf("presong: use\n");
                    use->activate();
                    printStrip(layer);
                }
            }
            break;
        }
    }
    // Same form as the line printed before the strip was opened, so comparing the two shows
    // whether the equipment changed.
    std::printf("presong: equipped hero %d, note %d, partner %d\n", gd()->getCurUseHero(), gd()->getCurUseNote(),
                gd()->getCurUseGF());
    if (options.has("close")) {
        std::printf("presong: close the strip\n");
        layer->onShopBtn("");
    }
    return true;
}

void reportPresong(const HostOptions&) {
    PrepareLayer* layer = presongLayer();
    if (!layer) {
        std::printf("presong: the layer is gone\n");
        return;
    }
    engine::Node* tap = layer->getChildByName("TapToStart");
    // "hidden" covers both a label that is absent and one that is there but not visible.
    std::printf("presong: tap to start %s\n", tap && tap->isVisible() ? "shown" : "hidden");
    printStrip(layer);
}

// ---- The stage of a song -----------------------------------------------------------------------

struct StageRun {
    // Used only to tell one play scene from another. It is never followed, so it may outlive the
    // scene it points to.
    GameScene* watched = nullptr;
    std::string backdrop;
    bool movie = false;
    engine::Vec2 offset;
    // How many characters had a display when last counted, not how many the song lists.
    int characters = 0;
};
StageRun stageRun;

// Null while any other scene runs, or none; the functions below take that as no song playing.
GameScene* playing() { return dynamic_cast<GameScene*>(running()); }

// The scene must not be null. The result is null as long as the container or the stage inside it
// is absent, and the callers go on without it.
engine::Node* stageOf(GameScene* scene) {
    engine::Node* container = scene->getChildByName("mScenarioNode");
    return container ? container->getChildByName("wutai") : nullptr;
}

// A character's place in characterPaths is also the number in its node's name: path 0 belongs to
// mDragonBonesHeroAnimation_0. A listed character without such a node is still printed, as "(not
// shown)".
std::string characterLine(GameScene* scene) {
    engine::Node* stage = stageOf(scene);
    std::string line;
    for (size_t i = 0; i < scene->characterPaths.size(); ++i) {
        auto* display = stage ? dynamic_cast<engine::SkeletonDisplay*>(
                                    stage->getChildByName("mDragonBonesHeroAnimation_" + std::to_string(i)))
                              : nullptr;
        line += " " + std::to_string(i) + " " + scene->characterPaths[i];
        if (!display) {
            line += " (not shown)";
            continue;
        }
        engine::SkeletonAnimation* animation = display->getAnimation();
        // The animation's name is added only while it plays; a character at rest shows just its
        // armature.
        line += " [" + display->getArmatureName() +
                (animation->isPlaying() ? " playing " + animation->getLastAnimationName() : "") + "]";
    }
    return line;
}

bool openStage(const HostOptions& options) {
    const int song = options.number("song", kDefaultSong);
    applyReviewMode(options);
    // Nobody taps the lanes unless lane taps are given, and a song left alone ends in a death
    // some seconds in: the stage is watched under automatic play.
    const bool laneTaps = std::any_of(options.taps.begin(), options.taps.end(), [](const HostTap& tap) { return tap.lane >= 0; });
    gd()->devAutoPlay = options.has("autoplay") || !laneTaps;
    // Only ever raised: a count already at 5 or more is kept.
    if (gd()->getStartGameNum() < kStartedSongs) gd()->setStartGameNum(kStartedSongs);
    gd()->setCurSong(song);
    gd()->setCurModel(0);
    std::printf("stage: song %d%s\n", song, gd()->devAutoPlay ? ", automatic play" : "");
    // Goes in by the game's own route instead of building the scene here, so everything the song
    // needs must be set above. Until a play scene is running, watchStage simply returns.
    gd()->onGoToGameScene();
    return true;
}

void watchStage(const HostOptions&) {
    GameScene* scene = playing();
    if (!scene) return;
    // A different play scene clears the record, so nothing carries over from the previous one.
    // Values that equal the defaults, such as movie mode off or no nudge, are then not printed
    // until they change.
    if (scene != stageRun.watched) {
        stageRun = StageRun();
        stageRun.watched = scene;
    }
    engine::Node* stage = stageOf(scene);
    // The description is compared as text, so any change in it counts as a new backdrop; a missing
    // stage gives an empty one and prints as "(none)".
    const std::string backdrop = stage ? stage->describe() : "";
    if (backdrop != stageRun.backdrop) {
        stageRun.backdrop = backdrop;
        std::printf("stage: %.2f s backdrop %s, idle period %.2f s\n", scene->songClock,
                    backdrop.empty() ? "(none)" : backdrop.c_str(), scene->idlePeriod);
    }
    int built = 0;
    // Without a stage the loop does not run and the count is 0, so losing the characters is
    // reported just like gaining them. Each comparison adds 1 for a node found and 0 for one that
    // is absent.
    for (size_t i = 0; stage && i < scene->characterPaths.size(); ++i) {
        built += stage->getChildByName("mDragonBonesHeroAnimation_" + std::to_string(i)) != nullptr;
    }
    if (built != stageRun.characters) {
        stageRun.characters = built;
        std::printf("stage: characters%s\n", characterLine(scene).c_str());
    }
    if (scene->movieMode != stageRun.movie) {
        stageRun.movie = scene->movieMode;
        std::printf("stage: %.2f s movie mode %s\n", scene->songClock, scene->movieMode ? "on" : "off");
    }
    if (!(scene->stageOffset == stageRun.offset)) {
        stageRun.offset = scene->stageOffset;
        std::printf("stage: %.2f s nudge to (%g, %g)\n", scene->songClock, scene->stageOffset.x, scene->stageOffset.y);
    }
}

// With --until T the run goes on past --seconds until the song clock reaches T (or the song
// is over).
bool stageBusy(const HostOptions& options) {
    GameScene* scene = playing();
    if (!scene || !options.has("until")) return false;
    return scene->songClock < std::strtof(options.value("until").c_str(), nullptr);
}

// Prints the present values whether or not they changed, so even a run in which nothing moved ends
// with a full line.
void reportStage(const HostOptions&) {
    GameScene* scene = playing();
    if (!scene) {
        std::printf("stage: no song is playing\n");
        return;
    }
    std::printf("stage: at %.2f s: idle period %.2f s, time scale %.2f;%s\n", scene->songClock, scene->idlePeriod,
                scene->idleTimeScale, characterLine(scene).c_str());
}

}  // namespace

// The null pointer stands where a per-frame function would go: openPresong prints the steps as it
// takes them, so nothing needs watching between frames.
HOST_SCENE(HostScene{"presong",
                     "the pre-song layer of a song, a skin strip opened, a skin tapped (previewed) and equipped",
                     {{"song", true, "--song ID        the song whose pre-song layer opens (default 1002)", kWholeNumber, 0, kLastSongId},
                      hostWords("strip", "--strip TYPE     open the hero, note or GF skin strip", {"hero", "note", "GF"}),
                      {"pick", true, "--pick ID        tap the skin of that id in the strip", kWholeNumber, 0},
                      {"equip", false, "--equip          press \"use\" on the tapped skin"},
                      {"close", false, "--close          close the strip again"},
                      {"review", false, "--review         keep review mode"}},
                     openPresong, nullptr, reportPresong});
// Besides the three usual functions this scene gives stageBusy, which can prolong the run, and a
// function for lane tap points. The check on --until only tests that the text parses and drops the
// number; stageBusy converts the text again itself.
HOST_SCENE(HostScene{"stage",
                     "a song's stage as it plays (automatic play unless --tap LANE@T is given): scene pictures, characters, movie mode, nudges, scene changes",
                     {{"song", true, "--song ID        the song to play (default 1002)", kWholeNumber, 0, kLastSongId},
                      {"autoplay", false, "--autoplay       every lane note hit perfectly at its time (the default without lane taps)"},
                      hostText("until", "--until T        run on until the song clock reaches T seconds", "a number of seconds from 0 to 86400",
                               [](const std::string& text) { double seconds = 0; return parseSeconds(text, seconds); }),
                      {"review", false, "--review         keep review mode"}},
                     openStage, watchStage, reportStage, stageBusy, playLaneTapPoint});
