// The pre-song layer: its layout, the start of the song (tap or automatic), the back button,
// and opening and closing the skin strips.
#include "play/PrepareLayer.h"

#include <new>

#include "bridge/FirebaseAnalyticsService.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "kit/MySprite.h"
#include "kit/XalUtils.h"
#include "play/LeaveForHome.h"
#include "state/GameData.h"
#include "state/models/SongModel.h"

namespace {

const char* const kTag = "prepare";
const char* const kTapAreaPicture = "mask9.png";
const char* const kBackPicture = "song/back.png";
const char* const kTitleFont = "over/fonts/CarterOne-Regular.ttf";
const engine::Color3B kTitleShadowColour(214, 13, 193);
const engine::Color3B kTitleColour(255, 234, 94);
const float kTitleShadowOffset = 2.0f;
const float kTitleShadowDrop = 8.0f;
const float kTitleHeightShare = 0.86f;
const float kDesignHeight = 1280.0f;
const float kTitleLift = 0.25f;
const float kTapTextDrop = 100.0f;
const char* const kSkinButtonPicture = "song/btn_nor.png";
const char* const kSkinButtonPressedPicture = "song/btn_pre.png";

// The daily-event panel.
const char* const kPanelPicture = "vip/img_frame.png";
const float kPanelLift = 100.0f;
const char* const kPanelTitleBar = "vip/txztc_pic_2.png";
const char* const kPanelTitle = "DAILY EVENTS";
const char* const kPanelLine = "Higher Scores earn you more";
const char* const kMicrophone = "vip/ic_Microphone.png";
const char* const kRowPicture = "vip/img_form.png";
const char* const kEqualPicture = "vip/img_equal.png";
const engine::Color3B kPanelTextColour(211, 222, 244);
const engine::Color4B kPanelOutline(7, 7, 42, 255);
const int kPanelOutlineWidth = 3;
const float kGradeScale = 0.15f;
const int kHardDifficulty = 2;
const int kHardMultiplier = 3;
const int kMultiplier = 2;
// Best-paid grade last: the row number indexes this array, and the panel's loop reads rows 0 to 3,
// so it needs four entries.
const char* const kGradePictures[] = {"over/js2_pic_2.png", "over/js2_pic_3.png", "over/js2_pic_4.png",
                                      "over/js2_pic_5.png"};

// The type is the string a press passes to onShopBtn and must match a type in kStripsOfTypes; the
// name is how onShopBtn finds the button again to change its look.
struct SkinButton {
    const char* name;
    const char* icon;
    const char* type;
};
// The order here is the order on screen from bottom to top.
const SkinButton kSkinButtons[] = {
    {"mHeroBtn", "song/bf.png", "hero"},
    {"mNoteBtn", "song/arrow.png", "note"},
    {"mGFBtn", "song/gf.png", "GF"},
};

// The member pointers let onShopBtn treat the three strips alike: clicks points to the press
// counter of that type and show to the method that opens its strip. The strip field is the child
// name that tells whether it is open, and skinType is the value sent to analytics.
struct StripOfType {
    const char* type;
    const char* strip;
    const char* skinType;
    int PrepareLayer::*clicks;
    void (PrepareLayer::*show)();
};
const StripOfType kStripsOfTypes[] = {
    {"hero", "mHeroDiKuang", "BF", &PrepareLayer::heroClickCount, &PrepareLayer::onShowShopHero},
    {"note", "mNoteDiKuang", "note", &PrepareLayer::noteClickCount, &PrepareLayer::onShowShopNote},
    {"GF", "mGFDiKuang", "GF", &PrepareLayer::gfClickCount, &PrepareLayer::onShowShopGF},
};

engine::Size winSize() { return engine::Director::getInstance()->getWinSize(); }

engine::Label* panelLabel(const std::string& text, float size, const engine::Color3B& colour, engine::Vec2 at) {
    return GameData::getInstance()->onLabelDi(text, size, colour, at, kTitleFont);
}

}  // namespace

