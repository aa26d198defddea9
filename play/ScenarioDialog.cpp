/*
 * Plays a dialogue line by line in the speech bubbles of two portraits and then ends itself or, in
 * the first game, offers the tutorial. initView builds the nodes, loads the lines and starts the
 * first one through onScenarioTouch. onAnimation picks the next usable line and onAirBubblesSp
 * shows and types it; when the typing is done, onAnimationCallback sets a timer that leads back to
 * onScenarioTouch, so the dialogue runs with or without touches. lineIndex is the index of the
 * line to come, and speaker tells whose bubble a touch concerns. Both ways to the end set isEnded,
 * and the choice between tutorial and finish depends on getFirstGame.
 */
#include "play/ScenarioDialog.h"

#include <cstdio>

#include "bridge/FirebaseAnalyticsService.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "kit/MultiLangLabelTTF.h"
#include "kit/MySprite.h"
#include "kit/XalUtils.h"
#include "play/WindowCover.h"
#include "state/GameData.h"
#include "state/StringUtils.h"
#include "state/models/ScenarioModel.h"

namespace {

const char* const kTag = "play";
const char* const kHeroPortrait = "home/dialogue/bf_right.png";
const char* const kPartnerPortrait = "home/dialogue/gf.png";
const char* const kHeroBubble = "home/dialogue/AirBubbles/normal_right.png";
const char* const kPartnerBubble = "home/dialogue/AirBubbles/Normal_left.png";
const char* const kArrowPicture = "home/dialogue/jiantou.png";
const char* const kStagePicture = "home/Scenario/%d_1.jpg";
const char* const kCurtainPicture = "home/Scenario/%d_2.jpg";
const int kFirstGameStage = 1;
const char* const kPortraitFolder = "home/dialogue/";
const char* const kVoiceFolder = "mp3/";
const char* const kTextFont = "over/fonts/BadComic-Italic.ttf";
const char* const kTutorialButton = "home/sy_bt_0.png";
// Timer keys: the next line and the automatic start are cancelled by the same key under which they
// were scheduled.
const char* const kNextLineKey = "nextAnimation";
const char* const kTutorialKey = "mGame";
const char* const kEnterKey = "GameScene";
const float kCatcherShare = 1.05f;
const float kPortraitHeightShare = 0.25f;
const float kBarHeightShare = 0.25f;
const float kArrowInset = 20.0f;
const float kBubbleInset = 50.0f;
const float kTitleSize = 40.0f;
const float kTitleDrop = 50.0f;
const float kTextSize = 38.0f;
const float kTextWidth = 580.0f;
const int kTitleZ = 110;
const float kTutorialButtonX = 0.35f;
const float kContinueY = 0.2f;
const float kSkipY = 0.13f;
const float kTutorialTextSize = 80.0f;
const int kModMode = 1;
const int kStoryMode = 2;
const int kStoryChallengeMode = 4;
const int kTutorialSongId = 1001;

std::string numbered(const char* format, int number) {
    // snprintf cuts a longer result at 63 characters and still ends it, so a longer format needs a
    // larger buffer.
    char name[64];
    std::snprintf(name, sizeof name, format, number);
    return name;
}

// A line reads "speaker:picture:text"; pieces after the third are left out, so the text
// cannot hold ":". False when the line lacks its three pieces.
bool readLine(const std::string& line, std::string& who, std::string& picture, std::string& text) {
    if (line.empty()) return false;
    const std::vector<std::string> pieces = split(line, ":");
    if (pieces.size() < 3) return false;
    // The outputs are written only once the line has proved complete; after false they keep their
    // old values.
    who = pieces[0];
    picture = pieces[1];
    text = pieces[2];
    return true;
}

// Follows the names that addPortrait gives: portrait, "AirBubbles", "Title". Null at any step,
// including the argument, gives null, so callers can pass the result of getChildByName unchecked.
MultiLangLabelTTF* bubbleTitle(engine::Node* portrait) {
    engine::Node* bubble = portrait ? portrait->getChildByName("AirBubbles") : nullptr;
    return bubble ? dynamic_cast<MultiLangLabelTTF*>(bubble->getChildByName("Title")) : nullptr;
}

}  // namespace

