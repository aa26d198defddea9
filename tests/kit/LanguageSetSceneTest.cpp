// The language picker on screen: its rows in file order, the tick, and a tap that changes the
// language for every label.
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/EventDispatcher.h"
#include "engine/NotificationCenter.h"
#include "engine/TableViewCell.h"
#include "engine/UserDefault.h"
#include "kit/LanguageListItem.h"
#include "kit/LanguageSetScene.h"
#include "kit/MultiLangLabelTTF.h"
#include "kit/MySelfLabelTTF.h"
#include "kit/xalUITableView.h"
#include "tests/kit/KitWorld.h"

namespace {

// Opens the picker the way the game does, through createLanguageChoiceScene, and reads its state
// back from the table cells: display names from the labels, ticks from the picture that each tick
// box shows.
class LanguageSetSceneTest : public KitWorld {
protected:
    void openPicker(int storedLanguage) {
        // Stored before the scene is made, because making it loads the language files and with
        // them the current language.
        engine::UserDefault::getInstance()->setIntegerForKey("game_lang", storedLanguage);
        runScene(createLanguageChoiceScene());
        picker = dynamic_cast<LanguageSetScene*>(findNode("mLanguageSetScene"));
        ASSERT_NE(picker, nullptr);
    }

    // Collects the rows anew on each call, from visible cells only. An index into the result
    // equals the place in the file as long as the list is not scrolled and its rows fit on screen.
    std::vector<LanguageListItem*> rows() const {
        std::vector<LanguageListItem*> result;
        engine::TableView* view = picker->getTable()->getTableView();
        for (long idx : view->getVisibleIndices()) {
            result.push_back(view->cellAtIndex(idx)->getChildByName<LanguageListItem*>("content"));
        }
        return result;
    }

    std::vector<std::string> rowNames() const {
        std::vector<std::string> names;
        for (LanguageListItem* row : rows()) {
            names.push_back(row->getChildByName<MySelfLabelTTF*>("mDisplayNameLabel")->getString());
        }
        return names;
    }

    std::vector<bool> ticks() const {
        std::vector<bool> ticked;
        for (LanguageListItem* row : rows()) {
            // A tick is a matter of the picture: the box counts as ticked when it shows
            // kTickedPicture.
            ticked.push_back(row->getTickBox()->getResourceName() == LanguageListItem::kTickedPicture);
        }
        return ticked;
    }

    int clickSounds() const { return countPlayed("Sound/click.mp3"); }

    LanguageSetScene* picker = nullptr;
};

TEST_F(LanguageSetSceneTest, ListsTheSupportedLanguagesInFileOrder) {
    openPicker(kLanguageJapanese);
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"English", "简体中文", "日本語", "繁體中文", "Klingon"}));
    // Japanese, type 9, is the third entry of the file, so the third row has the tick.
    EXPECT_EQ(ticks(), (std::vector<bool>{false, false, true, false, false}));
    // The title is found by its place as the first child of the panel, so adding another child
    // before it would break this lookup.
    auto* title = dynamic_cast<MultiLangLabelTTF*>(findNode("mLanguageSetScene/mSetLayerNode")->getChildren().front());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "言語");
    for (LanguageListItem* row : rows()) {
        // The box sits 100 points in from the right edge of the row, at half its height.
        EXPECT_EQ(row->getTickBox()->getPosition(),
                  engine::Vec2(row->getContentSize().width - 100, row->getContentSize().height / 2));
    }
}

TEST_F(LanguageSetSceneTest, TapOnARowChangesTheLanguage) {
    openPicker(kLanguageEnglish);
    int posts = 0;
    engine::RefPtr<engine::Node> observer(engine::Node::create());
    engine::NotificationCenter::getInstance()->addObserver(
        observer.get(), [&posts](engine::Ref*) { ++posts; }, "notify_language", nullptr);
    auto* title = dynamic_cast<MultiLangLabelTTF*>(findNode("mLanguageSetScene/mSetLayerNode")->getChildren().front());
    EXPECT_EQ(title->getString(), "Language");

    // Row 1 is Simplified Chinese. The tap stores the type and announces it, and the title and
    // ticks follow without the picker being opened again.
    tap(rows()[1]);
    EXPECT_EQ(MultiLanguageManager::getInstance()->getCurLanguageType(), kLanguageChinese);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("game_lang", -1), kLanguageChinese);
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(clickSounds(), 1);
    EXPECT_EQ(title->getString(), "语言");
    EXPECT_EQ(ticks(), (std::vector<bool>{false, true, false, false, false}));
    EXPECT_EQ(rowNames()[1], "简体中文") << "display names are the same in every language";

    // The current language again: the sound only.
    tap(rows()[1]);
    // changeLanguage announces even the language already in use, so the count staying at 1 means
    // that the row did not call it.
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(clickSounds(), 2);
    engine::NotificationCenter::getInstance()->removeAllObservers(observer.get());
}

