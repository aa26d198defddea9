/*
 * Shows one weekly level and turns a single payment into a single start of that level. The state
 * runs Idle, Paid, Starting, Started: a play button stores the payment together with the play it
 * owes, awaitPlay moves to Paid, and refreshChallenge moves on to Starting and picks the start
 * that fits the opener. A coin play calls refreshChallenge itself, while a ticket play waits for
 * the notification. Between Paid and Started the pop-up refuses to close, and being removed in
 * that span gives the payment back. The paid level travels through GameData as the last challenge
 * index, so it must be stored before refreshChallenge runs.
 */
#include "songs/NewStoryChallengeDialog.h"

#include <algorithm>
#include <new>
#include <string>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/UserDefault.h"
#include "home/DialogMask.h"
#include "home/MoneyDialog.h"
#include "home/PopUpFrame.h"
#include "kit/MySprite.h"
#include "kit/XalUtils.h"
#include "state/GameData.h"
#include "state/models/NewStoryModel.h"
#include "state/models/SongModel.h"

namespace {

const char* const kTag = "songs";
const char* const kCarterOne = "over/fonts/CarterOne-Regular.ttf";
const char* const kBadComic = "over/fonts/BadComic-Italic.ttf";
const char* const kClickSound = "Sound/click.mp3";
const char* const kCloseSound = "Sound/close.mp3";
const char* const kSongSound = "Sound/song.mp3";
const char* const kTicketPicture = "story/gkjr_ic_2_1.png";
const char* const kStartKey = "GameScene";
const char* const kMoneyDialogName = "mMoneyDialog";
const char* const kMoneyDialogFrom = "freeplay";
const int kDialogZOrder = 9999;
const int kSwitchNumber = 999;
// The one-ticket kind of the currency fly-in, which spends the ticket.
const int kTicketFlyIn = 8;
// The black copy of the week title sits this far below the white one, at cy + 225 against cy +
// 230.
const float kTitleDrop = 5.0f;
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kPale(218, 241, 255);
const engine::Color4B kButtonOutline(7, 7, 42, 255);
const int kOutlineWidth = 4;
const float kButtonTextSize = 37.0f;

// Picture numbers run one ahead of the grades: grade 0 takes picture 1 and grade 4 takes picture
// 5. Grade 2 has no case of its own and shares picture 3 with values outside 0 to 4, so a bad
// table value still shows an icon.
std::string gradeIcon(int grade) {
    switch (grade) {
        case 0: return "mod/gst2_ic_1.png";
        case 1: return "mod/gst2_ic_2.png";
        case 3: return "mod/gst2_ic_4.png";
        case 4: return "mod/gst2_ic_5.png";
        default: return "mod/gst2_ic_3.png";
    }
}

// Font and size swap places on the way to onLabelDi, so the arguments cannot be passed through in
// order. An empty name leaves the label unnamed; give a name when the label must be found again
// with getChildByName.
engine::Label* addText(engine::Node* parent, const std::string& text, const char* font, float size,
                       const engine::Color3B& colour, const engine::Vec2& position, const std::string& name) {
    engine::Label* label = GameData::getInstance()->onLabelDi(text, size, colour, position, font);
    if (!name.empty()) label->setName(name);
    parent->addChild(label);
    return label;
}

engine::Label* addButtonText(engine::Node* button, const std::string& text, const engine::Vec2& position,
                             const std::string& name) {
    engine::Label* label = addText(button, text, kBadComic, kButtonTextSize, kWhite, position, name);
    label->enableOutline(kButtonOutline, kOutlineWidth);
    return label;
}

engine::Sprite* addPicture(engine::Node* parent, const std::string& picture, const engine::Vec2& position,
                           const std::string& name) {
    engine::Sprite* sprite = xal_CreateSprite(picture);
    sprite->setPosition(position);
    if (!name.empty()) sprite->setName(name);
    parent->addChild(sprite);
    return sprite;
}

// A play button whose content and touch area are `scale` times its picture; it lets touches
// through, as the panel's other buttons do.
MySprite* addPlayButton(engine::Node* panel, const std::string& picture, float scale, const engine::Vec2& position,
                        const std::string& name, const MySpriteCallback& onTap) {
    // The picture's own size is read before it is enlarged, so a 100 point wide picture at scale
    // 2.25 gives a 225 point wide button. Callers lay out the text and icons from the enlarged
    // content size, which is why it is set before the button is returned.
    MySprite* button = xal_CreateMySprite(picture, onTap, kClickEffectScale);
    const engine::Size size = button->getContentSize();
    button->setContentSize(engine::Size(size.width * scale, size.height * scale));
    button->setTouchAreaSize(button->getContentSize());
    button->setIsSwallowTouch(false);
    button->setName(name);
    button->setPosition(position);
    panel->addChild(button, home::kPopUpButtonZOrder);
    return button;
}

}  // namespace

