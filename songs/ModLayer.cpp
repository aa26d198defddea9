/*
 * Shows the mods as a row of covers to swipe or step through, and starts songs from the centred
 * one. A touch or arrow picks a target and ends in snapTo, which moves the covers through
 * setCoverNum, lays them out as they move and lets updateCoverMove settle them; m_busy holds from
 * the start until then. The label, buttons and song pop-up read m_currentCover, which GameData
 * mirrors. A locked mod offers a video instead, and a polled reward unlocks it. Nodes are found by
 * name or tag, so initView must run first.
 */
#include "songs/ModLayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "bridge/FirebaseAnalyticsService.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"
#include "engine/SkeletonAnimation.h"
#include "engine/SkeletonDisplay.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/Touch.h"
#include "engine/UserDefault.h"
#include "kit/MySprite.h"
#include "kit/XalUtils.h"
#include "songs/StoryPageKit.h"
#include "state/GameData.h"
#include "state/models/ModModel.h"
#include "state/models/SongModel.h"

namespace {

const char* const kTag = "mods";
const char* const kNotes = "mCoverNotes";
const char* const kCoverView = "mCoverView";
const char* const kCoverNode = "mCoverNode";
const char* const kCoverAc = "mCoverAc";
const char* const kCoverLight = "mCoverLight";
const char* const kLeftBtn = "mLeftBtn";
const char* const kRightBtn = "mRightBtn";
const char* const kLabelPanel = "mModLabelSp";
const char* const kSongNames = "mSongNameNode";
const char* const kStartBtn = "mStartBtn";
const char* const kVideoBtn = "mVideoBtn";
const char* const kSongLayer = "mModSongLayer";
const char* const kSongLayerClosing = "mModSongLayer1";
const char* const kSongPanel = "mModSongLayerNode";
// Each key names one schedule of the layer, so it can be stopped without touching the others.
// kLayoutKey and kMoveKey belong to a snap and are dropped together when a new touch interrupts
// it.
const char* const kEndTimeKey = "updateEndTime";
const char* const kLayoutKey = "updateCoverPosSc";
const char* const kMoveKey = "updateCoverMove";
const char* const kPollKey = "updateModCallback";
const char* const kIdleAnimation = "daiji";

const float kNotesDrop = 50;
const float kNotesBob = 20;
const float kNotesBobSeconds = 2;
const float kArrowInset = 30;
// A full turn of the light takes 30 seconds.
const float kLightDegreesPerSecond = 12;
const float kPanelY = 0.84f;
const float kButtonsY = 0.3f;
const float kSongNamesAbove = 230;
const float kSongNamePitch = 65;
const float kSongNameShadow = -8;
const float kSongNameSize = 56;
const float kPopUpSeconds = 0.15f;
const float kRowTop = 240;
const float kRowPitch = 135;
// kTopZ orders nodes inside the page or a panel, while kPopUpZ orders the song pop-up among the
// children of the scene.
const int kTopZ = 10;
const int kPopUpZ = 100;
const int kMaskOpacity = 180;
const int kLockedOpacity = 100;
const engine::Color3B kNameColour(111, 253, 255);
const engine::Color3B kLockedName(150, 150, 150);
const engine::Color3B kRowTitle(211, 222, 244);

using storypage::addPicture;
using storypage::centreOf;

// Folder "light" and number 3 give "mod/modIcon/light/3.png", which getRealPath then resolves. The
// cover, light and notes of a mod share one number.
std::string coverPicture(const char* folder, int number) {
    return GameData::getInstance()->getRealPath("mod/modIcon/" + std::string(folder) + "/" + std::to_string(number) +
                                                ".png");
}

engine::Scene* runningScene() { return engine::Director::getInstance()->getRunningScene(); }

}  // namespace

bool ModLayer::init() { return engine::Layer::init(); }

void ModLayer::onEnter() { engine::Layer::onEnter(); }

void ModLayer::onExit() { engine::Layer::onExit(); }

// Logs missing data while the page is built and changes nothing, so a bad mod still gets a cover.
void ModLayer::reportBadMod(int index, ModModel* mod) const {
    GameData* gd = GameData::getInstance();
    if (!mod) {
        engine::log::warn(kTag, "mod " + std::to_string(index) + " has no row; its cover shows picture 0");
        return;
    }
    if (mod->ModSongIds.empty()) engine::log::warn(kTag, "mod " + std::to_string(index) + " has no songs");
    for (int id : mod->ModSongIds) {
        if (!gd->getSongByID(id)) {
            engine::log::warn(kTag, "mod " + std::to_string(index) + ": song " + std::to_string(id) + " is in no table");
        }
    }
}

