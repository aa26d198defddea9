/*
 * Entering the stage builds the picture, the bar and its label; addLoadingDlg then stores a list
 * of paths and starts a short timer that hands each path to the texture cache. Every completion
 * that is accepted advances one counter, which moves the bar and, on reaching the size of the
 * list, ends the overlay. Two flags make completions that come after the exit or after the finish
 * do nothing. The finish callback has to be set before the timer fires, because an empty list
 * finishes right then.
 */
#include "play/LoadingDialog.h"

#include <cstdio>
#include <new>

#include "engine/Actions.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"
#include "kit/XalUtils.h"
#include "kit/xalUIProgressBar.h"
#include "play/WindowCover.h"
#include "state/GameData.h"

namespace {

const char* const kBackgroundPicture = "home/loading/BG.png";
const char* const kLogoPicture = "home/loading/logo.png";
const char* const kCirclePicture = "home/loading/Circle.png";
const char* const kCharacterFrame = "home/loading/bf/%d.png";
const int kCharacterFrames = 14;
// One cycle of the character takes 14 * 0.048 = 0.672 s.
const float kCharacterFrameTime = 0.048f;
const char* const kBarPicture = "song/jz_pic_1_2.png";
const char* const kBarBackgroundPicture = "song/jz_pic_1_1.png";
const char* const kLabelFont = "fonts/vcr.ttf";
const float kLabelSize = 40.0f;
const float kBackgroundShare = 1.05f;
const float kLogoInset = 20.0f;
const float kCircleTurnTime = 0.5f;
// Degrees added per kCircleTurnTime: repeated, 60 / 0.5 gives 120 degrees a second, so a full turn
// takes 3 s.
const float kCircleTurn = 60.0f;
const float kFigureHeightShare = 0.55f;
const float kBarHeightShare = 0.3f;
const float kBarShift = 15.0f;
const float kLabelDrop = 55.0f;

std::string characterFrame(int i) {
    char name[64];
    std::snprintf(name, sizeof name, kCharacterFrame, i);
    return name;
}

}  // namespace

