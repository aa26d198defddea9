/*
 * Shows the gallery pictures as a grid of cells with a detail panel for the chosen one.
 * onGalleryNode sorts the models into m_galleryList and builds a cell for each; a tap, the arrows
 * and a restored choice all reach onClickGalleryBtn by way of a cell, and that swaps the frames
 * and has onGalleryState rebuild the panel. The chosen id lives in the GallerySelection object, so
 * it outlasts a rebuild of the list, while positions are indexes into m_galleryList and hold only
 * until the next rebuild.
 */
#include "profile/GalleryLayer.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/UserDefault.h"
#include "kit/MySprite.h"
#include "kit/XalUtils.h"
#include "profile/ProfileKit.h"
#include "state/GameData.h"
#include "stats/GalleryModel.h"
#include "stats/InformationManager.h"

namespace {

const char* const kBottomBarPicture = "user/grtj_bg_2.png";
const char* const kTagPicture = "shop/label.png";
const char* const kPanelPicture = "user/grtj_bg_1.png";
const char* const kArrowPicture = "user/grtj_ic_1.png";
const char* const kLockedLabel = "???";
const float kPictureDrop = 13.0f;
const float kPictureScale = 0.92f;
const engine::Color3B kSilhouette(14, 14, 14);
const engine::Vec2 kCellDotOffset(80, 85);
const float kTagBelowTop = 20.0f;
const float kTagScale = 1.3f;
const float kTagTextSize = 18.0f;
const float kTagTextLeft = 3.0f;
const float kPanelY = 270.0f;
const float kPanelFrameLeft = 150.0f;
const float kPanelLabelAboveBottom = 30.0f;
const float kPanelTextSize = 32.0f;
const float kPanelTextRight = 115.0f;
const float kPanelTextWidth = 310.0f;
const engine::Color3B kPanelTextColour(161, 205, 255);
const engine::Color4B kOutline(7, 7, 42, 255);
const int kOutlineWidth = 4;
const float kArrowX = 305.0f;

std::string lockedTip(const std::string& label) { return "Play " + label + "'s songs to unlock"; }

}  // namespace

GalleryLayer* GalleryLayer::open(GallerySelection* selection) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    scene->removeChildByName(kLayerName);
    GalleryLayer* layer = GalleryLayer::create();
    if (!layer) return nullptr;
    // Set before initView, because buildCell reads the selection for each cell. An opener that
    // passes its own object can read the choice made here from it; otherwise the page starts with
    // a fresh one.
    layer->m_selection = selection ? selection : GallerySelection::create();
    layer->setName(kLayerName);
    scene->addChild(layer, kZOrder);
    layer->initView();
    return layer;
}

void GalleryLayer::initView() {
    if (!m_selection) m_selection = GallerySelection::create();
    // Opening the page counts as having seen the news: the dot on the profile entry is hidden, and
    // the count is cleared before the notification so that observers read 0.
    if (engine::Node* entry = findProfileEntry(kProfileEntryName)) {
        if (engine::Node* dot = entry->getChildByName(kRedDotName)) dot->setVisible(false);
    }
    InformationManager* info = InformationManager::getInstance();
    info->setCurRedGalleryNum(0);
    engine::NotificationCenter::getInstance()->postNotification("onUpdateRed");

    buildTop("enter_gallery", info->getSortGalleryStr());
    onGalleryNode();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // Added after the list and before buildBottom, so at equal z order the bar covers the list's
    // lower end and stays under what buildBottom adds.
    engine::Sprite* bar = xal_CreateSprite(kBottomBarPicture);
    bar->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    bar->setPosition(win.width / 2, 0.0f);
    addChild(bar);
    buildBottom();
}

void GalleryLayer::refreshTitle() {
    InformationManager* info = InformationManager::getInstance();
    onTitleNode(kLayerName, "Gallery", info->getGalleryCompleteNum(), info->getGalleryModelCount());
}

void GalleryLayer::storeSortStr(const std::string& word) { InformationManager::getInstance()->setSortGalleryStr(word); }

std::vector<GalleryModel*> GalleryLayer::listFor(const std::string& sortWord) {
    InformationManager* info = InformationManager::getInstance();
    std::vector<GalleryModel*> list;
    const int count = info->getGalleryModelCount();
    if (sortWord == kSortDefault) {
        for (int i = 0; i < count; ++i) {
            if (GalleryModel* g = info->getGalleryModel(i)) list.push_back(g);
        }
    } else if (sortWord == kSortOwnership) {
        // Unlocked, then locked; any other unlock value is listed only in table order.
        for (int unlock : {0, 1}) {
            for (int i = 0; i < count; ++i) {
                GalleryModel* g = info->getGalleryModel(i);
                if (g && g->getModelUnlock() == unlock) list.push_back(g);
            }
        }
    }
    return list;
}