// Null when the centred cover has no row in GameData; callers check for that.
ModModel* ModLayer::currentMod() const { return GameData::getInstance()->getModModel(m_currentCover); }

void ModLayer::initView() {
    GameData* gd = GameData::getInstance();
    const engine::Size win = storypage::winSize();

    MySprite* background = xal_CreateMySprite("mod/BJ.png", [](engine::Ref*) {}, kClickEffectNone);
    background->setPosition(win.width / 2, win.height / 2);
    storypage::stretchToWindow(background);
    addChild(background);

    m_busy = false;
    m_modCount = gd->getModModelCount();
    // The stored number may lie outside the list; setCoverNum clamps it at the end of this method,
    // before anything else uses it.
    m_currentCover = gd->getCurCoverNum();
    m_centreX = win.width / 2;
    m_centreY = win.height * kCentreYShare;
    // Covers stand half a window apart: in a window 1280 wide the centre is at 640 and the
    // neighbours of the centred cover are at 0 and 1280.
    m_spacing = win.width / 2;
    m_scaleFallOff = kScaleFallOff;

    engine::Sprite* notes = addPicture(this, "mod/modIcon/notes/0.png", kNotes,
                                       engine::Vec2(m_centreX, m_centreY - kNotesDrop));
    // The two moves cancel out, so the notes are back at their start every 4 seconds and do not
    // drift.
    notes->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveBy::create(kNotesBobSeconds, engine::Vec2(0, kNotesBob)),
                                 engine::MoveBy::create(kNotesBobSeconds, engine::Vec2(0, -kNotesBob)))));
    storypage::stretchToWindowWidth(notes);

    engine::Scale9Sprite* view = engine::Scale9Sprite::create("mask9.png", engine::Rect(2, 2, 2, 2));
    if (!view) view = engine::Scale9Sprite::create();
    view->setName(kCoverView);
    view->setContentSize(win);
    view->setPosition(m_centreX, m_centreY);
    // The node is invisible but needed: it spans the window and carries the touch listener below.
    view->setOpacity(0);
    addChild(view, 1);

    engine::Node* covers = engine::Node::create();
    covers->setName(kCoverNode);
    addChild(covers, 1);
    for (int i = 0; i < m_modCount; ++i) {
        ModModel* mod = gd->getModModel(i);
        reportBadMod(i, mod);
        const int number = mod ? mod->getModIcon() : 0;
        engine::Sprite* cover = xal_CreateSprite(coverPicture("icon", number));
        cover->setPosition(m_centreX + m_spacing * i, m_centreY);
        // The tag is the mod's index. Layout, snapping and animation all look a cover up by it.
        cover->setTag(i);
        covers->addChild(cover, 1);
        std::string path = mod ? mod->getModPath() : "";
        if (gd->isHotOpenHide() && path == "home/GF") path = "home/Speaker";
        // A path that is not empty implies a mod that is not null, since a missing row leaves the
        // path empty. The mod calls inside this block rely on that.
        if (!path.empty()) {
            if (engine::Node* character = gd->onAddDragonBonesDaiji(path, cover, "")) {
                const engine::Size size = cover->getContentSize();
                character->setPosition(engine::Vec2(size.width / 2, size.height / 2) + mod->getModPos());
                character->setScale(mod->getModSc());
                character->setName(kCoverAc);
            }
        }
        addPicture(cover, coverPicture("light", number), kCoverLight, centreOf(cover), -1);
    }

    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onCoverTouchBegan(t, e); };
    listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onCoverTouchMoved(t, e); };
    listener->onTouchEnded = [this](engine::Touch*, engine::Event*) { endCoverPosSc(); };
    // A cancelled touch must settle too, or m_busy would stay set and the arrows would no longer
    // answer.
    listener->onTouchCancelled = [this](engine::Touch*, engine::Event*) { endCoverPosSc(); };
    view->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, view);

    // One picture serves both arrows, mirrored for the left one, which ignores x. With a button
    // 100 wide in a window 1280 wide, the left arrow lands at 50 + 30 = 80 and the right one at
    // 1280 - 50 - 30 = 1200.
    auto arrow = [this](const char* name, float x, bool flipped) {
        MySprite* button = xal_CreateMySprite("mod/img_tubiao1.png", [this](engine::Ref* s) { jumpCoverChapter(s); },
                                              kClickEffectNone);
        button->setName(name);
        button->setFlippedX(flipped);
        const float half = button->getContentSize().width / 2;
        button->setPosition(flipped ? half + kArrowInset : x - half - kArrowInset, m_centreY);
        button->setTouchAreaSizeScale(2);
        addChild(button, kTopZ);
    };
    arrow(kLeftBtn, 0, true);
    arrow(kRightBtn, win.width, false);

    // Must follow the creation of the covers and arrows, which it finds by name. A duration of 0
    // places the covers at once.
    setCoverNum(m_currentCover, 0);
    mCoverBgAc(true);
}