NewStoryChallengeDialog::NewStoryChallengeDialog() {
    // The callback holds a plain pointer to this pop-up, so it has to be removed before the object
    // is gone; the destructor does that. Observing from construction means the observer is in
    // place before any button can take a payment.
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](engine::Ref* sender) { refreshChallenge(sender); }, "refreshChallenge", nullptr);
}

NewStoryChallengeDialog::~NewStoryChallengeDialog() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

// A pop-up whose init fails is deleted here, because it has not yet been handed to the autorelease
// pool. On success the caller does not own the result and has to add it to a parent to keep it.
NewStoryChallengeDialog* NewStoryChallengeDialog::create() {
    auto* dialog = new (std::nothrow) NewStoryChallengeDialog();
    if (!dialog) return nullptr;
    if (!dialog->init()) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

NewStoryChallengeDialog* NewStoryChallengeDialog::open(int week, int level, int from, int z) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    // The old pop-up goes first, so two never share the name. If it still had a paid play waiting,
    // leaving the stage returns that payment through its onExit before the new one is built.
    scene->removeChildByName(kName);
    NewStoryChallengeDialog* dialog = create();
    if (!dialog) return nullptr;
    scene->addChild(dialog, z);
    dialog->initView(week, level, from);
    dialog->setName(kName);
    return dialog;
}

void NewStoryChallengeDialog::initView(int week, int level, int from) {
    GameData* gd = GameData::getInstance();
    isClosing = false;
    // Remembered for onExitBtn, which hides the banner again just for a pop-up opened from the
    // page; opened from the results, it leaves the banner as it is.
    fromPage = from == kFromPage;
    m_from = from;
    gd->setBannerVisible(true, "storypage");

    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // showTicketHint walks down by these node names, from mNewStoryChallengeLayer to
    // mNewStoryChallengeBottom to mDefaultIcon, so a rename here has to be made there too.
    engine::Node* layer = addDialogMask(this, "mNewStoryChallengeLayer");
    engine::Sprite* panel = home::addPopUpPanel(layer, "setting/gst2_bg_1.png", "mNewStoryChallengeBottom");
    // The panel starts one window height above its resting place and moves down by the same
    // height, so it ends exactly where addPopUpPanel put it.
    panel->setPosition(panel->getPosition() + engine::Vec2(0, win.height));
    panel->runAction(engine::MoveBy::create(kSlideSeconds, engine::Vec2(0, -win.height)));
    const engine::Size size = panel->getContentSize();
    MySprite* close = home::addCloseButton(panel, engine::Vec2(size.width - 70, size.height - 50), [this](engine::Ref*) {
        GameData* data = GameData::getInstance();
        if (data->onIsSwitchScene()) return;
        data->playEffect(kCloseSound, false);
        onExitBtn();
    });
    close->setName("mCloseBtn");

    if (from == kFromResultsNext) {
        const int last = gd->getLastStoryChallengeIndex();
        // Steps to the next row and wraps at the end: with 10 rows, last index 4 gives 5 and last
        // index 9 gives 0. If that index has no row, the week and level passed by the caller stay
        // in force.
        const int wanted = last < gd->getNewStoryModelCount() - 1 ? last + 1 : 0;
        if (NewStoryModel* next = gd->getNewStoryModel(wanted)) {
            week = next->getNewStoryModelWeekId();
            level = next->getNewStoryModelBarrierId();
        }
    }
    // Stored after the step to the next level, since the play buttons later look the level up by
    // these fields and must charge for the level that is shown.
    m_week = week;
    m_level = level;

    NewStoryModel* row = gd->getNewStoryModelById(week, level);
    // The close button already exists at this point, so the pop-up can still be dismissed although
    // it has no level to offer.
    if (!row) {
        engine::log::warn(kTag, "weekly level " + std::to_string(week) + "/" + std::to_string(level) +
                                    " is in no table; the pop-up offers no play");
        return;
    }
    buildLevel(row, panel);
}

