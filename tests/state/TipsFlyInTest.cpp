// The currency fly-in (credit once, icon counts, counter steps, interruption) and the small
// shared services: countdown texts, localized picture names, the tip, the avatar button.
#include <climits>
#include <string>
#include <vector>

#include "CurrencyServicesWorld.h"
#include "engine/Armature.h"
#include "engine/ArmatureAnimation.h"
#include "engine/Sprite.h"
#include "engine/UserDefault.h"
#include "engine/testing/StoreFaults.h"
#include "kit/MultiLanguageManager.h"
#include "profile/UserDisplayDialog.h"

using engine::testing::seedStore;

// Drives the currency fly-in and the small services through gd() on the scene of ServicesWorld,
// and adds helpers that count the flying icons and record the counter texts. Tests that read a
// counter call addBar first.
class TipsFlyInTest : public ServicesWorld {
protected:
    // The language is set on a shared instance and would carry over into the next test, so it is
    // reset before the base class tears down.
    void TearDown() override {
        MultiLanguageManager::resetForTests();
        ServicesWorld::TearDown();
    }

    int flyIcons() const {
        int n = 0;
        // rfind with position 0 tests for a prefix without searching the rest of the name, and the
        // bool adds 0 or 1. Icons are expected as direct children of the scene; deeper nodes are
        // not searched.
        for (engine::Node* child : scene->getChildren()) n += child->getName().rfind("mGoldNum_", 0) == 0;
        return n;
    }

    // Runs `seconds` frame by frame and returns every new text the counter showed.
    std::vector<std::string> counterSteps(const std::string& counter, float seconds) {
        std::vector<std::string> steps;
        std::string last = counterText(counter);
        // Sixty frames make a second. Adding 0.5 rounds to the nearest frame where the cast alone
        // would cut, so 2.0 gives 120.
        const int frames = static_cast<int>(seconds * 60 + 0.5f);
        for (int i = 0; i < frames; ++i) {
            // Single frames are needed here, because two arrivals inside one longer advance would
            // show as one change.
            advanceFrames(1);
            const std::string now = counterText(counter);
            if (now != last) steps.push_back(now);
            last = now;
        }
        return steps;
    }
};

TEST_F(TipsFlyInTest, CreditsAtOnceAndCountsUpInShares) {
    struct Case {
        const char* name;
        int kind;
        int amount;
        int balance;
        int icons;
        std::vector<std::string> steps;
    };
    // The amount is split by whole-number division and the last icon brings the rest. 150 over
    // four icons gives 37 each, so 1000 climbs to 1037, 1074 and 1111, and the last icon adds 39
    // to reach 1150. In the same way 30 diamonds arrive as 7, 7, 7 and 9.
    const Case cases[] = {
        {"coins, four icons", 0, 150, 1000, 4, {"1037", "1074", "1111", "1150"}},
        {"coins, one icon", 0, 99, 1000, 1, {"1099"}},
        {"coins, eight icons", 0, 1000, 0, 8, {"125", "250", "375", "500", "625", "750", "875", "1000"}},
        {"diamonds, eight icons of 25", 1, 200, 10, 8, {"35", "60", "85", "110", "135", "160", "185", "210"}},
        {"diamonds, four icons", 1, 30, 10, 4, {"17", "24", "31", "40"}},
    };
    addBar();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string counter = c.kind == 0 ? "mMoneyBtn" : "mDiamondBtn";
        seedStore([&] { if (c.kind == 0) gd()->setCurMoney(c.balance); else gd()->setCurDiamond(c.balance); });
        // Brings the counters to the seeded balance, so that the steps are measured from it and
        // not from the text the previous case left.
        gd()->updateMoney(scene, false, 0);
        gd()->updateDiamond(scene, false, 0);

        EXPECT_TRUE(gd()->doAnim(c.kind, c.amount, nullptr));
        // Read before a frame has run, so the credit cannot have come from an arriving icon.
        const int credited = c.kind == 0 ? gd()->getCurMoney() : gd()->getCurDiamond();
        EXPECT_EQ(credited, c.balance + c.amount) << "credited when the fly-in starts";
        EXPECT_EQ(flyIcons(), c.icons);
        EXPECT_EQ(counterSteps(counter, 2.0f), c.steps);
        EXPECT_EQ(flyIcons(), 0);
        EXPECT_EQ(c.kind == 0 ? gd()->getCurMoney() : gd()->getCurDiamond(), c.balance + c.amount)
            << "the arrivals move no balance";
    }
}

