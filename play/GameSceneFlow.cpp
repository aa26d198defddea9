// The flow around the play loop: from the end of the set-up to the ready countdown, the guide
// pause of the tutorial song, the end of play (finished or dead) and the hand-over of the
// result to the results scene.
#include <cstdint>
#include <cstdio>
#include <new>
#include <string>

#include "bridge/FirebaseAnalyticsService.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Easing.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/SkeletonFactory.h"
#include "kit/MySprite.h"
#include "kit/XalUtils.h"
#include "play/BlockSprite.h"
#include "play/GameReliveDialog.h"
#include "play/GameScene.h"
#include "play/LoadingDialog.h"
#include "play/PrepareLayer.h"
#include "play/ScenarioDialog.h"
#include "play/WindowCover.h"
#include "results/GameOver.h"
#include "state/GameData.h"
#include "state/models/SceneModel.h"

namespace {

const char* const kTag = "play";
const char* const kVeilPicture = "mask9_w.png";
const float kVeilScale = 1.05f;
const uint8_t kVeilOpacity = 150;
// These z values rank direct children of the scene: guide area 9, veil 999, death layer 1000,
// full-screen dialogues 9999, pointing hand 10000, touch catcher 99999. A new overlay has to fit
// into this ladder, or it hides something or ends up hidden.
const int kVeilZ = 999;
const int kGuideNoteZ = 10000;
const int kOverlayZ = 9999;
const int kNewbieGuideZ = 9;
const int kAutomaticStartZ = 99999;
const int kHandZ = 10000;
const int kDeathLayerZ = 1000;
const float kAutomaticStartDelay = 3.0f;
const char* const kHandData = "home/Block/hand";
const float kHandScale = 1.7f;
const char* const kDeathHero = "home/BF";
const float kDeathMoveDelay = 0.5f;
const float kDeathMoveTime = 0.5f;
const float kDeathCurtainScale = 2.0f;
const float kDeathWaitWithoutAnimation = 1.0f;
// Play modes that may have a story dialogue before the song.
const int kModMode = 1;
const int kStoryMode = 2;
const int kStoryChallengeMode = 4;
// The newbie guide comes on the first two started songs, the pre-song layer from the second.
const int kLastGuideSong = 2;
const int kFirstPrepareSong = 2;
const float kGuidePanelLift = 200.0f;
const float kGuidePictureShiftX = 150.0f;
const float kGuidePictureShiftY = 25.0f;
const float kGuideLabelDrop = 50.0f;
const float kGuideLabelSize = 49.0f;
const float kTapToStartDrop = 320.0f;
const float kTapToStartSize = 60.0f;
const int kGuideLabelZ = 100;
const float kPulseTime = 0.7f;
const float kPulseScale = 1.2f;
// Marks the automatic-pass result.
const int kAutoPassScore = 88888888;

// One numbered picture series: format holds a single %d for the picture number, count is the
// length of the series. The table below adds up to 18 + 4 x 4 + 4 x 15 + 4 x 3 = 106 pictures.
struct LoadBatch {
    const char* format;
    int count;
};
// The fixed pictures of every song: fever pattern, hit flashes, splashes, press highlights.
const LoadBatch kFixedLoads[] = {
    {"home/CrazyPattern/%d.png", 18},          {"home/Block/confirm/left_confirm%d.png", 4},
    {"home/Block/confirm/down_confirm%d.png", 4}, {"home/Block/confirm/up_confirm%d.png", 4},
    {"home/Block/confirm/right_confirm%d.png", 4}, {"home/Block/confirm/left/%d.png", 15},
    {"home/Block/confirm/down/%d.png", 15},     {"home/Block/confirm/up/%d.png", 15},
    {"home/Block/confirm/right/%d.png", 15},    {"home/Block/press/left_press%d.png", 3},
    {"home/Block/press/down_press%d.png", 3},   {"home/Block/press/up_press%d.png", 3},
    {"home/Block/press/right_press%d.png", 3},
};

}  // namespace

