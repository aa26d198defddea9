/*
 * Runs an overlay in which the player picks a profile picture or banner and can open the rename
 * dialog. openOn() puts the card on a scene, entering the scene builds it, and each tab builds its
 * picker the first time it is shown. One pair of templates serves both pickers, with their
 * differences held in a PickerLook. A choice is stored through InformationManager and then
 * announced as "onInputName"; this card listens to that as well, so its preview is redrawn by the
 * same path as other observers.
 */
#include "profile/UserDisplayDialog.h"

#include <cmath>
#include <new>
#include <string>

#include "bridge/FirebaseAnalyticsService.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "kit/MySprite.h"
#include "kit/XalUtils.h"
#include "profile/InputDialog.h"
#include "profile/ProfileKit.h"
#include "state/GameData.h"
#include "stats/BannerModel.h"
#include "stats/InformationManager.h"
#include "stats/PictureModel.h"

namespace {

using namespace profilekit;

const char* const kCardPicture = "user/grtc_bg_4.png";
const char* const kPlatePicture = "user/grtc_bg_3.png";
const char* const kRenamePicture = "user/grtc_bg_3_2.png";
const char* const kActiveTabPicture = "user/grtc_bt_3.png";
const char* const kInactiveTabPicture = "user/grtc_bt_4.png";
const char* const kBannerCellPicture = "user/grtc_bg_5.png";
const char* const kBannerHighlightPicture = "user/grtc_bg_5_2.png";
const char* const kPictureHighlightPicture = "user/grtc_bg_4_2.png";
const char* const kLockPicture = "rank/suo.png";

const char* const kCardName = "pictureSp";
const char* const kAvatarName = "mPictureSp";
const char* const kPlateName = "bannerSp";
const char* const kBannerName = "userBanner";
const char* const kNameName = "name";
const char* const kTabTitleName = "mTitle";
const char* const kRenameDialogName = "mInputDialog";

// 204 of 255, so the backdrop is 80 percent opaque.
const uint8_t kBackdropOpacity = 204;
const int kBackdropZ = -1;
const int kCardZ = 2;
const int kAvatarZ = 100;
const int kTabZ = 1;
const int kCloseZ = 10;
// Above the cells, which are added at the default order, so the marker is never covered by a
// picture.
const int kHighlightZ = 10;
const float kCardOffsetX = -203;
const float kCardTopGap = 130;
const float kBannerInset = 16;
const float kNameRightGap = 110;
const float kRenameOffset = 120;
const float kTabOffsetX = 170;
const float kTabTopGap = 265;
const float kTabTextSize = 40;
const engine::Color3B kActiveTabColour(251, 215, 255);
const engine::Color3B kInactiveTabColour(99, 101, 157);
const engine::Color3B kLockedTint(100, 100, 100);
// Space kept free under the picker; kPickerTopInset is kept free above it. A window 1280 high
// leaves a view of 1280 - 330 - 290 = 660.
const float kPickerBottom = 290;
const float kPickerTopInset = 330;
const float kCellDrop = 5;

void click() { GameData::getInstance()->playEffect(kClickSound, false); }

engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return engine::Vec2(size.width / 2, size.height / 2);
}

// The records of a table, owned first, then not yet owned, each in table order; other unlock
// values are never listed.
template <typename Model>
void fillList(std::vector<engine::RefPtr<Model>>& list, int count, Model* (InformationManager::*at)(int) const) {
    InformationManager* info = InformationManager::getInstance();
    // Unlock values of 1, 0, 2, 0 in table order give the records 1, 3 and then 0, and record 2 is
    // left out. The list holds counted references to the records.
    for (int unlock : {0, 1}) {
        for (int i = 0; i < count; ++i) {
            Model* model = (info->*at)(i);
            if (model && model->getIsUnlock() == unlock) list.emplace_back(model);
        }
    }
}

}  // namespace

// Everything in which the two pickers differ. The cells' callbacks keep a reference to the look
// they were built with, so an instance has to outlive every card.
struct UserDisplayDialog::PickerLook {
    const char* scrollName;
    const char* containerName;
    const char* otherScrollName;
    int perRow;
    // Horizontal offsets from the window's centre. Only the first perRow entries are read, and
    // perRow must not exceed 4.
    float columns[4];
    float rowPitch;
    // Null: the record's picture is the cell itself.
    const char* cellPicture;
    const char* highlightPicture;
    // The name under which the choice is reported to analytics; kind appears in log messages only.
    const char* userProperty;
    const char* kind;
    // Getter and setter of the same stored choice. They have to match, since onChoose() compares
    // with one and writes through the other.
    int (InformationManager::*current)() const;
    void (InformationManager::*store)(int);
};

