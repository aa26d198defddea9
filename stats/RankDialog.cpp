// The leaderboard dialog: its frame, its tabs, the reply handling and closing. The list, the
// rows and the help page are in RankDialogList.cpp.
#include "stats/RankDialog.h"

#include <new>
#include <string>

#include "bridge/FirebaseAnalyticsService.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/HttpClient.h"
#include "engine/Label.h"
#include "engine/NotificationCenter.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "kit/MySprite.h"
#include "state/GameData.h"
#include "stats/ErrorDialog.h"
#include "stats/InformationManager.h"
#include "stats/RankPopup.h"
#include "stats/RankRewardDialog.h"

namespace {

// Must equal the name InformationManager posts after a list reply, or the dialog never hears of it
// and each load ends at the deadline.
const char* const kRankNotified = "onRankNotified";
const char* const kCloseRank = "closeRank";
// One key for the load deadline of both tabs, so any path that settles a load can cancel it
// without knowing which tab started it.
const char* const kLoadDeadlineKey = "mRankLoadDeadline";

// Nodes on the running scene.
const char* const kSpinnerName = "mCircleProgress";
const char* const kDialogName = "mRankDialog";
const char* const kRewardDialogName = "mRankRewardDialog";
const char* const kErrorDialogName = "mErrorDialog";
// The error dialog lies above the reward dialog, and both lie above the spinner.
const int kSpinnerZOrder = 998;
const int kRewardDialogZOrder = 9999;
const int kErrorDialogZOrder = 99999;

const char* const kSpinnerPicture = "circle_progress.png";
// 20 degrees every 0.1 seconds is a full turn in 1.8 seconds.
const float kSpinnerStepSeconds = 0.1f;
const float kSpinnerStepDegrees = 20.0f;
// The spinner goes after this time even if no reply has come; the load itself is timed separately
// by the deadline in onRankBtn.
const float kSpinnerLifeSeconds = 5.0f;

const char* const kMaskPicture = "mask9.png";
const char* const kBackgroundPicture = "rank/phz_bg_1.jpg";
const char* const kHeaderPicture = "rank/phz_bg_1_2.png";
const char* const kHelpPicture = "rank/phz_ic_6.png";
const char* const kHeaderPlatePicture = "rank/phz_bg_2.png";
const char* const kHeaderArtPicture = "rank/phz_pic_2.png";
const char* const kTitlePicture = "rank/phz_t_1.png";
const char* const kShownTabPicture = "rank/phz_bt_1.png";
const char* const kOtherTabPicture = "rank/phz_bt_2.png";
const char* const kColumnsPicture = "rank/phz_bg_3.png";
const char* const kClosePicture = "vip/dy_bt_1.png";

const char* const kMarkerFont = "over/fonts/PermanentMarker-Regular.ttf";
const char* const kComicFont = "over/fonts/BadComic-Italic.ttf";
const float kTimerTextSize = 32.0f;
const engine::Color3B kTimerColour(223, 180, 255);
const engine::Color4B kTimerOutline(113, 61, 230, 255);
const int kTimerOutlineWidth = 3;
const float kTabTextSize = 35.0f;
const engine::Color3B kTabDimColour(88, 88, 144);
const float kColumnTextSize = 24.0f;
const engine::Color3B kColumnColour(69, 75, 157);
const float kCloseTextSize = 56.0f;
const engine::Color4B kCloseOutline(7, 7, 42, 255);
const int kCloseOutlineWidth = 4;
const float kCloseButtonScale = 0.7f;

const int kTopZOrder = 100;
// Header layout, from the header's centre.
const engine::Vec2 kHelpAt(-310, 165);
const engine::Vec2 kHeaderArtAt(190, 70);
// The all-time title takes the spot of the refresh timer, which is hidden on that tab; on the
// weekly tab the title moves up 70 to make room for it.
const engine::Vec2 kTitleAllTimeAt(-140, 15);
const engine::Vec2 kTitleWeeklyAt(-140, 85);
const engine::Vec2 kTimerAt(-140, 15);
const engine::Vec2 kDatesAt(-140, -22);
const float kHeaderRise = 2.0f;
// Tab captions sit this far right of the all-time button's centre (left on the weekly one);
// the black copy 2 below and the white one 2 above make a shadow.
const float kTabCaptionX = 35.0f;
const float kTabShadow = 2.0f;
// Tab buttons: the shown one stands 5 higher and 60 nearer the middle.
const float kShownTabX = 161.0f;
const float kOtherTabX = 221.0f;
// Measured from the header's bottom edge, which lies at win.height + 2 - h for a header of height
// h: the shown button's centre at win.height + 80 - h is 78 above that edge, the other's 73.
const float kShownTabRise = 80.0f;
const float kOtherTabRise = 75.0f;
// Column header.
const float kColumnsX = 59.0f;
const float kColumnsRise = 30.0f;
const engine::Vec2 kColumnAt[] = {engine::Vec2(-385, 0), engine::Vec2(-260, 0), engine::Vec2(170, 0)};
const char* const kColumnKeys[] = {"pos", "player", "score"};
const float kCloseY = 40.0f;

void removeFromScene(const char* name) {
    if (engine::Scene* scene = rankScene()) scene->removeChildByName(name);
}

// A tap is ignored while a scene switch runs.
bool tapAllowed() { return !GameData::getInstance()->onIsSwitchScene(); }

// A type other than weekly is reported under the all-time names. The score travels as text, with
// its type named beside it.
void sendScoreAnalytics(RankType type, int score) {
    FirebaseAnalyticsService* analytics = FirebaseAnalyticsService::getInstance();
    const bool weekly = type == kRankTypeWeekly;
    analytics->trackEventThinking(weekly ? "enter_rank_week" : "enter_rank_all");
    analytics->trackEventThinking_User(weekly ? "weekrank_score" : "allrank_score", std::to_string(score), "int");
}

}  // namespace