// Collects the pictures to load, then hands over to onAddScenarioDialog, either from the loading
// screen's finish callback or directly when that screen can't be made. Scene ids without a model
// are skipped.
void GameScene::initAction() {
    GameData* gd = GameData::getInstance();
    for (int id : sceneIds) {
        SceneModel* stage = gd->getSceneModel(id);
        if (!stage) continue;
        for (const std::string& picture : stage->StagePictures) loadList.push_back(picture);
        for (const std::string& character : characterPaths) loadList.push_back(character + "_tex.png");
    }
    for (const LoadBatch& batch : kFixedLoads) addLoadNextTextures(batch.format, batch.count);

    reportFlow("preloading " + std::to_string(loadList.size()) + " pictures");
    LoadingDialog* loading = LoadingDialog::create();
    if (!loading) {
        engine::log::error(kTag, "the loading screen could not be made; the song goes on without it");
        onAddScenarioDialog();
        return;
    }
    loading->setName("mLoadingDialog");
    addChild(loading, kOverlayZ);
    // Set before the loading starts, so that the callback is in place however soon the loading
    // ends.
    loading->setFinishCallback([this](engine::Ref*) { onAddScenarioDialog(); });
    loading->addLoadingDlg(loadList);
}

// Chooses between the story dialogue and the guide. Whichever way it goes, the flow reaches
// onNewbieGuide(true): at once without a story, on a failed dialogue, or when the dialogue
// finishes.
void GameScene::onAddScenarioDialog() {
    reportFlow("preloaded");
    GameData* gd = GameData::getInstance();
    gd->setBannerVisible(false, "");
    gd->onSwitchScene(true, true, 999, 0.1f);
    const int mode = gd->getCurModel();
    const int key = gd->getCurScenarioModel();
    // A story needs mode 1, 2 or 4 and a scenario key of at least 1. Mode 2 with key 3 has one;
    // mode 2 with key 0 and mode 3 with key 3 go straight to the guide.
    const bool hasStory = ((mode == kModMode || mode == kStoryMode) && key > 0) || (mode == kStoryChallengeMode && key >= 1);
    // In review mode the dialogue follows the list flag.
    if (!hasStory || (gd->getIsGoogleSH() && !gd->getIsOpenList())) {
        onNewbieGuide(true);
        return;
    }
    // The characters stay hidden only while the dialogue is up; both the failure path and the
    // finish callback have to show them again.
    onHeroAnimationVisible(false);
    auto* dialogue = new (std::nothrow) ScenarioDialog();
    if (!dialogue || !dialogue->init()) {
        delete dialogue;
        engine::log::error(kTag, "the story dialogue could not be made; the song goes on without it");
        onHeroAnimationVisible(true);
        onNewbieGuide(true);
        return;
    }
    // Only an initialised dialogue goes to the autorelease pool, since the failure path above
    // deletes it by hand and pooling it earlier would release it twice. addChild below then keeps
    // it alive as a child of the scene.
    dialogue->autorelease();
    dialogue->setFinishCallback([this](engine::Ref*) {
        reportFlow("story dialogue ended");
        onHeroAnimationVisible(true);
        onNewbieGuide(true);
    });
    addChild(dialogue, kOverlayZ);
    dialogue->setName("mScenarioDialog");
    reportFlow("story dialogue " + std::to_string(key));
    dialogue->initView();
}