// The timers for the next line and the automatic start hold this, so they must not outlive the
// dialogue. A pending entry into the game scene is dropped as well.
ScenarioDialog::~ScenarioDialog() { unscheduleAllCallbacks(); }

void ScenarioDialog::onEnter() { engine::Layer::onEnter(); }

void ScenarioDialog::onExit() { engine::Layer::onExit(); }

// Children are added from back to front: touch catcher, stage pictures, portraits, bars, arrow.
// With no line to show outside the first game, the dialogue already ends inside this call, so the
// finish callback has to be set before it.
void ScenarioDialog::initView() {
    GameData* gd = GameData::getInstance();
    const engine::Size win = engine::Director::getInstance()->getWinSize();

    // Invisible, but it takes the touches that move the dialogue on. As the first child it lies
    // below the tutorial buttons added later.
    MySprite* catcher = createWindowCover("mask9.png", [this](engine::Ref* sender) { onScenarioTouch(sender); },
                                          kCatcherShare);
    catcher->setOpacity(0);
    addChild(catcher);
    if (gd->getFirstGame()) {
        const struct {
            const char* name;
            const char* format;
        } stage[] = {{"wutai", kStagePicture}, {"mubu", kCurtainPicture}};
        for (const auto& part : stage) {
            if (getChildByName(part.name)) continue;
            engine::Sprite* picture = xal_CreateSprite(gd->getRealPath(numbered(part.format, kFirstGameStage)));
            picture->setPosition(win.width / 2, win.height / 2);
            picture->setName(part.name);
            addChild(picture);
        }
    }

    lineIndex = 0;
    isEnded = false;
    loadLines();

    addPortrait(kHeroSpeaker, kHeroPortrait, 0.75f, kHeroBubble, true);
    addPortrait(kPartnerSpeaker, kPartnerPortrait, 0.25f, kPartnerBubble, false);
    // Each bar takes a quarter of the height, 320 of 1280, and lies above the portraits. A
    // portrait is anchored at a tenth of its height on the upper edge of the lower bar, so its
    // lowest tenth is behind that bar.
    const engine::Size bar(win.width, win.height * kBarHeightShare);
    engine::Scale9Sprite* top = createMaskPanel(bar);
    top->setAnchorPoint(engine::Vec2(0.5f, 1));
    top->setPosition(win.width / 2, win.height);
    addChild(top);
    engine::Scale9Sprite* bottom = createMaskPanel(bar);
    bottom->setAnchorPoint(engine::Vec2(0.5f, 0));
    bottom->setPosition(win.width / 2, 0);
    addChild(bottom);
    engine::Sprite* arrow = xal_CreateSprite(kArrowPicture);
    arrow->setAnchorPoint(engine::Vec2(1, 0));
    arrow->setPosition(win.width - kArrowInset, kArrowInset);
    arrow->setName("mJianTou");
    addChild(arrow);

    // An empty speaker makes onScenarioTouch go straight to the first line instead of looking for
    // a bubble that is still typing.
    speaker.clear();
    voiceId = -1;
    onScenarioTouch(nullptr);
}

// Leaves lines empty when the play mode has no dialogue or the record is not found; onAnimation
// then treats the dialogue as finished at its first call.
void ScenarioDialog::loadLines() {
    GameData* gd = GameData::getInstance();
    const int mode = gd->getCurModel();
    const int key = gd->getCurScenarioModel();
    lines.clear();
    if (mode != kModMode && mode != kStoryMode && mode != kStoryChallengeMode) {
        engine::log::info(kTag, "no dialogue in play mode " + std::to_string(mode));
        return;
    }
    // The same number is read in two ways: as the key of the record in mod mode, as a song id in
    // the two story modes.
    ScenarioModel* record = mode == kModMode ? gd->getScenarioModel(key) : gd->getScenarioModelForSongId(key);
    if (!record) {
        engine::log::warn(kTag, "no dialogue " + std::to_string(key) + " for play mode " + std::to_string(mode));
        isEnded = true;
        return;
    }
    lines = record->Lines;
}