// Only constructs and initialises; the views come from initView, which needs a separate call. The
// result is autoreleased, so the caller must add it to a parent or retain it to keep it.
RankDialog* RankDialog::create() {
    auto* dialog = new (std::nothrow) RankDialog();
    if (dialog && dialog->init()) {
        dialog->autorelease();
        return dialog;
    }
    delete dialog;
    return nullptr;
}

RankDialog::RankDialog() {
    // The callback captures a bare pointer to this dialog, so the registration must not outlive
    // it: the destructor removes it. It is active before the dialog enters a scene, which is one
    // reason onRankNotified checks isRunning.
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](engine::Ref* sender) { onRankNotified(sender); }, kRankNotified, nullptr);
}

RankDialog::~RankDialog() { engine::NotificationCenter::getInstance()->removeObserver(this, kRankNotified); }

bool RankDialog::init() { return engine::Node::init(); }

void RankDialog::onEnter() { engine::Node::onEnter(); }

// Drops a pending load deadline, so it cannot put an error on the scene after the dialog has left
// it.
void RankDialog::onExit() {
    unscheduleAllCallbacks();
    engine::Node::onExit();
}

// Builds the fixed parts from back to front and then selects the all-time tab. The header, its
// labels and both tab buttons need their names and parents before onRankBtn runs, because it finds
// them by name and skips what it does not find.
void RankDialog::initView() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const engine::Vec2 centre(win.width / 2, win.height / 2);
    GameData* data = GameData::getInstance();
    mRankType = kRankTypeAllTime;

    if (engine::Scene* scene = rankScene()) {
        // A spinner left from an earlier opening would share the name, and later removals by name
        // could take the wrong one.
        scene->removeChildByName(kSpinnerName);
        engine::Sprite* spinner = rankPicture(kSpinnerPicture);
        spinner->setPosition(centre);
        spinner->setName(kSpinnerName);
        scene->addChild(spinner, kSpinnerZOrder);
        spinner->runAction(
            engine::RepeatForever::create(engine::RotateBy::create(kSpinnerStepSeconds, kSpinnerStepDegrees)));
        // Runs beside the rotation, not after it: a RepeatForever never finishes, so it could not
        // be a step of this sequence.
        spinner->runAction(
            engine::Sequence::create(engine::DelayTime::create(kSpinnerLifeSeconds), engine::RemoveSelf::create()));
    }

    engine::Node* backdrop = engine::Scale9Sprite::create(data->getRealPath(kMaskPicture), engine::Rect(2, 2, 2, 2));
    // Without the mask picture a plain node stands in, so there is still a full-window node to
    // catch touches.
    if (!backdrop) backdrop = engine::Node::create();
    backdrop->setName("mRankLayer");
    backdrop->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    backdrop->setContentSize(win);
    backdrop->setPosition(centre);
    // The backdrop is not seen; it is there to keep touches from reaching what lies behind the
    // dialog.
    backdrop->setOpacity(0);
    addChild(backdrop);
    swallowRankTouches(backdrop, [this] { return isVisible(); });

    engine::Sprite* background = rankPicture(kBackgroundPicture);
    background->setPosition(centre);
    addChild(background);

    engine::Sprite* header = rankPicture(kHeaderPicture);
    header->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    header->setPosition(engine::Vec2(win.width / 2, win.height + kHeaderRise));
    header->setName("mTopBg");
    addChild(header);
    MySprite* help = rankButton(
        kHelpPicture,
        [this](engine::Ref*) {
            if (!tapAllowed()) return;
            playRankClick();
            onTipShow();
        },
        kClickEffectNone);
    help->setPosition(rankCentre(header, kHelpAt));
    help->setName("mTipSp");
    help->setTouchAreaSizeScale(2.0f);
    header->addChild(help, kTopZOrder);
    engine::Sprite* plate = rankPicture(kHeaderPlatePicture);
    plate->setPosition(rankCentre(header));
    header->addChild(plate);
    engine::Sprite* art = rankPicture(kHeaderArtPicture);
    art->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    art->setPosition(rankCentre(header, kHeaderArtAt));
    header->addChild(art);
    engine::Sprite* title = rankPicture(kTitlePicture);
    // Only a starting place: the onRankBtn call further down moves the title to its all-time
    // position.
    title->setPosition(rankCentre(header, kTitleWeeklyAt));
    title->setName("mTopLabel");
    header->addChild(title);
    engine::Label* timer =
        data->onLabelStr("Refresh Timer:", kMarkerFont, kTimerTextSize, kTimerColour, rankCentre(header, kTimerAt));
    timer->enableOutline(kTimerOutline, kTimerOutlineWidth);
    timer->setName("mRankTime");
    header->addChild(timer);
    engine::Label* dates = data->onLabelDi(InformationManager::getInstance()->getWeekDateStr(), kTimerTextSize,
                                           kTimerColour, rankCentre(header, kDatesAt), kMarkerFont);
    dates->enableOutline(kTimerOutline, kTimerOutlineWidth);
    dates->setName("mRankTimeNum");
    header->addChild(dates);

    struct Tab {
        RankType type;
        const char* picture;
        const char* name;
        const char* key;
    };
    for (const Tab& tab : {Tab{kRankTypeAllTime, kShownTabPicture, "mRankBtn", "All-Time"},
                           Tab{kRankTypeWeekly, kOtherTabPicture, "mWeekRankBtn", "Weekly"}}) {
        // Copied so that the tap callback owns its value; tab refers to an element of a temporary
        // list that is gone when the loop ends.
        const RankType type = tab.type;
        MySprite* button = rankButton(
            tab.picture,
            [this, type](engine::Ref*) {
                // A tap on the tab already shown does nothing, so it neither submits the score
                // again nor restarts the deadline.
                if (!tapAllowed() || mRankType == type) return;
                playRankClick();
                onRankBtn(type);
            },
            kClickEffectNone);
        button->setName(tab.name);
        addChild(button, kTopZOrder);
        const float side = type == kRankTypeAllTime ? kTabCaptionX : -kTabCaptionX;
        const struct {
            const char* name;
            engine::Color3B colour;
            float dy;
        } captions[] = {{"label1", engine::Color3B::BLACK, -kTabShadow},
                        {"label2", engine::Color3B::WHITE, kTabShadow},
                        {"label3", kTabDimColour, 0.0f}};
        // All three captions are created visible on both buttons; placeTabButton then shows either
        // the black and white pair or the dim one.
        for (const auto& caption : captions) {
            engine::Label* label = data->onLabelStr(tab.key, kTabTextSize, caption.colour,
                                                    rankCentre(button, engine::Vec2(side, caption.dy)), "");
            label->setName(caption.name);
            button->addChild(label);
        }
    }

    // Comes after the header and tabs, which it arranges, and may start the first request.
    onRankBtn(kRankTypeAllTime);

    engine::Sprite* columns = rankPicture(kColumnsPicture);
    columns->setPosition(
        engine::Vec2(win.width / 2 + kColumnsX, win.height + kColumnsRise - header->getContentSize().height));
    addChild(columns);
    for (int i = 0; i < 3; ++i) {
        engine::Label* label = data->onLabelStr(kColumnKeys[i], kColumnTextSize, kColumnColour,
                                                rankCentre(columns, kColumnAt[i]), "");
        label->setName("label" + std::to_string(i + 1));
        columns->addChild(label);
    }

    MySprite* close = rankButton(
        kClosePicture,
        [this](engine::Ref*) {
            if (tapAllowed()) onCloseBtn();
        },
        kClickEffectNone);
    const engine::Size closeSize = close->getContentSize();
    // The content size is reduced before the caption is placed, so rankCentre gives the middle of
    // the smaller button: 300 by 100 would become 210 by 70, with its centre at 105, 35.
    close->setContentSize(engine::Size(closeSize.width * kCloseButtonScale, closeSize.height * kCloseButtonScale));
    close->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    close->setPosition(engine::Vec2(win.width / 2, kCloseY));
    close->setName("mCloseBtn");
    addChild(close, kTopZOrder);
    engine::Label* closeText =
        data->onLabelStr("close", kComicFont, kCloseTextSize, engine::Color3B::WHITE, rankCentre(close));
    closeText->enableOutline(kCloseOutline, kCloseOutlineWidth);
    close->addChild(closeText);
}

