/*
 * Turns dates, counts and saved claims into plain numbers, with nothing remembered between calls.
 * fillPercent walks the steps with stepX to find where the bar ends, while firstClaimable puts the
 * numbers to stepState in turn and stops at the first match.
 */
#include "events/ChristmasProgress.h"

#include <algorithm>

namespace christmas {

namespace {

const float kStepX[kSteps] = {70, 125, 180, 235, 347.5f, 427.5f, 482.5f, 537.5f, 695};
const int kLastYearShown = 2022 - 1900;
const int kDaysInYear = 365;
const int kMaxDaysLeft = 30;

}  // namespace

float stepX(int step) { return step >= 0 && step < kSteps ? kStepX[step] : 0; }

int daysLeft(int yearSince1900, int yearDay) {
    // Day 350 gives 15, day 100 is capped at 30, and a day past the year or a year after the last
    // one shown ends as 1.
    const int days = std::min(kDaysInYear - yearDay, kMaxDaysLeft);
    return days >= 1 && yearSince1900 <= kLastYearShown ? days : 1;
}

int secondsToMidnight(int hour, int minute, int second) { return 86400 - 3600 * hour - 60 * minute - second; }

// With numbers 10 and 30, 20 stockings pass the first step (x 70) and cover half the way to x 125:
// 97.5 of 695, about 14 percent.
float fillPercent(int stockings, const std::vector<int>& numbers) {
    const float e = static_cast<float>(stockings);
    if (numbers.empty()) return e / kOpenEndScale * 100;
    float endX = 0;
    float endNumber = 0;
    for (int i = 0; i < static_cast<int>(numbers.size()) && i < kSteps; ++i) {
        const float h = static_cast<float>(numbers[i]);
        const float m = stepX(i);
        if (h < e) {
            endX = m;
            endNumber = h;
            continue;
        }
        // Two ends of one number leave no span to divide: that stretch shows full.
        const float share = h > endNumber ? 1 - (h - e) / (h - endNumber) : 1;
        return (endX + share * (m - endX)) / kTrackLength * 100;
    }
    return e / kOpenEndScale * 100;
}

StepState stepState(int number, int stockings, int lastClaimed) {
    // Claimed is tested first, since a claimed number is usually within the stockings too.
    if (number <= lastClaimed) return StepState::Claimed;
    if (number <= stockings) return StepState::Claimable;
    return StepState::Locked;
}

int firstClaimable(const std::vector<int>& numbers, int stockings, int lastClaimed) {
    for (int i = 0; i < static_cast<int>(numbers.size()); ++i) {
        if (stepState(numbers[i], stockings, lastClaimed) == StepState::Claimable) return i;
    }
    return -1;
}

std::string fillCount(const std::string& text, int n) {
    const size_t at = text.find("%d");
    if (at == std::string::npos) return text;
    return text.substr(0, at) + std::to_string(n) + text.substr(at + 2);
}

}  // namespace christmas