// A credit or a ticket spent that the store does not keep flies nothing, and the balances stay
// as the store holds them.
TEST_F(TipsFlyInTest, ACreditTheStoreDoesNotKeepFliesNothing) {
    addBar();
    // The ticket is seeded so that kind 8 is refused because of the store and not for want of a
    // ticket.
    seedStore([&] {
        gd()->setCurMoney(1000);
        gd()->setCurDiamond(10);
        gd()->setCurrentTicket(1);
    });
    // One text for all four balances lets a single comparison catch a change in any of them, even
    // in one that the kind under test has nothing to do with.
    const auto held = [] {
        return std::to_string(gd()->getCurMoney()) + " coins, " + std::to_string(gd()->getCurDiamond()) +
               " diamonds, " + std::to_string(gd()->getCurrentTicket()) + " tickets, " +
               std::to_string(gd()->getBattlePassExp()) + " mics";
    };
    const std::string before = held();
    engine::UserDefault* store = engine::UserDefault::getInstance();
    // The fault begins at the present commit count, so the balances seeded above are already
    // stored.
    engine::testing::StoreFaults::failCommits(store->getCommitCount(), -1);
    // Kind 0 is coins, 1 diamonds, 8 a ticket and 9 pass experience.
    for (int kind : {0, 1, 8, 9}) {
        SCOPED_TRACE(kind);
        EXPECT_FALSE(gd()->doAnim(kind, 150, nullptr));
        EXPECT_EQ(held(), before);
        EXPECT_EQ(flyIcons(), 0);
        // Two seconds outlast a whole fly-in, so a late credit or a moving counter would show in
        // the checks below.
        advanceSeconds(2.0f);
        EXPECT_EQ(held(), before);
        EXPECT_EQ(counterText("mMoneyBtn"), "1000");
    }
}

TEST_F(TipsFlyInTest, CreditsStopAtTheIntLimit) {
    addBar();
    for (int kind : {0, 1}) {
        SCOPED_TRACE(kind == 0 ? "coins" : "diamonds");
        const auto balance = [kind] { return kind == 0 ? gd()->getCurMoney() : gd()->getCurDiamond(); };
        const auto setBalance = [kind](int n) {
            seedStore([&] { kind == 0 ? gd()->setCurMoney(n) : gd()->setCurDiamond(n); });
        };
        // With 100 left below the limit, 150 would overflow by 50. The balance must stop at
        // INT_MAX, and the counter must end on the same number.
        setBalance(INT_MAX - 100);
        EXPECT_TRUE(gd()->doAnim(kind, 150, nullptr));
        EXPECT_EQ(balance(), INT_MAX);
        const std::vector<std::string> steps = counterSteps(kind == 0 ? "mMoneyBtn" : "mDiamondBtn", 2.0f);
        ASSERT_FALSE(steps.empty());
        EXPECT_EQ(steps.back(), std::to_string(INT_MAX));

        // Won on a page for the home scene to fly in: the balance and what waits both stop.
        setBalance(INT_MAX - 100);
        // A reference to the live field: the check after the add reads the new value, and the 0 at
        // the end clears the field itself, so nothing waits into the next round.
        int& pending = kind == 0 ? gd()->pendingCoins : gd()->pendingDiamonds;
        // Leaves room for 10 here against 100 in the balance, so 150 takes both sums past the
        // limit and both must stop.
        pending = INT_MAX - 10;
        seedStore([&] { kind == 0 ? gd()->addPendingCoins(150) : gd()->addPendingDiamonds(150); });
        EXPECT_EQ(balance(), INT_MAX);
        EXPECT_EQ(pending, INT_MAX);
        pending = 0;
    }
    seedStore([&] { engine::UserDefault::getInstance()->setIntegerForKey("battlePassExp4", INT_MAX - 1); });
    EXPECT_TRUE(gd()->doAnim(9, 10, nullptr));
    // Starting 1 below the limit, 10 more would wrap. The check asks for a value that is not
    // negative and does not fix the exact amount.
    EXPECT_GE(gd()->getBattlePassExp(), 0) << "pass experience does not wrap negative";
}