// Decides from the number of started songs what comes before the countdown. With 0 or 1 there is
// only the guide, and its tap starts the song; with 2 both the guide and the pre-song layer
// appear; from 3 on only the layer does. The automatic start is armed from 2 on.
void GameScene::onNewbieGuide(bool start) {
    GameData* gd = GameData::getInstance();
    const int started = gd->getStartGameNum();
    // The health bar and keys stay hidden through this stage; onPrepareStart shows them again.
    setHpAndKeyVisible(false);
    if (started <= kLastGuideSong) addNewbieGuide(start, started);
    // On the first song the player starts by tapping the guide.
    if (started < kFirstPrepareSong) return;
    addPrepareLayer(start);

    MySprite* catcher = createWindowCover("mask9.png", [](engine::Ref*) {}, 0);
    // The first touch anywhere cancels the automatic start. The catcher is looked up by name
    // instead of through a captured pointer, so a touch arriving after it has gone finds null and
    // does nothing.
    catcher->setBeganCallback([this](engine::Ref*) {
        if (engine::Node* found = getChildByName("mAutomaticallyStartMc")) {
            found->stopAllActions();
            found->removeFromParent();
            reportFlow("automatic start cancelled by a touch");
        }
    });
    catcher->setName("mAutomaticallyStartMc");
    catcher->setOpacity(0);
    // The touch has to pass through: the catcher lies above everything else, and swallowing would
    // take the first tap away from the guide or the pre-song layer.
    catcher->setIsSwallowTouch(false);
    addChild(catcher, kAutomaticStartZ);
    // Once it has fired it has nothing left to cancel.
    catcher->runAction(engine::Sequence::create(engine::DelayTime::create(kAutomaticStartDelay),
                                                engine::CallFunc::create([this, start] { startFromPrepareLayer(start); }),
                                                engine::RemoveSelf::create()));
}

// Builds the guide as an invisible area over the window whose tap starts the song. The panel and
// the two example pictures are siblings inside that area, so the pictures are placed from the
// panel's centre and not in its coordinates.
void GameScene::addNewbieGuide(bool start, int started) {
    GameData* gd = GameData::getInstance();
    reportFlow(started <= 1 ? "newbie guide, tap to start" : "newbie guide");
    MySprite* area = createWindowCover("mask9.png", [this, start](engine::Ref*) { onPrepareStart(start, "guide"); }, 0);
    area->setOpacity(0);
    area->setName("mNewbieGuideMc");
    addChild(area, kNewbieGuideZ);

    const engine::Size room = area->getContentSize();
    engine::Sprite* panel = xal_CreateSprite("guide/yd_bg_1.png");
    const engine::Vec2 panelAt(room.width / 2, room.height / 2 + kGuidePanelLift);
    panel->setPosition(panelAt);
    area->addChild(panel);
    const struct {
        const char* picture;
        float shift;
        const char* key;
        engine::Color3B colour;
    } pictures[] = {{"guide/yd_pic_1.png", -kGuidePictureShiftX, "hit_it", engine::Color3B(43, 255, 187)},
                    {"guide/yd_pic_2.png", kGuidePictureShiftX, "dont_hit", engine::Color3B(255, 50, 50)}};
    for (const auto& p : pictures) {
        engine::Sprite* picture = xal_CreateSprite(p.picture);
        picture->setPosition(panelAt.x + p.shift, panelAt.y + kGuidePictureShiftY);
        area->addChild(picture);
        const float width = picture->getContentSize().width;
        // The label sits in the picture's own coordinates, whose origin is the lower left corner,
        // so the negative y puts it 50 below the picture's bottom edge. A null label leaves the
        // picture without a caption.
        if (engine::Label* label = gd->onLabelStr(p.key, kGuideLabelSize, p.colour, engine::Vec2(width / 2, -kGuideLabelDrop), "")) {
            label->enableBold();
            picture->addChild(label, kGuideLabelZ);
        }
    }
    // The prompt to tap is for the first song only; on the second one the pre-song layer is there
    // as well.
    if (started > 1) return;
    const float width = panel->getContentSize().width;
    if (engine::Label* label = gd->onLabelStr("tap_to_start", kTapToStartSize, engine::Color3B::WHITE,
                                              engine::Vec2(width / 2, -kTapToStartDrop), "")) {
        label->enableBold();
        label->setName("tap_to_start");
        panel->addChild(label, kGuideLabelZ);
        // One pulse lasts 1.4 s: 0.7 s up to 1.2 times the size and 0.7 s back to normal.
        label->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::ScaleTo::create(kPulseTime, kPulseScale), engine::ScaleTo::create(kPulseTime, 1.0f))));
    }
}