// Derives height, size, brightness and draw order of each cover from its x alone and leaves x as
// it is, so it can run at any moment of a drag or snap.
void ModLayer::updateCoverPosSc() {
    engine::Node* covers = getChildByName(kCoverNode);
    if (!covers) return;
    int best = -1;
    float bestScale = -1;
    for (int i = 0; i < m_modCount; ++i) {
        engine::Node* cover = covers->getChildByTag(i);
        if (!cover) continue;
        // t is the distance from the centre in cover steps. With centre and spacing both 640, a
        // cover at x 960 gives t = 0.5, so it shrinks by half of m_scaleFallOff and sinks by half
        // of kDropPerStep. The floor of 0 keeps distant covers from a negative scale, which would
        // mirror them.
        const float t = std::fabs((cover->getPositionX() - m_centreX) / m_spacing);
        const float s = std::max(0.0f, 1 - m_scaleFallOff * t);
        cover->setPositionY(m_centreY - kDropPerStep * t);
        cover->setScale(s);
        cover->setLocalZOrder(1);
        // Below kFullBrightScale the grey follows the scale: 0.6 gives 153, unless kMinGrey is
        // higher.
        const int g = s >= kFullBrightScale ? 255 : static_cast<int>(std::max(static_cast<float>(kMinGrey), s * 255));
        const engine::Color3B grey(static_cast<uint8_t>(g), static_cast<uint8_t>(g), static_cast<uint8_t>(g));
        cover->setColor(grey);
        if (engine::Node* character = cover->getChildByName(kCoverAc)) character->setColor(grey);
        // The strict comparison keeps the lower index when two covers are equally large.
        if (s > bestScale) {
            bestScale = s;
            best = i;
        }
    }
    // The centred cover is drawn on top, its neighbours below it by distance.
    for (int j = 0; j < m_modCount; ++j) {
        // With cover 2 the largest of five, the orders are -2, -1, 0, -1, -2.
        if (engine::Node* cover = covers->getChildByTag(j)) cover->setLocalZOrder(-std::abs(j - best));
    }
}

// Makes a cover the current one and places or moves the whole row around it. The layout pass in
// here sees the x values of this moment, so for a timed move it still shows the old places; snapTo
// repeats it while the covers travel.
void ModLayer::setCoverNum(int index, float duration) {
    // With 5 mods, index 7 becomes 4 and -2 becomes 0. With no mods, min gives -1 and the outer
    // max lifts it to 0.
    const int d = std::max(0, index < 0 ? 0 : std::min(index, m_modCount - 1));
    engine::Node* covers = getChildByName(kCoverNode);
    if (covers) {
        for (int i = 0; i < m_modCount; ++i) {
            engine::Node* cover = covers->getChildByTag(i);
            if (!cover) continue;
            // Cover d lands on the centre and the others keep their spacing: for d = 2, cover 0
            // goes two spacings to the left of it and cover 3 one to the right.
            const float x = m_centreX + m_spacing * (i - d);
            if (duration == 0) {
                cover->setPositionX(x);
            } else {
                cover->runAction(engine::MoveTo::create(duration, engine::Vec2(x, m_centreY)));
            }
        }
    }
    updateCoverPosSc();
    if (covers) {
        if (engine::Node* first = covers->getChildByTag(0)) {
            // Label and buttons are refreshed once the move is over. Cover 0 carries this action,
            // so when a touch interrupts the snap and stops the covers' actions, the refresh is
            // cancelled with the move. Both calls read m_currentCover when they run, after it has
            // been set below.
            first->runAction(engine::Sequence::create(engine::DelayTime::create(duration + kPanelDelay),
                                                      engine::CallFunc::create([this]() {
                                                          onModLabel();
                                                          onModBtn();
                                                      })));
        }
    }
    m_currentCover = d;
    GameData::getInstance()->setCurCoverNum(d);
    onCoverAc(d, true);
    // An arrow that would lead past an end of the list is hidden; with a single mod both are.
    if (engine::Node* left = getChildByName(kLeftBtn)) left->setVisible(d != 0);
    if (engine::Node* right = getChildByName(kRightBtn)) right->setVisible(d != m_modCount - 1);
}

