// The stage behind the lanes: the scene's backdrop and overlay in the container
// "mScenarioNode", the characters (skeleton displays on the backdrop "wutai"), their idle
// animation in time with the beat and their lane animations, the camera, the letterbox movie
// mode, the stage nudges, the vibration throttle, scene changes in the middle of a song and the
// rebuild from the current skins.
#include <algorithm>
#include <string>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Easing.h"
#include "engine/Log.h"
#include "engine/Scale9Sprite.h"
#include "engine/SkeletonAnimation.h"
#include "engine/SkeletonDisplay.h"
#include "engine/SkeletonFactory.h"
#include "kit/XalUtils.h"
#include "play/GameScene.h"
#include "state/GameData.h"
#include "state/models/HeroModel.h"
#include "state/models/SceneModel.h"
#include "state/models/ShopGFModel.h"
#include "state/models/ShopHeroModel.h"

namespace {

const char* const kTag = "stage";
const char* const kContainer = "mScenarioNode";
const char* const kBackdrop = "wutai";
const char* const kOverlay = "mubu";
const char* const kDefaultBackdrop = "home/Scenario/1_1.jpg";
// onReplaceHeroModel compares these two base paths whole with the scene's character paths. A match
// is swapped for the equipped skin; a path that differs in any letter keeps the skeleton the scene
// names.
const char* const kHeroBase = "home/BF";
const char* const kPartnerBase = "home/GF";
// The clip name the idle is looked up by in each skeleton. onDragonBonesAnimation checks
// hasAnimation first, so a skeleton without this clip starts no idle there.
const char* const kIdle = "daiji";
// Timer key on a character's own display. While it is scheduled the character counts as busy with
// a lane animation, and onDragonBonesUpdate leaves it out of the idle restart.
const char* const kReturnTimer = "animationName";
// Separate from the return timer, so that leaving movie mode can stop the darkening without
// touching a lane animation's return.
const char* const kMovieTimer = "onMovieMode";
const char* const kBarPicture = "mask9.png";
const char* const kMovieBackdropPicture = "mask9_w.png";
const char* const kFlashPicture = "mask9.png";
const engine::Rect kNineSliceInsets(2, 2, 2, 2);
const int kBarZ = 1;
const int kMovieBackdropZ = -1;
// Indexed by lane number, as is the list of misses below; both must keep the same order and have
// kLaneCount entries.
const char* const kLaneHits[] = {"left", "down", "up", "right"};
const char* const kLaneMisses[] = {"leftmiss", "downmiss", "upmiss", "rightmiss"};
// Stands in for a position or camera point the scene does not list. It is added to or taken from a
// centre, so the result is one unit off the middle and not a corner of the window.
const engine::Vec2 kMissingPoint(-1, -1);

// The index is the character's slot in characterPaths. The name is the link between creating a
// display and finding it again in characterDisplay, so both must build it here.
std::string characterName(int index) { return "mDragonBonesHeroAnimation_" + std::to_string(index); }

engine::Size winSize() { return engine::Director::getInstance()->getWinSize(); }
engine::Vec2 winCentre() {
    const engine::Size win = winSize();
    return engine::Vec2(win.width / 2, win.height / 2);
}

// A negative index or one past the end gives the fallback, so lists of different lengths can be
// read with one index. T is deduced from both arguments and must agree exactly, which is why
// callers pass std::string() or a nullptr cast to HeroModel*.
template <typename T>
T entryOr(const std::vector<T>& list, int i, T fallback) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)] : fallback;
}

// Scales a picture of the stage to fill the window height; an empty sprite keeps its scale.
float fillHeightScale(const engine::Node* picture) {
    // The height alone decides: a picture 360 high in a window 720 high gets scale 2, whatever its
    // width. The check on 0 avoids a division by zero for a sprite without a picture.
    const float height = picture->getContentSize().height;
    return height > 0 ? winSize().height / height : picture->getScale();
}

// The sprite of a nine-slice picture, or null (with a log line) when the picture is missing.
engine::Scale9Sprite* nineSlice(const char* picture, const engine::Size& size) {
    engine::Scale9Sprite* sprite = xal_CreateScale9Sprite(picture, size);
    if (!sprite) {
        engine::log::warn(kTag, std::string("movie mode picture missing: ") + picture);
        return nullptr;
    }
    sprite->setCapInsets(kNineSliceInsets);
    return sprite;
}

}  // namespace