// Draws from top to bottom and adds the play buttons last. A missing song returns before them, so
// a level that cannot be played has no button that could charge for it.
void NewStoryChallengeDialog::buildLevel(NewStoryModel* row, engine::Node* panel) {
    GameData* gd = GameData::getInstance();
    const engine::Size size = panel->getContentSize();
    const float cx = size.width / 2;
    const float cy = size.height / 2;
    addPicture(panel, "setting/sz_pic_1.png", engine::Vec2(cx, cy + 200), "");
    const std::string week = "WEEK" + std::to_string(m_week);
    engine::Label* shadow = gd->onLabelDi(week, 56, engine::Color3B(0, 0, 0), engine::Vec2(cx, cy + 230 - kTitleDrop), kCarterOne);
    engine::Label* title = gd->onLabelDi(week, 56, kWhite, engine::Vec2(cx, cy + 230), kCarterOne);
    shadow->setName("mWeekShadow");
    title->setName("mWeekTitle");
    home::addTwinTitle(panel, shadow, title);

    SongModel* song = gd->getSongByID(row->getNewStoryModelSongId());
    if (!song) {
        engine::log::warn(kTag, "song " + std::to_string(row->getNewStoryModelSongId()) +
                                    " of a weekly level is in no table; the pop-up offers no play");
        return;
    }
    engine::Label* name = addText(panel, song->getSongName(), kBadComic, 38, kPale, engine::Vec2(cx, cy + 175), "mSongName");
    name->enableOutline(engine::Color4B(89, 138, 255, 255), kOutlineWidth);

    engine::Sprite* goal = addPicture(panel, "story/gkjr_bg_1.png", engine::Vec2(cx, cy + 30), "mGoalBox");
    // The grade and the texts are children of the goal box, so their positions are measured from
    // its own size and not from the panel's.
    const engine::Size goalSize = goal->getContentSize();
    addText(goal, "GOAL", kBadComic, 58, engine::Color3B(170, 145, 216), engine::Vec2(goalSize.width / 2, goalSize.height / 2 + 35), "");
    addPicture(goal, gd->getRealPath(gradeIcon(row->getNewStoryModelGoalGrade())),
               engine::Vec2(goalSize.width / 2 + 95, goalSize.height / 2 - 45), "mGoalGrade");
    addText(goal, "got class", kBadComic, 38, engine::Color3B(148, 204, 239), engine::Vec2(goalSize.width / 2 - 45, goalSize.height / 2 - 45), "");

    engine::Sprite* hint = addPicture(panel, "vip/txz_bg_7.png", engine::Vec2(cx, cy - 100), "mDefaultIcon");
    // The hint is built in advance but invisible. Its box, text and icon each get opacity 0, and
    // showTicketHint likewise fades each of the three on its own.
    hint->setOpacity(0);
    const engine::Size hintSize = hint->getContentSize();
    addText(hint, "you dont have ticket", kBadComic, 31, kPale, engine::Vec2(hintSize.width / 2 - 20, hintSize.height / 2), "mDefaultTicketLabel")
        ->setOpacity(0);
    addPicture(hint, kTicketPicture, engine::Vec2(hintSize.width / 2 + 155, hintSize.height / 2), "mDefaultTicketIcon")->setOpacity(0);

    // The same floor as in onTicketPlayBtn, so the label and the check agree: a table need of 0 is
    // shown and checked as 1.
    const int need = std::max(row->getNewStoryModelNeedTicket(), kTicketsSpent);
    MySprite* ticket = addPlayButton(panel, "vip/sy_txz_bt_1.png", 2.25f, engine::Vec2(cx + 100, cy - 190), "mBuyMoneyBtn",
                                     [this](engine::Ref*) { onTicketPlayBtn(); });
    // This is the size after the 2.25 enlargement, which keeps the label, ticket and number
    // centred on the area that takes the touch.
    const engine::Size tb = ticket->getContentSize();
    addButtonText(ticket, "PLAY", engine::Vec2(tb.width / 2 - 50, tb.height / 2), "mPlayLabel");
    addPicture(ticket, kTicketPicture, engine::Vec2(tb.width / 2 + 35, tb.height / 2), "");
    addButtonText(ticket, "-" + std::to_string(need), engine::Vec2(tb.width / 2 + 85, tb.height / 2), "mTicketNeed");

    MySprite* coins = addPlayButton(panel, "song/btn_anniu2.png", 1.5f, engine::Vec2(cx - 190, cy - 190), "mBuyDiamondBtn",
                                    [this](engine::Ref*) { onCoinPlayBtn(); });
    const engine::Size cb = coins->getContentSize();
    addPicture(coins, "song/img_tubiao12.png", engine::Vec2(cb.width / 2 - 25, cb.height / 2), "");
    addButtonText(coins, std::to_string(kCoinPrice), engine::Vec2(cb.width / 2 + 35, cb.height / 2), "mCoinPrice");
}

