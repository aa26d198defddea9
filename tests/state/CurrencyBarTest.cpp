// The top currency bar: its node tree per placement, the counters following the balances,
// the positions the fly-ins aim at, and what its buttons open.
#include <string>

#include "CurrencyServicesWorld.h"
#include "engine/Director.h"
#include "engine/UserDefault.h"
#include "home/HomeScene.h"
#include "home/MoneyDialog.h"
#include "home/SettingDialog.h"
#include "shop/ShopDialog.h"
#include "kit/MySprite.h"

using engine::testing::seedStore;

namespace {

using engine::Vec2;

// Failures are reported at the lines of this helper, not at the caller's, so `what` names the
// point that was off.
void expectPoint(const Vec2& actual, const Vec2& expected, const char* what) {
    EXPECT_FLOAT_EQ(actual.x, expected.x) << what;
    EXPECT_FLOAT_EQ(actual.y, expected.y) << what;
}

}  // namespace

class CurrencyBarTest : public ServicesWorld {};

TEST_F(CurrencyBarTest, TreeFollowsPlacementAndReviewMode) {
    struct Case {
        const char* name;
        bool review;
        bool showButtons;
        uint8_t barOpacity;
        bool settingsVisible;
        bool avatar;
        // Counter positions in the bar (the bar picture is 720 x 120, its centre (360, 60)).
        Vec2 coin;
        Vec2 diamond;
        bool ticket;
        Vec2 ticketPos;
    };
    // The avatar goes with the layout: with it the counters sit at height 36, without it at 20 and
    // further left. It needs both the buttons and normal mode, so review mode and the rename
    // dialog share their coin and diamond places. The ticket position of the review row is not
    // read, as that row has no ticket counter.
    const Case cases[] = {
        {"home screen", false, true, 255, true, true, {353, 36}, {487, 36}, true, {617, 36}},
        {"review mode", true, true, 0, true, false, {120, 20}, {315, 20}, false, {}},
        {"rename dialog", false, false, 0, false, false, {120, 20}, {315, 20}, true, {484, 20}},
    };
    seedStore([&] {
        engine::UserDefault::getInstance()->setIntegerForKey("curTicket", 3);
        gd()->setCurDiamond(42);
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Scene* host = runScene(engine::Scene::create());
        // The mode has to be set before addMoneyBtn(), which builds the tree for the mode in
        // force. The new scene per row keeps the bars apart.
        gd()->setIsGoogleSH(c.review);
        gd()->addMoneyBtn(host, "homepage", c.showButtons);

        engine::Node* bar = findNode(host, "mUserBg");
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->getLocalZOrder(), 201);
        expectPoint(bar->getAnchorPoint(), {0.5f, 1.0f}, "bar anchor");
        // Anchored at its top edge, the 120 high bar reaches from 1365 down to 1245; the aim test
        // further down adds the button positions to that 1245.
        expectPoint(bar->getPosition(), {360, 1280 + 85}, "bar hangs 85 above the top");
        EXPECT_EQ(bar->getOpacity(), c.barOpacity);

        engine::Node* settings = findNode(bar, "mSetBtn");
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(settings->isVisible(), c.settingsVisible);
        expectPoint(settings->getPosition(), {680, 32}, "settings");
        // The developer button exists only in developer builds, where it takes taps unseen.
        engine::Node* gm = findNode(bar, "mGmBtn");
#if RHYTHM_DEVELOPER
        ASSERT_NE(gm, nullptr);
        EXPECT_TRUE(gm->isVisible());
        EXPECT_EQ(gm->getOpacity(), 0);
#else
        EXPECT_EQ(gm, nullptr);
#endif
        EXPECT_EQ(findNode(bar, "mPictureBtn") != nullptr, c.avatar);

        engine::Node* coin = findNode(bar, "mMoneyBtn");
        ASSERT_NE(coin, nullptr);
        EXPECT_EQ(coin->getLocalZOrder(), 100);
        expectPoint(coin->getPosition(), c.coin, "coin counter");
        expectPoint(findNode(coin, "mSp")->getPosition(), {-6, 23}, "coin icon");
        expectPoint(findNode(coin, "mMoneyAdd")->getPosition(), {95, 23}, "coin plus");
        engine::Label* coinDigits = counterLabel("mMoneyBtn", host);
        ASSERT_NE(coinDigits, nullptr);
        EXPECT_EQ(coinDigits->getLabelType(), engine::Label::LabelType::CHARMAP);
        EXPECT_FLOAT_EQ(coinDigits->getAdditionalKerning(), -14.0f);
        EXPECT_EQ(coinDigits->getString(), std::to_string(gd()->getCurMoney()));
        expectPoint(coinDigits->getPosition(), {180 * 0.52f - 10, 25}, "coin digits");

        engine::Node* diamond = findNode(bar, "mDiamondBtn");
        ASSERT_NE(diamond, nullptr);
        expectPoint(diamond->getPosition(), c.diamond, "diamond counter");
        expectPoint(findNode(diamond, "mSp")->getPosition(), {-6, 20}, "diamond icon");
        expectPoint(findNode(diamond, "mDiamondAdd")->getPosition(), {82, 25}, "diamond plus");
        EXPECT_EQ(counterText("mDiamondBtn", host), "42");

        engine::Node* ticket = findNode(bar, "mTicketBtn");
        ASSERT_EQ(ticket != nullptr, c.ticket);
        // A null ticket gets this far in the review row alone: the assertion above has already
        // ended the test if a counter was absent where one is expected.
        if (!ticket) continue;
        expectPoint(ticket->getPosition(), c.ticketPos, "ticket counter");
        EXPECT_FALSE(findNode(ticket, "mTicketAdd")->isVisible());
        engine::Label* count = counterLabel("mTicketBtn", host);
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(count->getString(), "3");
        EXPECT_EQ(count->getTTFFontFile(), "over/fonts/CarterOne-Regular.ttf");
        EXPECT_EQ(count->getOutlineSize(), 3);
    }
}