// The division rounds up, so a part-filled row counts as one, and one more pass is added: with
// three columns, 7 entries give (7 + 2) / 3 + 1 = 4, and 0 entries give 1.
int GalleryLayer::rowPasses(int entries) { return (entries + kColumns - 1) / kColumns + 1; }

// An empty list is still 1.5 rows high; 7 entries in three columns take 4.5.
float GalleryLayer::contentHeight(int entries) { return (static_cast<float>(rowPasses(entries)) + 0.5f) * kRowHeight; }

void GalleryLayer::onGalleryNode() {
    removeChildByName(kScrollName);
    engine::Node* container = engine::Node::create();
    container->setName(kContainerName);
    // Filled before the cells are built, since the arrows index into it and the selected cell may
    // be activated while the grid is still being made.
    m_galleryList = listFor(m_sortStr);

    const float centre = engine::Director::getInstance()->getWinSize().width / 2;
    const int n = static_cast<int>(m_galleryList.size());
    // Runs over the whole list across the rows, and its limit ends a part-filled row. With three
    // columns and 7 entries, r = 4 takes entries 0 to 2, r = 3 takes 3 to 5, r = 2 takes 6, and r
    // = 1 and 0 take nothing.
    int next = 0;
    // The top row first; the content ends with two empty row passes below the last row.
    for (int r = rowPasses(n); r >= 0; --r) {
        for (int column = 0; column < kColumns && next < n; ++column, ++next) {
            const engine::Vec2 at(centre + static_cast<float>(column - 1) * kColumnSpacing,
                                  static_cast<float>(r) * kRowHeight - kRowBaseline);
            buildCell(container, m_galleryList[static_cast<size_t>(next)], next, at);
        }
    }
    addScrollList(container, kScrollName, contentHeight(n));
}

MySprite* GalleryLayer::buildCell(engine::Node* container, GalleryModel* model, int position, const engine::Vec2& at) {
    GameData* gd = GameData::getInstance();
    const int id = model->getModelId();
    // The callback copies the unlock value and the label, so a model unlocked later still answers
    // as locked until the list is rebuilt.
    const int unlock = model->getModelUnlock();
    const std::string label = model->getModelLabel();
    MySprite* cell = xal_CreateMySprite(
        kFramePicture,
        [this, id, position, unlock, label](engine::Ref* sender) {
            onCellTap(dynamic_cast<MySprite*>(sender), id, position, unlock, label);
        },
        kClickEffectNone);
    // The id as tag is how onClickGalleryBtn and onSwitchCallback find a cell in the container.
    cell->setTag(id);
    cell->setIsSwallowTouch(false);
    cell->setPosition(at);
    container->addChild(cell);
    const engine::Vec2 c = centreOf(cell);

    engine::Sprite* picture = xal_CreateSprite(gd->getRealPath(model->getModelIcon()));
    picture->setName(kCellPictureName);
    picture->setPosition(c.x, c.y - kPictureDrop);
    picture->setScale(kPictureScale);
    if (unlock != 0) picture->setColor(kSilhouette);
    cell->addChild(picture);

    // The new mark is used up by being shown: it is cleared in the store and the model here, so
    // the dot is gone after the next rebuild, such as a change of order.
    if (model->getIsNewUnlock()) {
        engine::UserDefault::getInstance()->setBoolForKey("mGalleryModelRed_" + std::to_string(id), false);
        model->setIsNewUnlock(false);
        engine::Sprite* dot = xal_CreateSprite(kRedDotPicture);
        dot->setName(kRedDotName);
        dot->setPosition(c + kCellDotOffset);
        cell->addChild(dot, kButtonZOrder);
    }
    if (!label.empty()) {
        engine::Sprite* tag = xal_CreateSprite(kTagPicture);
        tag->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
        tag->setPosition(0.0f, cell->getContentSize().height - kTagBelowTop);
        tag->setScale(kTagScale);
        cell->addChild(tag);
        const engine::Vec2 tc = centreOf(tag);
        engine::Label* text = gd->onLabelDi(unlock != 0 ? kLockedLabel : label, kTagTextSize, engine::Color3B::WHITE,
                                            engine::Vec2(tc.x - kTagTextLeft, tc.y), "");
        text->setName(kCellLabelName);
        tag->addChild(text);
    }
    // Restores the choice through the normal tap path, frame and panel included, so the tap sound
    // plays too. It has to follow addChild, as onClickGalleryBtn reaches the other cells through
    // this cell's parent.
    if (id == m_selection->getSelectGalleryId()) cell->activate();
    return cell;
}