// Accepts touches within kTouchBand of the window's middle height, also during a snap, which it
// then takes over. A refused touch gets no moved or ended call, so no state may change before the
// last refusal.
bool ModLayer::onCoverTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!isVisible()) return false;
    const float y = convertToNodeSpace(touch->getLocation()).y;
    const float half = storypage::winSize().height / 2;
    if (y < half - kTouchBand || y > half + kTouchBand) return false;
    const bool wasBusy = m_busy;
    m_touchTime = 0;
    m_dragSum = 0;
    // Adds up how long the finger stays down; endCoverPosSc uses the sum to tell a flick from a
    // slow drag.
    schedule([this](float dt) { updateEndTime(dt); }, kEndTimeKey);
    m_lastStep = 0;
    m_busy = true;
    if (!wasBusy) {
        mCoverBgAc(false);
    } else {
        // A touch during a snap takes the covers from where they are.
        unschedule(kLayoutKey);
        // Left running, the settle callback would clear m_busy and show the label panel in the
        // middle of the new drag.
        unschedule(kMoveKey);
        if (engine::Node* covers = getChildByName(kCoverNode)) {
            for (engine::Node* cover : covers->getChildren()) cover->stopAllActions();
        }
    }
    onCoverAc(m_currentCover, false);
    return true;
}

// Shifts all covers by the finger's step and lays them out again. m_lastStep serves as the speed
// at release, while m_dragSum is signed, so a movement there and back cancels out.
void ModLayer::onCoverTouchMoved(engine::Touch* touch, engine::Event*) {
    const float dx = touch->getDelta().x;
    m_lastStep = dx;
    m_dragSum += dx;
    if (engine::Node* covers = getChildByName(kCoverNode)) {
        for (engine::Node* cover : covers->getChildren()) cover->setPositionX(cover->getPositionX() + dx);
    }
    updateCoverPosSc();
}

void ModLayer::updateEndTime(float dt) { m_touchTime += dt; }

// Chooses the target by how the touch ended: a short touch by its whole distance, a longer one by
// its last step if that was fast, otherwise the cover nearest the centre. The target may lie
// outside the list, since setCoverNum clamps it.
void ModLayer::endCoverPosSc() {
    GameData::getInstance()->playEffect(storypage::kClickSound, false);
    unschedule(kEndTimeKey);
    int target = m_currentCover;
    int steps = 0;
    if (m_touchTime < kFlickSeconds) {
        // The cast cuts toward zero. From cover 3, a drag to the right of 2.5 times
        // kFlickPointsPerCover gives k = 2 and target 1; a tap gives k = 0 and returns to the
        // current cover.
        const int k = static_cast<int>(m_dragSum / kFlickPointsPerCover);
        target = m_currentCover - k;
        steps = std::abs(k);
    } else if (m_lastStep > kFlingStep) {
        // Covers pushed to the right bring lower indices to the centre, hence the minus.
        target = m_currentCover - kFlingCovers;
        steps = kFlingCovers;
    } else if (m_lastStep < -kFlingStep) {
        target = m_currentCover + kFlingCovers;
        steps = kFlingCovers;
    } else if (engine::Node* covers = getChildByName(kCoverNode)) {
        float nearest = -1;
        for (int i = 0; i < m_modCount; ++i) {
            engine::Node* cover = covers->getChildByTag(i);
            if (!cover) continue;
            const float distance = std::fabs(cover->getPositionX() - m_centreX);
            // A negative nearest means that no cover has been measured yet. steps stays 0 in this
            // branch, so the snap gets no extra time per cover.
            if (nearest < 0 || distance < nearest) {
                nearest = distance;
                target = i;
            }
        }
    }
    // steps is counted before the target is clamped, so a flick past the end of the list takes the
    // time of its full distance, up to kSnapMax.
    const float duration = std::min(kSnapBase + kSnapPerCover * steps, kSnapMax);
    snapTo(target, duration, duration + kSnapSettle);
}

// Starts the move, repeats the layout while it lasts, then settles once. settle must not be
// shorter than duration, or the layout would stop while covers still move.
void ModLayer::snapTo(int target, float duration, float settle) {
    setCoverNum(target, duration);
    schedule([this](float) { updateCoverPosSc(); }, kLayoutKey);
    scheduleOnce([this](float) { updateCoverMove(); }, settle, kMoveKey);
}

// Ends the snap with one last layout at the final positions. The start and video buttons are not
// shown here, because onModBtn has to pick between them.
void ModLayer::updateCoverMove() {
    unschedule(kLayoutKey);
    updateCoverPosSc();
    mCoverBgAc(true);
    m_busy = false;
}

