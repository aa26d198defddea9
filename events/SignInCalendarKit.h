#pragma once
// What the two seven-day calendars (the sign-in calendar and the daily gift calendar) share:
// which day they show, whether a cell may be claimed, the day cells with their three looks,
// and the backdrop. Each calendar keeps its own stored progress and rewards.
#include <functional>
#include <string>

#include "engine/Types.h"
#include "kit/MySprite.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace signincal {

const int kDays = 7;
const int kLastDay = kDays - 1;
const char* const kCellName = "signInSp%d";
const char* const kSelectBoxName = "mSelectBox";
const char* const kDayLabelName = "dayLabel";
const char* const kDayOutlineName = "dayLabelEnableOutline";
const char* const kRewardIconName = "signInRewardSp";
const char* const kRewardNumName = "signInRewardNum";
const char* const kStampName = "mCompleteSp";
const char* const kClaimButtonName = "mGetBtn";
const char* const kClaimTipName = "mGetBtnTip";
const char* const kClaimTextName = "dayLabelNew";
const char* const kBackdropName = "mBgLayer";
const char* const kPanelName = "bg1";
const char* const kDayFont = "over/fonts/BadComic-Italic.ttf";
const char* const kClaimSound = "Sound/click.mp3";
const char* const kCloseSound = "Sound/close.mp3";
const uint8_t kFadedOpacity = 127;

enum class DayLook { Later, Open, Claimed };

// A stored day count outside 0..7 is brought into it, with one log line naming the key.
int clampStoredDay(int stored, const char* key);
// The cell of today: the claimed count while a claim waits, else the day just claimed, so
// the highlight stays where the player last claimed.
int shownDay(int claimed, bool waiting);
DayLook lookOf(int cell, int claimed, bool waiting);
// A claim pays only for today's cell while today's claim waits, all earlier days are claimed
// and the table has a row for it.
bool canClaim(int cell, int claimed, bool waiting, int cells);

// What one cell shows.
struct CellContent {
    std::string picture;    // the cell
    std::string highlight;  // "mSelectBox"
    std::string icon;
    float iconScale = 1.0f;
    int amount = 0;         // the "+%d" text
    bool showAmount = false;
    std::string claimFont;  // of the "claim" text
};

std::string cellName(int cell);
// Top-centre of cell i on a panel of that size: two rows of three, the seventh day alone and
// centred on the third.
engine::Vec2 cellPosition(int cell, const engine::Size& panel);
// The cell with its children, at cellPosition, added to panel; onClaim runs from its claim
// button.
engine::Sprite* buildCell(engine::Node* panel, int cell, const CellContent& content, const MySpriteCallback& onClaim);
// Gives a built cell a look; `pulse` makes an open cell's claim button pulse.
void applyLook(engine::Node* cell, DayLook look, bool pulse);
// The claimed look at once, the stamp dropping in from scale 10.
void stampClaimed(engine::Node* cell);
// The window-wide "mask9.png" button behind the panel ("mBgLayer"), opacity 150.
MySprite* addBackdrop(engine::Node* page, const MySpriteCallback& onTap);

}  // namespace signincal