namespace {

const UserDisplayDialog::PickerLook* pictureLook();
const UserDisplayDialog::PickerLook* bannerLook();

}  // namespace

// Registered at construction, so the notification can arrive before the card is built;
// updateUser() checks for that.
UserDisplayDialog::UserDisplayDialog() {
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](engine::Ref* sender) { updateUser(sender); }, "onInputName", nullptr);
}

UserDisplayDialog::~UserDisplayDialog() { engine::NotificationCenter::getInstance()->removeObserver(this, "onInputName"); }

// Returns null when there is no scene, no memory or init() fails. Until autorelease() the object
// belongs to this function, hence the explicit delete; afterwards the scene keeps it alive and the
// caller gets a borrowed pointer.
UserDisplayDialog* UserDisplayDialog::openOn(engine::Node* scene) {
    if (!scene) return nullptr;
    auto* card = new (std::nothrow) UserDisplayDialog();
    if (!card) return nullptr;
    if (!card->init()) {
        delete card;
        return nullptr;
    }
    card->autorelease();
    card->setName(kNodeName);
    scene->addChild(card, kDialogZOrder);
    return card;
}

bool UserDisplayDialog::init() { return engine::Node::init(); }

void UserDisplayDialog::onEnter() {
    // The view is built on entering rather than in init(). As a node can enter more than once,
    // initView() guards itself with m_built.
    engine::Node::onEnter();
    initView();
}

void UserDisplayDialog::onExit() {
    unscheduleAllCallbacks();
    engine::Node::onExit();
}

void UserDisplayDialog::initView() {
    if (m_built) return;
    m_built = true;
    FirebaseAnalyticsService::getInstance()->trackEventThinking("click_person");
    // Everything visible is a child of this backdrop, and later lookups start from it by name.
    engine::Node* backdrop = addTouchMask(this, kBackdropName, kBackdropOpacity, kBackdropZ, [] { return true; });
    buildCard(backdrop);

    const engine::Size win = winSize();
    for (const char* kind : {kPictureTab, kBannerTab}) {
        // Copied into a string that the tap callback captures by value, so it stays valid after
        // this loop has ended. The tab node gets the same text as its name, which onBtnCallBack()
        // compares with.
        const std::string tabKind = kind;
        MySprite* tab = xal_CreateMySprite(kActiveTabPicture,
                                           [this, tabKind](engine::Ref*) {
                                               click();
                                               onBtnCallBack(tabKind);
                                           },
                                           kClickEffectNone);
        // Picture tab 170 left of the centre, banner tab 170 right of it.
        const float side = tabKind == kPictureTab ? -1.0f : 1.0f;
        tab->setPosition(win.width / 2 + side * kTabOffsetX, win.height - kTabTopGap);
        tab->setName(kind);
        backdrop->addChild(tab, kTabZ);
        engine::Label* title =
            GameData::getInstance()->onLabelStr(tabKind == kPictureTab ? "profilepicture" : "banner", kComicFont,
                                                kTabTextSize, kActiveTabColour, centreOf(tab));
        title->setName(kTabTitleName);
        tab->addChild(title);
    }
    // Both tabs start out in the active look, and this call corrects the other one and builds the
    // first picker. It has to follow the loop, since onBtnCallBack() returns at once if either tab
    // is missing.
    onBtnCallBack(kPictureTab);

    addCloseButton(backdrop, kCloseZ, [this](engine::Ref* sender) {
        click();
        onExitBtn(sender);
    });
}