// Selects a tab and settles where its list comes from. A list already received is drawn at once;
// otherwise the score is submitted, and the reply to that submission brings the list through
// InformationManager and onRankNotified. If the request cannot be sent, or no reply settles it
// before the deadline, the load-failed dialog appears.
void RankDialog::onRankBtn(RankType type) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    InformationManager* info = InformationManager::getInstance();
    mRankType = type;
    const bool weekly = type == kRankTypeWeekly;

    // The reward stays stored until the reward dialog has paid it; one dialog at a time.
    engine::Scene* scene = rankScene();
    // Checked at each selection of the weekly tab, since a reward is stored whenever
    // setRankWeekIndex sees a later week, which can happen between two visits.
    if (weekly && info->getWeekRankingReward() > 0 && scene && !scene->getChildByName(kRewardDialogName)) {
        auto* reward = new RankRewardDialog();
        reward->init();
        reward->autorelease();
        reward->setName(kRewardDialogName);
        scene->addChild(reward, kRewardDialogZOrder);
        FirebaseAnalyticsService::getInstance()->trackEventThinking("rank_reward");
    }

    if (engine::Node* header = getChildByName("mTopBg")) {
        if (engine::Node* title = header->getChildByName("mTopLabel")) {
            title->setPosition(rankCentre(header, weekly ? kTitleWeeklyAt : kTitleAllTimeAt));
        }
        // The timer and the week's dates have no meaning for the all-time list.
        for (const char* name : {"mRankTime", "mRankTimeNum"}) {
            if (engine::Node* label = header->getChildByName(name)) label->setVisible(weekly);
        }
        const float h = header->getContentSize().height;
        auto* allTime = dynamic_cast<MySprite*>(getChildByName("mRankBtn"));
        auto* week = dynamic_cast<MySprite*>(getChildByName("mWeekRankBtn"));
        if (allTime && week) {
            // In a window 720 wide, the weekly tab puts the all-time button at x 139 and the
            // weekly one at 521; the all-time tab puts them at 199 and 581. Both pictures are
            // mirrored on the weekly tab, so the shown and other shapes swap sides.
            if (weekly) {
                placeTabButton(allTime, false, true, engine::Vec2(win.width / 2 - kOtherTabX, win.height + kOtherTabRise - h),
                               kTabCaptionX);
                placeTabButton(week, true, true, engine::Vec2(win.width / 2 + kShownTabX, win.height + kShownTabRise - h),
                               -kTabCaptionX);
            } else {
                placeTabButton(allTime, true, false, engine::Vec2(win.width / 2 - kShownTabX, win.height + kShownTabRise - h),
                               kTabCaptionX);
                placeTabButton(week, false, false, engine::Vec2(win.width / 2 + kOtherTabX, win.height + kOtherTabRise - h),
                               -kTabCaptionX);
            }
        }
    }

    sendScoreAnalytics(type, info->getScore(type));

    // The marker says whether a list was received, not whether it has rows: applyRankList sets it
    // for an empty list too, which then counts as loaded.
    const std::string marker = weekly ? info->getWeeklyRankList() : info->getRankList();
    // Each selection is a new load, so an expiry on the previous one must not silence an error of
    // this one.
    mLoadExpired = false;
    if (!marker.empty()) {
        // A deadline started by the other tab may still be running; left alone, it would replace
        // this list with an error.
        unschedule(kLoadDeadlineKey);
        onRankNode(weekly);
    } else if (!info->onSubmitdatagetrank(type)) {
        // Nothing was sent, so no reply will come: the load fails now, not at the deadline.
        unschedule(kLoadDeadlineKey);
        removeFromScene(kSpinnerName);
        onRankErrorNode(true);
    } else {
        // The list shown so far stays until the reply is handled.
        scheduleOnce([this](float) { onRankLoadDeadline(); }, engine::HttpClient::getInstance()->getTimeoutForRead(),
                     kLoadDeadlineKey);
    }
}