// The portrait is named after its speaker, which is how the other methods find it, and starts
// hidden. Its bubble is a child and so appears and moves with it.
void ScenarioDialog::addPortrait(const std::string& name, const std::string& picture, float widthShare,
                                 const std::string& bubblePicture, bool bubbleOnRight) {
    GameData* gd = GameData::getInstance();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Sprite* portrait = xal_CreateSprite(gd->getRealPath(picture));
    portrait->setAnchorPoint(engine::Vec2(0.5f, 0.1f));
    portrait->setPosition(win.width * widthShare, win.height * kPortraitHeightShare);
    portrait->setName(name);
    portrait->setVisible(false);
    addChild(portrait);

    const engine::Size size = portrait->getContentSize();
    engine::Sprite* bubble = xal_CreateSprite(bubblePicture);
    bubble->setAnchorPoint(engine::Vec2(bubbleOnRight ? 1.0f : 0.0f, 0));
    // The bubble stands on the top edge, 50 in from one side: on a hero portrait 400 wide its
    // right edge is at 350. The place is worked out once from this first picture and is not
    // adjusted when a line brings another face.
    bubble->setPosition(bubbleOnRight ? size.width - kBubbleInset : kBubbleInset, size.height);
    bubble->setName("AirBubbles");
    portrait->addChild(bubble);

    MultiLangLabelTTF* title = MultiLangLabelTTF::create("", kTitleSize, engine::Size::ZERO,
                                                         engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    if (!title) return;
    const engine::Size room = bubble->getContentSize();
    title->setPosition(room.width / 2, room.height - kTitleDrop);
    title->setName("Title");
    bubble->addChild(title, kTitleZ);
    engine::Label* text = title->addAnimationLabel("", kTextFont, kTextSize);
    text->setColor(engine::Color3B::BLACK);
    // Height 0 leaves the number of lines open; with the anchor at the top edge, long text grows
    // downwards.
    text->setDimensions(kTextWidth, 0);
    text->setHorizontalAlignment(engine::TextHAlignment::LEFT);
    text->setAnchorPoint(engine::Vec2(0.5f, 1));
    title->setAnimationCallback([this](engine::Ref* sender) { onAnimationCallback(sender); });
}

// Any speaker other than the hero ends up at the partner portrait, so an unknown name in the
// tables still gets a bubble.
std::string ScenarioDialog::getHeroString(std::string who) const {
    return who == kHeroSpeaker ? kHeroSpeaker : kPartnerSpeaker;
}

// Common entry for touches, the timer and the start. Before the first line it starts the dialogue;
// while text is being typed it passes the touch to the title and stops the voice; otherwise it
// goes on to the next line.
void ScenarioDialog::onScenarioTouch(engine::Ref*) {
    // Without this, a touch during the pause would bring the next line and the timer would then
    // count as another touch.
    unschedule(kNextLineKey);
    if (speaker.empty()) {
        onAnimation(nullptr);
        return;
    }
    MultiLangLabelTTF* title = bubbleTitle(getChildByName(getHeroString(speaker)));
    if (!title) return;
    if (title->isAnimationRunning()) {
        title->onClickAnimation();
        GameData::getInstance()->stopAllAudioEffects();
    } else {
        onAnimation(nullptr);
    }
}

void ScenarioDialog::onAnimation(engine::Ref*) {
    // A line without its three pieces is passed over at once: waiting on it for a touch would
    // hold up an unattended dialogue, and after the last line it would never end.
    while (lineIndex < static_cast<int>(lines.size())) {
        // Both bubbles are closed first, as the next speaker may be the other one.
        onAirBubblesSp(kHeroSpeaker, false, "", "");
        onAirBubblesSp(kPartnerSpeaker, false, "", "");
        // The index moves on before the line is checked, so the loop ends even on bad lines, the
        // warning counts from 1, and onAnimationCallback can compare it with the size to see
        // whether anything is left.
        const std::string line = lines[static_cast<size_t>(lineIndex++)];
        std::string who, picture, text;
        if (!readLine(line, who, picture, text)) {
            engine::log::warn(kTag, "dialogue line " + std::to_string(lineIndex) + " is not speaker:picture:text: \"" +
                                        line + "\"");
            continue;
        }
        speaker = who;
        onAirBubblesSp(who, true, text, picture);
        return;
    }
    // Every line left was passed over, or there were none to show: that is the end as well.
    isEnded = true;
    // onFinish can release the dialogue, so nothing may touch its members after this call; the
    // callers simply return.
    if (!GameData::getInstance()->getFirstGame()) {
        onFinish();
    } else {
        offerTutorial();
    }
}

// Hiding also clears both texts, so the bubble does not reopen with the previous line. When
// showing, an empty or unusable picture name keeps the face of the speaker's earlier line. An
// empty text stops before voice and typing.
void ScenarioDialog::onAirBubblesSp(std::string who, bool show, std::string text, std::string picture) {
    engine::Node* portrait = getChildByName(getHeroString(who));
    if (!portrait) return;
    GameData* gd = GameData::getInstance();
    if (show && !picture.empty()) {
        // Names from the tables stay below their folders.
        if (!isContainedRelativePath(picture)) {
            engine::log::warn(kTag, "dialogue portrait \"" + picture + "\" left out: not a name below " + kPortraitFolder);
        } else {
            engine::Sprite* face = xal_CreateSprite(gd->getRealPath(kPortraitFolder + picture + ".png"));
            auto* sprite = dynamic_cast<engine::Sprite*>(portrait);
            if (face->getSpriteFrame() && sprite) {
                sprite->setSpriteFrame(face->getSpriteFrame());
            } else {
                engine::log::warn(kTag, "dialogue portrait \"" + picture + "\" is missing");
            }
        }
    }
    portrait->setVisible(show);
    MultiLangLabelTTF* title = bubbleTitle(portrait);
    if (!title) return;
    if (engine::Label* typed = title->getChildByName<engine::Label*>(MultiLangLabelTTF::kAnimationLabelName)) {
        typed->setString("");
    }
    title->setString("");
    if (text.empty()) return;
    // The voice file is named after the speaker as written in the line, not after the portrait it
    // was mapped to. If the name is refused, the text is still typed, only without a voice.
    if (isContainedRelativePath(who)) {
        voiceId = gd->playEffect((kVoiceFolder + who + ".mp3").c_str(), true);
    } else {
        engine::log::warn(kTag, "dialogue voice of \"" + who + "\" left out: not a name below " + kVoiceFolder);
    }
    title->onAnimationStr(text, false, kTypingInterval);
}

// Runs when a bubble reports its typing done. After the end it does nothing, so a late report
// cannot start another line. With three lines, lineIndex is 3 while the last one is on screen, and
// the way leads to onLinesDone.
void ScenarioDialog::onAnimationCallback(engine::Ref*) {
    if (isEnded) return;
    GameData::getInstance()->stopAllAudioEffects();
    if (lineIndex < static_cast<int>(lines.size())) {
        scheduleOnce([this](float) { onScenarioTouch(nullptr); }, kNextLineDelay, kNextLineKey);
        return;
    }
    onLinesDone();
}

void ScenarioDialog::onLinesDone() {
    isEnded = true;
    // Outside the first game the last line stays until the next touch ends the dialogue.
    if (GameData::getInstance()->getFirstGame()) offerTutorial();
}

// Can be reached from onLinesDone and again from each later touch through onAnimation; the flag
// keeps it to one pair of buttons and one timer.
void ScenarioDialog::offerTutorial() {
    if (isTutorialOffered) return;
    isTutorialOffered = true;
    GameData* gd = GameData::getInstance();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    if (engine::Node* arrow = getChildByName("mJianTou")) arrow->setVisible(false);
    const struct {
        const char* text;
        float heightShare;
        bool isContinue;
    } buttons[] = {{"Continue", kContinueY, true}, {"Skip Tutorial", kSkipY, false}};
    for (const auto& b : buttons) {
        // A copy for the callback: b refers to a local array that is gone by the time the button
        // is pressed.
        const bool isContinue = b.isContinue;
        MySprite* button = xal_CreateMySprite(
            kTutorialButton,
            [this, isContinue](engine::Ref*) {
                if (isContinue) {
                    onContinueTutorial();
                } else {
                    onSkipTutorial();
                }
            },
            kClickEffectScale);
        button->setPosition(win.width * kTutorialButtonX, win.height * b.heightShare);
        button->setScale(0);
        button->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.1f), engine::ScaleTo::create(0.1f, 1.0f)));
        // The button picture itself stays unseen; what shows is the label added to it as a child.
        button->setOpacity(0);
        // The label text doubles as the node name, and the timer below looks for "Continue".
        // Changing that text in the table alone would stop the automatic start.
        button->setName(b.text);
        const engine::Size size = button->getContentSize();
        if (engine::Label* label = gd->onLabelDi(b.text, kTutorialTextSize, engine::Color3B::WHITE,
                                                 engine::Vec2(0, size.height / 2), "")) {
            label->setAnchorPoint(engine::Vec2(0, 0.5f));
            button->addChild(label, kTitleZ);
        }
        button->setTouchAreaSize(engine::Size(win.width, win.height * b.heightShare));
        addChild(button);
    }
    // If nobody chooses in time, Continue is activated as though it had been tapped, so both ways
    // run through the same code. chooseTutorial cancels the timer.
    scheduleOnce(
        [this](float) {
            if (auto* button = dynamic_cast<MySprite*>(getChildByName("Continue"))) button->activate();
        },
        kTutorialAutoStart, kTutorialKey);
}

