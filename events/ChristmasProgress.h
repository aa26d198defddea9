#pragma once
// The arithmetic of the Christmas event, apart from any drawing: the days left and the
// seconds to local midnight, the reward track's fill and step states, and the filling of the
// counted task texts.
#include <string>
#include <vector>

namespace christmas {

const int kSteps = 9;
const float kTrackLength = 695;
const float kOpenEndScale = 1000;
const int kVideoStockings = 10;

// x of step i along the bar (0 beyond the ninth).
float stepX(int step);
// Days left, shown from the local year and day of the year (0 on 1 January).
int daysLeft(int yearSince1900, int yearDay);
int secondsToMidnight(int hour, int minute, int second);
// The fill in percent for e stockings over the steps' numbers (in table order).
float fillPercent(int stockings, const std::vector<int>& numbers);

enum class StepState { Locked, Claimable, Claimed };
StepState stepState(int number, int stockings, int lastClaimed);
// The lowest claimable step; -1 when none.
int firstClaimable(const std::vector<int>& numbers, int stockings, int lastClaimed);

// The text with its first "%d" replaced by n (texts come from the language file, so they are
// never used as a format).
std::string fillCount(const std::string& text, int n);

}  // namespace christmas