// Null until onCameraAnimation has built the stage, and again after the container has been
// removed. The character methods rely on this null to do nothing while there is no stage.
engine::Node* GameScene::stageNode() const {
    engine::Node* container = getChildByName(kContainer);
    return container ? container->getChildByName(kBackdrop) : nullptr;
}

// The cast also gives null when the child of that name is not a skeleton display. A character
// whose skeleton failed to load has no child at all, so callers must expect null for a valid
// index.
engine::SkeletonDisplay* GameScene::characterDisplay(int index) const {
    engine::Node* stage = stageNode();
    return stage ? dynamic_cast<engine::SkeletonDisplay*>(stage->getChildByName(characterName(index))) : nullptr;
}

// Counts the entries that onReplaceHeroModel pushed, one for each path with a HeroModel. A scene
// of three paths of which getHeroPath finds two gives 2, not 3.
int GameScene::characterCount() const { return static_cast<int>(characterIdleFlags.size()); }

// ---- Loading a scene ---------------------------------------------------------------------------

void GameScene::onReplaceHeroModel(int sceneId) {
    // Fills the scene's lists and puts the equipped skins in their slots. It builds no nodes:
    // callers follow it with onCameraAnimation and createCharacters, which read these lists.
    GameData* gd = GameData::getInstance();
    pendingFlip = 0;
    // -1 matches no character index, so a scene without the hero or partner base path gives nobody
    // their flip.
    heroSlot = -1;
    heroFlip = 0;
    partnerSlot = -1;
    partnerFlip = 0;
    SceneModel* scene = gd->getSceneModel(sceneId);
    if (!scene) {
        engine::log::warn(kTag, "scene " + std::to_string(sceneId) + " is in no scene table; the stage stays as it was");
        return;
    }
    // These are copies, and the skin values below are added to the copies. Loading the same scene
    // again therefore starts from the table's numbers, and the offsets do not pile up.
    stagePictures = scene->StagePictures;
    characterPaths = scene->CharacterPaths;
    characterScales = scene->CharacterScales;
    characterPositions = scene->CharacterPositions;
    cameraPoints = scene->CameraPoints;
    characterOrder = scene->CharacterOrder;
    if (stagePictures.empty() || stagePictures.front().empty()) {
        engine::log::warn(kTag, "scene " + std::to_string(sceneId) + " has no backdrop picture");
    }

    // An equipped id that no table has shows the table's first skin.
    ShopHeroModel* hero = gd->getShopHeroModelById(gd->getCurUseHero());
    if (hero && hero->getShopHeroId() != gd->getCurUseHero()) {
        engine::log::warn(kTag, "hero skin " + std::to_string(gd->getCurUseHero()) + " is in no table; showing skin " +
                                    std::to_string(hero->getShopHeroId()));
    }
    ShopGFModel* partner = gd->getShopGFModelById(gd->getCurUseGF());
    if (partner && partner->getShopGFId() != gd->getCurUseGF()) {
        engine::log::warn(kTag, "partner skin " + std::to_string(gd->getCurUseGF()) + " is in no table; showing skin " +
                                    std::to_string(partner->getShopGFId()));
    }
    // The tutorial songs keep the scene's own partner outside review mode.
    const bool partnerReplaced = gd->isHotOpenHide() || (songId != kTutorialSongId && songId != kPartnerKeepSongId);
    const int count = static_cast<int>(characterPaths.size());
    for (int i = 0; i < count; ++i) {
        const size_t at = static_cast<size_t>(i);
        // A reference, so assigning to it rewrites characterPaths itself;
        // onDragonBonesHeroAnimation later takes the skeleton's file name from there.
        std::string& path = characterPaths[at];
        if (path == kHeroBase && hero) {
            path = hero->getShopHeroDragonBones();
            // The skin's value is added to the scene's, not put in its place: a scene scale of 0.5
            // with a skin value of 0.1 gives 0.6. A slot without a scale entry is left to the
            // fallback of 1 used when the character is built.
            if (at < characterScales.size()) characterScales[at] += hero->getGameHeroDragonBonesSc();
            if (at < characterPositions.size()) {
                characterPositions[at] += engine::Vec2(hero->getGameHeroDragonBonesPosX(), hero->getGameHeroDragonBonesPosY());
            }
            // Remembers which slot wears the skin, since the path no longer equals the base path
            // after the swap. With the paths home/GF and home/BF in that order, partnerSlot
            // becomes 0 and heroSlot 1. Were a base path listed twice, the last one would be kept.
            heroSlot = i;
            heroFlip = hero->getGameHeroDragonBonesFlip();
        }
        if (partnerReplaced && path == kPartnerBase && partner) {
            path = partner->getShopGFDragonBones();
            if (at < characterScales.size()) characterScales[at] += partner->getGameGFDragonBonesSc();
            if (at < characterPositions.size()) {
                characterPositions[at] += engine::Vec2(partner->getGameGFDragonBonesPosX(), partner->getGameGFDragonBonesPosY());
            }
            partnerSlot = i;
            partnerFlip = partner->getGameGFDragonBonesFlip();
        }
    }

    // Must come after the swap above, as the models are looked up by the final paths. Both lists
    // grow together, so an index into one fits the other.
    heroModels.clear();
    characterIdleFlags.clear();
    for (const std::string& path : characterPaths) {
        if (HeroModel* listed = gd->getHeroPath(path)) {
            heroModels.push_back(listed);
            characterIdleFlags.push_back(true);
        }
    }
}