TEST_F(CurrencyBarTest, MissingBarPictureBuildsNothing) {
    // The root is changed first, because the picture is looked for when the bar is built. The call
    // must then leave no part of a bar behind, or later lookups of mUserBg would find half a tree.
    setAssetRoot(std::string(RHYTHM_FIXTURES) + "/state/empty");
    gd()->addMoneyBtn(scene, "homepage", true);
    EXPECT_EQ(findNode("mUserBg"), nullptr);
    EXPECT_TRUE(logContains("bar picture missing"));
    // Updates and aims on a scene without a bar do nothing or give the fixed fallbacks.
    gd()->updateMoney(scene, true, 5);
    expectPoint(gd()->getMoneyBtnPos(scene), {305, 1280 - 55}, "coins without a bar");
    expectPoint(gd()->getDiamondBtnPos(scene), {455, 1280 - 55}, "diamonds without a bar");
    // Tickets share the diamonds' fallback of (455, 1225) when there is no bar to search, and a
    // null node is accepted. A bar that merely lacks its ticket counter gives x 55 instead, as the
    // aim test shows.
    expectPoint(gd()->getTicketBtnPos(nullptr), {455, 1280 - 55}, "tickets without a node");
}

TEST_F(CurrencyBarTest, CountersShowValuesOrTheRealBalance) {
    addBar();
    seedStore([&] {
        gd()->setCurMoney(1234);
        gd()->setCurDiamond(56);
        engine::UserDefault::getInstance()->setIntegerForKey("curTicket", 7);
    });

    // An amount of 0 stands for the real balance, while another amount is shown as given: 0 gives
    // 1234 here, and 5 gives 5 further down.
    gd()->updateMoney(scene, false, 0);
    gd()->updateDiamond(scene, false, 0);
    EXPECT_EQ(counterText("mMoneyBtn"), "1234");
    EXPECT_EQ(counterText("mDiamondBtn"), "56");

    gd()->updateMoney(scene, false, 5);
    gd()->updateDiamond(scene, false, 9);
    EXPECT_EQ(counterText("mMoneyBtn"), "5");
    EXPECT_EQ(counterText("mDiamondBtn"), "9");
    EXPECT_EQ(gd()->getCurMoney(), 1234) << "a shown value is not a balance";
    EXPECT_EQ(gd()->getCurDiamond(), 56);

    // A text takes the place of the count at 0.6 of the size. An empty string brings back both the
    // stored 7 and the full size, so a caller has to send one when the text is done.
    gd()->updateTicket(scene, false, "12:30");
    EXPECT_EQ(counterText("mTicketBtn"), "12:30");
    EXPECT_FLOAT_EQ(counterLabel("mTicketBtn")->getScale(), 0.6f);
    gd()->updateTicket(scene, false, "");
    EXPECT_EQ(counterText("mTicketBtn"), "7");
    EXPECT_FLOAT_EQ(counterLabel("mTicketBtn")->getScale(), 1.0f);
}

