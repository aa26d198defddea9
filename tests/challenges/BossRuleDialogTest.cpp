// The rules page: one at a time on the running scene, its pop-in, and a close that runs once.
#include "BossWorld.h"
#include "challenges/BossPageKit.h"
#include "challenges/BossRuleDialog.h"
#include "engine/Director.h"

namespace {

class BossRuleDialogTest : public BossWorld {
protected:
    BossRuleDialog* rules() const { return runningScene()->getChildByName<BossRuleDialog*>("mBossRuleDialog"); }
    engine::Node* piece(const std::string& name) const { return findNode("mBossRuleDialog/mPassBattleRuleLayer/" + name); }
};

TEST_F(BossRuleDialogTest, OpeningReplacesThePageAndCaptionsBreakLines) {
    bosspage::openRuleDialog();
    bosspage::openRuleDialog();
    int pages = 0;
    for (engine::Node* child : runningScene()->getChildren()) pages += child->getName() == "mBossRuleDialog";
    EXPECT_EQ(pages, 1);
    engine::Node* plate = piece("mPassBattleRuleAppear3");
    ASSERT_NE(plate, nullptr);
    bool found = false;
    for (engine::Node* child : plate->getChildren()) found |= text(child) == "Play nightmare songs\nto get scores";
    EXPECT_TRUE(found);
}

TEST_F(BossRuleDialogTest, PiecesPopInOneAfterAnother) {
    bosspage::openRuleDialog();
    engine::Node* ninth = piece("mPassBattleRuleAppear9");
    engine::Node* ok = piece("mBuyMoneyBtn");
    ASSERT_NE(ninth, nullptr);
    ASSERT_NE(ok, nullptr);
    // The ninth piece starts at 0.8 s and the button at 0.9 s; each is full size 0.8 s later.
    advanceSeconds(0.78f);
    EXPECT_FLOAT_EQ(ninth->getScale(), 0.0f);
    advanceSeconds(0.07f);
    EXPECT_GT(ninth->getScale(), 0.0f);
    EXPECT_FLOAT_EQ(ok->getScale(), 0.0f);
    advanceSeconds(0.1f);
    EXPECT_GT(ok->getScale(), 0.0f);
    advanceSeconds(0.7f);
    EXPECT_FLOAT_EQ(ninth->getScale(), 1.0f);
    EXPECT_GT(ok->getScale(), 1.0f);
    advanceSeconds(0.1f);
    EXPECT_FLOAT_EQ(ok->getScale(), 1.0f);
}

TEST_F(BossRuleDialogTest, OkClosesOnce) {
    bosspage::openRuleDialog();
    advanceSeconds(2.0f);
    BossRuleDialog* page = rules();
    page->retain();
    tap(piece("mBuyMoneyBtn"));
    advanceFrames(2);
    EXPECT_EQ(rules(), nullptr);
    EXPECT_TRUE(page->isClosing());
    page->onExitBtn();  // a second close does nothing
    page->release();
}

}  // namespace