LoadingDialog* LoadingDialog::create() {
    auto* dialog = new (std::nothrow) LoadingDialog();
    if (!dialog) return nullptr;
    if (!dialog->init()) {
        // Not yet in the autorelease pool at this point, so a failed overlay has to be deleted by
        // hand.
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

LoadingDialog::~LoadingDialog() = default;

bool LoadingDialog::init() { return engine::Layer::init(); }

void LoadingDialog::onEnter() {
    // The children are added first, so they are already in place when the base class enters the
    // stage.
    initView();
    engine::Layer::onEnter();
}

void LoadingDialog::onExit() {
    // Completions still on their way find the overlay withdrawn: the scene that opened it may
    // be leaving, and its callback must not run then.
    isWithdrawn = true;
    finishCallback = nullptr;
    engine::Layer::onExit();
}

void LoadingDialog::initView() {
    GameData* gd = GameData::getInstance();
    const engine::Size win = engine::Director::getInstance()->getWinSize();

    addChild(createWindowCover(kBackgroundPicture, [](engine::Ref*) {}, kBackgroundShare));

    engine::Sprite* logo = xal_CreateSprite(kLogoPicture);
    // With the anchor at the top left, the position below names that corner of the picture: 20
    // units from the left and 20 below the window's top edge as shifted by the drop height.
    logo->setAnchorPoint(engine::Vec2(0, 1));
    logo->setPosition(kLogoInset, win.height + static_cast<float>(gd->getTopDropHeight()) - kLogoInset);
    addChild(logo);

    const engine::Vec2 figure(win.width / 2, win.height * kFigureHeightShare);
    engine::Sprite* circle = xal_CreateSprite(kCirclePicture);
    circle->setPosition(figure);
    addChild(circle);
    circle->runAction(engine::RepeatForever::create(engine::RotateBy::create(kCircleTurnTime, kCircleTurn)));

    // The first frame doubles as the still picture, which stays if the animation below ends up
    // with no frames.
    engine::Sprite* character = xal_CreateSprite(characterFrame(1));
    character->setPosition(figure);
    addChild(character);
    engine::Animation* frames = engine::Animation::create();
    for (int i = 1; i <= kCharacterFrames; ++i) frames->addSpriteFrameWithFile(gd->getRealPath(characterFrame(i)));
    frames->setDelayPerUnit(kCharacterFrameTime);
    frames->setRestoreOriginalFrame(true);
    if (!frames->getFrames().empty()) {
        character->runAction(engine::RepeatForever::create(engine::Animate::create(frames)));
    }

    xalUIProgressBar* bar = xalUIProgressBar::create(kBarPicture, kBarBackgroundPicture);
    // Worked out before the bar is checked, because the label hangs 55 units below this point even
    // when no bar could be made.
    const engine::Vec2 barAt(win.width / 2 - kBarShift, win.height * kBarHeightShare);
    if (bar) {
        bar->setPosition(barAt);
        bar->setName("bar");
        addChild(bar);
    }
    engine::Label* label = engine::Label::createWithTTF("0%", kLabelFont, kLabelSize);
    if (!label) label = engine::Label::createWithSystemFont("0%", "", kLabelSize);
    label->setColor(engine::Color3B::WHITE);
    label->setPosition(barAt.x, barAt.y - kLabelDrop);
    label->setName("mLabel");
    addChild(label);
    // Has to come after both children are added, since setBar finds them by name. It turns the
    // initial "0%" into "50%"; without a bar it returns early and the label keeps its text.
    setBar(static_cast<float>(basePercent));
}

void LoadingDialog::addLoadingDlg(std::vector<std::string> paths) {
    pathList = std::move(paths);
    // The delay is about one frame at 60 a second, so the caller can still set the finish callback
    // after this call returns.
    scheduleOnce([this](float) { loadGameRes(); }, kLoadDelay, "loadGameRes");
}

void LoadingDialog::loadGameRes() {
    // Nothing to load is loaded at once.
    if (pathList.empty()) {
        finish();
        return;
    }
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    for (const std::string& path : pathList) {
        cache->addImageAsync(path, [this](engine::Texture2D* texture) { loadGameRes_callBack(texture); }, this);
    }
}

// The texture is not looked at, so a picture that arrives as null counts like a loaded one and
// cannot hold up the finish.
void LoadingDialog::loadGameRes_callBack(engine::Texture2D*) {
    if (isWithdrawn || isFinished) return;
    ++hadLoadTextureNum;
    const float total = static_cast<float>(pathList.size());
    // The pictures share the range above basePercent. With 10 pictures and a base of 50, the third
    // completion gives 3 / 10 * 50 + 50 = 65.
    setBar(static_cast<float>(hadLoadTextureNum) / total * (100.0f - static_cast<float>(basePercent)) +
           static_cast<float>(basePercent));
    if (hadLoadTextureNum == static_cast<int32_t>(pathList.size())) finish();
}

void LoadingDialog::finish() {
    if (isFinished) return;
    // Set before the callback runs, so a call that comes back in from there returns at once.
    isFinished = true;
    // Moved into a local, so the function stays alive while it runs even if the callback takes the
    // overlay off stage and onExit clears the member.
    FinishCallback callback = std::move(finishCallback);
    finishCallback = nullptr;
    if (callback) callback(nullptr);
    setVisible(false);
    runAction(engine::RemoveSelf::create());
}

void LoadingDialog::setBar(float percent) {
    auto* bar = dynamic_cast<xalUIProgressBar*>(getChildByName("bar"));
    if (!bar) return;
    // The last picture gives exactly 100, which is shown as 99.
    if (percent >= 100.0f) percent = kShownPercentCap;
    bar->setPercentage(percent);
    if (auto* label = dynamic_cast<engine::Label*>(getChildByName("mLabel"))) {
        char text[16];
        std::snprintf(text, sizeof text, "%.0f%%", static_cast<double>(percent));
        label->setString(text);
    }
}