// Restyles an existing button instead of building a new one. The picture is changed first, because
// the touch area and the caption positions are both taken from the button's size.
void RankDialog::placeTabButton(MySprite* button, bool shown, bool mirrored, engine::Vec2 position, float captionX) {
    engine::Sprite* picture = rankPicture(shown ? kShownTabPicture : kOtherTabPicture);
    // If the picture has no frame, the button keeps its old one, while position, mirroring and
    // captions still change.
    if (picture->getSpriteFrame()) button->setSpriteFrame(picture->getSpriteFrame());
    button->setPosition(position);
    button->setFlippedX(mirrored);
    button->setTouchAreaSize(button->getContentSize());
    const struct {
        const char* name;
        float dy;
        bool visible;
    } captions[] = {{"label1", -kTabShadow, shown}, {"label2", kTabShadow, shown}, {"label3", 0.0f, !shown}};
    for (const auto& caption : captions) {
        if (engine::Node* label = button->getChildByName(caption.name)) {
            // The shown tab has the black and white pair, the other tab only the dim caption.
            label->setVisible(caption.visible);
            label->setPosition(rankCentre(button, engine::Vec2(captionX, caption.dy)));
        }
    }
}

// Runs after a list request ends, whether it succeeded or not. The notification carries no result,
// so the outcome is read from InformationManager: which list was answered last, and whether the
// list of the shown tab exists.
void RankDialog::onRankNotified(engine::Ref*) {
    // A dialog already closed (but still held somewhere) leaves the screen alone.
    if (!isRunning()) return;
    // Done before the type is checked, so a reply for the other tab stops the spinner too.
    removeFromScene(kSpinnerName);
    InformationManager* info = InformationManager::getInstance();
    const RankType replied = info->getCurRanking();
    // A reply for the other tab must not redraw this one. If the player taps Weekly while the
    // all-time reply is under way, that reply is stored but leaves the view and the weekly
    // deadline as they are. A failed request does not change getCurRanking, so it may also end
    // here and be reported by the deadline.
    if (replied != mRankType || (mRankType != kRankTypeAllTime && mRankType != kRankTypeWeekly)) return;
    unschedule(kLoadDeadlineKey);
    const bool weekly = mRankType == kRankTypeWeekly;
    // A stored list is drawn even if this reply was refused, and also when it arrives after the
    // deadline, replacing the failure. Without a list, an expired load stays quiet here because
    // the deadline has already reported it.
    if (!(weekly ? info->getWeeklyRankList() : info->getRankList()).empty()) {
        onRankNode(weekly);
    } else if (!mLoadExpired) {
        onRankErrorNode(true);
    }
    mLoadExpired = false;
}