TEST_F(TipsFlyInTest, IconCountsChangeAtTheirThresholds) {
    struct Case {
        int kind;
        int amount;
        int icons;
    };
    // The amounts sit on both sides of each threshold: coins change at 100 and 1000, diamonds at
    // 10 and 200, experience at 3 and 10. The ticket makes one icon even for the amount 5.
    const Case cases[] = {
        {0, 99, 1}, {0, 100, 4}, {0, 999, 4}, {0, 1000, 8},
        {1, 9, 1},  {1, 10, 4},  {1, 199, 4}, {1, 200, 8},
        {9, 2, 1},  {9, 3, 3},   {9, 9, 3},   {9, 10, 6},
        {8, 5, 1},
    };
    // A ticket fly-in needs a ticket to spend.
    seedStore([&] { engine::UserDefault::getInstance()->setIntegerForKey("curTicket", 1); });
    addBar();
    for (const Case& c : cases) {
        // No frame runs between the cases. The count still holds because a new fly-in removes the
        // icons of the one before.
        EXPECT_TRUE(gd()->doAnim(c.kind, c.amount, nullptr));
        EXPECT_EQ(flyIcons(), c.icons) << "kind " << c.kind << ", amount " << c.amount;
    }
}

TEST_F(TipsFlyInTest, IconsStartInTwoRowsAndLandOnTheCounter) {
    addBar();
    EXPECT_TRUE(gd()->doAnim(0, 1000, nullptr));
    // Icons 40 x 40: three in a row from (370, 520), the rest half an icon further right below.
    EXPECT_EQ(findNode("mGoldNum_1")->getPosition(), engine::Vec2(370, 520));
    // Icon 3 is two widths along: 370 + 2 * 40 = 450. The second row starts at 370 + 20 = 390, 50
    // lower, and icon 8 is its fifth: 390 + 4 * 40 = 550.
    EXPECT_EQ(findNode("mGoldNum_3")->getPosition(), engine::Vec2(450, 520));
    EXPECT_EQ(findNode("mGoldNum_4")->getPosition(), engine::Vec2(390, 470));
    EXPECT_EQ(findNode("mGoldNum_8")->getPosition(), engine::Vec2(550, 470));
    EXPECT_EQ(findNode("mGoldNum_8")->getLocalZOrder(), 99999);
    const engine::Vec2 target = gd()->getMoneyBtnPos(scene);
    // After 47 frames the first icon has reached the counter at half size and is still on the
    // scene, which the lookup below needs.
    advanceFrames(47);
    engine::Node* first = findNode("mGoldNum_1");
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(first->getPositionX(), target.x, 0.5f);
    EXPECT_NEAR(first->getPositionY(), target.y, 0.5f);
    EXPECT_NEAR(first->getScale(), 0.5f, 0.01f);
}

TEST_F(TipsFlyInTest, AFlyInCutShortHasCreditedExactlyOnce) {
    addBar();
    seedStore([&] {
        gd()->setCurMoney(1000);
        gd()->setCurDiamond(10);
    });
    EXPECT_TRUE(gd()->doAnim(0, 150, nullptr));
    EXPECT_TRUE(gd()->doAnim(1, 200, nullptr));
    // Both fly-ins are cut before they land: the coins by the diamonds, the diamonds by the change
    // of scene after 0.4 seconds. Neither cut may lose the credit or repeat it.
    advanceSeconds(0.4f);
    runScene(engine::Scene::create());
    advanceSeconds(2.0f);
    EXPECT_EQ(gd()->getCurMoney(), 1150);
    EXPECT_EQ(gd()->getCurDiamond(), 210);
    // A relaunch shows that the credit reached the store and was not merely held in memory.
    GameData* next = relaunch();
    EXPECT_EQ(next->getCurMoney(), 1150);
    EXPECT_EQ(next->getCurDiamond(), 210);
}