// ---- Stage and camera ----------------------------------------------------------------------

void GameScene::onCameraAnimation(int camera, float zoom) {
    // A camera of -1 means no change and builds nothing. Below -1 the pictures are set in place at
    // once, 0 glides to the centred full view, and from 1 upward the camera glides to that entry
    // of cameraPoints. The stage is built on the first call that gets past this line.
    if (camera == -1) return;
    GameData* gd = GameData::getInstance();
    engine::Node* container = getChildByName(kContainer);
    if (!container) {
        container = engine::Node::create();
        container->setName(kContainer);
        addChild(container);
    }
    engine::Node* stage = container->getChildByName(kBackdrop);
    if (!stage) {
        // The name given to this node is what stageNode looks for. Characters become its children,
        // so moving or scaling the backdrop carries them along.
        const std::string picture = stagePictures.empty() ? std::string(kDefaultBackdrop) : stagePictures.front();
        stage = xal_CreateSprite(gd->getRealPath(picture));
        stage->setPosition(winCentre());
        stage->setName(kBackdrop);
        container->addChild(stage);
    }
    engine::Node* overlay = container->getChildByName(kOverlay);
    // The second picture is optional. A scene with one picture has no overlay, and the loop below
    // then meets a null pointer and skips it.
    if (!overlay && stagePictures.size() >= 2) {
        overlay = xal_CreateSprite(gd->getRealPath(stagePictures[1]));
        overlay->setPosition(winCentre());
        overlay->setName(kOverlay);
        container->addChild(overlay);
    }

    for (engine::Node* picture : {stage, overlay}) {
        if (!picture) continue;
        // No action is started here, so the view is right in the same frame. The skin rebuild uses
        // this with -2.
        if (camera < -1) {
            picture->setPosition(winCentre());
            picture->setScale(fillHeightScale(picture));
            continue;
        }
        engine::Vec2 target = winCentre();
        float scale = fillHeightScale(picture);
        // Cameras count from 1 and the list from 0, hence the minus one. The point is subtracted
        // because the picture moves against the camera: with the centre at (640, 360) and a point
        // of (100, 50), the picture goes to (540, 310). The zoom here is a scale of its own and
        // does not multiply the fill-height scale; for camera 0 it is ignored.
        if (camera >= 1) {
            target = winCentre() - entryOr(cameraPoints, camera - 1, kMissingPoint);
            scale = zoom + kCameraZoom;
        }
        picture->runAction(engine::EaseExponentialOut::create(engine::MoveTo::create(kCameraTime, target)));
        picture->runAction(engine::EaseExponentialOut::create(engine::ScaleTo::create(kCameraTime, scale)));
    }
}

// ---- Characters ----------------------------------------------------------------------------

void GameScene::onHeroAnimation(int index, int lane, bool hit, bool rival) {
    // Without a stage neither the character nor the key feedback runs.
    if (!stageNode()) return;
    onDragonBonesHeroAnimation(index, lane, hit);
    // Lane -1 just makes sure the character exists. Misses and the rival's notes move the
    // character but give no flash on the keys.
    if (lane != -1 && hit && !rival) onKeysHitAction(lane, index);
}