// Nests the preview: the card holds the avatar and the plate, and the plate holds the banner, the
// name and the rename button. updateUser() walks down the same names, so moving a node to another
// parent needs a change there too.
void UserDisplayDialog::buildCard(engine::Node* backdrop) {
    const engine::Size win = winSize();
    engine::Sprite* card = xal_CreateSprite(kCardPicture);
    card->setPosition(win.width / 2 + kCardOffsetX, win.height - kCardTopGap);
    card->setName(kCardName);
    backdrop->addChild(card, kCardZ);
    engine::Sprite* avatar = makePicture(currentPictureIcon());
    avatar->setPosition(centreOf(card));
    avatar->setName(kAvatarName);
    card->addChild(avatar, kAvatarZ);

    // Shared by the plate and the smaller button on it, so a tap on either starts renaming.
    auto rename = [this](engine::Ref*) {
        click();
        onInputLayer();
    };
    MySprite* plate = xal_CreateMySprite(kPlatePicture, rename, kClickEffectNone);
    plate->setAnchorPoint(engine::Vec2(0, 0.5f));
    // The plate's left edge touches the card's right edge at half its height.
    plate->setPosition(card->getContentSize().width, card->getContentSize().height / 2);
    plate->setName(kPlateName);
    card->addChild(plate);
    const engine::Size plateSize = plate->getContentSize();

    engine::Sprite* banner = makePicture(currentBannerIcon());
    banner->setAnchorPoint(engine::Vec2(0, 0.5f));
    banner->setPosition(kBannerInset, plateSize.height / 2);
    banner->setName(kBannerName);
    plate->addChild(banner);

    engine::Label* name = makeNameLabel();
    // Anchored at the right, so a longer name grows to the left, away from the space kept for the
    // rename button.
    name->setAnchorPoint(engine::Vec2(1, 0.5f));
    name->setName(kNameName);
    plate->addChild(name);
    limitWidth(name, kNameMaxWidth);
    placeName(plate);

    MySprite* renameButton = xal_CreateMySprite(kRenamePicture, rename, kClickEffectNone);
    renameButton->setAnchorPoint(engine::Vec2(0, 0.5f));
    renameButton->setPosition(centreOf(plate) + engine::Vec2(kRenameOffset, 0));
    renameButton->setName("mRenameBtn");
    plate->addChild(renameButton);
}

void UserDisplayDialog::placeName(engine::Node* plate) {
    // Fixes the name's right end at 110 before the plate's right edge: on a plate 500 wide that is
    // x 390.
    engine::Node* name = plate->getChildByName(kNameName);
    if (!name) return;
    const engine::Size size = plate->getContentSize();
    name->setPosition(size.width - kNameRightGap, size.height / 2);
}

// ---- Tabs and pickers --------------------------------------------------------------------

void UserDisplayDialog::onBtnCallBack(std::string kind) {
    engine::Node* backdrop = getChildByName(kBackdropName);
    engine::Node* pictureTab = backdrop ? backdrop->getChildByName(kPictureTab) : nullptr;
    engine::Node* bannerTab = backdrop ? backdrop->getChildByName(kBannerTab) : nullptr;
    if (!pictureTab || !bannerTab) return;
    for (engine::Node* tab : {pictureTab, bannerTab}) {
        // The tab whose name equals kind becomes active and the other inactive, in picture and in
        // title colour.
        const bool active = tab->getName() == kind;
        replaceFrame(tab, active ? kActiveTabPicture : kInactiveTabPicture);
        if (engine::Node* title = tab->getChildByName(kTabTitleName)) {
            title->setColor(active ? kActiveTabColour : kInactiveTabColour);
        }
    }
    // Any kind other than the banner tab's leads to the picture picker.
    if (kind == kBannerTab) {
        addBannerScrollView();
    } else {
        addPictureScrollView();
    }
}

void UserDisplayDialog::addPictureScrollView() { addPicker(*pictureLook(), m_pictureList); }

void UserDisplayDialog::addBannerScrollView() { addPicker(*bannerLook(), m_bannerList); }