// Shows the layer under the name by which startFromPrepareLayer finds it when the automatic start
// fires. Its finish callback leads to the same onPrepareStart as a tap on the guide.
void GameScene::addPrepareLayer(bool start) {
    GameData* gd = GameData::getInstance();
    // The counter counts the layers shown since a skin strip was last opened, so it rises with
    // each layer, and only then.
    gd->setShowPrepareNum(gd->getShowPrepareNum() + 1);
    PrepareLayer* layer = PrepareLayer::create();
    if (!layer) {
        // Without the layer the automatic start still starts the song.
        engine::log::error(kTag, "the pre-song layer could not be made");
        return;
    }
    layer->setName("mPrepareLayer");
    addChild(layer, kOverlayZ);
    reportFlow("pre-song layer");
    layer->initView();
    layer->setFinishCallback([this, start](engine::Ref*) { onPrepareStart(start, "pre-song layer"); });
    layer->setReplaceHeroCallback([this](engine::Ref*) { onReplaceHeroCallback(); });
}

// Runs when the catcher's 3 s pass without a touch. While the pre-song layer is up, the start is
// left to its onFinish; a missing layer gives null from the cast, and the song is then started
// directly, provided it still waits for a tap.
void GameScene::startFromPrepareLayer(bool start) {
    reportFlow("automatic start");
    if (auto* layer = dynamic_cast<PrepareLayer*>(getChildByName("mPrepareLayer"))) {
        layer->onFinish();
    } else if (isWaitingForTap) {
        onPrepareStart(start, "automatic start");
    }
}

void GameScene::onPrepareStart(bool start, const std::string& by) {
    // The guide and the pre-song layer may both be up on the second song; the first to start
    // the countdown wins.
    if (getChildByName("mReadyMc") || !isWaitingForTap) return;
    reportFlow("started by the " + by);
    FirebaseAnalyticsService::getInstance()->trackEventThinking_String("prepare_start", "songname", songName);
    setHpAndKeyVisible(true);
    onReadyGame(start);
}

// True for the tutorial song at any time, and for any song while the started count is 0 or 1, the
// same counts at which onNewbieGuide shows the guide alone.
bool GameScene::isFirstGameOrGuideGame() const {
    return songId == kTutorialSongId || GameData::getInstance()->getStartGameNum() < 2;
}

// Freezes play at a guide note until the veil is tapped. Taking onGameUpdate off the schedule
// stops the song clock, and isOver marks play as stopped. A null note still gets the veil, for
// lane 0, so play can go on; only the hand is left out.
void GameScene::onGuideBlock(BlockSprite* note) {
    int lane = 0;
    if (note) {
        // Clears the guide mark, so that the note is an ordinary one once play resumes.
        note->setBlockGuideType(0);
        note->setLocalZOrder(kGuideNoteZ);
        lane = note->getBlockTrack();
    }
    isOver = true;
    unschedule(static_cast<engine::SEL_SCHEDULE>(&GameScene::onGameUpdate));
    onGameStopAnimation();
    reportFlow("guide pause on lane " + std::to_string(lane));

    // The handler captures the lane number and not the note, so it does not depend on the note
    // outliving the pause.
    MySprite* veil = createWindowCover(kVeilPicture, [this, lane](engine::Ref*) { resumeFromGuide(lane); }, kVeilScale);
    veil->setName("mGuideBlockBtn");
    veil->setOpacity(kVeilOpacity);
    addChild(veil, kVeilZ);
    engine::Node* key = note ? laneKey(lane) : nullptr;
    if (!key) return;
    // The pause comes kGuidePauseDelay after the note's time, when it has already moved past the
    // key; this puts it back level with the key for the hand to point at.
    note->setPositionY(key->getPositionY());
    removeChildByName("hand");
    GameData* gd = GameData::getInstance();
    engine::SkeletonFactory* factory = engine::SkeletonFactory::getInstance();
    engine::SkeletonData* skeleton = factory->loadSkeletonData(gd->getRealPath(std::string(kHandData) + "_ske.json"), kHandData);
    factory->loadTextureAtlasData(gd->getRealPath(std::string(kHandData) + "_tex.json"), kHandData);
    // A skeleton that fails to load gives an empty list and so a null hand, which lets the single
    // check below cover a failed load, an empty skeleton and a failed build.
    const std::vector<std::string> armatures = skeleton ? factory->getArmatureNames(kHandData) : std::vector<std::string>();
    engine::SkeletonDisplay* hand = armatures.empty() ? nullptr : factory->buildArmatureDisplay(armatures.front(), kHandData);
    if (!hand) {
        engine::log::warn(kTag, "the pointing hand of the guide could not be built");
        return;
    }
    const engine::Size size = note->getContentSize();
    // The note's local origin is its lower left corner, so adding half its size gives the centre
    // whatever its anchor point is.
    const engine::Vec2 origin = note->convertToWorldSpace(engine::Vec2());
    hand->setPosition(origin.x + size.width / 2, origin.y + size.height / 2);
    hand->setName("hand");
    hand->setScale(kHandScale);
    addChild(hand, kHandZ);
    // A play count of 0 repeats the animation without end, until resumeFromGuide removes the hand.
    hand->getAnimation()->gotoAndPlayByTime("hand", 0.0f, 0);
}

