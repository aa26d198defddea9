/*
 * Builds the picker layer and fills its list of languages. initView lays out the parts and sets up
 * the table, whose cell callback leads to _cellProcess; that method takes nothing from its
 * argument and asks m_table for the index and cell being processed. initView is a separate call
 * after create, and m_table is null until it has run. Closing takes the layer off its parent, and
 * createLanguageChoiceScene puts the same layer into a scene of its own.
 */
#include "kit/LanguageSetScene.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/TableViewCell.h"
#include "kit/LanguageListItem.h"
#include "kit/MultiLangLabelTTF.h"
#include "kit/MultiLanguageManager.h"
#include "kit/MultiLanguageManagerLabel.h"
#include "kit/MySprite.h"
#include "kit/XalUtils.h"
#include "kit/xalUITableView.h"
#include "state/GameData.h"

namespace {

const float kBackdropScale = 1.05f;
const uint8_t kBackdropOpacity = 180;
const float kTableHeight = 700.0f;
const float kCellHeight = 145.0f;
const char* const kPanelPicture = "setting/szjz_bg_1.png";
const char* const kCloseButtonPicture = "mod/gst2_bt_1.png";
const engine::Color3B kTitleColor(165, 233, 255);

}  // namespace

void LanguageSetScene::initView() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();

    // Swallows every tap so nothing beneath the picker reacts.
    MySprite* backdrop = xal_CreateMySprite("mask9.png", [](engine::Ref*) {}, kClickEffectNone);
    const engine::Size picture = backdrop->getContentSize();
    // A picture without a size keeps its scale, as the division below would be by zero.
    if (picture.width > 0 && picture.height > 0) {
        // A picture 100 wide in a window 720 wide gets 720 * 1.05 / 100 = 7.56, so the centred
        // backdrop reaches 2.5% of the window past each side.
        backdrop->setScale(win.width * kBackdropScale / picture.width,
                           win.height * kBackdropScale / picture.height);
    }
    backdrop->setPosition(win.width / 2, win.height / 2);
    backdrop->setOpacity(kBackdropOpacity);
    addChild(backdrop);

    engine::Sprite* panel = xal_CreateSprite(kPanelPicture);
    panel->setName("mSetLayerNode");
    panel->setPosition(win.width * 0.5f, win.height * 0.55f);
    addChild(panel);
    const engine::Size panelSize = panel->getContentSize();

    MultiLangLabelTTF* title = MultiLangLabelTTF::create(
        "language", 60, engine::Size::ZERO, engine::TextHAlignment::CENTER,
        engine::TextVAlignment::CENTER);
    title->setColor(kTitleColor);
    title->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    title->setPosition(panelSize.width / 2, panelSize.height - 145);
    panel->addChild(title);

    MySprite* close = xal_CreateMySprite(
        kCloseButtonPicture, [this](engine::Ref* sender) { onBackCallback(sender); },
        kClickEffectScale);
    close->setIsOnlyOnceClick(true);
    close->setPosition(panelSize.width - 70, panelSize.height - 30);
    panel->addChild(close, 10);

    m_table = xalUITableView::create(engine::Size(win.width, kTableHeight),
                                     engine::Size(win.width, kCellHeight), true);
    m_table->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    m_table->setPosition(panelSize.width / 2, panelSize.height - 210);
    // The panel, itself a child of this layer, keeps the table alive; m_table is a plain pointer
    // beside it.
    panel->addChild(m_table);
    // The callback and the count are both set before reloadData, so the load has what it needs to
    // build rows.
    m_table->setCellProcessCallback(
        engine::CallFuncN::create([this](engine::Node* cell) { _cellProcess(cell); }));
    m_table->setCellCount(MultiLanguageManager::getInstance()->getSupportLanguageCount());
    m_table->reloadData();
}

void LanguageSetScene::_cellProcess(engine::Node*) {
    const int index = m_table->getProcessingIndex();
    const auto& languages = MultiLanguageManager::getInstance()->getDisplayNameList();
    // An index outside the list leaves the cell untouched.
    if (index < 0 || index >= static_cast<int>(languages.size())) return;
    const SupportedLanguage& language = languages[index];

    // A reused cell already has its row under the name "content", so that row is re-targeted;
    // adding another would stack two rows in one cell.
    if (engine::TableViewCell* reused = m_table->getCurrentCell()) {
        if (auto* row = reused->getChildByName<LanguageListItem*>("content")) {
            row->updateView(language.type, language.displayName);
        }
        return;
    }
    engine::TableViewCell* cell = m_table->addCell();
    LanguageListItem* row = LanguageListItem::create(language.type, language.displayName);
    // Without its row picture the cell stays empty, also when reused, because the branch above
    // finds no "content" child and returns.
    if (!row) return;
    row->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    row->setPosition(cell->getContentSize().width / 2, 0);
    row->setName("content");
    cell->addChild(row);
}

void LanguageSetScene::onBackCallback(engine::Ref*) {
    GameData::getInstance()->setBannerVisible(false, "");
    GameData::getInstance()->playEffect("Sound/click.mp3", false);
    // Comes last, since leaving the parent may release this layer while its method is still
    // running.
    removeFromParent();
}

engine::Scene* createLanguageChoiceScene() {
    // A count of zero is taken as not loaded yet, so data already present is not read again. Both
    // checks precede initView, which takes the table's cell count from the first manager.
    if (MultiLanguageManager::getInstance()->getSupportLanguageCount() == 0) {
        MultiLanguageManager::getInstance()->init("data/language_support.json");
    }
    if (MultiLanguageManagerLabel::getInstance()->getEntryCount() == 0) {
        MultiLanguageManagerLabel::getInstance()->init("data/language.json");
    }
    engine::Scene* scene = engine::Scene::create();
    LanguageSetScene* picker = LanguageSetScene::create();
    scene->addChild(picker, LanguageSetScene::kZOrder, LanguageSetScene::kNodeName);
    picker->initView();
    return scene;
}
