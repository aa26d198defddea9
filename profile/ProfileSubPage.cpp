/*
 * Carries the common frame and sort control of a profile sub-page, while the derived class
 * supplies the title, the storage of the order word and the list. buildTop lays the mask,
 * backdrop, title and sort button, buildBottom adds the close button, and addScrollList wraps a
 * container that the derived class has filled. A tap on the sort button swaps m_sortStr, hands it
 * to storeSortStr and then calls rebuildList. Other pages are looked up by name from the running
 * scene at each use, so a missing one gives null instead of a stale pointer.
 */
#include "profile/ProfileSubPage.h"

#include <cstdio>

#include "bridge/FirebaseAnalyticsService.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "kit/MySprite.h"
#include "kit/XalUtils.h"
#include "profile/ProfileKit.h"
#include "state/GameData.h"
#include "stats/InformationManager.h"

namespace {

const char* const kMarkerFont = "over/fonts/PermanentMarker-Regular.ttf";
const char* const kMaskName = "mSubPageMask";
const uint8_t kMaskOpacity = 150;
const char* const kBackdropPicture = "user/grcj_pic_1.png";
const float kBackdropBelowTop = 135.0f;
const char* const kSortPicture = "user/grcj_bt_1.png";
// Added to the top centre of the window, so negative y goes down: at 1080 x 1920 the button's
// right edge is at x 900 and its middle at y 1710.
const engine::Vec2 kSortFromTopCentre(360.0f, -210.0f);
const float kSortTextSize = 29.0f;
const float kSortTextMaxWidth = 220.0f;
const engine::Color3B kPaleBlue(147, 175, 219);
const float kTitleTextSize = 54.0f;
const float kTitleGap = 10.0f;
const float kTitleShadowBelowTop = 110.0f;
const float kTitleFaceBelowTop = 106.0f;

engine::Size winSize() { return engine::Director::getInstance()->getWinSize(); }

// Any word other than "Ownership" reads as the default order, including one that nextSortWord
// leaves unchanged.
std::string sortText(const std::string& word) {
    return word == ProfileSubPage::kSortOwnership ? "sort by Ownership" : "sort by default";
}

std::string countText(int done, int total) {
    // Two ints of at most 11 characters, five fixed characters and the terminator need 28 bytes,
    // so the text is never cut.
    char text[48];
    std::snprintf(text, sizeof text, "(%d / %d)", done, total);
    return text;
}

}  // namespace

bool ProfileSubPage::init() {
    if (!engine::Node::init()) return false;
    // The title is placed from the layer's own height, so this size has to be set before
    // onTitleNode runs on the page.
    setContentSize(winSize());
    return true;
}

void ProfileSubPage::onTitleNode(const std::string& layerName, const std::string& titleKey, int done, int total) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    engine::Node* layer = scene ? scene->getChildByName(layerName) : nullptr;
    if (!layer) return;
    layer->removeChildByName(kTitleNodeName);
    engine::Node* title = engine::Node::create();
    title->setName(kTitleNodeName);
    layer->addChild(title);

    GameData* gd = GameData::getInstance();
    const engine::Size size = layer->getContentSize();
    const std::string count = countText(done, total);
    // A black copy a little lower first, then the white face.
    const struct {
        engine::Color3B color;
        float belowTop;
        const char* textName;
        const char* countName;
    } copies[] = {{engine::Color3B::BLACK, kTitleShadowBelowTop, "", ""},
                  {engine::Color3B::WHITE, kTitleFaceBelowTop, kTitleTextName, kTitleCountName}};
    for (const auto& copy : copies) {
        const float y = size.height - copy.belowTop;
        engine::Label* text = gd->onLabelStr(titleKey, kMarkerFont, kTitleTextSize, copy.color, engine::Vec2::ZERO);
        engine::Label* counter = gd->onLabelDi(count, kTitleTextSize, copy.color, engine::Vec2::ZERO, kMarkerFont);
        const float textWidth = text->getContentSize().width;
        const float counterWidth = counter->getContentSize().width;
        // Centres text, gap and counter as one group. With a width of 1080, text 300 and counter
        // 100, x is 485: the text spans 335 to 635 and the counter 645 to 745, which has its
        // middle at 540.
        const float x = size.width / 2 - (counterWidth + kTitleGap) / 2;
        text->setPosition(x, y);
        counter->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        counter->setPosition(x + textWidth / 2 + kTitleGap, y);
        text->setName(copy.textName);
        counter->setName(copy.countName);
        title->addChild(text);
        title->addChild(counter);
    }
}

engine::Node* ProfileSubPage::findProfilePage() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene ? scene->getChildByName(kProfilePageName) : nullptr;
}