// Builds the character on its first use and then plays the lane animation, so a display that is
// already there keeps its place and scale. An index without a path is ignored.
void GameScene::onDragonBonesHeroAnimation(int index, int lane, bool hit) {
    engine::Node* stage = stageNode();
    if (!stage) return;
    const std::string name = characterName(index);
    if (!stage->getChildByName(name)) {
        const std::string path = entryOr(characterPaths, index, std::string());
        if (path.empty()) return;
        pendingFlip = index == heroSlot ? heroFlip : index == partnerSlot ? partnerFlip : 0;
        const engine::Size size = stage->getContentSize();
        // Child coordinates start at the backdrop's corner, so the scene's position is an offset
        // from the middle of the picture. On a backdrop of 1000 by 600, an offset of (-200, 50)
        // puts the character at (300, 350).
        const engine::Vec2 position =
            engine::Vec2(size.width / 2, size.height / 2) + entryOr(characterPositions, index, kMissingPoint);
        addDragonBones(stage, path, path, 0, name, position, pendingFlip, entryOr(characterScales, index, 1.0f));
        // Needs bpm to be set before the first character is built. The period is worked out here
        // again for each new character, which also replaces the 0 that onReplaceHeroAnimation
        // leaves.
        idlePeriod = kIdleBeats / bpm;
        const float idle = getDragonBonesAnimationDuration(name, kIdle);
        // The longest idle sets one speed for the whole cast, chosen so that it fills exactly one
        // period: 1.0 s of animation in a period of 0.8 s gives a time scale of 1.25. Shorter
        // idles play at the same speed and end early. A duration of 0 from a failed character
        // changes nothing.
        if (idle > idleLongest) {
            idleLongest = idle;
            idleTimeScale = idle / idlePeriod;
        }
    }
    if (lane == -1) return;
    const std::string animation = lane >= 0 && lane < kLaneCount ? (hit ? kLaneHits[lane] : kLaneMisses[lane]) : "";
    if (engine::SkeletonDisplay* display = characterDisplay(index)) {
        // Played once from the start, then back to the idle. The display may be null here even
        // after the block above, when the skeleton could not be built.
        onDragonBonesAnimation(display, animation, 0, 1, true, kIdle);
    }
}

void GameScene::addDragonBones(engine::Node* parent, std::string skeleton, std::string atlas, int armatureIndex,
                               std::string childName, engine::Vec2 position, int flip, float scale) {
    if (!parent) return;
    // Goes before the check for broken skeletons, so the old display of that name is gone even
    // when no new one can be made.
    parent->removeChildByName(childName);
    // A skeleton that failed once is not read again for this song: one log line, not one a note.
    if (std::find(brokenSkeletons.begin(), brokenSkeletons.end(), skeleton) != brokenSkeletons.end()) return;
    GameData* gd = GameData::getInstance();
    engine::SkeletonFactory* factory = engine::SkeletonFactory::getInstance();
    engine::SkeletonData* data = nullptr;
    const std::string file = gd->getRealPath(skeleton + "_ske.json");
    if (file.empty()) {
        engine::log::warn(kTag, "skeleton " + skeleton + " is missing; its character is not shown");
    } else {
        data = factory->loadSkeletonData(file, skeleton, 1.0f);
    }
    // Null data and a file without armatures both end here, and the skeleton is noted as broken.
    // Getting past this check is also what allows front() to be used further down.
    if (!data || data->getArmatures().empty()) {
        if (data) engine::log::warn(kTag, "skeleton " + skeleton + " names no armature; its character is not shown");
        brokenSkeletons.push_back(skeleton);
        return;
    }
    // The atlas is registered under the skeleton's name and not its own, so that the factory finds
    // both parts by one key.
    factory->loadTextureAtlasData(gd->getRealPath(atlas + "_tex.json"), skeleton, 1.0f);
    const std::vector<std::string> armatures = factory->getArmatureNames(skeleton);
    // An index outside the list takes the first armature.
    const std::string& armature =
        armatureIndex >= 0 && armatureIndex < static_cast<int>(armatures.size()) ? armatures[static_cast<size_t>(armatureIndex)]
                                                                                  : armatures.front();
    engine::SkeletonDisplay* display = factory->buildArmatureDisplay(armature);
    if (!display) {
        brokenSkeletons.push_back(skeleton);
        return;
    }
    display->setName(childName);
    display->setPosition(position);
    display->setScale(scale);
    if (flip != 0) {
        display->setFlipX(true);
        display->refresh();
    }
    // Must come after setName and before the duration is asked for:
    // getDragonBonesAnimationDuration finds the display by name among the stage's children, and
    // would return 0 for one not yet added.
    parent->addChild(display);
    // The character rests on the last idle frame until the idle restarts.
    if (engine::SkeletonAnimation* animation = display->getAnimation()) {
        animation->gotoAndStopByTime(kIdle, getDragonBonesAnimationDuration(childName, kIdle));
    }
}