// The loop has no break, so a later row overwrites an earlier one: if indices 4 and 7 both carry
// this level, the result is 7. Without a match the result is 0.
int NewStoryChallengeDialog::playedIndex() const {
    int index = 0;
    for (NewStoryModel* row : GameData::getInstance()->getNewStoryWeekList(m_week)) {
        if (row->getNewStoryModelBarrierId() == m_level) index = row->getNewStoryModelIndex();
    }
    return index;
}

// Resolves the row through its index because refreshChallenge will find it the same way after the
// payment. Both play buttons call this before charging, and null means that nothing is taken.
NewStoryModel* NewStoryChallengeDialog::playableRow() const {
    GameData* gd = GameData::getInstance();
    NewStoryModel* row = gd->getNewStoryModel(playedIndex());
    if (!row || !gd->getSongByID(row->getNewStoryModelSongId())) return nullptr;
    return row;
}

// The id must name the song that really starts, because the owed play is recorded and given back
// under it. It follows refreshChallenge, where the replay branch passes 0 and so keeps the current
// song.
int NewStoryChallengeDialog::paidSong(NewStoryModel* row) const {
    // A replay from the results plays the current song again; the other ways play the row's.
    return m_from == kFromResultsAgain ? GameData::getInstance()->getCurSong() : row->getNewStoryModelSongId();
}

// refreshChallenge reads this index back to find the paid row, and the next-level step in initView
// counts on from it.
void NewStoryChallengeDialog::markPaid(NewStoryModel* row) {
    GameData::getInstance()->setLastStoryChallengeIndex(row->getNewStoryModelIndex());
}

// Call it after the commit and before anything that can reach refreshChallenge, which ignores
// calls outside the Paid state. Leaving Idle also makes both play buttons ignore further taps, so
// one pop-up cannot be charged twice for the same play.
void NewStoryChallengeDialog::awaitPlay(int song) {
    GameData* gd = GameData::getInstance();
    m_paidSong = song;
    gd->weeklyStoryPlayWay = m_from;
    m_state = State::Paid;
    gd->onSwitchScene(false, false, kSwitchNumber, kPaidTapBlock);
}

void NewStoryChallengeDialog::showTicketHint() {
    // Each step passes null along, so a panel without the hint, as after a missing level or song,
    // simply shows nothing.
    engine::Node* hint = getChildByName("mNewStoryChallengeLayer");
    hint = hint ? hint->getChildByName("mNewStoryChallengeBottom") : nullptr;
    hint = hint ? hint->getChildByName("mDefaultIcon") : nullptr;
    if (!hint) return;
    for (engine::Node* node : {hint, hint->getChildByName("mDefaultTicketIcon"), hint->getChildByName("mDefaultTicketLabel")}) {
        if (!node) continue;
        // A second tap can come while the 1.5 second fade still runs. Stopping it first restarts
        // the hint at full opacity instead of leaving two fades working on the same node.
        node->stopAllActions();
        node->setOpacity(255);
        node->runAction(engine::FadeTo::create(kHintFadeSeconds, 0));
    }
}