PrepareLayer* PrepareLayer::create() {
    PrepareLayer* layer = new (std::nothrow) PrepareLayer();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

PrepareLayer::~PrepareLayer() = default;

bool PrepareLayer::init() { return engine::Node::init(); }

void PrepareLayer::onEnter() { engine::Node::onEnter(); }

void PrepareLayer::onExit() {
    // This also drops the "mHomeBtn" timer of leaveForHome, so if the layer leaves the stage
    // before the delay is over, the home scene is not entered through it.
    unscheduleAllCallbacks();
    engine::Node::onExit();
}

void PrepareLayer::initView() {
    GameData* gd = GameData::getInstance();
    const engine::Size win = winSize();

    MySprite* area = xal_CreateMySprite(kTapAreaPicture, [this](engine::Ref*) { startSong(); }, kClickEffectNone);
    // A picture without a size would cause a division by zero, so it keeps its own scale.
    // Otherwise each axis is stretched separately to 5% beyond the window: a picture 72 wide in a
    // window 720 wide gets 720 / 72 * 1.05 = 10.5.
    const engine::Size picture = area->getContentSize();
    if (picture.width > 0 && picture.height > 0) {
        area->setScale(win.width / picture.width * kTapAreaScale, win.height / picture.height * kTapAreaScale);
    }
    area->setPosition(win.width / 2, win.height / 2);
    area->setName("mPrepareLayer");
    // Fully transparent, as the area is there for its taps and not to be seen.
    area->setOpacity(0);
    addChild(area);

    MySprite* back = xal_CreateMySprite(gd->getRealPath(kBackPicture), [this](engine::Ref*) { onBackBtn(); },
                                        kClickEffectScale);
    back->setPosition(kBackInset, win.height - kBackInset + static_cast<float>(gd->getTopDropHeight()));
    back->setName("mExitBtn");
    back->setTouchAreaSizeScale(2.0f);
    addChild(back, kBackZ);

    // Must be set before the tap text and the skin buttons below, which take their height from it.
    baseY = kBaseY;

    SongModel* song = gd->getSongByID(gd->getCurSong());
    // A boss challenge takes its record from the special songs instead. If that lookup gives null,
    // there is no title or tap text, even when an ordinary song has the same id.
    if (gd->getCurModel() == kBossChallengeMode && gd->getIsBossChallenge()) {
        song = gd->getSpecialSongByID(gd->getCurSong());
    }
    if (song) {
        addTitle(song);
        engine::Label* tap =
            gd->onLabelStr("tap_to_start", kTapTextSize, engine::Color3B::WHITE, engine::Vec2(win.width / 2, baseY - kTapTextDrop), "");
        tap->enableBold();
        tap->setName("TapToStart");
        addChild(tap);
        // Grows to 1.2 and shrinks back to 1, so one pulse lasts 1.4 s.
        tap->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::ScaleTo::create(kTapTextPulseTime, kTapTextPulseScale),
                                     engine::ScaleTo::create(kTapTextPulseTime, 1.0f))));
        if (gd->getCurModel() == kDailyChallengeMode) addDailyPanel(song);
    } else {
        engine::log::info(kTag, "no song record for song " + std::to_string(gd->getCurSong()) + ": no title");
    }

    float y = baseY;
    for (const SkinButton& entry : kSkinButtons) {
        // Copied into a string that the lambda captures by value, so the handler does not depend
        // on the loop variable.
        const std::string type = entry.type;
        MySprite* button = xal_CreateMySprite(kSkinButtonPicture, [this, type](engine::Ref*) { onShopBtn(type); },
                                              kClickEffectNone);
        button->setAnchorPoint(engine::Vec2(1, 0));
        // The anchor is the bottom right corner, so y is the button's lower edge. With buttons 100
        // high the edges lie at 500, 620 and 740.
        button->setPosition(win.width - kSkinButtonInset, y);
        button->setName(entry.name);
        const engine::Size size = button->getContentSize();
        engine::Sprite* icon = xal_CreateSprite(entry.icon);
        icon->setPosition(size.width / 2, size.height / 2);
        button->addChild(icon);
        addChild(button);
        y += size.height + kSkinButtonGap;
    }

    // Opens the hero strip unasked if the stored allowance is at least 1 and enough layers were
    // shown without a strip; each such opening uses up one of the allowance. It comes last because
    // onShopBtn hides the text and repaints the buttons, which must exist by then.
    if (gd->getPrepareClickHeroNum() >= 1 && gd->getShowPrepareNum() >= kAutoHeroShows &&
        gd->getCurModel() != kDailyChallengeMode) {
        gd->setPrepareClickHeroNum(gd->getPrepareClickHeroNum() - 1);
        // Lowered only around this call, so that the automatic opening is neither counted as a
        // press nor reported.
        isPlayerAction = false;
        onShopBtn("hero");
        isPlayerAction = true;
    }
}