bool ScenarioDialog::chooseTutorial() {
    // One choice: a tap and the automatic start in the same frame start the song once.
    if (isTutorialChosen) return false;
    isTutorialChosen = true;
    GameData::getInstance()->playEffect("Sound/song.mp3", false);
    unschedule(kTutorialKey);
    return true;
}

// Switches the saved state from first game to tutorial play and picks the song before the game
// scene is entered. Unlike skipping, this path does not call onFinish: the finish callback stays
// unused, and the dialogue has to remain because the delayed entry is its own timer.
void ScenarioDialog::onContinueTutorial() {
    if (!chooseTutorial()) return;
    GameData* gd = GameData::getInstance();
    FirebaseAnalyticsService::getInstance()->trackEvent("rookie_entertutorial");
    gd->setFirstGamePlay(true);
    gd->setFirstGame(false);
    gd->setCurSong(kTutorialSongId);
    gd->setCurModel(0);
    gd->onSwitchScene(false, true, 999, 0.1f);
    scheduleOnce([](float) { GameData::getInstance()->onGoToGameScene(); }, kTutorialEnterDelay, kEnterKey);
}

void ScenarioDialog::onSkipTutorial() {
    if (!chooseTutorial()) return;
    GameData* gd = GameData::getInstance();
    FirebaseAnalyticsService* analytics = FirebaseAnalyticsService::getInstance();
    analytics->trackEvent("rookie_skiptutorial");
    analytics->trackEventThinking("rookie_skiptutorial");
    // Cleared before onFinish, so the finish callback already sees that the first game is over.
    gd->setFirstGame(false);
    onFinish();
}

// The callback is moved out and the member cleared, so a second call cannot run it again. The
// callback may itself remove the dialogue from its parent; keep holds a reference so that
// removeFromParent still acts on a living object. The dialogue may be destroyed when this method
// returns.
void ScenarioDialog::onFinish() {
    FinishCallback finish = std::move(finishCallback);
    finishCallback = nullptr;
    engine::RefPtr<engine::Ref> keep(this);
    if (finish) finish(nullptr);
    removeFromParent();
}
