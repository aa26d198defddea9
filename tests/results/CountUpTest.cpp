// The percentage count-up on the virtual clock and the grade reveal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ResultsWorld.h"
#include "engine/ParticleSystem.h"

namespace {

// Drives the results page on the virtual clock and checks what the percentage count-up shows on
// the way and at its end. ResultRewards::countUpStep sets the pace, slower towards 100, and the
// page reveals a grade, with its sound and stamp, as the count passes that grade's threshold. The
// last tick takes the result's own bar instead of the computed step. The times waited here
// therefore depend on how many steps a bar needs.
class CountUpTest : public ResultsWorld {
protected:
    void SetUp() override {
        ResultsWorld::SetUp();
        launch();
    }

    // Grades in the order they were shown, polled every frame for `seconds`.
    std::vector<std::string> shownGrades(GameOver* scene, float seconds) {
        std::vector<std::string> grades;
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            advanceFrames(1);
            // Records changes only, so a grade held over many frames is listed once; one shown and
            // replaced within a single frame would be missed.
            if (!scene->shownGrade.empty() && (grades.empty() || grades.back() != scene->shownGrade))
                grades.push_back(scene->shownGrade);
        }
        return grades;
    }

    int effectsPlayed(const std::string& file) const {
        int count = 0;
        for (const auto& call : audioLog())
            if (call.op == "playEffect" && !call.args.empty() && call.args[0] == file) ++count;
        return count;
    }
};

TEST_F(CountUpTest, StepsReachAHundredInOneHundredTwentyTicks) {
    const struct {
        float from;
        float to;
    } steps[] = {{0, 1.5f},      {39.9f, 41.4f}, {40, 40.9f}, {59.5f, 60.4f}, {60, 60.75f},
                 {79.9f, 80.65f}, {80, 80.45f},   {99.8f, 100}, {100, 101},     {104, 105}};
    // The step is 1.5 below 40, 0.9 below 60, 0.75 below 80 and 0.45 below 100, where the result
    // is cut at 100 (99.8 gives 100, not 100.25); from 100 on it is 1.
    for (const auto& s : steps) EXPECT_NEAR(ResultRewards::countUpStep(s.from), s.to, 1e-4) << s.from;
    float p = 0;
    int ticks = 0;
    while (p < 100.0f) {
        p = ResultRewards::countUpStep(p);
        ++ticks;
    }
    // 27 steps reach 40.5, 22 more 60.3, 27 more 80.55, and 44 more pass 100 and are cut to it: 27
    // + 22 + 27 + 44 = 120.
    EXPECT_EQ(ticks, 120);
    EXPECT_FLOAT_EQ(p, 100.0f);

    Result r;
    r.bar = 100;
    GameOver* scene = enter(r);
    // 120 ticks have 119 intervals between them, so this stops just short of the last tick and the
    // next 0.1 s covers it.
    advanceSeconds(GameOver::kCountStartDelay + 119 * GameOver::kCountInterval - 0.02f);
    EXPECT_LT(scene->countPercent, 100.0f);
    advanceSeconds(0.1f);
    EXPECT_FLOAT_EQ(scene->countPercent, 100.0f) << "4.5 s of ticks after the 0.2 s start";
    EXPECT_EQ(text(scene, "spRatingNode/titleRatingNum"), "100%");
    EXPECT_EQ(scene->shownGrade, "S+");
}

TEST_F(CountUpTest, TheLastTickShowsTheBarAndTheResultsGrade) {
    Result r;
    r.bar = 90.4f;  // thresholds 0, 60, 80, 90.3: an "S" just above 90.3
    GameOver* scene = enter(r);
    // 90.4 takes 98 of the 120 steps: 76 to reach 80.55, then 22 of 0.45.
    advanceSeconds(4.2f);  // the count-up has ended; the stamps have not flown yet
    EXPECT_EQ(scene->gradeNum, 3);
    EXPECT_EQ(scene->shownGrade, "S");
    EXPECT_FLOAT_EQ(scene->countPercent, 90.4f);
    EXPECT_EQ(text(scene, "spRatingNode/titleRatingNum"), "90%");
    // One stamp for each grade from C up to the one shown: grade number 3 gives 4.
    EXPECT_EQ(scene->goldStampCount, 4);
    engine::Node* stamp = findNode(scene, "spRatingNode/spRating/mArmature");
    ASSERT_NE(stamp, nullptr);
    for (int n = 1; n <= 4; ++n) EXPECT_NE(stamp->getChildByName("mGoldNum_" + std::to_string(n)), nullptr) << n;
    EXPECT_EQ(stamp->getChildByName("mGoldNum_5"), nullptr);
    EXPECT_EQ(text(stamp, "mGoldNum_Title"), "50");
    EXPECT_EQ(gd()->getCurMoney(), 100 + 50) << "the stamps of S, paid by the build";
}