void PrepareLayer::addTitle(SongModel* song) {
    GameData* gd = GameData::getInstance();
    const engine::Size win = winSize();
    // A quarter of the height beyond 1280 is added: a window 1480 high lifts the title by 50, and
    // one below 1280 lowers it.
    const float lift = (win.height - kDesignHeight) * kTitleLift;
    engine::Label* shadow = gd->onLabelDi(song->getSongName(), kTitleFontSize, kTitleShadowColour,
                                          engine::Vec2(0.5f * win.width - kTitleShadowOffset,
                                                       kTitleHeightShare * win.height - kTitleShadowDrop + lift),
                                          kTitleFont);
    engine::Label* title = gd->onLabelDi(song->getSongName(), kTitleFontSize, kTitleColour,
                                         engine::Vec2(0.5f * win.width, kTitleHeightShare * win.height + lift), kTitleFont);
    // Measuring the shadow is enough, since both labels share text, font and size. A width of 850
    // gives 680 / 850 = 0.8; shorter titles are not enlarged.
    const float width = shadow->getContentSize().width;
    const float scale = width > kTitleMaxWidth ? kTitleMaxWidth / width : 1.0f;
    shadow->setScale(scale);
    title->setScale(scale);
    shadow->setName("mSongTitleShadow");
    title->setName("mSongTitle");
    // Added before the title, so it is drawn behind it.
    addChild(shadow);
    addChild(title);
}

void PrepareLayer::addDailyPanel(SongModel* song) {
    const engine::Size win = winSize();
    engine::Sprite* panel = xal_CreateSprite(kPanelPicture);
    panel->setPosition(0.5f * win.width, 0.5f * win.height + kPanelLift);
    panel->setName("mDailyChallengeBg");
    addChild(panel);
    // Children of the panel are placed in its own coordinates, which start at its lower left
    // corner, so every offset below is taken from this centre.
    const engine::Vec2 centre(panel->getContentSize().width / 2, panel->getContentSize().height / 2);

    engine::Sprite* bar = xal_CreateSprite(kPanelTitleBar);
    bar->setPosition(centre + engine::Vec2(0, 250));
    panel->addChild(bar);
    // The black copy, 3 to the right and 5 lower, is added first and serves as the shadow of the
    // white one.
    panel->addChild(panelLabel(kPanelTitle, 54, engine::Color3B::BLACK, centre + engine::Vec2(3, 245)));
    panel->addChild(panelLabel(kPanelTitle, 54, engine::Color3B::WHITE, centre + engine::Vec2(0, 250)));
    engine::Label* line = panelLabel(kPanelLine, 24, kPanelTextColour, centre + engine::Vec2(-50, 180));
    line->enableOutline(kPanelOutline, kPanelOutlineWidth);
    panel->addChild(line);
    engine::Sprite* microphone = xal_CreateSprite(kMicrophone);
    microphone->setPosition(centre + engine::Vec2(160, 180));
    panel->addChild(microphone);

    // The multiplier grows with the row: difficulty 2 gives x3, x6, x9 and x12, and any other
    // gives x2, x4, x6 and x8.
    const int m = song->getSongDifficulty() == kHardDifficulty ? kHardMultiplier : kMultiplier;
    for (int row = 0; row < 4; ++row) {
        engine::Sprite* form = xal_CreateSprite(kRowPicture);
        // The rows sit at 100, 0, -100 and -200 from the panel's centre.
        form->setPosition(centre + engine::Vec2(0, 100.0f - 100.0f * static_cast<float>(row)));
        form->setName("mDailyRow_" + std::to_string(row));
        panel->addChild(form);
        const engine::Vec2 at(form->getContentSize().width / 2, form->getContentSize().height / 2);
        engine::Sprite* grade = xal_CreateSprite(kGradePictures[row]);
        grade->setPosition(at + engine::Vec2(-120, 0));
        grade->setScale(kGradeScale);
        form->addChild(grade);
        engine::Sprite* equal = xal_CreateSprite(kEqualPicture);
        equal->setPosition(at + engine::Vec2(-30, 0));
        form->addChild(equal);
        engine::Sprite* icon = xal_CreateSprite(kMicrophone);
        icon->setPosition(at + engine::Vec2(50, 0));
        form->addChild(icon);
        engine::Label* multiplier =
            panelLabel("x" + std::to_string(m * (row + 1)), 44, kPanelTextColour, at + engine::Vec2(120, 0));
        multiplier->enableOutline(kPanelOutline, kPanelOutlineWidth);
        multiplier->setName("mMultiplier");
        form->addChild(multiplier);
    }
}