// Shows one picker and hides the other. The first call for a look builds it: records are listed,
// laid out as cells in rows from the top, and wrapped in a scroll window. The record list is kept
// in the card.
template <typename Model>
void UserDisplayDialog::addPicker(const PickerLook& look, std::vector<engine::RefPtr<Model>>& list) {
    engine::Node* backdrop = getChildByName(kBackdropName);
    if (!backdrop) return;
    if (engine::Node* other = backdrop->getChildByName(look.otherScrollName)) other->setVisible(false);
    if (engine::Node* existing = backdrop->getChildByName(look.scrollName)) {
        // Built once per card; switching tabs only shows it again.
        existing->setVisible(true);
        return;
    }
    engine::Node* container = engine::Node::create();
    container->setName(look.containerName);
    // One marker serves all cells and stays hidden until something is chosen. It must be in the
    // container before the cells are made, because activating the current cell makes onChoose()
    // look for it next to that cell.
    engine::Sprite* highlight = xal_CreateSprite(look.highlightPicture);
    highlight->setName(kHighlightName);
    highlight->setVisible(false);
    container->addChild(highlight, kHighlightZ);

    InformationManager* info = InformationManager::getInstance();
    if (list.empty()) {
        // Decided at compile time, as each branch fits only one element type and the other would
        // not compile for it.
        if constexpr (std::is_same<Model, PictureModel>::value) {
            fillList(list, info->getPictureCount(), &InformationManager::getPictureModel);
        } else {
            fillList(list, info->getBannerCount(), &InformationManager::getBannerModel);
        }
        if (list.empty()) engine::log::warn(kTag, std::string("no ") + look.kind + " to pick: its table lists none");
    }

    const engine::Size win = winSize();
    const int n = static_cast<int>(list.size());
    // Division rounded up: 9 records at 4 per row give (9 + 3) / 4 = 3 rows.
    const int rows = (n + look.perRow - 1) / look.perRow;
    const int current = (info->*look.current)();
    GameData* gd = GameData::getInstance();
    int next = 0;
    // Counts down because y grows upwards, so the first records land at the top. With 3 rows and a
    // pitch of 170 the row centres are 505, 335 and 165. By r = 0 all records are placed, and that
    // turn adds nothing.
    for (int r = rows; r >= 0; --r) {
        for (int column = 0; column < look.perRow && next < n; ++column) {
            Model* model = list[next++].get();
            const engine::Vec2 at(win.width / 2 + look.columns[column], r * look.rowPitch - kCellDrop);
            // The callback holds its own counted reference, so the record exists for as long as
            // its cell can be tapped.
            engine::RefPtr<Model> keep(model);
            auto tap = [this, &look, keep](engine::Ref* sender) { onChoose(look, sender, keep.get()); };
            MySprite* cell = nullptr;
            engine::Sprite* picture = nullptr;
            if (look.cellPicture) {
                cell = xal_CreateMySprite(look.cellPicture, tap, kClickEffectNone);
                picture = makePicture(model->getIcon());
                picture->setPosition(centreOf(cell));
                cell->addChild(picture);
            } else {
                cell = xal_CreateMySprite(gd->getRealPath(model->getIcon()), tap, kClickEffectNone);
                picture = cell;
            }
            // onChoose() reads the id from this tag, and it also needs the cell's position and
            // parent. All three therefore have to be set before the activation below.
            cell->setTag(model->getId());
            // Lets a drag that begins on a cell still reach the scroll window.
            cell->setIsSwallowTouch(false);
            cell->setPosition(at);
            container->addChild(cell);
            // The current choice is activated before any lock applies, so it is highlighted
            // even when it is not owned.
            if (model->getId() == current) cell->activate();
            // Zero means owned. Other cells are disabled, tinted and covered with a lock; in the
            // banner picker the tint falls on the inner picture and not on the cell's frame.
            if (model->getIsUnlock() != 0) {
                cell->setEnabled(false);
                picture->setColor(kLockedTint);
                engine::Sprite* lock = xal_CreateSprite(kLockPicture);
                lock->setPosition(centreOf(cell));
                lock->setName("mLock");
                cell->addChild(lock);
            }
        }
    }

    const float viewHeight = win.height - kPickerTopInset - kPickerBottom;
    engine::ScrollView* scroll = engine::ScrollView::create(engine::Size(win.width, viewHeight), container);
    scroll->setDirection(engine::ScrollView::Direction::VERTICAL);
    scroll->setPosition(0, kPickerBottom);
    scroll->setName(look.scrollName);
    backdrop->addChild(scroll);
    // Half a row more than the rows need, which leaves room above the first one: 3 rows at 170
    // make 595, and the top row's centre is 90 below that edge.
    const float contentHeight = (rows + 0.5f) * look.rowPitch;
    scroll->setContentSize(engine::Size(win.width, contentHeight));
    // Aligns the top edges. Content of 595 in a view of 660 gives +65, while taller content gives
    // a negative offset and opens at its first row.
    scroll->setContentOffset(engine::Vec2(0, viewHeight - contentHeight), false);
    info->onAddScrollViewDi(backdrop, kPickerBottom, kPickerTopInset);
}

