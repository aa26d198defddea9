/*
 * Builds the Christmas event's screens as named children of one layer and pays the daily tasks.
 * Control enters through onChristmasDialog or initView; the latter leads to addActivityBoxes,
 * which lays out the backdrop and then hangs the countdown, the task rows, the balance and the
 * reward track on it. Those steps look the backdrop up by name and return when it is missing, so
 * it has to exist first. Counters, flags and the balance live in GameData, and nodes show what it
 * held when they were drawn. A claim therefore stores its result first, and the shown balance
 * follows when the flying stockings land.
 */
#include "events/ChristmasLayer.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bridge/FirebaseAnalyticsService.h"
#include "engine/Actions.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/UserDefault.h"
#include "events/ChristmasProgress.h"
#include "events/EventPageKit.h"
#include "kit/CollectRewardDialog.h"
#include "kit/MultiLanguageManagerLabel.h"
#include "kit/MySprite.h"
#include "kit/XalUtils.h"
#include "kit/xalUIProgressBar.h"
#include "state/GameData.h"
#include "state/SaturatingMath.h"
#include "state/StringUtils.h"
#include "state/models/TaskModel.h"

namespace {

const char* const kTag = "christmas";
// The pop-up's mask and panel are siblings under the layer, not parent and child, so taking the
// pop-up down has to remove both names.
const char* const kDialogMask = "mChristmasDialog";
const char* const kDialogPanel = "mChristmasDialogBg";
const char* const kPageMask = "mChristmasLayer";
// ChristmasLayerTrack.cpp has its own constant with this same text and finds the page by it, so
// the two have to change together.
const char* const kBackdrop = "mActivityBoxes";
const char* const kHeaderFont = "over/fonts/CarterOne-Regular.ttf";
const char* const kStampPicture = "christmas/sdj_ic_5_4.png";
const char* const kTickKey = "updateTime";
const uint8_t kMaskOpacity = 150;
const float kPanelRise = 60;
const float kPageOffsetY = 115;
// Row k sits 365 - 165 * k above the backdrop's centre, so four rows land at 365, 200, 35 and
// -130. The rows do not add contentOffsetY, while the header, the balance and the track do.
const float kFirstTaskAbove = 365;
const float kTaskStep = 165;
const float kTaskTextWidth = 380;
const int kFlyZ = 9999;
const float kFlyDelay = 0.2f;
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kCyan(120, 230, 255);
const engine::Color3B kDarkBlue(20, 40, 110);
const engine::Color3B kGreen(81, 189, 56);
const engine::Color4B kDarkOutline(40, 20, 20, 255);
const engine::Color4B kRedOutline(200, 30, 30, 255);

GameData* gd() { return GameData::getInstance(); }

// Adds the label to the parent before returning it, so callers use the result only to name, align
// or anchor it. The outline is a pointer so that null can mean a plain label; otherwise it is
// drawn 3 wide.
engine::Label* text(engine::Node* parent, const std::string& shown, float size, const engine::Color3B& colour,
                    engine::Vec2 at, const engine::Color4B* outline = nullptr, const std::string& font = "") {
    engine::Label* label = gd()->onLabelDi(shown, size, colour, at, font);
    if (outline) label->enableOutline(*outline, 3);
    parent->addChild(label);
    return label;
}

std::string translated(const std::string& key) { return MultiLanguageManagerLabel::getInstance()->getNewString(key); }

}  // namespace

// Stops both timers this layer can have running, the countdown tick and the video poll. Their
// callbacks hold this layer's pointer, so neither may fire once it has left the scene. The banner
// is hidden here too, because closing the layer straight from a button does not pass through
// onRemoveChristmasDialog.
void ChristmasLayer::onExit() {
    gd()->setBannerVisible(false, "");
    unscheduleAllCallbacks();
    engine::Layer::onExit();
}