// Gives 0 when the stage, the display or its animation is not there, which callers can take as a
// clip of no length. The lookup goes through stageNode, so it works just for children of the
// backdrop.
float GameScene::getDragonBonesAnimationDuration(std::string childName, std::string animName) {
    engine::Node* stage = stageNode();
    auto* display = stage ? dynamic_cast<engine::SkeletonDisplay*>(stage->getChildByName(childName)) : nullptr;
    if (!display || !display->getAnimation()) return 0.0f;
    return display->getAnimation()->getAnimationDurationForName(animName);
}

void GameScene::onDragonBonesAnimation(engine::SkeletonDisplay* display, const std::string& name, float time,
                                       int playTimes, bool thenReturn, const std::string& next) {
    if (!display || !display->getAnimation()) return;
    engine::SkeletonAnimation* animation = display->getAnimation();
    // An unknown name leaves the current animation running and any pending return timer in place.
    if (!animation->hasAnimation(name)) return;
    const float duration = animation->getAnimationDurationForName(name);
    onPlayAnimation(animation, name, time, playTimes);
    if (!thenReturn) return;
    // A new note on the same character restarts the wait; the earlier note's timer would otherwise
    // cut this animation short.
    display->unschedule(kReturnTimer);
    // The timer sits on the display and not on the scene, so each character returns on its own and
    // isScheduled can be asked per character.
    display->scheduleOnce(
        [this, display, next](float) {
            if (isOver) return;
            engine::SkeletonAnimation* a = display->getAnimation();
            // Joins the idle at the shared phase instead of at 0, so the character falls in step
            // with the others. With a clip of 0.8 s, a phase of 0.3 starts it at 0.3; a phase of
            // 0.9 is past its end, and the character waits for the next restart in
            // onDragonBonesUpdate.
            if (a->getAnimationDurationForName(next) > idlePhase) onPlayAnimation(a, next, idlePhase, 1);
        },
        duration, kReturnTimer);
}

// Idle and lane animations both start through here, so the time scale worked out from the longest
// idle applies to both.
void GameScene::onPlayAnimation(engine::SkeletonAnimation* animation, const std::string& name, float time,
                                int playTimes) {
    if (!animation) return;
    if (engine::SkeletonAnimationState* state = animation->gotoAndPlayByTime(name, time, playTimes)) {
        state->setTimeScale(idleTimeScale);
    }
}

// Needs the stage from onCameraAnimation, and does nothing without it. characterOrder gives the
// order of adding: 1, 0, 2 adds character 1 first. A missing entry falls back to character 0,
// which is not built a second time once it exists.
void GameScene::createCharacters() {
    for (int j = 0; j < characterCount(); ++j) onHeroAnimation(entryOr(characterOrder, j, 0), -1, true, false);
}

// ---- Idle in time with the beat --------------------------------------------------------------

void GameScene::onDaijiAnimation(float) {
    if (!isOver) idleEnabled = true;
}

// Runs the idle clock. The idles start when the phase is exactly 0, when it has reached the
// period, or when this step carries it from below 0 to 0 or more, so a negative phase works as a
// delay before the first idle.
void GameScene::onDragonBonesUpdate(float dt) {
    const float p = idlePhase;
    if (p == 0 || p >= idlePeriod || (p < 0 && p + dt >= 0)) {
        // Keeps the remainder instead of going back to 0, so that frame lengths do not add up to a
        // drift against the beat: with a period of 0.8, a phase of 0.81 becomes 0.01 before dt is
        // added.
        if (p >= idlePeriod) idlePhase = p - idlePeriod;
        // These idles are started without a return timer; with one, the characters would look busy
        // at the next restart and be passed over.
        for (int i = 0; i < characterCount(); ++i) {
            engine::SkeletonDisplay* display = characterDisplay(i);
            // A character in a lane animation joins in when it returns.
            if (display && !display->isScheduled(kReturnTimer)) onDragonBonesAnimation(display, kIdle, 0, 1, false, kIdle);
        }
    }
    idlePhase += dt;
}