// Runs for taps and also for the activation during the build. The cell supplies id and position,
// the record supplies ownership and display name.
template <typename Model>
void UserDisplayDialog::onChoose(const PickerLook& look, engine::Ref* sender, Model* model) {
    engine::Node* backdrop = getChildByName(kBackdropName);
    engine::Node* scroll = backdrop ? backdrop->getChildByName(look.scrollName) : nullptr;
    // Cells of the hidden picker stay in the tree, so their taps are dropped here. During the
    // build the scroll window has no place in the backdrop yet, and a null result lets the
    // activation through.
    if (scroll && !scroll->isVisible()) return;
    click();
    auto* cell = dynamic_cast<engine::Node*>(sender);
    engine::Node* parent = cell ? cell->getParent() : nullptr;
    if (!parent) return;
    engine::Node* highlight = parent->getChildByName(kHighlightName);
    if (!highlight) return;
    InformationManager* info = InformationManager::getInstance();
    const int id = cell->getTag();
    // Only what is owned can be picked; the stored choice may stand again as it is.
    if (model->getIsUnlock() != 0 && id != (info->*look.current)()) {
        // This return comes before any change, so the marker and the stored choice remain as they
        // were.
        engine::log::warn(kTag, std::string(look.kind) + " " + std::to_string(id) + " is not owned; not picked");
        return;
    }
    highlight->setVisible(true);
    // Both nodes are children of the same container, so the position can be copied without
    // conversion.
    highlight->setPosition(cell->getPosition());
    FirebaseAnalyticsService::getInstance()->trackEventThinking_User(look.userProperty, model->getDisplayName(),
                                                                    "string");
    (info->*look.store)(id);
    // Posted after the choice is stored, because the observers fetch the current icons when they
    // are called and would otherwise redraw the old ones.
    engine::NotificationCenter::getInstance()->postNotification("onInputName");
}

namespace {

const UserDisplayDialog::PickerLook* pictureLook() {
    // Being static, the look keeps its address for the whole run, which the references in the cell
    // callbacks rely on. Four columns lie 160 apart, symmetric about the centre.
    static const UserDisplayDialog::PickerLook look{UserDisplayDialog::kPictureScrollName,
                                                    UserDisplayDialog::kPictureContainerName,
                                                    UserDisplayDialog::kBannerScrollName,
                                                    4,
                                                    {-240, -80, 80, 240},
                                                    170,
                                                    nullptr,
                                                    kPictureHighlightPicture,
                                                    "profile_picture",
                                                    "picture",
                                                    &InformationManager::getCurPictureNum,
                                                    &InformationManager::setCurPictureNum};
    return &look;
}

const UserDisplayDialog::PickerLook* bannerLook() {
    // Two banners per row at 160 either side of the centre; the two zeros only fill the array and
    // are not read. A cell picture is given, so the banner is drawn as a child on top of it.
    static const UserDisplayDialog::PickerLook look{UserDisplayDialog::kBannerScrollName,
                                                    UserDisplayDialog::kBannerContainerName,
                                                    UserDisplayDialog::kPictureScrollName,
                                                    2,
                                                    {-160, 160, 0, 0},
                                                    160,
                                                    kBannerCellPicture,
                                                    kBannerHighlightPicture,
                                                    "profile_banner",
                                                    "banner",
                                                    &InformationManager::getCurBannerNum,
                                                    &InformationManager::setCurBannerNum};
    return &look;
}

}  // namespace

// ---- Refresh, rename and close -----------------------------------------------------------

void UserDisplayDialog::updateUser(engine::Ref*) {
    // Called before the lookups, so it happens even if this card has no nodes yet.
    GameData::getInstance()->updatePicture(engine::Director::getInstance()->getRunningScene());
    engine::Node* backdrop = getChildByName(kBackdropName);
    engine::Node* card = backdrop ? backdrop->getChildByName(kCardName) : nullptr;
    if (!card) return;
    replaceFrame(card->getChildByName(kAvatarName), currentPictureIcon());
    engine::Node* plate = card->getChildByName(kPlateName);
    if (!plate) return;
    replaceFrame(plate->getChildByName(kBannerName), currentBannerIcon());
    if (auto* name = dynamic_cast<engine::Label*>(plate->getChildByName(kNameName))) {
        // New text changes the label's width, so it is limited and placed again, in the same order
        // as in buildCard().
        name->setString(InformationManager::getInstance()->getGameNameToShow());
        limitWidth(name, kNameMaxWidth);
        placeName(plate);
    }
}

void UserDisplayDialog::onInputLayer() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // The dialog is found by its name on the scene, so a second tap does not open another one
    // while it is there.
    if (!scene || scene->getChildByName(kRenameDialogName)) return;
    InputDialog* dialog = InputDialog::create();
    if (!dialog) return;
    dialog->setName(kRenameDialogName);
    scene->addChild(dialog, kDialogZOrder);
}

void UserDisplayDialog::onExitBtn(engine::Ref*) {
    // Later calls do nothing once closing has begun. Removing the card can release its last
    // reference, so removeFromParent() has to stay the final statement and no member may be used
    // after it.
    if (m_closed) return;
    m_closed = true;
    removeFromParent();
}
