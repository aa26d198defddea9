/*
 * Shows a language name with a tick box and turns a tap into a language change. Whether the row is
 * ticked is worked out afresh by tickPicture, which compares the row's type with the manager's
 * current one whenever the row is built, re-targeted or notified. The tap handler changes no
 * picture itself; the redraw belongs to the notification observer. That observer lasts from
 * constructor to destructor, whereas the touch listener lasts only from onEnter to onExit.
 */
#include "kit/LanguageListItem.h"

#include <cmath>

#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/NotificationCenter.h"
#include "engine/Touch.h"
#include "kit/MultiLanguageManager.h"
#include "kit/MySelfLabelTTF.h"
#include "kit/XalUtils.h"
#include "state/GameData.h"

namespace {

const float kNameFontSize = 40.0f;
const float kTickBoxFromRight = 100.0f;
const float kNameFromLeft = 0.1f;

}  // namespace

LanguageListItem::LanguageListItem() {
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](engine::Ref* object) { onLanguageChanged(object); },
        MultiLanguageManager::kLanguageNotification, nullptr);
}

LanguageListItem::~LanguageListItem() {
    // The registered lambda holds this, so it has to go with the row; a later notification would
    // otherwise call into a destroyed object.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

LanguageListItem* LanguageListItem::create(int type, const std::string& displayName) {
    auto* item = new (std::nothrow) LanguageListItem();
    if (!item) return nullptr;
    item->m_languageType = type;
    item->m_displayName = displayName;
    if (!item->initWithFile(kRowPicture)) {
        // The row is not in the autorelease pool yet, so a plain delete frees it exactly once.
        delete item;
        return nullptr;
    }
    item->autorelease();
    // Runs after the type is set and the picture loaded: the tick picture depends on the one, the
    // layout on the size from the other.
    item->initView();
    return item;
}

void LanguageListItem::initView() {
    m_nameLabel = MySelfLabelTTF::create(m_displayName, kNameFontSize, engine::Size::ZERO,
                                         engine::TextHAlignment::LEFT,
                                         engine::TextVAlignment::CENTER);
    m_nameLabel->setColor(engine::Color3B::WHITE);
    m_nameLabel->setName(kNameLabelName);
    m_nameLabel->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
    addChild(m_nameLabel);

    m_tickBox = xal_CreateSprite(tickPicture());
    m_tickBox->setName(kTickBoxName);
    addChild(m_tickBox);
    engine::Sprite* emptyBox = xal_CreateSprite(kEmptyBoxPicture);
    const engine::Size& tick = m_tickBox->getContentSize();
    emptyBox->setPosition(tick.width / 2, tick.height / 2);
    // As a child of the tick box it follows when layoutParts moves the box, and it stays in place
    // when the box's texture is swapped.
    m_tickBox->addChild(emptyBox, -1);
    layoutParts();
}

void LanguageListItem::updateView(int type, const std::string& displayName) {
    m_languageType = type;
    m_displayName = displayName;
    if (m_nameLabel) m_nameLabel->updateView(displayName);
    setTexture(kRowPicture);
    if (m_tickBox) m_tickBox->setTexture(tickPicture());
    // Placement reads the row's size, so it comes after the texture change.
    layoutParts();
}

void LanguageListItem::onLanguageChanged(engine::Ref*) {
    setTexture(kRowPicture);
    if (m_tickBox) m_tickBox->setTexture(tickPicture());
    layoutParts();
}

// In a row 600 wide the tick box goes to x 500 and the name to x 60, from where its middle-left
// anchor lets it extend to the right.
void LanguageListItem::layoutParts() {
    const engine::Size& row = getContentSize();
    if (m_tickBox) m_tickBox->setPosition(row.width - kTickBoxFromRight, row.height / 2);
    if (m_nameLabel) m_nameLabel->setPosition(row.width * kNameFromLeft, row.height / 2);
}

const char* LanguageListItem::tickPicture() const {
    return m_languageType == MultiLanguageManager::getInstance()->getCurLanguageType()
               ? kTickedPicture
               : kEmptyBoxPicture;
}

// In the row's own coordinates, to match the points from convertToNodeSpace in the touch handlers.
engine::Rect LanguageListItem::rowRect() const {
    const engine::Size& row = getContentSize();
    return engine::Rect(0, 0, row.width, row.height);
}

void LanguageListItem::onEnter() {
    engine::Sprite::onEnter();
    // Entering again without an exit keeps the one listener, so a tap is not handled twice.
    if (m_touchListener) return;
    m_touchListener = engine::EventListenerTouchOneByOne::create();
    // The list under the rows must still scroll.
    m_touchListener->setSwallowTouches(false);
    m_touchListener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) {
        return onTouchBegan(t, e);
    };
    m_touchListener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    m_touchListener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_touchListener, this);
}

void LanguageListItem::onExit() {
    if (m_touchListener) {
        getEventDispatcher()->removeEventListener(m_touchListener);
        // Cleared so that the next onEnter registers a new listener.
        m_touchListener = nullptr;
    }
    engine::Sprite::onExit();
}

bool LanguageListItem::onTouchBegan(engine::Touch* touch, engine::Event*) {
    m_touchBeginPoint = convertToNodeSpace(touch->getLocation());
    if (!rowRect().containsPoint(m_touchBeginPoint)) return false;
    m_moved = false;
    return true;
}

void LanguageListItem::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (m_moved) return;
    engine::Vec2 point = convertToNodeSpace(touch->getLocation());
    // Starting at y 40, y 45 is still a tap but y 46 is not. Sideways movement within the row does
    // not count. Once set, m_moved holds even if the finger comes back, until a new touch begins
    // in the row.
    if (!rowRect().containsPoint(point) || std::fabs(point.y - m_touchBeginPoint.y) > kTapSlop) {
        m_moved = true;
    }
}

void LanguageListItem::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (m_moved) return;
    engine::Vec2 point = convertToNodeSpace(touch->getLocation());
    if (!rowRect().containsPoint(point)) return;
    GameData::getInstance()->playEffect("Sound/click.mp3", false);
    auto* languages = MultiLanguageManager::getInstance();
    // Tapping the current language still plays the click but changes nothing.
    if (m_languageType != languages->getCurLanguageType()) languages->changeLanguage(m_languageType);
}