TEST_F(TipsFlyInTest, ATicketIsTakenWhenItsFlyInStarts) {
    seedStore([&] { engine::UserDefault::getInstance()->setIntegerForKey("curTicket", 5); });
    addBar();
    // The pointer leads to a running count, so each check of *refreshes reads its present value.
    int* refreshes = countPosts("refreshChallenge");
    // A ticket flies away from its button, where coins fly towards theirs, so this is the start
    // point and not the target.
    const engine::Vec2 from = gd()->getTicketBtnPos(scene);

    EXPECT_TRUE(gd()->doAnim(8, 5, nullptr));
    EXPECT_EQ(gd()->getCurrentTicket(), 4) << "one ticket, whatever the amount, taken at the start";
    ASSERT_EQ(flyIcons(), 1);
    EXPECT_EQ(findNode("mGoldNum_1")->getPosition(), from);
    // Balance and counter differ during the flight: 4 tickets are left while the bar shows 5 until
    // the icon lands. The landing also posts refreshChallenge.
    EXPECT_EQ(counterText("mTicketBtn"), "5");
    advanceSeconds(1.05f);
    EXPECT_EQ(counterText("mTicketBtn"), "4");
    EXPECT_EQ(*refreshes, 1);
    EXPECT_EQ(gd()->getCurrentTicket(), 4);

    // Cut short by another fly-in on the same screen: the ticket is already spent, so it
    // lands at once and the level it paid for goes on, once.
    EXPECT_TRUE(gd()->doAnim(8, 1, nullptr));
    advanceSeconds(0.5f);
    EXPECT_TRUE(gd()->doAnim(0, 10, nullptr));
    // No frame has run since the coin fly-in began, so the ticket's landing and its post happen
    // inside that doAnim call. The same count after the wait shows that the landing is not
    // repeated.
    EXPECT_EQ(*refreshes, 2);
    EXPECT_EQ(counterText("mTicketBtn"), "3");
    advanceSeconds(1.5f);
    EXPECT_EQ(*refreshes, 2);
    EXPECT_EQ(gd()->getCurrentTicket(), 3);

    // Cut short by a scene change: the ticket is spent all the same, and only once.
    EXPECT_TRUE(gd()->doAnim(8, 0, nullptr));
    advanceSeconds(0.5f);
    runScene(engine::Scene::create());
    advanceSeconds(1.0f);
    // The amount 0 still took one ticket, from 3 to 2. A change of scene, unlike another fly-in,
    // posts no refreshChallenge, so that count stays at 2.
    EXPECT_EQ(gd()->getCurrentTicket(), 2);
    EXPECT_EQ(*refreshes, 2);
}

TEST_F(TipsFlyInTest, ExperienceFlyInStepsTheDisplayValuesAndResetsThem) {
    int* intros = countPosts("refreshBattlePassIntro");
    EXPECT_TRUE(gd()->doAnim(9, 10, nullptr));
    EXPECT_EQ(gd()->getBattlePassExp(), 10) << "credited at once";
    EXPECT_EQ(flyIcons(), 6);
    advanceFrames(47);
    // No battle-pass button on the scene: the icons fly to (0, 0).
    EXPECT_NEAR(findNode("mGoldNum_1")->getPositionX(), 0.0f, 0.5f);
    EXPECT_NEAR(findNode("mGoldNum_1")->getPositionY(), 0.0f, 0.5f);
    advanceFrames(2);
    // The first of six icons brings 10 / 6 = 1 to the display value, while getBattlePassExp has
    // held the full 10 since the start.
    EXPECT_EQ(gd()->shownPassExp, 1);
    advanceSeconds(1.0f);
    EXPECT_EQ(*intros, 7) << "one per icon and one for the reset";
    EXPECT_EQ(gd()->shownPassExp, 0);
    EXPECT_EQ(gd()->shownPassLevel, 0);

    // Cut short, the last arrival never comes; the display values must not stay behind.
    EXPECT_TRUE(gd()->doAnim(9, 10, nullptr));
    advanceSeconds(0.85f);
    // Some icons have arrived by now and the last has not. Without this check the 0 below could
    // also come from a value that was never raised, and the test would prove nothing.
    ASSERT_GT(gd()->shownPassExp, 0);
    EXPECT_TRUE(gd()->doAnim(0, 10, nullptr));
    EXPECT_EQ(gd()->shownPassExp, 0) << "cleared by the next fly-in";
    scene = runScene(engine::Scene::create());
    EXPECT_TRUE(gd()->doAnim(9, 10, nullptr));
    advanceSeconds(0.85f);
    ASSERT_GT(gd()->shownPassExp, 0);
    runScene(engine::Scene::create());
    EXPECT_EQ(gd()->shownPassExp, 0) << "cleared with the scene";
    EXPECT_EQ(gd()->shownPassLevel, 0);
}

