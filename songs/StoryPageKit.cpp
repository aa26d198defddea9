/*
 * Builds and places the nodes that the story and mod pages are made of, and starts a song from
 * them. The helpers keep no state of their own: pictures come from xal_CreateSprite, labels and
 * the curtain from the shared GameData instance, and sizes from the director's current window.
 * Starting a song is the one step spread over time, since the curtain is asked for first and a
 * timer on the host node changes scene later.
 */
#include "songs/StoryPageKit.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Easing.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "kit/XalUtils.h"
#include "state/GameData.h"

namespace storypage {

// A const at namespace scope is private to its source unless declared extern before, so these can
// be linked from other pages only because the header above declares them.
const char* const kBadComic = "over/fonts/BadComic-Italic.ttf";
const char* const kCarterOne = "over/fonts/CarterOne-Regular.ttf";
const char* const kClickSound = "Sound/click.mp3";
const char* const kCloseSound = "Sound/close.mp3";
const char* const kSongSound = "Sound/song.mp3";
const char* const kStartKey = "GameScene";
const float kStartDelay = 0.25f;
const int kVideoRewarded = 3;
const int kVideoFailed = 4;
const float kVideoPollSeconds = 0.5f;

namespace {

const float kPulseSeconds = 0.4f;
const float kCurtainDelay = 0.1f;
const int kCurtainNumber = 999;

}  // namespace

engine::Size winSize() { return engine::Director::getInstance()->getWinSize(); }

engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return engine::Vec2(size.width / 2, size.height / 2);
}

// Climbs the parent chain and stops at the first hidden node; a null node passes the loop
// untouched and yields true.
bool visibleUpToRoot(const engine::Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

engine::Sprite* addPicture(engine::Node* parent, const std::string& path, const std::string& name,
                           engine::Vec2 position, int z) {
    engine::Sprite* picture = xal_CreateSprite(path);
    if (!name.empty()) picture->setName(name);
    picture->setPosition(position);
    if (parent) parent->addChild(picture, z);
    return picture;
}

engine::Label* addText(engine::Node* parent, const std::string& text, const std::string& font, float size,
                       engine::Vec2 position, const engine::Color3B& colour, const engine::Color4B& outline,
                       int outlineWidth, float kerning) {
    engine::Label* label = GameData::getInstance()->onLabelDi(text, size, colour, position, font);
    if (outlineWidth > 0) label->enableOutline(outline, outlineWidth);
    if (kerning != 0) label->setAdditionalKerning(kerning);
    if (parent) parent->addChild(label);
    return label;
}

engine::Scale9Sprite* addWindowMask(engine::Node* parent, const std::string& name, int opacity, int z,
                                    std::function<bool()> claims, std::function<void()> ended) {
    // The cast keeps the low eight bits, so opacity must lie in 0..255: 256 would become 0.
    return xal_AddWindowMask(parent, name, static_cast<uint8_t>(opacity), z, std::move(claims), std::move(ended));
}

// Each axis is scaled separately, so proportions may change: a 960 x 800 picture in a 1200 x 800
// window gets an x scale of 1.25 and keeps its y scale. The tests above zero prevent a division by
// zero for an empty picture.
void stretchToWindow(engine::Node* picture) {
    const engine::Size win = winSize();
    const engine::Size size = picture->getContentSize();
    if (size.width > 0 && size.width < win.width) picture->setScaleX(win.width / size.width);
    if (size.height > 0 && size.height < win.height) picture->setScaleY(win.height / size.height);
}

void stretchToWindowWidth(engine::Node* picture) {
    const engine::Size size = picture->getContentSize();
    if (size.width > 0 && size.width < winSize().width) picture->setScaleX(winSize().width / size.width);
}

std::string gradePicture(int grade) {
    // File numbers start at one: code 0 gives "mod/gst2_ic_1.png" and code 4 "mod/gst2_ic_5.png".
    if (grade < 0 || grade > 4) return {};
    return "mod/gst2_ic_" + std::to_string(grade + 1) + ".png";
}

void pulse(engine::Node* node, float peak, float rest) {
    if (!node) return;
    node->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::EaseQuinticActionIn::create(engine::ScaleTo::create(kPulseSeconds, peak)),
        engine::EaseQuinticActionOut::create(engine::ScaleTo::create(kPulseSeconds, rest)))));
}

std::string pictureOf(const engine::Node* sprite) {
    // The cast gives null for a null pointer or a node that isn't a sprite, and both end as "".
    auto* picture = dynamic_cast<const engine::Sprite*>(sprite);
    return picture ? picture->getResourceName() : std::string();
}

void startSongAfterCurtain(engine::Node* host) {
    GameData::getInstance()->onSwitchScene(false, true, kCurtainNumber, kCurtainDelay);
    host->scheduleOnce(
        [](float) {
            // Fetched when the timer fires, so the callback captures nothing; the mode word is set
            // before the scene change is requested.
            GameData* gd = GameData::getInstance();
            gd->setPlayGameModStr("storymode");
            gd->onGoToGameScene();
        },
        kStartDelay, kStartKey);
}

}  // namespace storypage