void GameScene::onHeroAnimationVisible(bool visible) {
    for (int i = 0; i < characterCount(); ++i) {
        if (engine::SkeletonDisplay* display = characterDisplay(i)) display->setVisible(visible);
    }
}

// ---- Movie mode ----------------------------------------------------------------------------

void GameScene::onMovieMode() {
    // Applies the current value of movieMode, so the flag must be set before the call. The same
    // path serves both ways: entering starts the slides and fades, leaving resets the nodes at
    // once.
    const engine::Size win = winSize();
    const float barHeight = win.height * kMovieBarShare;
    struct Bar {
        const char* name;
        float anchorY;
        float restY;
        float startY;
        float slide;
    };
    // The upper bar hangs from its top edge and the lower one stands on its bottom edge. With a
    // window 720 high and a share of 0.1 the bars are 72 high: the upper one slides from 792 to
    // 720, the lower one from -72 to 0.
    const Bar bars[] = {
        {"mMcDialogLayer1", 1.0f, win.height, win.height * (1 + kMovieBarShare), -barHeight},
        {"mMcDialogLayer2", 0.0f, 0.0f, -barHeight, barHeight},
    };
    for (const Bar& entry : bars) {
        engine::Node* bar = getChildByName(entry.name);
        if (!bar) {
            bar = nineSlice(kBarPicture, engine::Size(win.width, barHeight));
            // One missing picture costs its own bar and nothing else; the creation is tried again
            // on the next call.
            if (!bar) continue;
            bar->setAnchorPoint(engine::Vec2(0.5f, entry.anchorY));
            bar->setPosition(win.width / 2, entry.restY);
            bar->setName(entry.name);
            addChild(bar, kBarZ);
        }
        // The slide is relative. A leftover slide would add to the new one, and without the reset
        // to startY below, the bar would not end at its rest position.
        bar->stopAllActions();
        if (movieMode) {
            bar->setPositionY(entry.startY);
            bar->setVisible(true);
            bar->runAction(engine::MoveBy::create(kMovieTime, engine::Vec2(0, entry.slide)));
        } else {
            bar->setVisible(false);
        }
    }

    engine::Node* backdrop = getChildByName("mMcDialogLayer3");
    if (!backdrop) {
        backdrop = nineSlice(kMovieBackdropPicture, win);
        if (backdrop) {
            backdrop->setPosition(winCentre());
            backdrop->setName("mMcDialogLayer3");
            // Lies behind the stage container, so it comes into view as the stage pictures fade
            // out.
            addChild(backdrop, kMovieBackdropZ);
        }
    }
    if (backdrop) {
        backdrop->stopAllActions();
        if (movieMode) {
            backdrop->setOpacity(0);
            backdrop->setVisible(true);
            backdrop->runAction(engine::FadeIn::create(kMovieTime));
        } else {
            backdrop->setVisible(false);
        }
    }

    if (engine::Node* container = getChildByName(kContainer)) {
        for (const char* name : {kOverlay, kBackdrop}) {
            engine::Node* picture = container->getChildByName(name);
            if (!picture) continue;
            // Stops the fade by its tag, because the camera's moves run on these same pictures and
            // stopAllActions would break them off.
            picture->stopActionByTag(kStageFadeTag);
            // Leaving movie mode brings the pictures back at once, and entering starts the fade
            // from full opacity even if an earlier one was cut off.
            picture->setOpacity(255);
            if (movieMode) {
                engine::Action* fade = engine::FadeOut::create(kMovieTime);
                fade->setTag(kStageFadeTag);
                picture->runAction(fade);
            }
        }
    }
    onDragonBonesMovieMode();
}

void GameScene::onDragonBonesMovieMode() {
    for (int i = 0; i < characterCount(); ++i) {
        engine::SkeletonDisplay* display = characterDisplay(i);
        if (!display) continue;
        // Done in both directions: it ends the darkening when movie mode is left, and starts it
        // afresh from white when the mode is entered again.
        display->unschedule(kMovieTimer);
        display->setColor(engine::Color3B::WHITE);
        if (!movieMode) continue;
        // From white to black in 51 steps, 2 s; the timer runs on.
        display->schedule(
            [display](float) {
                engine::Color3B c = display->getColor();
                // The subtraction is done in int, so a value below the step turns negative and is
                // held at 0. In uint8_t it would wrap round to a bright value.
                auto darker = [](uint8_t v) { return static_cast<uint8_t>(std::max(0, v - kMovieDarkenStep)); };
                display->setColor(engine::Color3B(darker(c.r), darker(c.g), darker(c.b)));
            },
            kMovieDarkenInterval, kMovieTimer);
    }
}

