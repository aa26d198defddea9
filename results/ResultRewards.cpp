/*
 * Turns a grade code into its letter and rewards, adds up stamp coins and steps the percentage
 * count-up. challengeGrant starts from gradeRewards and strikes or multiplies parts by mode.
 * Lookups by grade go through validGrade first, so no code can index outside a table.
 */
#include "results/ResultRewards.h"


std::string ResultRewards::gradeLetter(int grade) {
    static const char* const kLetters[kGradeCount] = {"C", "B", "A", "S", "S+"};
    return kLetters[validGrade(grade)];
}

int ResultRewards::gradeOfLetter(const std::string& letter) {
    for (int g = 0; g < kGradeCount; ++g)
        if (gradeLetter(g) == letter) return g;
    return -1;
}

ResultRewards::Grant ResultRewards::gradeRewards(int grade) {
    const int g = validGrade(grade);
    // An S, code 3, gives 100 coins, 5 * 3 = 15 diamonds and 3 experience.
    return Grant{kGradeCoins[g], kGradeDiamondsPerStep * g, kGradeExp[g]};
}

int ResultRewards::stampTotal(int stamps) {
    int total = 0;
    for (int i = 0; i < stamps && i < kMaxStamps; ++i) total += kStampCoins[i];
    return total;
}

ResultRewards::Grant ResultRewards::challengeGrant(int mode, int grade, bool bossChallenge, int songDifficulty) {
    Grant grant = gradeRewards(grade);
    switch (mode) {
        case 3:
            if (!bossChallenge) return Grant{};
            grant.diamonds = 0;
            return grant;
        case 4:
            grant.coins = 0;
            return grant;
        case 5:
            grant.diamonds = 0;
            // An S+ on a hard song ends at 150 coins, no diamonds and 5 * 3 = 15 experience.
            grant.exp *= songDifficulty == kHardDifficulty ? kDailyExpHard : kDailyExpOther;
            return grant;
        default:
            return Grant{};
    }
}

float ResultRewards::countUpStep(float percent) {
    if (percent < 40.0f) return percent + 1.5f;
    if (percent < 60.0f) return percent + 0.9f;
    if (percent < 80.0f) return percent + 0.75f;
    if (percent < kCountUpCap) {
        const float next = percent + 0.45f;
        // From 99.8 the step would reach 100.25, so it stops at 100 exactly.
        return next > kCountUpCap ? kCountUpCap : next;
    }
    // There is no cap from 100 on, so the caller has to end the count.
    return percent + 1.0f;
}
