#pragma once
// The fixed reward rules of a result: what each grade is worth, the gold stamps, the grant of
// the challenge modes and the steps of the percentage count-up. Grade codes are 0 "C" to
// 4 "S+"; any other code counts as "C".
#include <string>

class ResultRewards {
public:
    static constexpr int kGradeCount = 5;
    static constexpr int kGradeCoins[kGradeCount] = {10, 50, 80, 100, 150};
    static constexpr int kGradeDiamondsPerStep = 5;
    static constexpr int kGradeExp[kGradeCount] = {0, 1, 2, 3, 5};
    // Coins of gold stamp 1 to 5; a result has one stamp per grade step (C 1 .. S+ 5).
    static constexpr int kMaxStamps = 5;
    static constexpr int kStampCoins[kMaxStamps] = {10, 10, 10, 20, 50};
    // The daily challenge multiplies its experience: by 3 on a hard song, else by 2.
    static constexpr int kHardDifficulty = 2;
    static constexpr int kDailyExpHard = 3;
    static constexpr int kDailyExpOther = 2;
    // The count-up: from below 40 by 1.5, below 60 by 0.9, below 80 by 0.75, below 100 by 0.45
    // (capped at 100), then by 1.
    static constexpr float kCountUpCap = 100.0f;

    struct Grant {
        int coins = 0;
        int diamonds = 0;
        int exp = 0;
    };

    // A code outside 0..4 is "C".
    static int validGrade(int grade) { return grade >= 0 && grade < kGradeCount ? grade : 0; }
    static std::string gradeLetter(int grade);
    // The code of a letter of the reveal table ("C", "B", "A", "S", "S+"); -1 for any other.
    static int gradeOfLetter(const std::string& letter);

    // Coins, diamonds and experience of a grade.
    static Grant gradeRewards(int grade);
    // Stamps (and pumpkins) of a grade: 1 for "C" up to 5 for "S+".
    static int stampCount(int grade) { return validGrade(grade) + 1; }
    // Coins of the first `stamps` gold stamps (0 to 5).
    static int stampTotal(int stamps);

    // What a challenge result credits, by mode: 3 with the boss flag: coins and experience;
    // 3 without it: nothing; 4: diamonds and experience (C earns nothing); 5: coins and the
    // experience times 2, or 3 on a hard song. Other modes: nothing.
    static Grant challengeGrant(int mode, int grade, bool bossChallenge, int songDifficulty);

    // The next value of the count-up after `percent`.
    static float countUpStep(float percent);
};