// Sets the flag that keeps a late reply without a list from reporting the same failure twice. The
// request is not cancelled, so a late list can still be shown.
void RankDialog::onRankLoadDeadline() {
    removeFromScene(kSpinnerName);
    mLoadExpired = true;
    onRankErrorNode(true);
}

// Removes the list view in either case; with show false that is all it does.
void RankDialog::onRankErrorNode(bool show) {
    removeChildByName("mRankScrollView");
    if (!show) return;
    engine::Scene* scene = rankScene();
    if (!scene) return;
    // One load-failed dialog says it all: a failure while one still shows (a second tab, a
    // second reply, the deadline) would only stack another for the player to close.
    auto* open = dynamic_cast<ErrorDialog*>(scene->getChildByName(kErrorDialogName));
    // A dialog that is already closing does not count as open, so a new failure at that moment
    // still gets its own dialog.
    if (open && !open->getIsClosing()) return;
    auto* error = new ErrorDialog();
    error->init();
    error->autorelease();
    error->setName(kErrorDialogName);
    // The scene's reference keeps the dialog alive once the autoreleased one is given up.
    scene->addChild(error, kErrorDialogZOrder);
}

void RankDialog::onCloseBtn() {
    // Posted while the dialog is still attached to the scene, so observers run before it is taken
    // down.
    engine::NotificationCenter::getInstance()->postNotification(kCloseRank);
    removeFromScene(kSpinnerName);
    engine::Scene* scene = rankScene();
    // The name alone is not enough: another dialog may hold it, and only this one may be removed.
    // Removal can release the last reference, so no member is used after it.
    if (scene && scene->getChildByName(kDialogName) == this) {
        scene->removeChildByName(kDialogName);
    } else {
        removeFromParent();
    }
}