TEST_F(CurrencyBarTest, PulseScalesDigitsAndIconThenSettles) {
    addBar();
    engine::Node* icon = findNode("mUserBg/mMoneyBtn/mSp");
    // The second argument asks for the pulse. Digits and icon stand at about 1.1 after six frames
    // and must be back at 1 after thirteen.
    gd()->updateMoney(scene, true, 0);
    advanceFrames(6);
    EXPECT_NEAR(counterLabel("mMoneyBtn")->getScale(), 1.1f, 1e-3);
    EXPECT_NEAR(icon->getScale(), 1.1f, 1e-3);
    advanceFrames(7);
    EXPECT_FLOAT_EQ(counterLabel("mMoneyBtn")->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(icon->getScale(), 1.0f);
    // The ticket count pulses without its icon.
    gd()->updateTicket(scene, true, "");
    advanceFrames(6);
    EXPECT_NEAR(counterLabel("mTicketBtn")->getScale(), 1.1f, 1e-3);
    EXPECT_FLOAT_EQ(findNode("mUserBg/mTicketBtn/mSp")->getScale(), 1.0f);
}

TEST_F(CurrencyBarTest, RenameDialogBarFollowsToo) {
    addBar();
    engine::Node* dialog = engine::Node::create();
    dialog->setName("mInputDialog");
    dialog->setContentSize(engine::Size(720, 1280));
    dialog->setPosition(0, -400);
    scene->addChild(dialog, 9999);
    gd()->addMoneyBtn(dialog, "InputDialog", false);

    seedStore([&] { gd()->setCurMoney(777); });
    // The call is handed the scene alone, yet both bars must change: the scene's own and the one
    // of the dialog it holds.
    gd()->updateMoney(scene, false, 0);
    EXPECT_EQ(counterText("mMoneyBtn"), "777");
    EXPECT_EQ(counterText("mMoneyBtn", dialog), "777");

    // Aims go to the dialog's bar when it is there: its coin icon, 400 lower than on the scene.
    const Vec2 onDialog = gd()->getMoneyBtnPos(scene);
    // getMoneyBtnSpPos() keeps to the scene's own bar even while the dialog is up. The icon there
    // is at y 1256 + 23 = 1279. The dialog's is 400 lower through its shift and 16 more through
    // counter height 20 instead of 36, so at 863.
    const Vec2 onScene = gd()->getMoneyBtnSpPos(scene);
    EXPECT_FLOAT_EQ(onDialog.y, onScene.y - 400 - 16) << "no avatar on the dialog: counter 16 lower";
}

// The buttons are centred on their positions, so half their size comes off before the icon's
// offset is added. For the coin button x is 353 - 90 = 263, less 6 is 257, and y is 1245 + 36 - 25
// = 1256, plus 23 is 1279.
TEST_F(CurrencyBarTest, AimsAreTheIconCentresInTheWorld) {
    addBar();
    // Bar origin (0, 1245); coin button at (353, 36) in the bar, 180 x 50; icon 40 x 40 at (-6, 23).
    expectPoint(gd()->getMoneyBtnPos(scene), {263 - 6, 1256 + 23}, "coin icon");
    // Diamond button (487, 36), 100 x 50; icon at (-6, 20).
    expectPoint(gd()->getDiamondBtnPos(scene), {437 - 6, 1256 + 20}, "diamond icon");
    findNode("mUserBg/mTicketBtn")->removeChildByName("mSp");
    // Without its icon the counter itself: ticket button (617, 36) centred.
    expectPoint(gd()->getTicketBtnPos(scene), {617, 1245 + 36}, "ticket button");
    findNode("mUserBg")->removeChildByName("mTicketBtn");
    expectPoint(gd()->getTicketBtnPos(scene), {55, 1280 - 55}, "no ticket counter");
}

TEST_F(CurrencyBarTest, ButtonsOpenTheirDialogsOutsideASwitch) {
    addBar("settlement");
    gd()->onSwitchScene(false, false, 99, 0.5f);
    // The bar stands above the curtain: each handler must ignore the tap itself.
    for (const char* button : {"mSetBtn", "mMoneyBtn", "mDiamondBtn", "mPictureBtn"}) {
        SCOPED_TRACE(button);
        tap(findNode(std::string("mUserBg/") + button));
        advanceFrames(1);
    }
    EXPECT_EQ(findNode("mSetLayer"), nullptr) << "the curtain blocks the bar";
    EXPECT_EQ(findNode("mMoneyDialog"), nullptr);
    EXPECT_EQ(findNode("mUserDisplayDialog"), nullptr);
    EXPECT_FALSE(gd()->getCurGotoShop());
    for (const auto& call : audioLog()) EXPECT_NE(call.op, "playEffect") << "no click either";
    advanceSeconds(0.5f);
    EXPECT_EQ(runningScene(), scene);

    tap(findNode("mUserBg/mSetBtn"));
    advanceFrames(1);
    auto* settings = dynamic_cast<SettingDialog*>(findNode("mSetLayer"));
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->getLocalZOrder(), 9999);
    EXPECT_EQ(settings->getFrom(), "settlement");
    // A second tap while the dialog is up opens no second one (the dialog's backdrop is hidden
    // here, so the tap reaches the bar).
    settings->setVisible(false);
    tap(findNode("mUserBg/mSetBtn"));
    advanceFrames(1);
    // findNode() returns a single node and could not show a duplicate, so the children are counted
    // by name; a true comparison adds 1.
    int settingLayers = 0;
    for (engine::Node* child : scene->getChildren()) settingLayers += child->getName() == "mSetLayer";
    EXPECT_EQ(settingLayers, 1);
    scene->removeChild(settings);

    tap(findNode("mUserBg/mMoneyBtn"));
    advanceFrames(1);
    auto* coins = dynamic_cast<MoneyDialog*>(findNode("mMoneyDialog"));
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->getFrom(), "settlement");

    const size_t children = scene->getChildrenCount();
    tap(findNode("mUserBg/mTicketBtn"));
    advanceFrames(1);
    EXPECT_EQ(scene->getChildrenCount(), children) << "the ticket counter does nothing";

    int clicks = 0;
    for (const auto& call : audioLog()) clicks += call.op == "playEffect" && call.args[0] == "Sound/click.mp3";
    // Two taps on the settings button and one on the coin button make three. The settings tap that
    // opened nothing still clicks, while the ticket tap and the four under the curtain are silent.
    EXPECT_EQ(clicks, 3);
}