TEST_F(CountUpTest, EdgeBars) {
    {
        Result r;
        r.bar = 0;
        GameOver* scene = enter(r);
        advanceSeconds(1.0f);
        EXPECT_EQ(scene->shownGrade, "C") << "the standard badge reveals C on its first tick";
        EXPECT_EQ(text(scene, "spRatingNode/titleRatingNum"), "0%");
        EXPECT_EQ(scene->goldStampCount, 1);
    }
    {
        Result r;
        r.mode = 5;
        r.bar = 0;
        GameOver* scene = enter(r);
        advanceSeconds(0.5f);
        EXPECT_EQ(scene->shownGrade, "") << "the challenge count-up reveals nothing at 0";
        EXPECT_EQ(scene->goldStampCount, 0);
        EXPECT_EQ(scene->pumpkinCount, 0);
    }
    {
        Result r;
        r.bar = 104.2f;
        GameOver* scene = enter(r);
        // Past 100 the steps are 1, so 101 to 104 follow, and the fifth, which would give 105,
        // ends on the bar's 104.2.
        advanceSeconds(5.2f);
        EXPECT_EQ(text(scene, "spRatingNode/titleRatingNum"), "104%");
        EXPECT_EQ(scene->shownGrade, "S+");
        EXPECT_FLOAT_EQ(scene->countPercent, 104.2f);
    }
}

TEST_F(CountUpTest, ClimbingThresholdsRevealEachGradeOnceWithItsSoundAndStamp) {
    Result r;
    r.song = 505;  // thresholds 0, 20, 40, 60
    r.bar = 70;
    GameOver* scene = enter(r);
    const std::vector<std::string> grades = shownGrades(scene, 4.0f);
    EXPECT_EQ(grades, (std::vector<std::string>{"C", "B", "A", "S"}));
    for (const char* sound : {"Sound/C.mp3", "Sound/B.mp3", "Sound/A.mp3", "Sound/S.mp3"})
        EXPECT_EQ(effectsPlayed(sound), 1) << sound;
    EXPECT_EQ(effectsPlayed("Sound/click1.mp3"), 1) << "the count-up sound starts once";
    EXPECT_EQ(scene->goldStampCount, 4);
    EXPECT_EQ(scene->pumpkinCount, 4);
    EXPECT_EQ(scene->diamondReward, 15);

    engine::Node* badge = findNode(scene, "spRatingNode/spRating");
    ASSERT_NE(badge, nullptr);
    int stamps = 0;
    int particles = 0;
    for (engine::Node* child : badge->getChildren()) {
        if (child->getName() == "mArmature") ++stamps;
        if (dynamic_cast<engine::ParticleSystem*>(child)) ++particles;
    }
    EXPECT_EQ(stamps, 1) << "each reveal replaces the stamp";
    EXPECT_EQ(particles, 1) << "the A burst stays; B and S have no particle file here";
    EXPECT_TRUE(logContains("particle file not found: game/js2_tx_b/js2_tx_b.plist"));
}

TEST_F(CountUpTest, ChallengePreviewFollowsTheGradeWhileCounting) {
    Result r;
    r.mode = 4;
    r.song = 505;
    r.bar = 45;  // "A"
    gd()->setLastStoryChallengeIndex(1);
    GameOver* scene = enter(r);
    // A few ticks of 1.5 keep the count under 20, this song's threshold for B.
    advanceSeconds(GameOver::kCountStartDelay + 0.1f);
    EXPECT_EQ(scene->shownGrade, "C");
    EXPECT_EQ(text(scene, "winNumImgIcon2/winNumImgLabel2"), "+0") << "C leaves the labels";
    // A needs 40, passed on tick 27 at 40.5, and about five more ticks of 0.9 end at 45.
    advanceSeconds(1.5f);
    EXPECT_EQ(scene->shownGrade, "A");
    EXPECT_EQ(text(scene, "winNumImgIcon2/winNumImgLabel2"), "+10");
    EXPECT_EQ(text(scene, "winNumImgIcon3/winNumImgLabel3"), "+2");
    EXPECT_EQ(text(scene, "labelKuang1/labelPercent"), "45%");
}

}  // namespace