// Moves one cover per tap and ignores taps during a drag or snap. Any sender other than the left
// arrow counts as the right one.
void ModLayer::jumpCoverChapter(engine::Ref* sender) {
    if (m_busy) return;
    GameData::getInstance()->playEffect(storypage::kClickSound, false);
    // With no mods m_currentCover is 0 and base becomes -1, so the range check below turns down
    // both -2 and 0.
    const int base = m_currentCover >= m_modCount ? m_currentCover - 1 : m_currentCover;
    auto* node = dynamic_cast<engine::Node*>(sender);
    const int step = node && node->getName() == kLeftBtn ? -1 : 1;
    const int target = base + step;
    if (target < 0 || target >= m_modCount) return;
    onCoverAc(target, false);
    m_busy = true;
    mCoverBgAc(false);
    snapTo(target, kArrowSnap, kArrowSettle);
}

// Switches the idle animation, turning light and notes of a cover on or off. Song names and notes
// are cleared before the checks, so they vanish even for a cover without a mod; the names come
// back later through onModBtn.
void ModLayer::onCoverAc(int index, bool on) {
    removeChildByName(kSongNames);
    engine::Node* notes = getChildByName(kNotes);
    if (notes) notes->setVisible(false);
    engine::Node* covers = getChildByName(kCoverNode);
    ModModel* mod = GameData::getInstance()->getModModel(index);
    engine::Node* cover = covers ? covers->getChildByTag(index) : nullptr;
    if (!covers || !mod || !cover) return;
    if (on && notes) {
        notes->setVisible(true);
        xal_SetSpritePicture(notes, coverPicture("notes", mod->getModIcon()));
    }
    if (auto* character = dynamic_cast<engine::SkeletonDisplay*>(cover->getChildByName(kCoverAc))) {
        if (engine::SkeletonAnimation* animation = character->getAnimation()) {
            animation->stop(kIdleAnimation);
            if (on) animation->gotoAndPlayByTime(kIdleAnimation, 0, -1);
        }
    }
    if (engine::Node* light = cover->getChildByName(kCoverLight)) {
        // Stopped even when switching on, or repeated calls would stack endless rotations and the
        // light would turn faster.
        light->stopAllActions();
        if (on) light->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, kLightDegreesPerSecond)));
    }
}

// Hides the label panel and both buttons while covers move, but brings back the panel alone: which
// button fits depends on the mod's lock.
void ModLayer::mCoverBgAc(bool on) {
    if (engine::Node* panel = getChildByName(kLabelPanel)) panel->setVisible(on);
    if (on) return;
    if (engine::Node* start = getChildByName(kStartBtn)) start->setVisible(false);
    if (engine::Node* video = getChildByName(kVideoBtn)) video->setVisible(false);
}

// Builds the panel on the first call and reuses it afterwards, renewing the text and centring it
// again. A cover without a mod shows its index.
void ModLayer::onModLabel() {
    const engine::Size win = storypage::winSize();
    engine::Node* panel = getChildByName(kLabelPanel);
    if (!panel) {
        panel = addPicture(this, "mod/img_dikuang.png", kLabelPanel, engine::Vec2(win.width / 2, win.height * kPanelY),
                           kTopZ);
        engine::Sprite* word = addPicture(panel, "mod/img_wenzi2.png", "mLableSp", engine::Vec2());
        word->setAnchorPoint(engine::Vec2(1, 0.5f));
        engine::Label* digits = nullptr;
        if (engine::Texture2D* map = engine::TextureCache::getInstance()->addImage("mod/SZ_y.png")) {
            // The picture is cut into ten glyphs of equal width, starting at '0'. One less than 10
            // wide gives width 0 and, like a missing one, leads to the system font.
            const int width = static_cast<int>(map->getContentSize().width / 10);
            const int height = static_cast<int>(map->getContentSize().height);
            if (width > 0 && height > 0) digits = engine::Label::createWithCharMap(map, width, height, '0');
        }
        if (!digits) digits = engine::Label::createWithSystemFont("", "", 40);
        digits->setName("mLabel");
        digits->setAdditionalKerning(-5);
        digits->setAnchorPoint(engine::Vec2(0, 0.5f));
        panel->addChild(digits);
    }
    auto* digits = dynamic_cast<engine::Label*>(panel->getChildByName("mLabel"));
    engine::Node* word = panel->getChildByName("mLableSp");
    if (!digits || !word) return;
    ModModel* mod = currentMod();
    digits->setString(mod ? mod->getModName() : std::to_string(m_currentCover));
    // The word is anchored at its right edge and the digits at their left, so the pair is centred
    // with a gap of 10. With W = 400, a word of 120 and digits of 60, w is 60: the word spans 105
    // to 225 and the digits 235 to 295, which leaves 105 on each side.
    const float w = word->getContentSize().width * word->getScaleX() -
                    digits->getContentSize().width * digits->getScaleX();
    const float W = panel->getContentSize().width;
    const float y = panel->getContentSize().height / 2;
    word->setPosition((w + W - 10) / 2, y);
    digits->setPosition((w + W + 10) / 2, y);
}