TEST_F(LanguageSetSceneTest, DragOnARowIsNoTap) {
    openPicker(kLanguageEnglish);
    LanguageListItem* japanese = rows()[2];
    const engine::Vec2 centre = centreOf(japanese);

    press(centre);
    // Six points of vertical travel already cancel the tap, while the four in the second drag
    // below do not. The rows are stricter than a list button of MySprite, which allows 10.
    moveTo(centre + engine::Vec2(0, 6));
    release();
    EXPECT_EQ(MultiLanguageManager::getInstance()->getCurLanguageType(), kLanguageEnglish);
    EXPECT_EQ(clickSounds(), 0);

    // Sideways inside the row still counts.
    press(centre);
    moveTo(centre + engine::Vec2(150, 4));
    release();
    EXPECT_EQ(MultiLanguageManager::getInstance()->getCurLanguageType(), kLanguageJapanese);
    EXPECT_EQ(clickSounds(), 1);
}

TEST_F(LanguageSetSceneTest, NoRowTickedForAnUnlistedLanguage) {
    openPicker(kLanguageChinese);
    EXPECT_EQ(ticks(), (std::vector<bool>{false, true, false, false, false}));
    // Changed from code, without a tap, to a type that no row has: the ticks still follow, and
    // none is left on the old row.
    MultiLanguageManager::getInstance()->changeLanguage(2);
    EXPECT_EQ(ticks(), (std::vector<bool>(5, false)));
    // "klingon" reads as english, so two rows share that type.
    MultiLanguageManager::getInstance()->changeLanguage(kLanguageEnglish);
    EXPECT_EQ(ticks(), (std::vector<bool>{true, false, false, false, true}));
}

TEST_F(LanguageSetSceneTest, SampleAssetsOfferEveryLanguage) {
    // Replaces the fixture root from SetUp. It has to happen before the picker is opened, because
    // opening reads the files.
    setAssetRoot(RHYTHM_ASSETS);
    openPicker(kLanguageEnglish);
    EXPECT_EQ(MultiLanguageManager::getInstance()->getSupportLanguageCount(), 17);
    // These are 17 different types, as many as the list has entries, so each of them is offered
    // exactly once.
    for (int type : {0, 1, 2, 3, 4, 5, 7, 8, 9, 11, 12, 14, 15, 20, 21, 22, 23}) {
        EXPECT_TRUE(MultiLanguageManager::getInstance()->isLanguageSupport(type)) << type;
    }
    EXPECT_EQ(rowNames().front(), "English");
    tap(rows()[1]);
    EXPECT_EQ(MultiLanguageManager::getInstance()->getCurLanguageType(), kLanguageChinese);
    EXPECT_EQ(MultiLanguageManagerLabel::getInstance()->getNewString("language"), "语言");
    // The XML table comes from the new root too: the fixtures give 好 for this key.
    EXPECT_EQ(getLocalString("ok"), "确定");
}

TEST_F(LanguageSetSceneTest, NoLanguagesNoRows) {
    // The list is empty after the reset, and a missing file leaves it so. The picker is then built
    // by hand, because createLanguageChoiceScene would load the language files.
    MultiLanguageManager::getInstance()->init("bad/missing.json");
    // This local hides the fixture member, which stays null here, so rows() and ticks() cannot be
    // used in this test.
    auto* picker = LanguageSetScene::create();
    scene->addChild(picker, LanguageSetScene::kZOrder, LanguageSetScene::kNodeName);
    picker->initView();
    EXPECT_TRUE(picker->getTable()->getTableView()->getVisibleIndices().empty());
}

TEST_F(LanguageSetSceneTest, BackdropSwallowsAndCloseAnswersOnce) {
    openPicker(kLanguageEnglish);
    int behind = 0;
    auto* under = engine::Node::create();
    runningScene()->addChild(under, 0);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&behind](engine::Touch*, engine::Event*) {
        ++behind;
        return true;
    };
    // Touches go to the front nodes first, so this listener counts those that nothing in the
    // picker swallowed.
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, under);

    // This point lies on the backdrop, away from the rows and the close button: the touch is
    // swallowed without a sound.
    tap(engine::Vec2(30, 30));
    advanceFrames(1);
    EXPECT_EQ(behind, 0);
    EXPECT_EQ(clickSounds(), 0);

    engine::Node* panel = findNode("mLanguageSetScene/mSetLayerNode");
    const engine::Size panelSize = panel->getContentSize();
    // The close button is found from the top right corner of the panel, 70 points left and 30
    // down. Converting to world space keeps this right wherever the panel stands.
    const engine::Vec2 close = panel->convertToWorldSpace(engine::Vec2(panelSize.width - 70, panelSize.height - 30));
    tap(close);
    // Gives the close a frame to take effect before the node is looked up.
    advanceFrames(1);
    EXPECT_EQ(findNode("mLanguageSetScene"), nullptr);
    EXPECT_EQ(clickSounds(), 1);
}

}  // namespace