void PrepareLayer::onFinish() { startSong(); }

void PrepareLayer::startSong() {
    // Covers a second tap, an automatic start after a tap, and a start after the back button,
    // which sets the same flag.
    if (isFinished) return;
    isFinished = true;
    // Either callback may drop the last outside reference to this layer, and runAction below still
    // needs it.
    engine::RefPtr<PrepareLayer> keep(this);
    // Comes before the finish callback, so a previewed skin is already replaced by the equipped
    // one when the song starts.
    onCleanShopLayer();
    if (finishCallback) {
        // Moved out and cleared before the call, so it runs once and stays alive even if the
        // callback sets a new one.
        Callback finish = std::move(finishCallback);
        finishCallback = nullptr;
        finish(nullptr);
    }
    runAction(engine::RemoveSelf::create());
}

void PrepareLayer::onBackBtn() {
    // The layer stays up during the 0.25 s before leaving; the flag turns taps and automatic
    // starts in that time into nothing. The finish callback is not run on this way out.
    isFinished = true;
    leaveForHome(this, "mHomeBtn", kHomeDelay);
}

void PrepareLayer::onShopBtn(const std::string& type) {
    const StripOfType* chosen = nullptr;
    for (const StripOfType& s : kStripsOfTypes) {
        if (type == s.type) chosen = &s;
    }
    if (chosen) {
        // The strip's presence as a child is the only record of it being open. A second press on
        // its button calls back with "", which takes the closing branch and restores the idle
        // look.
        if (getChildByName(chosen->strip)) {
            onShopBtn("");
            return;
        }
        moveDistance = 0;
        // The counter is raised only inside this branch, so it goes from 0 to 1 and stays there:
        // the first press of each type by the player is reported once per layer.
        if (isPlayerAction && this->*(chosen->clicks) == 0) {
            FirebaseAnalyticsService::getInstance()->trackEventThinking_String("prepare_click", "skin_type",
                                                                               chosen->skinType);
            ++(this->*(chosen->clicks));
        }
        // An automatic opening resets the counter too, so the wait for the next one starts over.
        GameData::getInstance()->setShowPrepareNum(0);
        (this->*(chosen->show))();
    } else {
        onCleanShopLayer();
    }

    // An empty type means no strip is open, and only then are these three shown. The daily panel
    // and the tap text may not exist, hence the check for null.
    const bool idle = type.empty();
    for (const char* name : {"TapToStart", "mExitBtn", "mDailyChallengeBg"}) {
        if (engine::Node* node = getChildByName(name)) node->setVisible(idle);
    }
    for (const SkinButton& entry : kSkinButtons) {
        auto* button = getChildByName<engine::Sprite*>(entry.name);
        if (!button) continue;
        // A temporary sprite, made only to get the picture's frame. Every button is repainted, so
        // the one pressed before goes back to normal when the player switches strips; the icon, a
        // child of the button, stays as it is.
        engine::Sprite* look = xal_CreateSprite(type == entry.type ? kSkinButtonPressedPicture : kSkinButtonPicture);
        if (look->getSpriteFrame()) button->setSpriteFrame(look->getSpriteFrame());
    }
}

void PrepareLayer::onCleanShopLayer() {
    GameData* gd = GameData::getInstance();
    // With both ids at -1 nothing was selected, so there is nothing to bring back. If hero 4 and
    // partner 2 are equipped and hero 7 is selected, the ids become 4 and 2 and the callback runs;
    // a second call finds them equal and leaves the scene alone. The note skin plays no part in
    // this.
    if ((selectedHeroId != -1 || selectedGFId != -1) &&
        (selectedHeroId != gd->getCurUseHero() || selectedGFId != gd->getCurUseGF())) {
        // Both ids are written before the callback, so that it reads the equipped skins and not
        // the preview.
        selectedHeroId = gd->getCurUseHero();
        selectedGFId = gd->getCurUseGF();
        if (replaceHeroCallback) replaceHeroCallback(nullptr);
    }
    // Removing by name spares the code from knowing which strip was open. A new entry in
    // kStripsOfTypes needs its strip name here as well, or closing would leave it on screen.
    for (const char* name : {"mHeroDiKuang", "mNoteDiKuang", "mGFDiKuang", "mFuncButtonNode"}) {
        removeChildByName(name);
    }
}