// Undoes the pause of onGuideBlock and then judges the tap that ended it. The clock stood still
// meanwhile, so the waiting time does not count: a note at 12.00 s that paused play at 12.05 s is
// 0.05 s late, within the perfect window of 0.1 s, even after a minute's wait.
void GameScene::resumeFromGuide(int lane) {
    reportFlow("guide resumed");
    removeChildByName("hand");
    isOver = false;
    schedule(static_cast<engine::SEL_SCHEDULE>(&GameScene::onGameUpdate));
    // The audio is moved to the song clock and not the clock to the audio, as notes are placed and
    // judged on the clock.
    GameData::getInstance()->setCurrentTime(musicId, songClock);
    onGameStartAnimation();
    onStartGame(lane);
    // This runs inside the veil's own tap handler, and removing the veil can destroy that handler,
    // so it comes last, when the captured lane is no longer needed.
    if (engine::Node* veil = getChildByName("mGuideBlockBtn")) {
        veil->setVisible(false);
        veil->removeFromParent();
    }
}

void GameScene::onOverGame() {
    // One stop, one game-over step: a death and the end of the notes in the same frame, or a
    // second death before the first is handled, must not start the hand-over twice.
    if (isOver) return;
    isOver = true;
    unschedule(static_cast<engine::SEL_SCHEDULE>(&GameScene::onGameUpdate));
    // Health is checked first, so a death on the last notes counts as a death and not as a
    // finished song. This branch keeps musicId, because a revived player goes on with the same
    // audio.
    if (hp <= 0) {
        reportFlow("death at " + clockText());
        onGameStopAnimation();
        onDeathArmature();
        scheduleOnce(static_cast<engine::SEL_SCHEDULE>(&GameScene::addGameReliveDialog), kDeathOfferDelay);
        return;
    }
    reportFlow("song finished at " + clockText());
    scheduleOnce(
        [this](float) {
            onGameStopAnimation();
            GameData::getInstance()->stopAudioEngine(musicId, false);
            // -1 is the field's starting value for no music, so later code doesn't act on the
            // stopped audio's id.
            musicId = -1;
            onOverGameLayer();
        },
        kEndOfSongDelay, "onGameOverLayer");
}