// Entries are children of the scroll window's container, not of the scroll window itself, hence
// the extra step.
engine::Node* ProfileSubPage::findProfileEntry(const std::string& panelName) {
    engine::Node* page = findProfilePage();
    auto* scroll = page ? dynamic_cast<engine::ScrollView*>(page->getChildByName(kProfileScrollName)) : nullptr;
    engine::Node* container = scroll ? scroll->getContainer() : nullptr;
    return container ? container->getChildByName(panelName) : nullptr;
}

std::string ProfileSubPage::nextSortWord(const std::string& word) {
    if (word == kSortOwnership) return kSortDefault;
    if (word == kSortDefault) return kSortOwnership;
    return word;
}

void ProfileSubPage::fitWidth(engine::Node* label, float maxWidth) { profilekit::limitWidth(label, maxWidth); }

engine::Vec2 ProfileSubPage::centreOf(const engine::Node* node) {
    const engine::Size s = node->getContentSize();
    return engine::Vec2(s.width / 2, s.height / 2);
}

// Asked again through the mask's callback, so the answer follows the profile page's current
// visibility.
bool ProfileSubPage::takesTouches() const {
    const engine::Node* profile = findProfilePage();
    return profile ? profile->isVisible() : isVisible();
}

// Calls the derived refreshTitle, so it must not run from a constructor. The title comes before
// m_sortStr is set, so refreshTitle cannot rely on the order word. If it uses onTitleNode, the
// page must already be named and on the running scene.
void ProfileSubPage::buildTop(const char* analyticsEvent, const std::string& sortWord) {
    FirebaseAnalyticsService::getInstance()->trackEventThinking(analyticsEvent);
    const engine::Size win = winSize();

    profilekit::addTouchMask(this, kMaskName, kMaskOpacity, -1, [this]() { return takesTouches(); });

    engine::Sprite* backdrop = xal_CreateSprite(kBackdropPicture);
    backdrop->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    backdrop->setPosition(win.width / 2, win.height - kBackdropBelowTop);
    addChild(backdrop);
    refreshTitle();

    m_sortStr = sortWord;
    MySprite* sort = xal_CreateMySprite(
        kSortPicture, [this](engine::Ref* sender) { onSortBtn(dynamic_cast<MySprite*>(sender)); }, kClickEffectNone);
    sort->setName(kSortButtonName);
    sort->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
    sort->setPosition(win.width / 2 + kSortFromTopCentre.x, win.height + kSortFromTopCentre.y);
    addChild(sort, kButtonZOrder);
    engine::Label* sortLabel =
        GameData::getInstance()->onLabelStr(sortText(m_sortStr), kSortTextSize, kPaleBlue, centreOf(sort), "");
    sortLabel->setName(kSortLabelName);
    fitWidth(sortLabel, kSortTextMaxWidth);
    sort->addChild(sortLabel);
}

void ProfileSubPage::buildBottom() {
    profilekit::addCloseButton(this, kButtonZOrder, [this](engine::Ref*) {
        GameData::getInstance()->playEffect(kClickSound, false);
        // Kept last, because removal may destroy the page that this callback captured.
        removeFromParent();
    });
}

// Each call adds a new scroll window and leaves any earlier one in place, so a rebuild has to
// remove the old one first.
void ProfileSubPage::addScrollList(engine::Node* container, const std::string& scrollName, float contentHeight) {
    const engine::Size win = winSize();
    const engine::Size view(win.width, win.height - kListTopInset - kListBottom);
    engine::ScrollView* scroll = engine::ScrollView::create(view, container);
    scroll->setDirection(engine::ScrollView::Direction::VERTICAL);
    scroll->setPosition(0.0f, kListBottom);
    scroll->setName(scrollName);
    addChild(scroll);
    container->setContentSize(engine::Size(win.width, contentHeight));
    scroll->setContentSize(engine::Size(win.width, contentHeight));
    // Lines up the top of the list with the top of the view. In a 1920 high window the view is
    // 1385 high: a list of 3000 gets offset -1615, and a short one of 500 gets 885, so it hangs
    // from the top.
    scroll->setContentOffset(engine::Vec2(0.0f, view.height - contentHeight), false);
    InformationManager::getInstance()->onAddScrollViewDi(this, kListBottom, kListTopInset);
}

void ProfileSubPage::onSortBtn(MySprite* button) {
    GameData::getInstance()->playEffect(kClickSound, false);
    auto* label = button ? dynamic_cast<engine::Label*>(button->getChildByName(kSortLabelName)) : nullptr;
    // The word changes only when the label can show it, which keeps the two in step. Without a
    // label the list is rebuilt in the old order.
    if (label) {
        m_sortStr = nextSortWord(m_sortStr);
        // Stored before rebuildList, so a list that reads the stored word already gets the new
        // order.
        storeSortStr(m_sortStr);
        label->setString(sortText(m_sortStr));
        fitWidth(label, kSortTextMaxWidth);
    }
    rebuildList();
}