// Puts up the song names and shows either the start or the video button, which share one spot. A
// missing mod counts as open here, but onStartBtnCallBacl refuses to start it.
void ModLayer::onModBtn() {
    GameData* gd = GameData::getInstance();
    const engine::Size win = storypage::winSize();
    ModModel* mod = currentMod();
    // A lock value of 0 means open, any other value locked.
    const bool locked = mod && mod->getModUnlock() != 0;
    if (mod && !mod->ModSongIds.empty()) {
        // Clears an earlier group first, so repeated calls do not pile up labels.
        removeChildByName(kSongNames);
        engine::Node* names = engine::Node::create();
        names->setName(kSongNames);
        names->setPosition(win.width / 2, win.height * kButtonsY + kSongNamesAbove);
        addChild(names, kTopZ);
        for (int j = 0; j < static_cast<int>(mod->ModSongIds.size()); ++j) {
            SongModel* song = gd->getSongByID(mod->ModSongIds[j]);
            if (!song) continue;
            // The black copy is added first and 8 lower, as a shadow: for j = 2 the name stands at
            // -130 and its shadow at -138. An unknown song leaves its line empty.
            names->addChild(gd->onLabelDi(song->getSongName(), kSongNameSize, engine::Color3B::BLACK,
                                          engine::Vec2(0, kSongNameShadow - kSongNamePitch * j), ""));
            names->addChild(gd->onLabelDi(song->getSongName(), kSongNameSize, locked ? kLockedName : kNameColour,
                                          engine::Vec2(0, -kSongNamePitch * j), ""));
        }
    }
    const engine::Vec2 at(win.width / 2, win.height * kButtonsY);
    auto* start = dynamic_cast<MySprite*>(getChildByName(kStartBtn));
    if (!start) {
        start = xal_CreateMySprite("mod/btn_start.png", [this](engine::Ref*) { onSongLayer(); }, kClickEffectScale);
        start->setName(kStartBtn);
        start->setPosition(at);
        addChild(start, kTopZ);
        addPicture(start, "mod/img_wenzi1.png", "mLabel", centreOf(start));
    }
    start->setVisible(!locked);
    auto* video = dynamic_cast<MySprite*>(getChildByName(kVideoBtn));
    if (!video) {
        video = xal_CreateMySprite("mod/btn_y.png", [this](engine::Ref*) { onVideoBtn(); }, kClickEffectScale);
        video->setName(kVideoBtn);
        video->setPosition(at);
        addChild(video, kTopZ);
        addPicture(video, "song/img_tubiao11.png", "mLabel", centreOf(video))->setScale(1.7f);
    }
    video->setVisible(locked);
}

void ModLayer::onVideoBtn() {
    GameData* gd = GameData::getInstance();
    ModModel* mod = currentMod();
    // The stored state decides, not the button: an open or missing mod asks for no video.
    if (!mod || mod->getModUnlock() == 0) {
        engine::log::warn(kTag, "video unlock of mod " + std::to_string(m_currentCover) + " refused: " +
                                    (mod ? "already unlocked" : "no such mod"));
        return;
    }
    if (!gd->addVideoMc()) return;
    FirebaseAnalyticsService::getInstance()->trackEvent2("click_week_adunlock", "week_number",
                                                         std::to_string(mod->getModIndex()));
    gd->playEffect(storypage::kClickSound, false);
    // Kept apart from m_currentCover, since another cover may be centred by the time the outcome
    // arrives.
    m_videoCover = m_currentCover;
    schedule([this](float dt) { updateModCallback(dt); }, storypage::kVideoPollSeconds, kPollKey);
    gd->showVideo("ad_reward_click", "type;placement", "unlockmod;homepage");
}

// Runs again and again until the video is either rewarded or failed. Both outcomes stop the poll
// and call removeVideoMc before the reward is considered, so a failure is wound up as well.
void ModLayer::updateModCallback(float) {
    GameData* gd = GameData::getInstance();
    const int outcome = gd->getVideoCallbackNum();
    if (outcome != storypage::kVideoRewarded && outcome != storypage::kVideoFailed) return;
    const int cover = m_videoCover;
    m_videoCover = -1;
    gd->removeVideoMc();
    unschedule(kPollKey);
    if (outcome != storypage::kVideoRewarded) return;
    ModModel* mod = gd->getModModel(cover);
    if (!mod || mod->getModUnlock() == 0) return;
    {
        // Unsaved, the store's rollback reads the mod's lock back and nothing opens.
        engine::StoreTransaction unlock;
        mod->setModUnlock(0);
        // The key is built from the mod's own index, not from the position of its cover.
        engine::UserDefault::getInstance()->setIntegerForKey("mModUnlock_" + std::to_string(mod->getModIndex()), 0);
        if (!unlock.commit()) return;
    }
    // The unlock is already saved. If another cover is centred by now, its buttons must stay as
    // they are, and onModBtn shows the right button when the player returns.
    if (cover != m_currentCover) return;
    if (engine::Node* start = getChildByName(kStartBtn)) start->setVisible(true);
    if (engine::Node* video = getChildByName(kVideoBtn)) video->setVisible(false);
    onSongLayer();
}