// Lays a dark layer over the stage and plays the fall on it, while the revive offer waits for its
// own delay. Without a stage, or with a death layer already up, nothing is added.
void GameScene::onDeathArmature() {
    engine::Node* holder = getChildByName("mScenarioNode");
    engine::Node* stage = holder ? holder->getChildByName("wutai") : nullptr;
    if (!stage || getChildByName("mDeathLayer")) return;
    const engine::Size win = engine::Director::getInstance()->getWinSize();

    // The layer copies the stage's size, position, scale and anchor, so a point inside it matches
    // the same point inside the stage. The hero's starting position below relies on that.
    engine::Scale9Sprite* layer = createMaskPanel(stage->getContentSize());
    layer->setPosition(stage->getPosition());
    layer->setScale(stage->getScaleX(), stage->getScaleY());
    layer->setAnchorPoint(stage->getAnchorPoint());
    layer->setName("mDeathLayer");
    addChild(layer, kDeathLayerZ);
    // The curtain is a child of the layer and moves along with it, so it is made twice the
    // window's size to reach beyond the layer. Its z of -1 draws it behind the layer's other
    // content.
    engine::Scale9Sprite* curtain = createMaskPanel(win);
    const engine::Size room = layer->getContentSize();
    curtain->setPosition(room.width / 2, room.height / 2);
    curtain->setScale(kDeathCurtainScale);
    curtain->setAnchorPoint(stage->getAnchorPoint());
    curtain->setName("mDeathLayerMc");
    layer->addChild(curtain, -1);
    layer->runAction(engine::Sequence::create(
        engine::DelayTime::create(kDeathMoveDelay),
        engine::EaseExponentialOut::create(engine::MoveTo::create(kDeathMoveTime, engine::Vec2(win.width / 2, win.height / 2)))));

    // Always the base hero falls, whatever skin is worn.
    engine::Node* hero = GameData::getInstance()->onAddDragonBonesDaiji(kDeathHero, layer, "");
    if (!hero) {
        engine::log::warn(kTag, "the falling hero could not be built");
        return;
    }
    hero->setName("mHeroDeathAnimation");
    // Used when there is no animation to take a length from; otherwise the loop starts once "die"
    // has played through.
    float wait = kDeathWaitWithoutAnimation;
    auto* display = dynamic_cast<engine::SkeletonDisplay*>(hero);
    if (display && display->getAnimation()) {
        display->getAnimation()->gotoAndPlayByTime("die", 0.0f, 1);
        wait = display->getAnimation()->getAnimationDurationForName("die");
    }
    // The fall begins where the first character stood; without that character it begins in the
    // middle of the layer.
    if (engine::Node* first = stage->getChildByName("mDragonBonesHeroAnimation_0")) {
        hero->setPosition(first->getPosition());
    } else {
        hero->setPosition(room.width / 2, room.height / 2);
    }
    // Same delay, time and easing as the layer's own move, so the hero reaches the layer's centre
    // just as the layer reaches the window's centre.
    hero->runAction(engine::Sequence::create(
        engine::DelayTime::create(kDeathMoveDelay),
        engine::EaseExponentialOut::create(engine::MoveTo::create(kDeathMoveTime, engine::Vec2(room.width / 2, room.height / 2)))));
    // Scheduled on the hero and not on the scene, so the timer goes away with it when a revive
    // removes the death layer.
    hero->scheduleOnce([this](float) { onCycleArmature(); }, wait, "onCycleArmature");
}

// Follows the single run of "die" with the endless "deathloop". Both nodes are looked up by name,
// and a missing one makes this a no-op.
void GameScene::onCycleArmature() {
    engine::Node* layer = getChildByName("mDeathLayer");
    auto* hero = layer ? dynamic_cast<engine::SkeletonDisplay*>(layer->getChildByName("mHeroDeathAnimation")) : nullptr;
    if (hero && hero->getAnimation()) hero->getAnimation()->gotoAndPlayByTime("deathloop", 0.0f, 0);
}

// Offers a second chance after a death. Confirming leads to onReliveConfirmed and a new countdown,
// dismissing to onReliveCanceled and the results.
void GameScene::addGameReliveDialog(float) {
    GameReliveDialog* offer = GameReliveDialog::create();
    if (!offer) {
        // Without the offer the song is given up, as when its countdown runs out.
        engine::log::error(kTag, "the revive offer could not be made; the song is given up");
        onReliveCanceled(nullptr);
        return;
    }
    FirebaseAnalyticsService* analytics = FirebaseAnalyticsService::getInstance();
    analytics->trackEvent2("enter_revive", "song_name", songName);
    analytics->trackEventThinking_String("enter_revive", "songname", songName);
    offer->setConfirmCallback([this](engine::Ref* sender) { onReliveConfirmed(sender); });
    offer->setDismissCallback([this](engine::Ref* sender) { onReliveCanceled(sender); });
    addChild(offer, kOverlayZ);
    reportFlow("revive offer");
    offer->initView(false);
}