// Opens the pop-up either as the entry to the event or as help over the page already built. The
// flag decides what both buttons do: from the page they only take the pop-up down, otherwise close
// removes the layer and go builds the page. getIsPromotion stays true after the pop-up is gone.
void ChristmasLayer::onChristmasDialog(bool fromPage) {
    m_promotion = true;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    gd()->setBannerVisible(true, "banner_christmas");
    onRemoveChristmasDialog();
    // Removing an earlier pop-up has just hidden the banner, so it has to be shown again after
    // that call.
    gd()->setBannerVisible(true, "banner_christmas");
    addChild(eventpage::windowMask(kDialogMask, kMaskOpacity, nullptr));
    engine::Sprite* panel = xal_CreateSprite("christmas/sdjtc_bg_1.png");
    panel->setName(kDialogPanel);
    panel->setPosition(win.width / 2, win.height / 2 + kPanelRise);
    // Starts at zero size, waits 0.1 s and grows to full size in 0.2 s. The children below are
    // placed by the panel's content size and grow with it.
    panel->setScale(0);
    addChild(panel);
    panel->runAction(engine::Sequence::create(engine::DelayTime::create(0.1f), engine::ScaleTo::create(0.2f, 1.0f)));
    const engine::Size p = panel->getContentSize();

    MySprite* close = xal_CreateMySprite("Pumpkin/gst2_bt_1.png", [this, fromPage](engine::Ref*) {
        gd()->playEffect("Sound/close.mp3", false);
        if (fromPage) {
            onRemoveChristmasDialog();
        } else {
            removeFromParent();
        }
    }, kClickEffectScale);
    close->setName("mCloseBtn");
    close->setPosition(p.width - 40, p.height - 40);
    panel->addChild(close, 10);
    const std::string message = translated("xms_text");
    // The message is drawn twice, a dark copy 5 units lower and then the cyan one. The dark label
    // has to be added first to lie underneath, and both need the same width of 460 so that their
    // lines break alike.
    engine::Label* shadow = text(panel, message, 34, kDarkBlue, engine::Vec2(p.width / 2, p.height / 2 + 55));
    shadow->setDimensions(460, 0);
    shadow->setAlignment(engine::TextHAlignment::CENTER);
    engine::Label* copy = text(panel, message, 34, kCyan, engine::Vec2(p.width / 2, p.height / 2 + 60));
    copy->setDimensions(460, 0);
    copy->setAlignment(engine::TextHAlignment::CENTER);
    MySprite* go = xal_CreateMySprite("christmas/sdj_bt_4_1.png", [this, fromPage](engine::Ref*) {
        if (fromPage) {
            onRemoveChristmasDialog();
        } else {
            initView();
        }
    }, kClickEffectNone);
    go->setName("mGoBtn");
    go->setPosition(p.width / 2, 80);
    panel->addChild(go);
    const engine::Size g = go->getContentSize();
    text(go, translated("go"), 40, kWhite, engine::Vec2(g.width / 2, g.height / 2), &kDarkOutline);
}

// Hides the banner as well as the pop-up, even when no pop-up is open, so a caller that wants the
// banner has to show it afterwards.
void ChristmasLayer::onRemoveChristmasDialog() {
    gd()->setBannerVisible(false, "");
    removeChildByName(kDialogMask);
    removeChildByName(kDialogPanel);
}

// Turns the pop-up into the page. The mask is added before addActivityBoxes so that the backdrop
// is drawn above it, and an earlier mask is removed first so that a second call does not darken
// the screen twice.
void ChristmasLayer::initView() {
    onRemoveChristmasDialog();
    m_pageBuilt = true;
    FirebaseAnalyticsService::getInstance()->trackEventThinking("enter_xmaspage");
    gd()->setBannerVisible(false, "");
    gd()->playEffect("Sound/click.mp3", false);
    removeChildByName(kPageMask);
    addChild(eventpage::windowMask(kPageMask, kMaskOpacity, nullptr));
    addActivityBoxes();
}