TEST_F(CurrencyBarTest, DiamondButtonGoesToTheShop) {
    int* shopPosts = countPosts("addShopLayer");
    addBar("homepage");
    tap(findNode("mUserBg/mDiamondBtn"));
    advanceFrames(1);
    EXPECT_EQ(*shopPosts, 1);
    EXPECT_TRUE(gd()->getCurGotoShop());
    EXPECT_EQ(runningScene(), scene);

    // The scene of the first half opened no shop, so the flag is still up and has to be lowered by
    // hand before the second half can show anything.
    gd()->setCurGotoShop(false);
    gd()->setFirstGame(false);
    engine::Node* challenge = engine::Node::create();
    challenge->setName("NewStoryChallengeDialog");
    scene->addChild(challenge);
    // The bar from the first half is removed, or the path lookup could tap it rather than the one
    // added for "settlement".
    findNode("mUserBg")->removeFromParent();
    addBar("settlement");
    tap(findNode("mUserBg/mDiamondBtn"));
    advanceFrames(1);
    EXPECT_EQ(*shopPosts, 1) << "the results scene leaves instead of posting";
    EXPECT_EQ(findNode("NewStoryChallengeDialog"), nullptr);
    EXPECT_TRUE(gd()->onIsSwitchScene()) << "the closing curtain is up";
    // The old scene still runs after 0.2 seconds, and the home scene has taken over after 0.3. The
    // challenge dialog, by contrast, is gone one frame after the tap.
    advanceSeconds(0.2f);
    EXPECT_EQ(runningScene(), scene);
    advanceSeconds(0.1f);
    auto* home = dynamic_cast<HomeScene*>(runningScene());
    ASSERT_NE(home, nullptr);
    // The home scene reads the go-to-shop flag when it is built.
    advanceSeconds(0.1f);
    auto* shop = dynamic_cast<ShopDialog*>(findNode("mShopLayer"));
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getPage(), 2);
    EXPECT_FALSE(gd()->getCurGotoShop());
}