TEST_F(TipsFlyInTest, ANewFlyInDropsTheIconsOfTheLast) {
    addBar();
    seedStore([&] { gd()->setCurMoney(1000); });
    EXPECT_TRUE(gd()->doAnim(0, 150, nullptr));
    EXPECT_TRUE(gd()->doAnim(0, 50, nullptr));
    // The 50 coins make a single icon, which takes the counter to 1000 + 150 + 50 = 1200. The
    // amount of the dropped icons is therefore not lost from the counter.
    EXPECT_EQ(flyIcons(), 1);
    EXPECT_EQ(gd()->getCurMoney(), 1200);
    EXPECT_EQ(counterSteps("mMoneyBtn", 2.0f), std::vector<std::string>{"1200"});

    EXPECT_TRUE(gd()->doAnim(0, 150, nullptr));
    // Kind 5 returns true and clears the icons but adds no coins: 1200 + 150 = 1350.
    EXPECT_TRUE(gd()->doAnim(5, 100, nullptr));
    EXPECT_EQ(flyIcons(), 0) << "another kind only clears earlier icons";
    EXPECT_EQ(gd()->getCurMoney(), 1350);
}

TEST_F(TipsFlyInTest, CountdownTexts) {
    const int now = 1772366400;
    struct Case {
        int type;
        int seconds;
        const char* text;
    };
    // Types 1 to 4 show two units and type 6 one. Type 2 does not fold minutes into hours, so 9000
    // seconds read 150m. Type 3 shows 1D even for two and a half hours, and type 6 shows 1m even
    // for 59 seconds but cuts 9000 seconds to 2h. A moment already past gives an empty text.
    const Case cases[] = {
        {1, 59, "0h  0m"}, {1, 9000, "2h  30m"}, {2, 9000, "150m  0s"}, {2, 61, "1m  1s"},
        {3, 9000, "1D  0H"}, {4, 86400, "1D  0H"}, {4, 90000, "1D  1H"}, {4, 3 * 86400 + 7200, "3D  2H"},
        {6, 59, "1m"}, {6, 125, "2m"}, {6, 9000, "2h"}, {2, -1, ""}, {6, -100, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gd()->setTimeString(c.type, now + c.seconds, now), c.text) << c.type << " / " << c.seconds;
    }
}

TEST_F(TipsFlyInTest, LocalizedPictureNames) {
    // Both Chinese settings share one picture, and the type 5 gets the same ending as English.
    const std::pair<int, const char*> cases[] = {
        {kLanguageChinese, "btn_tw.png"}, {kLanguageChineseTradition, "btn_tw.png"},
        {kLanguageJapanese, "btn_jp.png"}, {kLanguageEnglish, "btn_us.png"}, {5, "btn_us.png"},
    };
    for (const auto& c : cases) {
        MultiLanguageManager::getInstance()->setCurLanguageType(c.first);
        EXPECT_EQ(gd()->getLanguageSpStr("btn"), c.second) << c.first;
    }
}

TEST_F(TipsFlyInTest, TipRisesFadesAndGoes) {
    gd()->showTip("no_key");
    engine::Label* tip = nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child)) tip = label;
    }
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->getLocalZOrder(), 999);
    EXPECT_EQ(tip->getPosition(), engine::Vec2(360, 615));
    EXPECT_EQ(tip->getColor(), engine::Color3B(255, 0, 0));
    // The end of the tip is proved by counting children, because the pointer may no longer be used
    // once the label has left the scene. It is fading at 0.85 seconds and gone by 1.05.
    const size_t children = scene->getChildrenCount();
    advanceSeconds(0.85f);
    EXPECT_LT(tip->getOpacity(), 255);
    advanceSeconds(0.2f);
    EXPECT_EQ(scene->getChildrenCount(), children - 1);
}