// Opens the centred mod's song list over the page, unless the running scene already has one. The
// banner shown here is hidden again by closeSongLayer or onStartBtnCallBacl.
void ModLayer::onSongLayer() {
    GameData* gd = GameData::getInstance();
    engine::Scene* scene = runningScene();
    if (!scene || scene->getChildByName(kSongLayer)) return;
    gd->setBannerVisible(true, "banner_storymode");
    gd->playEffect(storypage::kClickSound, false);
    // The pop-up lives on the scene; it keeps the page alive while its buttons can call it.
    engine::RefPtr<ModLayer> page(this);
    engine::Scale9Sprite* mask = storypage::addWindowMask(scene, kSongLayer, kMaskOpacity, kPopUpZ,
                                                          [page]() { return storypage::visibleUpToRoot(page.get()); });
    engine::Sprite* panel = addPicture(mask, "mod/gst2_bg_1.png", kSongPanel, centreOf(mask), 1);
    panel->setScale(0);
    panel->runAction(engine::ScaleTo::create(kPopUpSeconds, 1));
    const float pw = panel->getContentSize().width;
    const float ph = panel->getContentSize().height;

    MySprite* close = xal_CreateMySprite("mod/gst2_bt_1.png", [page](engine::Ref*) { page->closeSongLayer(); },
                                         kClickEffectScale);
    close->setPosition(pw - 70, ph - 30);
    panel->addChild(close, kTopZ);

    if (ModModel* mod = currentMod()) {
        for (int i = 0; i < static_cast<int>(mod->ModSongIds.size()); ++i) {
            // addSongNode returns a node even for an unknown song, so position i still matches
            // entry i of ModSongIds. Rows 0, 1 and 2 sit at +240, +105 and -30 from the panel's
            // middle.
            engine::Node* row = addSongNode(gd->getSongByID(mod->ModSongIds[i]), i);
            row->setPosition(pw / 2, ph / 2 + kRowTop - kRowPitch * i);
            panel->addChild(row);
        }
    }
    addPicture(panel, "mod/gst2_pic_1.png", "", engine::Vec2(pw / 2 - 260, 290));
    addPicture(panel, "mod/gst2_pic_1.png", "", engine::Vec2(pw / 2 + 260, 290));

    MySprite* begin = xal_CreateMySprite("mod/gst2_bt_2.png", [page](engine::Ref*) { page->onStartBtnCallBacl(0); },
                                         kClickEffectScale);
    begin->setName("mPlayBeginBtn");
    begin->setPosition(pw / 2, 185);
    panel->addChild(begin, kTopZ);
    const engine::Vec2 c = centreOf(begin);
    const struct {
        engine::Color3B colour;
        engine::Vec2 offset;
    } captions[] = {{engine::Color3B(21, 230, 255), engine::Vec2(2, 7)},
                    {engine::Color3B(255, 42, 227), engine::Vec2(-2, 3)},
                    {engine::Color3B::WHITE, engine::Vec2(0, 5)}};
    // The same text is drawn three times, slightly shifted; white comes last so that it lies on
    // top of the coloured copies.
    for (const auto& caption : captions) {
        begin->addChild(gd->onLabelStr("PLAY FROM THE BEGINNING", storypage::kCarterOne, 29, caption.colour,
                                       c + caption.offset));
    }
}

void ModLayer::closeSongLayer() {
    GameData* gd = GameData::getInstance();
    engine::Scene* scene = runningScene();
    engine::Node* mask = scene ? scene->getChildByName(kSongLayer) : nullptr;
    // A second tap while the pop-up shrinks finds no mask of this name and ends here, unless a new
    // pop-up has opened.
    if (!mask) return;
    gd->setBannerVisible(false, "");
    gd->playEffect(storypage::kCloseSound, false);
    // Renamed at once, so a new pop-up can open while this one shrinks.
    mask->setName(kSongLayerClosing);
    if (engine::Node* panel = mask->getChildByName(kSongPanel)) {
        // The opening animation may still be running, and two scalings would then work against
        // each other.
        panel->stopAllActions();
        panel->runAction(engine::ScaleTo::create(kPopUpSeconds, 0));
    }
    mask->runAction(engine::Sequence::create(engine::DelayTime::create(kPopUpSeconds), engine::RemoveSelf::create()));
}