// Rebuilds the page from an empty backdrop. The order matters: contentOffsetY and
// secondsToMidnight have to be set before the header is drawn from them, and the balance has to
// exist before the track refreshes it.
void ChristmasLayer::addActivityBoxes() {
    removeChildByName(kBackdrop);
    engine::clock::LocalTime local;
    if (!engine::clock::localTime(engine::clock::nowSeconds(), local)) {
        engine::log::warn(kTag, "the local date cannot be read; the page counts from midnight");
        // Falls back to a default LocalTime in case the failed call left some fields filled in.
        local = engine::clock::LocalTime();
    }
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // Serves only the two top buttons and is replaced further down. With a window 1560 high it is
    // 140, which makes top 780, half the window height, so the buttons sit 70 below the upper edge
    // on any screen height.
    contentOffsetY = (win.height - 1280) / 2;
    engine::Sprite* backdrop = xal_CreateSprite("christmas/sdj_bg_1.jpg");
    backdrop->setName(kBackdrop);
    backdrop->setPosition(win.width / 2, win.height / 2);
    addChild(backdrop);
    const engine::Size b = backdrop->getContentSize();
    const engine::Vec2 centre(b.width / 2, b.height / 2);
    engine::Sprite* bottom = xal_CreateSprite("christmas/sdj_bg_1_2.png");
    bottom->setName(kBackdrop);
    bottom->setAnchorPoint(engine::Vec2(0.5f, 0));
    bottom->setPosition(centre.x, centre.y - win.height / 2 - 10);
    backdrop->addChild(bottom);

    const float top = 640 + contentOffsetY;
    MySprite* info = xal_CreateMySprite("christmas/tipsp.png", [this](engine::Ref*) {
        gd()->playEffect("Sound/click.mp3", false);
        onChristmasDialog(true);
    }, kClickEffectScale);
    info->setName("mInfoBtn");
    info->setScale(2);
    info->setPosition(centre + engine::Vec2(-300, top - 70));
    backdrop->addChild(info, 10);
    MySprite* close = xal_CreateMySprite("Pumpkin/gst2_bt_1.png", [this](engine::Ref*) {
        gd()->playEffect("Sound/close.mp3", false);
        removeFromParent();
    }, kClickEffectScale);
    close->setName("mCloseBtn");
    close->setPosition(centre + engine::Vec2(300, top - 70));
    backdrop->addChild(close, 10);

    // From here on the field holds the fixed shift that the title, the countdown, the balance and
    // the track add to their heights. addRewardBar reads it again at later rebuilds, so it has to
    // keep this value while the page is open.
    contentOffsetY = kPageOffsetY;
    engine::Sprite* title = xal_CreateSprite(gd()->getLanguageSpStr("language/sdj_t_1"));
    title->setPosition(centre + engine::Vec2(0, 420 + contentOffsetY));
    backdrop->addChild(title);
    // Worked out once per build; the tick below changes only the clock text, not the days.
    const int days = christmas::daysLeft(local.year, local.yday);
    engine::Label* daysLabel = text(backdrop, christmas::fillCount(translated("days_left"), days), 36, kWhite,
                                    centre + engine::Vec2(0, 350 + contentOffsetY), &kRedOutline);
    daysLabel->setName("mDaysLeft");
    daysLabel->setDimensions(660, 0);
    daysLabel->setAlignment(engine::TextHAlignment::CENTER);

    secondsToMidnight = christmas::secondsToMidnight(local.hour, local.minute, local.second);
    // Called once directly so that the header is there at once instead of after the first
    // interval. This call also takes one second off, so the first time shown is one less than the
    // value just computed.
    addDailyTasks();
    schedule([this](float) { addDailyTasks(); }, kTickInterval, kTickKey);
    addAllTaskNode();
    onChristmasReward();
}

// Runs once per tick and counts its own calls instead of reading the clock again. From 3661 it
// stores 3660 and shows (01:01:00). From 1 it shows (00:00:00), and later ticks leave through the
// early return with the value held at 0 and the text unchanged.
void ChristmasLayer::addDailyTasks() {
    const int old = secondsToMidnight;
    secondsToMidnight = old - 1;
    if (old <= 0) {
        secondsToMidnight = 0;
        return;
    }
    engine::Node* backdrop = getChildByName(kBackdrop);
    if (!backdrop) return;
    const engine::Size b = backdrop->getContentSize();
    const engine::Vec2 header(b.width / 2 - 250, b.height / 2 + 250 + contentOffsetY);
    // The icon, the heading and the time label are made on the first tick that finds them missing;
    // later ticks only replace the time's text.
    if (!backdrop->getChildByName("titleTime")) {
        engine::Sprite* icon = xal_CreateSprite("christmas/sdj_pic_7.png");
        icon->setPosition(header + engine::Vec2(-40, 0));
        backdrop->addChild(icon);
        const std::string heading = translated("daily_tasks");
        engine::Label* shadow = text(backdrop, heading, 40, kBlack, header + engine::Vec2(0, -3), nullptr, kHeaderFont);
        shadow->setAnchorPoint(engine::Vec2(0, 0.5f));
        engine::Label* copy = text(backdrop, heading, 40, kWhite, header, nullptr, kHeaderFont);
        copy->setAnchorPoint(engine::Vec2(0, 0.5f));
        // The time starts 10 units after the measured end of the heading, because the heading's
        // width changes with the language.
        engine::Label* time = text(backdrop, "", 40, kWhite,
                                   header + engine::Vec2(copy->getContentSize().width + 10, 0), nullptr, kHeaderFont);
        time->setName("titleTime");
        time->setAnchorPoint(engine::Vec2(0, 0.5f));
    }
    const int s = secondsToMidnight;
    char clock[32];
    std::snprintf(clock, sizeof clock, "(%02d:%02d:%02d)", s / 3600, (s / 60) % 60, s % 60);
    // The cast relies on the name titleTime being given only to the label created above.
    static_cast<engine::Label*>(backdrop->getChildByName("titleTime"))->setString(clock);
}