// ---- Nudges and vibration ------------------------------------------------------------------

void GameScene::onShakeAc(int lane) {
    // The nudge moves the container, while the camera moves the pictures inside it, so stopping
    // the container's actions leaves the camera alone.
    engine::Node* container = getChildByName(kContainer);
    if (lane < 0 || lane > 3 || !container) return;
    container->stopAllActions();
    switch (lane) {
        // One axis is set and the other keeps its last value: lane 0 followed by lane 2 gives
        // (kNudge, -kNudge). The offset is an absolute target, so repeated notes on one lane do
        // not push the stage further out.
        case 0: stageOffset.x = kNudge; break;
        case 1: stageOffset.y = kNudge; break;
        case 2: stageOffset.y = -kNudge; break;
        default: stageOffset.x = -kNudge; break;
    }
    container->runAction(engine::EaseExponentialOut::create(engine::MoveTo::create(kNudgeTime, stageOffset)));
}

// A call that comes during the wait is dropped, not queued.
void GameScene::doShakeTime(int duration) {
    // At most one vibration starts every 0.1 s.
    if (!vibrateReady) return;
    vibrateReady = false;
    GameData::getInstance()->doShake(static_cast<float>(duration));
    scheduleOnce([this](float) { vibrateReady = true; }, kVibrateInterval, "doShakeTime");
}

// ---- Scene change and skin rebuild ---------------------------------------------------------

void GameScene::onReplaceHeroAnimation(int sceneId) {
    // A scene that is not in the song's list is refused before the current stage is touched.
    if (std::find(sceneIds.begin(), sceneIds.end(), sceneId) == sceneIds.end()) return;
    // Takes the backdrop, the overlay and the characters with it. This has to come first, since
    // the calls below create a node just when none of that name exists; the scene's lists must
    // then be loaded before the pictures and characters are built from them.
    removeChildByName(kContainer);
    onReplaceHeroModel(sceneId);
    idlePeriod = 0;
    onCameraAnimation(0, 0);
    createCharacters();
    GameData::getInstance()->onSplashScreen(this, 0, kFlashFadeIn, kFlashFadeOut, kFlashPicture);
}

// Rebuilds from the song's first scene, and with camera -2 the view stands at once instead of
// gliding. With no scene ids the present stage stays, and just the characters that are not there
// yet are added.
void GameScene::onReplaceHeroCallback() {
    if (!sceneIds.empty()) {
        removeChildByName(kContainer);
        onReplaceHeroModel(sceneIds.front());
    }
    onCameraAnimation(-2, 0);
    createCharacters();
}

// ---- Character lists -----------------------------------------------------------------------

std::string GameScene::getHeroPath(int i) const { return entryOr(characterPaths, i, std::string()); }
// A character without a scale entry is shown at scale 1, the same fallback as in
// onDragonBonesHeroAnimation.
float GameScene::getHeroSc(int i) const { return entryOr(characterScales, i, 1.0f); }
engine::Vec2 GameScene::getHeroPos(int i) const { return entryOr(characterPositions, i, kMissingPoint); }
// Counts from 0, whereas onCameraAnimation counts from 1: index 0 here is camera 1 there.
engine::Vec2 GameScene::getHeroCamera(int i) const { return entryOr(cameraPoints, i, kMissingPoint); }
std::string GameScene::getHeroHpPathIndex(int i) const { return entryOr(heroHpPaths, i, std::string()); }
// Indexes the models that were found, not characterPaths, so the two can differ when a path had no
// model.
std::string GameScene::getHeroPathIndex(int i) const {
    HeroModel* model = entryOr(heroModels, i, static_cast<HeroModel*>(nullptr));
    return model ? model->getPath() : std::string();
}
int GameScene::getHeroHierarchy(int i) const { return entryOr(characterOrder, i, 0); }
// An index outside the list reads as true, and the setter below ignores such an index.
bool GameScene::getHeroDaijiAnimation(int i) const {
    return i >= 0 && i < characterCount() ? static_cast<bool>(characterIdleFlags[static_cast<size_t>(i)]) : true;
}
void GameScene::setHeroDaijiAnimation(int i, bool on) {
    if (i >= 0 && i < characterCount()) characterIdleFlags[static_cast<size_t>(i)] = on;
}