TEST_F(CurrencyBarTest, HomeSceneFliesPendingCoinsAndDiamondsOnce) {
    auto* home = HomeScene::create();
    ASSERT_NE(home, nullptr);
    runScene(home);
    advanceSeconds(0.3f);
    seedStore([&] {
        gd()->setIsGoogleSH(false);
        gd()->setCurMoney(1000);
        gd()->setCurDiamond(10);
    });
    // Brings the labels to the seeded 1000 and 10, from which the fly-ins have to carry them to
    // the new totals.
    gd()->updateMoney(home, false, 0);
    gd()->updateDiamond(home, false, 0);

    seedStore([&] {
        gd()->addPendingCoins(150);
        gd()->addPendingDiamonds(20);
    });
    engine::NotificationCenter::getInstance()->postNotification("doMoneyAction");
    // The second post finds nothing pending; were the 150 counted again, the balance would be
    // 1300. Balance and pending amount are checked before any time passes, the label after two
    // seconds, when the fly-in is over.
    engine::NotificationCenter::getInstance()->postNotification("doMoneyAction");
    EXPECT_EQ(gd()->getCurMoney(), 1150);
    EXPECT_EQ(gd()->pendingCoins, 0);
    advanceSeconds(2.0f);
    EXPECT_EQ(counterText("mMoneyBtn", home), "1150");

    engine::NotificationCenter::getInstance()->postNotification("doDiamondAction");
    engine::NotificationCenter::getInstance()->postNotification("doDiamondAction");
    EXPECT_EQ(gd()->getCurDiamond(), 30);
    EXPECT_EQ(gd()->pendingDiamonds, 0);
    advanceSeconds(2.0f);
    EXPECT_EQ(counterText("mDiamondBtn", home), "30");

    // Left pending while no home scene was up: flown in once when the next one is built.
    runScene(engine::Scene::create());
    seedStore([&] { gd()->addPendingCoins(40); });
    engine::NotificationCenter::getInstance()->postNotification("doMoneyAction");
    // With no home scene up, the 40 coins are already part of the balance, 1150 + 40 = 1190,
    // though still pending. The pending amount is what is left to fly in, not money still owed, so
    // the home scene built next clears it without adding it again.
    EXPECT_EQ(gd()->getCurMoney(), 1190);
    EXPECT_EQ(gd()->pendingCoins, 40);
    auto* next = HomeScene::create();
    runScene(next);
    advanceSeconds(0.1f);
    EXPECT_EQ(gd()->getCurMoney(), 1190);
    EXPECT_EQ(gd()->pendingCoins, 0);
    engine::NotificationCenter::getInstance()->postNotification("doMoneyAction");
    advanceSeconds(2.0f);
    EXPECT_EQ(gd()->getCurMoney(), 1190);
    EXPECT_EQ(counterText("mMoneyBtn", next), "1190");
}