void GalleryLayer::onCellTap(MySprite* cell, int id, int position, int unlock, const std::string& label) {
    GameData* gd = GameData::getInstance();
    gd->playEffect(kClickSound, false);
    // A locked cell only explains itself; selection, frames and panel stay as they were.
    if (unlock != 0) {
        gd->showTip(lockedTip(label));
        return;
    }
    onClickGalleryBtn(cell, id, position);
}

void GalleryLayer::onClickGalleryBtn(MySprite* cell, int id, int position) {
    if (!cell) return;
    engine::Node* dot = cell->getChildByName(kRedDotName);
    if (dot && dot->isVisible()) dot->setVisible(false);
    const int selected = m_selection->getSelectGalleryId();
    // The old frame is reset before the new one is set. When the selected cell is tapped again
    // both calls hit it, and this order leaves it marked as selected.
    if (selected != GallerySelection::kNone && cell->getParent()) {
        profilekit::replaceFrame(cell->getParent()->getChildByTag(selected), kFramePicture);
    }
    profilekit::replaceFrame(cell, kSelectedFramePicture);
    onGalleryState(id, position);
}

void GalleryLayer::onGalleryState(int id, int position) {
    m_selection->setSelectGalleryId(id);
    removeChildByName(kStateName);
    GameData* gd = GameData::getInstance();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    MySprite* panel = xal_CreateMySprite(kPanelPicture, [](engine::Ref*) {}, kClickEffectNone);
    panel->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    panel->setPosition(win.width / 2, kPanelY);
    panel->setName(kStateName);
    addChild(panel, kButtonZOrder);
    const engine::Vec2 c = centreOf(panel);

    // With an unknown id the panel still appears, with arrows but no picture or text.
    if (const GalleryModel* model = InformationManager::getInstance()->getGalleryModelById(id)) {
        engine::Sprite* frame = xal_CreateSprite(kFramePicture);
        frame->setName(kStateFrameName);
        frame->setPosition(c.x - kPanelFrameLeft, c.y);
        panel->addChild(frame);
        const engine::Vec2 fc = centreOf(frame);
        engine::Sprite* picture = xal_CreateSprite(gd->getRealPath(model->getModelIcon()));
        picture->setPosition(fc.x, fc.y + kPictureDrop);
        picture->setScale(kPictureScale);
        frame->addChild(picture);
        engine::Label* label = gd->onLabelDi(model->getModelLabel(), kPanelTextSize, engine::Color3B::WHITE,
                                             engine::Vec2(fc.x, kPanelLabelAboveBottom), "");
        label->enableOutline(kOutline, kOutlineWidth);
        label->setName(kStateLabelName);
        frame->addChild(label);
        engine::Label* text = gd->onLabelDi(model->getModelText(), kPanelTextSize, kPanelTextColour,
                                            engine::Vec2(c.x + kPanelTextRight, c.y), "");
        text->setDimensions(kPanelTextWidth, 0.0f);
        text->setAlignment(engine::TextHAlignment::CENTER);
        text->setName(kStateTextName);
        panel->addChild(text);
    }

    const struct {
        const char* name;
        float side;
        int step;
    } arrows[] = {{kPreviousName, -1.0f, -1}, {kNextName, 1.0f, 1}};
    for (const auto& arrow : arrows) {
        // The range is not tested here: at position 0 the previous arrow aims at -1 and stays
        // visible, and onSwitchCallback ignores the tap.
        const int target = position + arrow.step;
        MySprite* button = xal_CreateMySprite(
            kArrowPicture,
            [this, target](engine::Ref*) {
                GameData::getInstance()->playEffect(kClickSound, false);
                // Last in the callback, as it can end in onGalleryState removing the panel, and
                // with it this arrow and its captures.
                onSwitchCallback(target);
            },
            kClickEffectNone);
        button->setName(arrow.name);
        button->setFlippedX(arrow.side < 0);
        button->setPosition(c.x + arrow.side * kArrowX, c.y);
        panel->addChild(button);
    }
}

void GalleryLayer::onSwitchCallback(int position) {
    if (position < 0 || position >= static_cast<int>(m_galleryList.size())) return;
    const GalleryModel* model = m_galleryList[static_cast<size_t>(position)];
    auto* scroll = dynamic_cast<engine::ScrollView*>(getChildByName(kScrollName));
    engine::Node* container = scroll ? scroll->getContainer() : nullptr;
    if (!model || !container) return;
    // Activating the neighbour's cell takes the same path as a tap, so a locked neighbour gives
    // only the tip and the panel stays at its position.
    if (auto* cell = dynamic_cast<MySprite*>(container->getChildByTag(model->getModelId()))) cell->activate();
}