TEST_F(TipsFlyInTest, AvatarButtonFallsBackAndOpensTheProfileCard) {
    // Has no check of its own: coming back from a null parent is the test.
    gd()->addPictureBtn(nullptr);
    // Set before the bar is built, so the label is already fitted to its width when it is first
    // looked up.
    InformationManager::getInstance()->setGameName("A Player With A Rather Long Name");
    addBar();
    engine::Node* button = findNode("mUserBg/mPictureBtn");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getPosition(), engine::Vec2(137, 45));
    EXPECT_EQ(button->getOpacity(), 0);
    auto* banner = dynamic_cast<engine::Sprite*>(findNode(button, "userBanner"));
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->getResourceName(), "rank/phz_bg_7_2.png") << "no banner model: the frame picture";
    EXPECT_FLOAT_EQ(banner->getScale(), 0.75f);
    auto* name = dynamic_cast<engine::Label*>(findNode(button, "name"));
    ASSERT_NE(name, nullptr);
    EXPECT_FLOAT_EQ(name->getContentSize().width * name->getScaleX(), 140.0f) << "a wide name is shrunk";

    InformationManager::getInstance()->setGameName("Bo");
    // Changes the label that is already there, which is why the pointer found above shows the new
    // name.
    gd()->updatePicture(scene);
    EXPECT_EQ(name->getString(), "Bo");

    tap(button);
    advanceFrames(1);
    auto* card = dynamic_cast<UserDisplayDialog*>(findNode("mUserDisplayDialog"));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getLocalZOrder(), 9999);
}

TEST_F(TipsFlyInTest, ScrollMasksGuardTheBandsOutsideTheArea) {
    engine::Node* list = engine::Node::create();
    list->setContentSize(engine::Size(600, 800));
    scene->addChild(list);
    gd()->addScrollMask(list, 100, 50, true);
    ASSERT_EQ(list->getChildrenCount(), 2u);
    engine::Node* upper = list->getChildren()[0];
    engine::Node* lower = list->getChildren()[1];
    EXPECT_EQ(upper->getAnchorPoint(), engine::Vec2(0.5f, 0.0f));
    // The open area runs from y 50 to 800 - 100 = 700. The upper mask stands on its bottom edge at
    // 700 and the lower one hangs from its top edge at 50, so both reach away from the area. The
    // upper mask covers 720 by 1000 once scaled, wider than the list's 600.
    EXPECT_EQ(upper->getPosition(), engine::Vec2(300, 700));
    EXPECT_EQ(lower->getAnchorPoint(), engine::Vec2(0.5f, 1.0f));
    EXPECT_EQ(lower->getPosition(), engine::Vec2(300, 50));
    EXPECT_FLOAT_EQ(upper->getContentSize().height * upper->getScaleY(), 1000.0f);
    EXPECT_FLOAT_EQ(upper->getContentSize().width * upper->getScaleX(), 720.0f);
    EXPECT_EQ(upper->getOpacity(), 0);
}

TEST_F(TipsFlyInTest, GuideArrowPlaysOnItsSprite) {
    engine::Node* target = engine::Node::create();
    target->setContentSize(engine::Size(100, 60));
    scene->addChild(target);
    gd()->addJianTouAnimation(target, engine::Vec2(0, 40));
    auto* arrow = dynamic_cast<engine::Armature*>(findNode(target, "mBtnArmature"));
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->getLocalZOrder(), 10);
    // The middle of the target is (50, 30), and the offset (0, 40) lifts the arrow to (50, 70).
    EXPECT_EQ(arrow->getPosition(), engine::Vec2(50, 70));
    EXPECT_FLOAT_EQ(arrow->getAnimation()->getSpeedScale(), 1.5f);
    EXPECT_TRUE(arrow->getAnimation()->isPlaying());
}