void NewStoryChallengeDialog::onTicketPlayBtn() {
    GameData* gd = GameData::getInstance();
    if (gd->onIsSwitchScene() || m_state != State::Idle) return;
    gd->playEffect(kClickSound, false);
    NewStoryModel* shown = gd->getNewStoryModelById(m_week, m_level);
    if (!shown) return;
    // The tickets held are compared with the level's need and not with the one ticket spent: for a
    // need of 3, holding 2 shows the hint, while holding 3 passes and leaves 2.
    const int need = std::max(shown->getNewStoryModelNeedTicket(), kTicketsSpent);
    const int before = gd->getCurrentTicket();
    if (before < need) {
        showTicketHint();
        return;
    }
    NewStoryModel* row = playableRow();
    if (!row) {
        engine::log::warn(kTag, "weekly level " + std::to_string(playedIndex()) + " cannot start; no ticket taken");
        return;
    }
    const int song = paidSong(row);
    // creditFlyIn fills these two while the ticket is booked, and flyIn receives them afterwards
    // for the animation.
    int old = 0;
    int oldLevel = 0;
    {
        // The ticket spent and what the play then owes are stored together, before it flies.
        engine::StoreTransaction transaction;
        markPaid(row);
        gd->creditFlyIn(kTicketFlyIn, 0, old, oldLevel);
        // Returning here leaves the state at Idle and the transaction without its commit, so no
        // play is awaited and the button can be tapped again.
        if (!gd->addOwedPlay(song, 0, kTicketsSpent, 0) || !transaction.commit()) return;
    }
    // Paid has to be set before the fly-in begins. A fly-in that is cut short posts its
    // notification at once, and refreshChallenge would drop it in the Idle state.
    awaitPlay(song);
    // The ticket flies on the running scene and posts "refreshChallenge" when it lands (at once
    // when a newer fly-in cuts it short), which starts the level here.
    gd->flyIn(kTicketFlyIn, 0, old, oldLevel, nullptr);
    // playableRow has already found this song in the table, so the lookup gives a song here.
    gd->onClickPlaySong(gd->getSongByID(row->getNewStoryModelSongId())->getSongName(), "ticket");
}

void NewStoryChallengeDialog::onCoinPlayBtn() {
    GameData* gd = GameData::getInstance();
    if (gd->onIsSwitchScene() || m_state != State::Idle) return;
    gd->playEffect(kClickSound, false);
    // Exactly 500 coins are enough and leave 0; with 499 the money pop-up opens and this one stays
    // Idle underneath, ready for another try.
    if (gd->getCurMoney() < kCoinPrice) {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        MoneyDialog* dialog = scene ? MoneyDialog::create() : nullptr;
        if (!dialog) return;
        dialog->setName(kMoneyDialogName);
        scene->addChild(dialog, kDialogZOrder);
        dialog->initView(kMoneyDialogFrom);
        return;
    }
    NewStoryModel* row = playableRow();
    if (!row) {
        engine::log::warn(kTag, "weekly level " + std::to_string(playedIndex()) + " cannot start; no coins taken");
        return;
    }
    const int song = paidSong(row);
    {
        // The coins and what the play then owes are stored together.
        engine::StoreTransaction transaction;
        markPaid(row);
        gd->setCurMoney(gd->getCurMoney() - kCoinPrice);
        // As with tickets, a failed record or commit ends the attempt in Idle, before the coin
        // display is refreshed or a start is requested.
        if (!gd->addOwedPlay(song, kCoinPrice, 0, 0) || !transaction.commit()) return;
    }
    awaitPlay(song);
    if (engine::Node* parent = getParent()) gd->updateMoney(parent, true, 0);
    gd->updateMoney(this, true, 0);
    // Coins have no fly-in whose landing would post the notification, so the start is requested
    // directly. awaitPlay has already set Paid, which this call needs.
    refreshChallenge(nullptr);
    gd->onClickPlaySong(gd->getSongByID(row->getNewStoryModelSongId())->getSongName(), "money");
}