// Builds one line of the pop-up. row is also the value its button hands to onStartBtnCallBacl, so
// it must be the song's index in ModSongIds. An unknown song yields an empty node, not null.
engine::Node* ModLayer::addSongNode(SongModel* song, int row) {
    engine::Node* node = engine::Node::create();
    node->setName("mSongNode");
    if (!song) return node;
    GameData* gd = GameData::getInstance();
    engine::Sprite* bg = xal_CreateSprite(gd->getRealPath("mod/gst2_bg_2.png"));
    bg->setName("bg");
    node->addChild(bg, -1);
    const engine::Vec2 c = bg->getPosition();
    engine::Sprite* rating =
        addPicture(node, storypage::gradePicture(song->getSongModRating()), "mSongRating", c + engine::Vec2(80, -5));
    const struct {
        const char* name;
        engine::Color3B colour;
        engine::Vec2 offset;
    } titles[] = {{"mTitle1", engine::Color3B::BLACK, engine::Vec2(-250, -10)},
                  {"mTitle2", kRowTitle, engine::Vec2(-250, -5)}};
    for (const auto& title : titles) {
        engine::Label* label =
            storypage::addText(node, song->getSongName(), storypage::kBadComic, 40, c + title.offset, title.colour);
        label->setName(title.name);
        label->setAnchorPoint(engine::Vec2(0, 0.5f));
    }
    engine::RefPtr<ModLayer> page(this);
    MySprite* start = xal_CreateMySprite("song/btn_anniu3.png", [page, row](engine::Ref*) { page->onStartBtnCallBacl(row); },
                                         kClickEffectScale);
    start->setName("Start");
    start->setPosition(c + engine::Vec2(200, -5));
    node->addChild(start);
    engine::Sprite* icon = addPicture(start, "song/img_tubiao9.png", "", centreOf(start) + engine::Vec2(6, 3));
    // The first song of a mod always plays; the others open as the mod is played through.
    if (row != 0 && song->getSongModIsUnlock() != 0) {
        start->setEnabled(false);
        start->setOpacity(kLockedOpacity);
        icon->setOpacity(kLockedOpacity);
        rating->setVisible(false);
    }
    return node;
}

// Checks the choice, records it in GameData and starts the song. The row buttons and the button
// for the beginning, which passes row 0, all end here, and the locks are tested again instead of
// relying on the state of the buttons.
void ModLayer::onStartBtnCallBacl(int row) {
    GameData* gd = GameData::getInstance();
    ModModel* mod = currentMod();
    // Only a song of an open mod that is open within the mod starts.
    if (!mod || mod->ModSongIds.empty() || mod->getModUnlock() != 0) {
        engine::log::warn(kTag, "mod " + std::to_string(m_currentCover) + " cannot start: " +
                                    (!mod ? "no such mod" : mod->ModSongIds.empty() ? "it has no songs" : "it is locked"));
        return;
    }
    if (row != 0 && row < static_cast<int>(mod->ModSongIds.size())) {
        SongModel* song = gd->getSongByID(mod->ModSongIds[row]);
        if (song && song->getSongModIsUnlock() != 0) {
            engine::log::warn(kTag, "mod song " + std::to_string(mod->ModSongIds[row]) + " is still locked");
            return;
        }
    }
    gd->setBannerVisible(false, "");
    gd->playEffect(storypage::kSongSound, false);
    gd->setCurModel(kModGameMode);
    gd->setCurModModelIndex(row);
    gd->setCurCoverNum(m_currentCover);
    // A row outside the list leaves the song set earlier in place.
    if (row >= 0 && row < static_cast<int>(mod->ModSongIds.size())) gd->setCurSong(mod->ModSongIds[row]);
    // Scenarios pair with songs by position. With two scenario ids, row 2 has none and the
    // scenario is set to 0.
    gd->setCurScenarioModel(row >= 0 && row < static_cast<int>(mod->ModScenarioIds.size()) ? mod->ModScenarioIds[row]
                                                                                             : 0);
    gd->setPlayGameStr("normal");
    // Read back after setCurSong, so the reported name belongs to the song now selected; one
    // without a model is reported as "songId" and its number.
    SongModel* song = gd->getSongByID(gd->getCurSong());
    gd->onClickPlaySong(song ? song->getSongName() : "songId" + std::to_string(gd->getCurSong()), "normal");
    // Comes last, because the mode, song and scenario must be set before the song starts.
    storypage::startSongAfterCurtain(this);
}
