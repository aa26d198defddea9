// The flow around the play loop: from the end of the set-up to the ready countdown, the guide
// pause of the tutorial song, the end of play (finished or dead) and the hand-over of the
// result to the results scene.
#include <cstdint>
#include <new>

#include "engine/Director.h"
#include "engine/Log.h"
#include "kit/MySprite.h"
#include "kit/XalUtils.h"
#include "play/BlockSprite.h"
#include "play/GameScene.h"
#include "results/GameOver.h"
#include "state/GameData.h"
#include "state/models/SceneModel.h"

namespace {

const char* const kTag = "play";
const char* const kVeilPicture = "mask9_w.png";
const float kVeilScale = 1.05f;
const uint8_t kVeilOpacity = 150;
const int kVeilZ = 999;
const int kGuideNoteZ = 10000;
// Marks the automatic-pass result.
const int kAutoPassScore = 88888888;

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

void GameScene::initAction() {
    GameData* gd = GameData::getInstance();
    for (int id : sceneIds) {
        SceneModel* stage = gd->getSceneModel(id);
        if (!stage) continue;
        for (const std::string& picture : stage->StagePictures) loadList.push_back(picture);
        for (const std::string& character : characterPaths) loadList.push_back(character + "_tex.png");
    }
    for (const LoadBatch& batch : kFixedLoads) addLoadNextTextures(batch.format, batch.count);
    // The texture preloader comes with the song flow's screens; until then the flow goes on.
    onAddScenarioDialog();
}

void GameScene::onAddScenarioDialog() {
    GameData* gd = GameData::getInstance();
    gd->setBannerVisible(false, "");
    gd->onSwitchScene(true, true, 999, 0.1f);
    onNewbieGuide(true);
}

void GameScene::onNewbieGuide(bool start) {
    // The guide and the pre-song layer come with the song flow's screens; the song starts.
    onReadyGame(start);
}

bool GameScene::isFirstGameOrGuideGame() const {
    return songId == kTutorialSongId || GameData::getInstance()->getStartGameNum() < 2;
}

void GameScene::onGuideBlock(BlockSprite* note) {
    int lane = 0;
    if (note) {
        note->setBlockGuideType(0);
        note->setLocalZOrder(kGuideNoteZ);
        lane = note->getBlockTrack();
    }
    isOver = true;
    unschedule(static_cast<engine::SEL_SCHEDULE>(&GameScene::onGameUpdate));
    onGameStopAnimation();

    const engine::Size win = engine::Director::getInstance()->getWinSize();
    MySprite* veil = xal_CreateMySprite(kVeilPicture, [this, lane](engine::Ref*) { resumeFromGuide(lane); },
                                        kClickEffectNone);
    const engine::Size picture = veil->getContentSize();
    if (picture.width > 0 && picture.height > 0) {
        veil->setScale(win.width / picture.width * kVeilScale, win.height / picture.height * kVeilScale);
    }
    veil->setTouchAreaSize(engine::Size(win.width / veil->getScaleX(), win.height / veil->getScaleY()));
    veil->setPosition(win.width / 2, win.height / 2);
    veil->setName("mGuideBlockBtn");
    veil->setOpacity(kVeilOpacity);
    addChild(veil, kVeilZ);
    if (note) {
        if (engine::Node* key = laneKey(lane)) note->setPositionY(key->getPositionY());
    }
}

void GameScene::resumeFromGuide(int lane) {
    removeChildByName("hand");
    isOver = false;
    schedule(static_cast<engine::SEL_SCHEDULE>(&GameScene::onGameUpdate));
    GameData::getInstance()->setCurrentTime(musicId, songClock);
    onGameStartAnimation();
    onStartGame(lane);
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
    if (hp <= 0) {
        onGameStopAnimation();
        onDeathArmature();
        scheduleOnce(static_cast<engine::SEL_SCHEDULE>(&GameScene::addGameReliveDialog), kDeathOfferDelay);
        return;
    }
    scheduleOnce(
        [this](float) {
            onGameStopAnimation();
            GameData::getInstance()->stopAudioEngine(musicId, false);
            musicId = -1;
            onOverGameLayer();
        },
        kEndOfSongDelay, "onGameOverLayer");
}

void GameScene::onDeathArmature() {
    // The death presentation stands on the stage, which comes with the staging.
    if (!getChildByName("mScenarioNode")) return;
}

void GameScene::addGameReliveDialog(float) {
    // The revive offer comes with the song flow's screens; until then a death is given up.
    engine::log::info(kTag, "song " + std::to_string(songId) + " lost at " + std::to_string(songClock) + " s");
    onReliveCanceled(nullptr);
}

void GameScene::onReliveConfirmed(engine::Ref*) {
    if (songClock > idlePeriod) {
        songClock -= idlePeriod;
        for (auto it = noteSprites.rbegin(); it != noteSprites.rend(); ++it) {
            BlockSprite* note = *it;
            if (note) note->setPositionY(hitLineY + (note->getBlockTime() - songClock) * note->getBlockSpeed());
        }
    }
    onReadyGame(false);
    removeChildByName("mDeathLayer");
}

void GameScene::onReliveCanceled(engine::Ref*) { onOverGameLayer(); }

void GameScene::onOverGameLayer() {
    GameData* gd = GameData::getInstance();
    if (maxScore < 1) maxScore = 100;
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
    if (isLeaving) return;
    isLeaving = true;
    gd->onSwitchScene(false, true, 999, 0.1f);
    scheduleOnce(
        [this](float) {
            GameData::getInstance()->showInterstitialAd(
                [this] {
                    GameData* data = GameData::getInstance();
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