// Replaces the whole list, so it can be called again whenever counters change, as pollVideo does
// after a video.
void ChristmasLayer::addAllTaskNode() {
    engine::Node* backdrop = getChildByName(kBackdrop);
    if (!backdrop) return;
    backdrop->removeChildByName("mAllTaskNode");
    engine::Node* all = engine::Node::create();
    all->setName("mAllTaskNode");
    backdrop->addChild(all);
    const engine::Size b = backdrop->getContentSize();
    const std::vector<std::string> pieces = split(gd()->getTaskListStr(), "_");
    for (size_t k = 0; k < pieces.size(); ++k) {
        // An index without a task still gets a row, an empty one, so the tasks after it keep their
        // places.
        TaskModel* task = gd()->getTaskModel(textnum::toInt(pieces[k]));
        if (!task) engine::log::warn(kTag, "today's task " + pieces[k] + " is not in the task table; an empty row");
        engine::Node* row = addTaskNode(task);
        row->setPosition(b.width / 2, b.height / 2 + kFirstTaskAbove - kTaskStep * static_cast<float>(k));
        all->addChild(row);
        // Only a row with a background gets the decoration, which leaves an empty first row bare.
        if (k == 0 && row->getChildByName("bg")) {
            engine::Sprite* decoration = xal_CreateSprite("christmas/sdj_bg_2_2.png");
            decoration->setPosition(263, 58);
            row->addChild(decoration);
        }
    }
}

// Maps a task's type to its stored counter. A null task or an unknown type counts as 0, so such a
// task with a positive target never becomes claimable. Both the row and the claim use this method
// and so agree on progress.
int ChristmasLayer::taskProgress(const TaskModel* task) {
    if (!task) return 0;
    const std::string& type = task->getTypeStr();
    if (type == "ad") return gd()->getTaskAdNum();
    if (type == "song") return gd()->getTaskSongNum();
    if (type == "login") return gd()->getTaskLoginNum();
    if (type == "rating") return gd()->getTaskRatingNum(task->getRating());
    return 0;
}