// The notification reaches every observer, so the state check is what ties a start to this
// pop-up's own payment. An early return for an unset way or a missing row leaves the state at
// Paid, and onExit can still give the payment back.
void NewStoryChallengeDialog::refreshChallenge(engine::Ref*) {
    // Only the play this pop-up was paid for starts, and only once.
    if (m_state != State::Paid) return;
    GameData* gd = GameData::getInstance();
    const int way = gd->weeklyStoryPlayWay;
    if (way == -1) return;
    NewStoryModel* row = gd->getNewStoryModel(gd->getLastStoryChallengeIndex());
    if (!row) return;
    // Set before any start is requested, so a second notification during the curtain delay finds
    // the state changed and does nothing.
    m_state = State::Starting;
    if (way == kFromPage) {
        challengBarrier(row->getNewStoryModelWeekId(), row->getNewStoryModelBarrierId());
    } else if (way == kFromResultsNext) {
        // The next level differs from the song just played, so song and scenario are replaced
        // first. The replay branch below leaves both untouched and passes 0.
        gd->setCurSong(row->getNewStoryModelSongId());
        gd->setCurScenarioModel(row->getNewStoryModelScenarioId());
        gd->setLastStoryChallengeIndex(row->getNewStoryModelIndex());
        onPlaySongCallback(row->getNewStoryModelSongId());
    } else {
        gd->setPlayGameStr("replay");
        onPlaySongCallback(0);
    }
}

// Prepares mode, song and scenario at once, but enters the game from a delayed callback so that
// the curtain can close first. The callback looks the row up again from the copied week and level
// instead of keeping a row pointer across the delay.
void NewStoryChallengeDialog::challengBarrier(int week, int level) {
    GameData* gd = GameData::getInstance();
    gd->setBannerVisible(false, "");
    gd->playEffect(kSongSound, false);
    gd->setCurModel(4);
    NewStoryModel* row = gd->getNewStoryModelById(week, level);
    if (row) {
        gd->setCurSong(row->getNewStoryModelSongId());
        gd->setCurScenarioModel(row->getNewStoryModelScenarioId());
    }
    gd->setPlayGameStr("normal");
    gd->onSwitchScene(false, true, kSwitchNumber, kCurtainDelay);
    scheduleOnce(
        [this, week, level](float) {
            GameData* data = GameData::getInstance();
            NewStoryModel* levelRow = data->getNewStoryModelById(week, level);
            if (!levelRow) return;
            data->setPlayGameModStr("storymode");
            data->setLastStoryChallengeIndex(levelRow->getNewStoryModelIndex());
            // Must come before the two calls below: in Starting, onExitBtn would refuse to close,
            // and onExit would give back the payment of a level that is already being played.
            m_state = State::Started;
            data->onGoToGameScene(refundIfNotStarted());
            onExitBtn();
        },
        GameData::kSongStartDelay, kStartKey);
}

// The state becomes Started only when playSongAfterCurtain reports it through the callback; until
// then, removing the pop-up still returns the payment.
void NewStoryChallengeDialog::onPlaySongCallback(int songId) {
    GameData::getInstance()->playSongAfterCurtain(this, songId, [this] { m_state = State::Started; },
                                                  refundIfNotStarted());
}

// The song id is copied into the function and this is not captured, so it can run after the pop-up
// has been destroyed.
std::function<void()> NewStoryChallengeDialog::refundIfNotStarted() const {
    // Outlives the pop-up: the download screen can fail or be closed long after it is gone.
    const int song = m_paidSong;
    // Not saved: it stays owed, and the next launch gives it back.
    return [song] { (void)GameData::getInstance()->giveBackOwedPlay(song, "the paid weekly level did not start"); };
}

// isClosing turns repeated calls into no-ops. Removal runs onExit, which finds Idle or Started
// here and therefore gives nothing back.
void NewStoryChallengeDialog::onExitBtn() {
    if (isClosing) return;
    // A paid play waiting for its ticket to land or its start would lose what it took.
    if (m_state == State::Paid || m_state == State::Starting) return;
    isClosing = true;
    if (fromPage) GameData::getInstance()->setBannerVisible(false, "");
    removeFromParent();
}

void NewStoryChallengeDialog::onExit() {
    // The delayed start is dropped before the payment is returned. Otherwise the level could still
    // start after its price had been given back.
    unscheduleAllCallbacks();
    if (m_state == State::Paid || m_state == State::Starting) {
        // Taken off the stage before its play started: the payment comes back (or, not saved,
        // stays owed for the next launch).
        (void)GameData::getInstance()->giveBackOwedPlay(m_paidSong, "a paid weekly level was cancelled before it started");
        // Back to Idle so that a second onExit cannot give the same payment back again.
        m_state = State::Idle;
    }
    engine::Node::onExit();
}
