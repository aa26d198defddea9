/*
 * Turns a stored claim count and a waiting flag into the seven cells of a calendar panel.
 * clampStoredDay makes the count usable; lookOf picks each cell's look from it, and canClaim
 * answers from the same two values whether a tap may pay. buildCell creates the nodes under fixed
 * names, and applyLook and stampClaimed later find them by those names, so a renamed child is
 * silently skipped instead of restyled. Nothing is stored here: callers pass the progress in and
 * save it themselves.
 */
#include "events/SignInCalendarKit.h"

#include <algorithm>
#include <cstdio>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "events/EventPageKit.h"
#include "kit/XalUtils.h"
#include "state/GameData.h"

namespace signincal {

namespace {

const char* const kTag = "signin";
const char* const kClaimButtonPicture = "SignIn/wsjqd_bt_1.png";
const char* const kClaimTipPicture = "SignIn/signintip.png";
const char* const kStampPicture = "SignIn/wsjqd_ic_3.png";
const float kColumnStep = 204;
const float kRowStep = 195;
const float kFirstRowBelowTop = 365;
const int kColumns = 3;
const float kDayLabelSize = 38;
const float kDayLabelBelowTop = 14;
const float kLastDayLabelBelowTop = 8;
const float kLastDayLabelLeft = 100;
const float kAmountSize = 28;
const float kAmountBelowCentre = 30;
const float kClaimTextSize = 28;
const float kClaimAboveBottom = 18;
const engine::Vec2 kTipOffset(50, 25);
const int kDayLabelZ = 2;
const int kDayOutlineZ = 1;
const int kAmountZ = 1;
const int kStampZ = 10;
const int kClaimZ = 3;
const int kClaimTextZ = 1;
const float kPulseTime = 0.4f;
const float kPulseLow = 0.9f;
const float kStampScale = 10;
const float kStampTime = 0.1f;
const uint8_t kBackdropOpacity = 150;
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kAmountColour(81, 189, 56);
const engine::Color4B kDayOutline(116, 234, 255, 255);
const engine::Color4B kBlackOutline(0, 0, 0, 255);

// A cell without a child of that name is left as it is, so a look can be applied to a cell that
// lacks some parts.
void setShown(engine::Node* cell, const char* name, bool shown) {
    if (engine::Node* child = cell->getChildByName(name)) child->setVisible(shown);
}

void setFaded(engine::Node* cell, const char* name) {
    if (engine::Node* child = cell->getChildByName(name)) child->setOpacity(kFadedOpacity);
}

}  // namespace

// Only the returned value is corrected; the stored one stays as it was, so the warning comes back
// on each read until a new day is stored. For example, 9 reads as 7 and -2 reads as 0.
int clampStoredDay(int stored, const char* key) {
    const int day = std::clamp(stored, 0, kDays);
    if (day != stored) {
        engine::log::warn(kTag, std::string(key) + " holds " + std::to_string(stored) + "; read as " +
                                    std::to_string(day));
    }
    return day;
}

// With 3 days claimed, a waiting claim gives cell 3, the fourth day; once it is claimed the count
// is 4 and the result is still 3. The max keeps a count of 0 from giving -1.
int shownDay(int claimed, bool waiting) { return waiting ? claimed : std::max(claimed - 1, 0); }

// With 3 claimed and a claim waiting, cells 0 to 2 are Claimed, 3 is Open and 4 to 6 are Later.
// After that claim the count is 4 with nothing waiting, and cell 3 turns Claimed while 4 stays
// Later.
DayLook lookOf(int cell, int claimed, bool waiting) {
    const int shown = shownDay(claimed, waiting);
    if (cell > shown) return DayLook::Later;
    // A finished calendar has no open cell even while the flag is still set.
    if (cell == shown && waiting && claimed < kDays) return DayLook::Open;
    return DayLook::Claimed;
}

// Expects a count already brought into 0..7. With 5 claimed and a table of 5 rows, cell 5 is
// refused because it has no row to pay from.
bool canClaim(int cell, int claimed, bool waiting, int cells) {
    return waiting && cell == claimed && claimed < kDays && cell < cells;
}

// Builder and claim handler both get the name from here, which is how a tapped cell is found
// again. The buffer holds the prefix and any int.
std::string cellName(int cell) {
    char name[32];
    std::snprintf(name, sizeof name, kCellName, cell);
    return name;
}

// Column 0 sits one step left of the middle and column 2 one step right. On a panel 600 wide, cell
// 4 is row 1, column 1: x is 300 + 204 - 204 = 300 and y is the height - 560. Cell 6 would fall in
// column 0, so its x is set apart.
engine::Vec2 cellPosition(int cell, const engine::Size& panel) {
    const int row = cell / kColumns;
    const float x = cell == kLastDay ? panel.width / 2 : panel.width / 2 + (cell % kColumns) * kColumnStep - kColumnStep;
    return engine::Vec2(x, panel.height - kFirstRowBelowTop - row * kRowStep);
}

// Returns the cell with no look chosen: stamp, highlight and claim button are all still visible,
// so the caller must follow with applyLook. Children are placed in the cell's own coordinates,
// from its content size.
engine::Sprite* buildCell(engine::Node* panel, int cell, const CellContent& content, const MySpriteCallback& onClaim) {
    GameData* data = GameData::getInstance();
    engine::Sprite* sp = xal_CreateSprite(content.picture);
    sp->setName(cellName(cell));
    sp->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    sp->setPosition(cellPosition(cell, panel->getContentSize()));
    panel->addChild(sp);
    const engine::Size c = sp->getContentSize();
    const engine::Vec2 centre(c.width / 2, c.height / 2);

    engine::Sprite* box = xal_CreateSprite(content.highlight);
    box->setName(kSelectBoxName);
    box->setPosition(centre);
    sp->addChild(box);

    const bool last = cell == kLastDay;
    const engine::Vec2 labelAt = last ? engine::Vec2(c.width / 2 - kLastDayLabelLeft, c.height - kLastDayLabelBelowTop)
                                      : engine::Vec2(c.width / 2, c.height - kDayLabelBelowTop);
    const std::string dayText = "day" + std::to_string(cell + 1);
    engine::Label* day = data->onLabelDi(dayText, kDayLabelSize, kBlack, labelAt, kDayFont);
    day->setName(kDayLabelName);
    sp->addChild(day, kDayLabelZ);
    // The same text at the same spot, one z below the black label. Hiding this copy takes away the
    // outline and leaves the plain day number.
    engine::Label* outline = data->onLabelDi(dayText, kDayLabelSize, kWhite, labelAt, kDayFont);
    outline->enableOutline(kDayOutline, 4);
    outline->setName(kDayOutlineName);
    sp->addChild(outline, kDayOutlineZ);

    engine::Sprite* icon = xal_CreateSprite(content.icon);
    icon->setName(kRewardIconName);
    icon->setScale(content.iconScale);
    icon->setPosition(centre);
    sp->addChild(icon);

    engine::Label* amount = data->onLabelDi("+" + std::to_string(content.amount), kAmountSize, kAmountColour,
                                            centre + engine::Vec2(0, -kAmountBelowCentre), kDayFont);
    amount->enableOutline(kBlackOutline, 3);
    amount->setName(kRewardNumName);
    amount->setVisible(content.showAmount);
    sp->addChild(amount, kAmountZ);

    engine::Sprite* stamp = xal_CreateSprite(kStampPicture);
    stamp->setName(kStampName);
    stamp->setPosition(centre);
    sp->addChild(stamp, kStampZ);

    MySprite* button = xal_CreateMySprite(kClaimButtonPicture, onClaim, kClickEffectScale);
    button->setName(kClaimButtonName);
    button->setPosition(c.width / 2, kClaimAboveBottom);
    sp->addChild(button, kClaimZ);
    const engine::Size b = button->getContentSize();
    engine::Sprite* tip = xal_CreateSprite(kClaimTipPicture);
    tip->setName(kClaimTipName);
    // Being a child of the button, the tip is hidden and pulses together with it.
    tip->setPosition(engine::Vec2(b.width / 2, b.height / 2) + kTipOffset);
    button->addChild(tip);
    engine::Label* claim = data->onLabelStr("claim", content.claimFont, kClaimTextSize, kWhite,
                                            engine::Vec2(b.width / 2, b.height / 2));
    claim->enableOutline(kBlackOutline, 3);
    claim->setName(kClaimTextName);
    button->addChild(claim, kClaimTextZ);
    return sp;
}

// Meant for a freshly built cell or for the step to Claimed. Later and Open only hide parts and
// never show them again, so they can't bring back a cell that has been Claimed.
void applyLook(engine::Node* cell, DayLook look, bool pulse) {
    switch (look) {
        case DayLook::Later:
            setShown(cell, kSelectBoxName, false);
            setShown(cell, kDayOutlineName, false);
            setShown(cell, kStampName, false);
            setShown(cell, kClaimButtonName, false);
            break;
        case DayLook::Open:
            setShown(cell, kStampName, false);
            // One pulse takes 0.8 s, 0.4 s to full size and 0.4 s down to 0.9, and repeats without
            // end.
            if (engine::Node* button = cell->getChildByName(kClaimButtonName); button && pulse) {
                button->runAction(engine::RepeatForever::create(engine::Sequence::create(
                    engine::ScaleTo::create(kPulseTime, 1.0f), engine::ScaleTo::create(kPulseTime, kPulseLow))));
            }
            break;
        case DayLook::Claimed:
            cell->setOpacity(kFadedOpacity);
            setShown(cell, kSelectBoxName, false);
            setFaded(cell, kDayLabelName);
            setShown(cell, kDayOutlineName, false);
            setFaded(cell, kRewardIconName);
            setShown(cell, kRewardNumName, false);
            setShown(cell, kClaimButtonName, false);
            setShown(cell, kStampName, true);
            break;
    }
}

// The look comes first because it makes the stamp visible; the stamp then shrinks from scale 10 to
// 1 in 0.1 s.
void stampClaimed(engine::Node* cell) {
    applyLook(cell, DayLook::Claimed, false);
    if (engine::Node* stamp = cell->getChildByName(kStampName)) {
        stamp->setScale(kStampScale);
        stamp->runAction(engine::ScaleTo::create(kStampTime, 1.0f));
    }
}

// Gives the backdrop no z of its own, so call it before adding the panel, as
// SignInDialog::initView does.
MySprite* addBackdrop(engine::Node* page, const MySpriteCallback& onTap) {
    MySprite* backdrop = eventpage::windowMask(kBackdropName, kBackdropOpacity, onTap);
    page->addChild(backdrop);
    return backdrop;
}

}  // namespace signincal