engine::Node* ChristmasLayer::addTaskNode(TaskModel* task) {
    engine::Node* row = engine::Node::create();
    row->setName("mTaskNode");
    if (!task) return row;
    engine::Sprite* bg = xal_CreateSprite("christmas/sdj_bg_2_1.png");
    bg->setName("bg");
    row->addChild(bg, -1);
    engine::Sprite* icon = xal_CreateSprite(gd()->getRealPath(task->getTaskIcon()));
    icon->setPosition(-250, 0);
    row->addChild(icon);

    const std::string& type = task->getTypeStr();
    std::string shown = task->getTaskStr();
    if (type == "ad") shown = christmas::fillCount(translated("watch_videos"), task->getNumber());
    if (type == "song") shown = christmas::fillCount(translated("complete_songs"), task->getNumber());
    if (type == "login") shown = "login_the_game";
    if (type == "rating") shown = "get_a_level_S";
    engine::Label* label = gd()->onLabelStr(shown, 30, kWhite, engine::Vec2(-180, 25), "");
    label->setName("mTaskStr");
    label->setAnchorPoint(engine::Vec2(0, 0.5f));
    const float width = label->getContentSize().width;
    // Shrinks long translations to fit: a label 475 wide is scaled by 0.8 to 380. The left anchor
    // keeps its start in place.
    if (width > kTaskTextWidth) label->setScale(kTaskTextWidth / width);
    row->addChild(label);
    engine::Sprite* stocking = xal_CreateSprite("christmas/sdj_pic_9.png");
    stocking->setName("mTaskStocking");
    stocking->setPosition(140, 25);
    row->addChild(stocking);
    const engine::Size st = stocking->getContentSize();
    text(stocking, std::to_string(task->getReward()), 28, kGreen, engine::Vec2(st.width / 2, st.height / 2), &kDarkOutline)
        ->setName("mTaskRewardLabel");

    const int number = task->getNumber();
    // Limits the count to the target, so 7 of 5 reads 5 / 5, and keeps it from going below 0.
    const int shownCount = std::max(std::min(taskProgress(task), number), 0);
    xalUIProgressBar* bar = xalUIProgressBar::create("christmas/sdj_pic_4_2.png", "christmas/sdj_pic_4_1.png");
    bar->setName("mTaskProgress");
    bar->setAnchorPoint(engine::Vec2(0, 0.5f));
    bar->setPosition(-180, -25);
    // A target of 0 or less counts as a full bar, which also avoids dividing by zero. The cast
    // comes before the division, so 3 of 4 gives 75 and not 0.
    bar->setPercentage(number > 0 ? static_cast<float>(shownCount) / number * 100 : 100);
    row->addChild(bar);
    const engine::Size bs = bar->getContentSize();
    text(bar, std::to_string(shownCount) + " / " + std::to_string(number), 24, kWhite,
         engine::Vec2(bs.width / 2, bs.height / 2), &kDarkOutline)
        ->setName("mTaskProgressLabel");
    bar->getChildByName("mTaskProgressLabel")->setLocalZOrder(10);

    const bool claimed = gd()->getTaskListCompleteForIndex(task->getIndex());
    const bool complete = shownCount >= number;
    // The claimed flag wins over progress, since a paid task usually still has a full counter.
    const char* picture = claimed ? kStampPicture : complete ? "christmas/sdj_bt_1.png" : "christmas/sdj_bt_2.png";
    // Made without a callback because the action depends on the state; a claimed button returns
    // below before getting one.
    MySprite* button = xal_CreateMySprite(picture, nullptr, kClickEffectScale);
    button->setName("mTaskBtn");
    button->setPosition(230, 0);
    row->addChild(button);
    const engine::Size bb = button->getContentSize();
    if (claimed) {
        button->setEnabled(false);
        return row;
    }
    text(button, translated(complete ? "claim" : "go"), 30, kWhite, engine::Vec2(bb.width / 2, bb.height / 2),
         &kDarkOutline)
        ->setName("mTaskBtnLabel");
    if (complete) {
        engine::Sprite* dot = xal_CreateSprite("christmas/sdj_pic_6.png");
        dot->setName("mBtnRedTip");
        dot->setPosition(bb.width, bb.height);
        button->addChild(dot);
        // The callback keeps the raw task pointer, so the task has to outlive this button.
        button->initWithCallback([this, task](engine::Ref* sender) { onTaskClaim(task, static_cast<engine::Node*>(sender)); });
    } else {
        // An unfinished task's button just closes the event so that the player can go and do the
        // task.
        button->initWithCallback([this](engine::Ref*) {
            gd()->playEffect("Sound/click.mp3", false);
            removeFromParent();
        });
    }
    return row;
}