void GameScene::onReliveConfirmed(engine::Ref*) {
    reportFlow("revived at " + clockText());
    // Goes back by one idle period, two beats, to give the player a run-up: at 100 bpm that is 120
    // / 100 = 1.2 s, so 30.0 s becomes 28.8 s. A clock at or below the period stays as it is,
    // which keeps it from reaching zero or less.
    if (songClock > idlePeriod) {
        songClock -= idlePeriod;
        for (auto it = noteSprites.rbegin(); it != noteSprites.rend(); ++it) {
            BlockSprite* note = *it;
            // No update runs during the countdown, so the notes have to be moved here to fit the
            // new clock. With a speed of 500, a note at 29.0 s was 500 below the hit line at 30.0
            // s and is now 100 above it.
            if (note) note->setPositionY(hitLineY + (note->getBlockTime() - songClock) * note->getBlockSpeed());
        }
    }
    reportFlow("play resumes at " + clockText());
    onReadyGame(false);
    removeChildByName("mDeathLayer");
}

void GameScene::onReliveCanceled(engine::Ref*) {
    reportFlow("given up");
    onOverGameLayer();
}

// Works out the result, stores it in GameData for the results scene and leaves. A finished song, a
// declined revive and a revive offer that could not be made all end here.
void GameScene::onOverGameLayer() {
    GameData* gd = GameData::getInstance();
    // Keeps the division below from dividing by zero; with 100 the percentage equals the score.
    if (maxScore < 1) maxScore = 100;
    // The product below is taken in 64 bits, since score x 100 would overflow a 32-bit int from a
    // score of 21,474,837 on. For example, 5399 of 10000 gives 539900 / 10000 = 53.
    float percentage = 0.0f;
    if (gd->devAutoPass) {
        hp = 1;
        score = kAutoPassScore;
        percentage = 100.0f;
    } else {
        // Whole percent, truncated, in integers: a float product would turn 53 % into 52.
        percentage = static_cast<float>(static_cast<int64_t>(score) * 100 / maxScore);
    }
    gd->setCurSongComplete(hp > 0);
    gd->setCurSongRating(gd->getHeroRating(ratingThresholds, percentage));
    gd->setCurSongBar(percentage);
    gd->setCurSongScore(score);
    gd->setCurSongMisses(missCount);
    gd->setCurSongCombo(maxCombo);
    gd->setCurSongGood(goodCount);
    gd->setCurSongPerfect(perfectCount);
    // Guards only the leaving: a second call still stores its result above, but does not schedule
    // another scene change.
    if (isLeaving) return;
    isLeaving = true;
    reportFlow(std::string("hand-over, ") + (hp > 0 ? "complete" : "not complete"));
    gd->onSwitchScene(false, true, 999, 0.1f);
    // The scene changes in two steps: after 0.25 s the advertisement is asked for, and its
    // callback replaces the scene. The callback uses this scene's fields, so the scene has to stay
    // alive until then.
    scheduleOnce(
        [this](float) {
            GameData::getInstance()->showInterstitialAd(
                [this] {
                    GameData* data = GameData::getInstance();
                    // The two flags are only ever raised here, never cleared, so a value set
                    // earlier stays when this play is neither a replay nor a first game.
                    if (isReplay) data->setIsReplay(true);
                    if (isFirstGame) data->setFirstGamePlay(true);
                    GameOver* results = GameOver::create();
                    if (!results) {
                        engine::log::error(kTag, "the results scene could not be made");
                        return;
                    }
                    engine::Director::getInstance()->replaceScene(results);
                },
                0, "inter_finish");
        },
        kLeaveDelay, "onOverGameLayer");
}

void GameScene::reportFlow(const std::string& step) {
    // Calling an empty std::function throws, so the step is dropped when no tool listens.
    if (flowListener) flowListener(step);
}

// Formats the clock for the flow reports with three decimals: 12.34567 gives "12.346 s". snprintf
// cuts off whatever does not fit into the buffer.
std::string GameScene::clockText() const {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f s", static_cast<double>(songClock));
    return text;
}