// Checks again at the moment of the tap, because the row may have been drawn from older counters.
// The index range comes first, so no flag is read or written outside the four slots.
void ChristmasLayer::onTaskClaim(TaskModel* task, engine::Node* button) {
    if (!task) return;
    const int index = task->getIndex();
    // The stored flags and counters decide; the flag and the stockings are stored together.
    if (index < 0 || index >= kTaskSlots) {
        engine::log::warn(kTag, "task index " + std::to_string(index) + " has no claim flag; nothing paid");
        return;
    }
    if (gd()->getTaskListCompleteForIndex(index) || taskProgress(task) < task->getNumber()) {
        engine::log::warn(kTag, "task " + std::to_string(index) + " is not claimable; nothing paid");
        return;
    }
    gd()->playEffect("Sound/click.mp3", false);
    engine::StoreTransaction claim;
    gd()->setTaskListCompleteStr(index);
    gd()->setChristmasStockings(saturating::add(gd()->getChristmasStockings(), task->getReward()));
    // If saving fails, no event is sent and nothing moves on screen.
    if (!claim.commit()) return;
    // The value sent as reward_num is the task's index, not the number of stockings paid.
    FirebaseAnalyticsService::getInstance()->trackEventThinking_String("xmas_claimtask", "reward_num",
                                                                       std::to_string(index).c_str());
    // The payment is already stored here; without a button only the effects are skipped.
    if (button) {
        onRewardAc(eventpage::worldCentre(button));
        auto* sprite = dynamic_cast<MySprite*>(button);
        // Turns this button into the claimed stamp in place, without rebuilding the list. The text
        // is blanked and the dot hidden, and the stamp then shrinks from ten times its size to
        // normal in 0.1 s.
        if (sprite) sprite->setEnabled(false);
        if (auto* label = dynamic_cast<engine::Label*>(button->getChildByName("mTaskBtnLabel"))) label->setString("");
        if (engine::Node* dot = button->getChildByName("mBtnRedTip")) dot->setVisible(false);
        if (sprite) sprite->initWithFile(kStampPicture);
        button->setScale(10);
        button->runAction(engine::ScaleTo::create(0.1f, 1.0f));
    }
}

void ChristmasLayer::onChristmasReward() {
    engine::Node* backdrop = getChildByName(kBackdrop);
    if (!backdrop) return;
    const engine::Size b = backdrop->getContentSize();
    engine::Sprite* line = xal_CreateSprite("christmas/sdj_pic_3.png");
    line->setName("xian");
    line->setPosition(b.width / 2, b.height / 2 - 330 + contentOffsetY);
    backdrop->addChild(line);
    engine::Sprite* tip = xal_CreateSprite("christmas/sdj_pic_8.png");
    tip->setName("mChristmasStockingsTip");
    tip->setAnchorPoint(engine::Vec2(0, 0.5f));
    tip->setPosition(b.width / 2 - 320, b.height / 2 - 380 + contentOffsetY);
    backdrop->addChild(tip);
    const engine::Size t = tip->getContentSize();
    text(tip, std::to_string(gd()->getChristmasStockings()), 32, kWhite, engine::Vec2(t.width / 2 + 20, t.height / 2),
         &kDarkOutline)
        ->setName("mChristmasStockingsLabel");
    tip->getChildByName("mChristmasStockingsLabel")->setLocalZOrder(10);
    // Comes last because the track's first act is to refresh the balance label made just above.
    addRewardBar();
}

// Looks up the path step by step and does nothing if a node is missing, so it can be called before
// the page is built.
void ChristmasLayer::updateChristmasStockingsLabel() {
    engine::Node* backdrop = getChildByName(kBackdrop);
    engine::Node* tip = backdrop ? backdrop->getChildByName("mChristmasStockingsTip") : nullptr;
    auto* label = tip ? dynamic_cast<engine::Label*>(tip->getChildByName("mChristmasStockingsLabel")) : nullptr;
    if (label) label->setString(std::to_string(gd()->getChristmasStockings()));
}

void ChristmasLayer::onRewardAc(engine::Vec2 from) {
    CollectRewardDialog* fly = CollectRewardDialog::create();
    if (!fly) return;
    fly->setHasBgMarsk(true);
    fly->setInitPos(from);
    engine::Node* backdrop = getChildByName(kBackdrop);
    if (engine::Node* tip = backdrop ? backdrop->getChildByName("mChristmasStockingsTip") : nullptr) {
        fly->setEndPos(eventpage::worldCentre(tip) + engine::Vec2(-40, 0));
    }
    fly->setDelayTimes(kFlyDelay);
    // The balance and the track are redrawn only now, so until the stockings land the page still
    // shows the old number although the new one is stored.
    fly->setFinishCallback([this](engine::Node*) { addRewardBar(); });
    addChild(fly, kFlyZ);
    // Start, end, delay and callback are set before this call, which sets the flight up with its
    // picture.
    fly->initView("christmas/sdj_bt_4_2.png");
}
