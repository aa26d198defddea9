/*
 * Builds a scrolling page of player figures and keeps parts of it current through notifications.
 * initView() lays out a fixed card and a scroll window whose container receives five panels, and
 * each panel reads its numbers from InformationManager or GameData while it is built. Later
 * notifications reach the handlers, which find nodes again by name or tag and change them in
 * place, so the names given while building are a contract with the handlers. The observers exist
 * from construction to destruction, which is why the handlers accept a page that is not built yet.
 */
#include "profile/UserDialog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "bridge/FirebaseAnalyticsService.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "kit/MultiLanguageManagerLabel.h"
#include "kit/MySprite.h"
#include "kit/XalUtils.h"
#include "profile/AchievementLayer.h"
#include "profile/GalleryLayer.h"
#include "profile/GallerySelection.h"
#include "profile/ProfileKit.h"
#include "profile/ProfileSubPage.h"
#include "profile/UserDisplayDialog.h"
#include "state/GameData.h"
#include "state/models/SongModel.h"
#include "stats/AchievementModel.h"
#include "stats/GalleryModel.h"
#include "stats/InformationManager.h"
#include "stats/RankShare.h"

namespace {

using namespace profilekit;

const char* const kBackgroundPicture = "rank/phz_bg_1.jpg";
const char* const kTopBarPicture = "rank/phz_bg_1_2.png";
const char* const kCardPicture = "user/grxx_pic_1.png";
const char* const kBarPanelPicture = "user/grxx_bg_1.png";
const char* const kRankPanelPicture = "user/grxx_bg_2.png";
const char* const kGradeHolderPicture = "rank/phtc_bg_1.png";
const char* const kSongsIcon = "user/grxx_ic_1.png";
const char* const kAchievementIcon = "user/grxx_ic_2.png";
const char* const kGalleryIcon = "user/grxx_ic_3.png";
const char* const kMorePicture = "user/grxx_bt_1.png";
const char* const kPreviewSlotPicture = "user/grxx_bg_3.png";
const char* const kPreviewFramePicture = "user/grxx_pic_1_2.png";
const char* const kGalleryCellPicture = "shop/img_frame_nor.png";
const char* const kNameTagPicture = "shop/label.png";
// Index 0 is the picture ending in 5 and index 4 the one ending in 1. The same index picks the
// place in kGradePlaces and the getter in addGradesPanel(), so the three lists must be reordered
// together.
const char* const kGradeIcons[] = {"mod/gst2_ic_5.png", "mod/gst2_ic_4.png", "mod/gst2_ic_3.png",
                                   "mod/gst2_ic_2.png", "mod/gst2_ic_1.png"};
// Offsets from the holder's centre: the first grade stands alone on the left, the other four form
// two columns of two, 38 above and 38 below the middle.
const engine::Vec2 kGradePlaces[] = {{-235, 0}, {-40, 38}, {-40, -38}, {155, 38}, {155, -38}};

// Building and lookup must use the same constant: a lookup by another name finds nothing, and the
// handlers then skip that node silently.
const char* const kIconName = "userIcon";
const char* const kBannerName = "userBanner";
const char* const kNameName = "name";
const char* const kAchievementNumName = "mAchievementNum";
const char* const kGalleryNumName = "mGalleryNum";
const char* const kSlotFrameName = "mAchievementIcon";
const char* const kSlotIconName = "mAchievementIconSp";
const char* const kSlotTitleName = "mAchievementName";

const engine::Color3B kTitleColour(119, 110, 215);
const engine::Color3B kFigureTitleColour(69, 75, 157);
const engine::Color3B kValueColour(147, 175, 219);
// Near black, given as the colour of gallery pictures that are still locked.
const engine::Color3B kLockedTint(14, 14, 14);
const engine::Color4B kGradeOutline(7, 7, 42, 255);

// Card.
const float kCardX = 70;
const float kCardTopGap = 30;
const float kAvatarOffset = -168;
const float kBannerOffset = -110;
const float kNameOffset = 40;
// Puts the avatar above the banner, which is added later but at the default order.
const int kAvatarZ = 1;
const float kTopBarRise = 15;
const float kDesignHeight = 1280;

// Column and scroll window.
const float kSongsY = 1350;
const float kGradesY = 1220;
const float kRankY = 1090;
const float kAchievementY = 940;
const float kGalleryY = 590;
// Has to cover every panel: the highest centre is at 1350 and the lowest gallery row is centred at
// 590 - 405 = 185. Moving a panel or adding a row means checking this height too.
const float kContainerHeight = 1380;
const float kScrollBottom = 150;
// Taken off the window height to get the view height. With the view starting at 150, a window 1280
// high gives a view of 905 that ends at 1055, leaving 225 free at the top for the card.
const float kScrollInset = 375;

// Texts.
const float kPanelTitleSize = 37;
const float kPanelCountSize = 30;
const float kCountGap = 12;
const float kGradeCountSize = 56;
const int kGradeOutlineWidth = 4;
const float kGradeKerning = 10;
const float kGradeCountInset = 7;
const float kOrnamentOffset = 315;
const float kFigureTitleSize = 35;
const float kFigureValueSize = 37;
const float kFigureValueDrop = 70;
const float kFigureTitleMaxWidth = 200;
const float kFigureColumn = 230;
const float kFigureTitleRise = 35;
const float kSongsIconOffset = -340;
const float kSongsTitleOffset = -270;

// Entry panels.
const float kEntryIconOffset = -340;
const float kEntryMoreOffset = 340;
const float kEntryMoreTextSize = 35;
const float kEntryMoreTextGap = 10;
// Measured from the right edge of the "More" picture and added to the width of its text, so it has
// to span that picture as well as the gap to the dot.
const float kEntryRedDotGap = 65;
const float kEntryTitleOffset = -270;
const int kRedDotZ = 10;
// Distances below the panel's centre; they are negated when the slots are placed. The slots are
// children of the bar but lie lower than its middle.
const float kAchievementRows[] = {110, 235};
const float kAchievementColumns[] = {-170, 190};
const float kSlotFrameOffset = -110;
const float kSlotTitleOffset = 50;
const float kSlotTitleSize = 33;
const float kSlotTitleWidth = 200;
// Distances below the panel's centre, negated in the same way as the achievement rows.
const float kGalleryRows[] = {165, 405};
const float kGalleryColumns[] = {-240, 0, 240};
const float kGalleryPictureDrop = 13;
const float kGalleryPictureScale = 0.92f;
const float kNameTagDrop = 20;
const float kNameTagScale = 1.3f;
const float kNameTagTextSize = 18;
const float kNameTagTextShift = 3;
const char* const kLockedLabel = "???";

// Upper limit for what a single song adds to the average.
const float kFullCompletion = 100.0f;

// Gives for example "(12 / 80)". Two ints of at most 11 characters each, the 5 fixed characters
// and the terminator need 28 bytes, so 48 leaves room.
std::string fraction(int done, int total) {
    char text[48];
    std::snprintf(text, sizeof text, "(%d / %d)", done, total);
    return text;
}

// Needed where an existing label gets a new string: setString() takes finished text, whereas
// onLabelStr() is handed the key.
std::string translated(const std::string& key) { return MultiLanguageManagerLabel::getInstance()->getNewString(key); }

// The centre in the node's own coordinates, which is what its children are placed in. The node's
// scale and position play no part.
engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return engine::Vec2(size.width / 2, size.height / 2);
}

// Takes a translation key, while markerText() takes text that is ready to show. Both anchor the
// label at its left middle, so a longer translation grows to the right and never moves the start
// of the line.
engine::Label* markerTitle(const std::string& key, float size, engine::Vec2 at) {
    engine::Label* label = GameData::getInstance()->onLabelStr(key, kMarkerFont, size, kTitleColour, at);
    label->setAnchorPoint(engine::Vec2(0, 0.5f));
    return label;
}

engine::Label* markerText(const std::string& text, float size, engine::Color3B colour, engine::Vec2 at) {
    engine::Label* label = GameData::getInstance()->onLabelDi(text, size, colour, at, kMarkerFont);
    label->setAnchorPoint(engine::Vec2(0, 0.5f));
    return label;
}

// The x of the node's right side in its parent's coordinates. A node at x 100 that is 200 wide at
// scale 1 ends at 300 with anchor 0 and at 200 with anchor 0.5. Callers use it to put a count
// after a title whose width depends on the language.
float rightEdge(const engine::Node* node) {
    return node->getPosition().x + node->getContentSize().width * node->getScaleX() * (1 - node->getAnchorPoint().x);
}

// A button of a scroll window: the window still scrolls when a drag starts on it.
MySprite* scrollButton(const char* picture, const MySpriteCallback& onTap) {
    // Made without a click effect; the callbacks play the sound themselves through click().
    MySprite* button = xal_CreateMySprite(picture, onTap, kClickEffectNone);
    button->setIsSwallowTouch(false);
    return button;
}

void click() { GameData::getInstance()->playEffect(kClickSound, false); }

}  // namespace

// The selection object is created with the page and held by it, so it is ready before the first
// gallery page is opened. The observers capture the bare page pointer and are registered under
// this page as target.
UserDialog::UserDialog() : m_gallerySelection(GallerySelection::create()) {
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    centre->addObserver(this, [this](engine::Ref* sender) { onInputName(sender); }, "onInputName", nullptr);
    centre->addObserver(this, [this](engine::Ref* sender) { onUpdateRed(sender); }, "onUpdateRed", nullptr);
    centre->addObserver(this, [this](engine::Ref* sender) { onAchievementNode(sender); }, "onAchievementNode",
                        nullptr);
}

// Must remove every name the constructor registered. An observer left behind would call through a
// pointer to a destroyed page.
UserDialog::~UserDialog() {
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    centre->removeObserver(this, "onInputName");
    centre->removeObserver(this, "onUpdateRed");
    centre->removeObserver(this, "onAchievementNode");
}

bool UserDialog::init() { return engine::Node::init(); }

// Sub-pages are removed before the base class handles the exit, while the page can still be asked
// for its scene.
void UserDialog::onExit() {
    unscheduleAllCallbacks();
    // The sub-pages live on the scene, not in the page, and their buttons call into the page.
    removeSubPages();
    engine::Node::onExit();
}

void UserDialog::removeSubPages() {
    // The scene the page hangs in comes first, because the running scene may already be another
    // one during a scene change. The running scene is only the fallback, and with neither there is
    // nothing to remove from.
    engine::Node* scene = getScene();
    if (!scene) scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    scene->removeChildByName(AchievementLayer::kLayerName);
    scene->removeChildByName(GalleryLayer::kLayerName);
}

// ---- Building ----------------------------------------------------------------------------

void UserDialog::initView() {
    // Set before anything is added, so a repeated call neither duplicates nodes nor sends the
    // analytics event again.
    if (m_built) return;
    m_built = true;
    FirebaseAnalyticsService::getInstance()->trackEventThinking("enter_infor");
    addTouchMask();
    addBackground();
    addCard();

    const engine::Size win = winSize();
    // The panels go into this plain node rather than the page, because it becomes the moving
    // content of the scroll window below. The background and card stay outside it and do not
    // scroll.
    engine::Node* container = engine::Node::create();
    container->setName(kContainerName);
    addSongsPanel(container);
    addGradesPanel(container);
    addRankPanel(container);
    addAchievementPanel(container);
    addGalleryPanel(container);

    const engine::Size view(win.width, win.height - kScrollInset);
    engine::ScrollView* scroll = engine::ScrollView::create(view, container);
    scroll->setDirection(engine::ScrollView::Direction::VERTICAL);
    scroll->setPosition(0, kScrollBottom);
    scroll->setName(kScrollName);
    addChild(scroll);
    scroll->setContentSize(engine::Size(win.width, kContainerHeight));
    // Offsets count from the bottom, so the difference of the heights lines up the top edges and
    // the page opens at its top. With a window 1280 high this is 905 - 1380 = -475.
    scroll->setContentOffset(engine::Vec2(0, view.height - kContainerHeight), false);
}

void UserDialog::addTouchMask() {
    // The qualified name is required: inside the class the member function of the same name hides
    // the helper. The callback reads isVisible() each time it is asked, so hiding the page later
    // is noticed without updating the mask.
    profilekit::addTouchMask(this, kMaskName, 0, 0, [this]() { return isVisible(); });
}

void UserDialog::addBackground() {
    const engine::Size win = winSize();
    engine::Sprite* background = xal_CreateSprite(kBackgroundPicture);
    background->setPosition(win.width / 2, win.height / 2);
    addChild(background);
    engine::Sprite* topBar = xal_CreateSprite(kTopBarPicture);
    topBar->setAnchorPoint(engine::Vec2(0.5f, 1));
    const engine::Size size = background->getContentSize();
    // The bar is a child of the background, so its place is in the background's coordinates. As
    // the background is centred in the window, half of the extra window height lies above it: for
    // a window 1480 high that is 100, plus the rise of 15. With a background picture 1280 high the
    // bar's top is then 15 above the window edge.
    topBar->setPosition(size.width / 2, size.height + (win.height - kDesignHeight) / 2 + kTopBarRise);
    background->addChild(topBar);
}

void UserDialog::addCard() {
    const engine::Size win = winSize();
    // The callback captures nothing from the page and asks for the running scene at the moment of
    // the tap, so the dialog is placed on the scene and not inside the page.
    MySprite* card = xal_CreateMySprite(
        kCardPicture,
        [](engine::Ref*) {
            click();
            UserDisplayDialog::openOn(engine::Director::getInstance()->getRunningScene());
        },
        kClickEffectNone);
    card->setAnchorPoint(engine::Vec2(0, 1));
    // With the anchor at the top left, this is the card's upper left corner: 30 below the window's
    // top, shifted by the drop height GameData reports.
    card->setPosition(kCardX, win.height - kCardTopGap + GameData::getInstance()->getTopDropHeight());
    card->setName(kCardName);
    addChild(card);
    const engine::Vec2 centre = centreOf(card);

    // Avatar, banner and name get the names that onInputName() looks for under the card. The
    // handler changes them without placing them again, so the positions set here are final.
    engine::Sprite* avatar = makePicture(currentPictureIcon());
    avatar->setPosition(centre + engine::Vec2(kAvatarOffset, 0));
    avatar->setName(kIconName);
    card->addChild(avatar, kAvatarZ);

    engine::Sprite* banner = makePicture(currentBannerIcon());
    // Anchored at its left middle, so the banner's start stays fixed next to the avatar whatever
    // the width of the picture.
    banner->setAnchorPoint(engine::Vec2(0, 0.5f));
    banner->setPosition(centre + engine::Vec2(kBannerOffset, 0));
    banner->setName(kBannerName);
    card->addChild(banner);

    engine::Label* name = makeNameLabel();
    name->setPosition(centre + engine::Vec2(kNameOffset, 0));
    name->setName(kNameName);
    card->addChild(name);
}

engine::Node* UserDialog::addSongsPanel(engine::Node* container) {
    InformationManager* info = InformationManager::getInstance();
    const engine::Size win = winSize();
    engine::Sprite* panel = xal_CreateSprite(kBarPanelPicture);
    panel->setPosition(win.width / 2, kSongsY);
    container->addChild(panel);
    const engine::Vec2 centre = centreOf(panel);
    engine::Sprite* icon = xal_CreateSprite(kSongsIcon);
    icon->setAnchorPoint(engine::Vec2(0, 0.5f));
    icon->setPosition(centre + engine::Vec2(kSongsIconOffset, 0));
    panel->addChild(icon);
    engine::Label* title = markerTitle("Unlocked Songs", kPanelTitleSize, centre + engine::Vec2(kSongsTitleOffset, 0));
    panel->addChild(title);
    // The count starts 12 to the right of the title's real end, so the title label has to exist
    // first.
    engine::Label* count = markerText(fraction(info->getHavaSongNum(), info->getSongNum()), kPanelCountSize,
                                      kTitleColour, engine::Vec2(rightEdge(title) + kCountGap, centre.y));
    count->setName("mSongNum");
    panel->addChild(count);
    return panel;
}

void UserDialog::addGradesPanel(engine::Node* container) {
    InformationManager* info = InformationManager::getInstance();
    GameData* gd = GameData::getInstance();
    const engine::Size win = winSize();
    engine::Sprite* holder = xal_CreateSprite(kGradeHolderPicture);
    // The holder's own picture is fully transparent; the node is used for its size and as the
    // common origin of the icons, counts and ornaments.
    holder->setOpacity(0);
    holder->setPosition(win.width / 2, kGradesY);
    holder->setName("mGradeHolder");
    container->addChild(holder);
    const engine::Vec2 centre = centreOf(holder);
    // Getters in the same order as kGradeIcons, best addressed by the shared index: entry 0 is
    // getSongRating5 and entry 4 is getSongRating1.
    int (InformationManager::*const counts[])() const = {
        &InformationManager::getSongRating5, &InformationManager::getSongRating4, &InformationManager::getSongRating3,
        &InformationManager::getSongRating2, &InformationManager::getSongRating1};
    for (int grade = 0; grade < 5; ++grade) {
        // Read anew in each turn, so after a recount the grades that follow show the recounted
        // figures.
        int value = (info->*counts[grade])();
        if (value < 0) {
            // A broken count: recount all five from the songs' best grades; this one shows 0.
            info->refreshSave();
            value = 0;
        }
        engine::Sprite* icon = xal_CreateSprite(gd->getRealPath(kGradeIcons[grade]));
        icon->setPosition(centre + kGradePlaces[grade]);
        holder->addChild(icon);
        engine::Label* label = makeOutlinedText("*" + std::to_string(value), kComicFont, kGradeCountSize,
                                                kGradeOutline, kGradeOutlineWidth, kGradeKerning);
        label->setAnchorPoint(engine::Vec2(0, 0.5f));
        // Starts 7 inside the icon's right edge, so the count sits close to the icon even if the
        // picture has a margin.
        label->setPosition(rightEdge(icon) - kGradeCountInset, icon->getPosition().y);
        label->setName("mGradeCount" + std::to_string(grade));
        holder->addChild(label);
    }
    // The same ornament twice, 315 to the left and 315 to the right of the centre.
    for (float side : {-1.0f, 1.0f}) {
        engine::Sprite* ornament = xal_CreateSprite(kOrnamentPicture);
        ornament->setPosition(centre + engine::Vec2(side * kOrnamentOffset, 0));
        holder->addChild(ornament);
    }
}

void UserDialog::addRankPanel(engine::Node* container) {
    InformationManager* info = InformationManager::getInstance();
    GameData* gd = GameData::getInstance();
    const engine::Size win = winSize();
    engine::Sprite* panel = xal_CreateSprite(kRankPanelPicture);
    panel->setPosition(win.width / 2, kRankY);
    panel->setName("mRankPanel");
    container->addChild(panel);
    const engine::Vec2 centre = centreOf(panel);
    // One flag covers both rankings: when it is set, Rank and WeeklyRank both read "No Ranking"
    // whatever the scores are.
    const bool black = info->getBlackList();
    // The order here decides the column and the value label's name below, so a new or moved entry
    // needs both adjusted. Each score has to be paired with the last-place score of the same
    // ranking.
    const struct {
        const char* key;
        std::string value;
    } figures[] = {
        {"Average Completion", averageCompletionText()},
        {"Rank", topPercentText(info->getScore(1), info->getRankingLastPlaceScore(), black)},
        {"WeeklyRank", topPercentText(info->getScore(2), info->getWeekRankingLastPlaceScore(), black)},
    };
    for (int i = 0; i < 3; ++i) {
        // Columns fall at -230, 0 and +230 from the centre. Titles sit 35 above the middle and
        // values 70 below their title, so 35 under the middle.
        const engine::Vec2 at = centre + engine::Vec2((i - 1) * kFigureColumn, kFigureTitleRise);
        engine::Label* title = gd->onLabelStr(figures[i].key, kFigureTitleSize, kFigureTitleColour, at, "");
        // The title is translated and can outgrow its column of 230; limiting it to 200 keeps
        // neighbours apart.
        limitWidth(title, kFigureTitleMaxWidth);
        panel->addChild(title);
        engine::Label* value = gd->onLabelDi(figures[i].value, kFigureValueSize, kValueColour,
                                             at - engine::Vec2(0, kFigureValueDrop), kComicFont);
        // Yields mCompletionValue, mRankValue and mWeeklyRankValue for the indices 0, 1 and 2.
        value->setName(std::string("m") + (i == 0 ? "Completion" : i == 1 ? "Rank" : "WeeklyRank") + "Value");
        panel->addChild(value);
    }
}

// Puts the parts on the panel itself, working outwards from its centre. The caller supplies
// countName so that each panel's count can be found separately, while the dot has the same name in
// both panels and is told apart by its parent.
void UserDialog::decorateEntryPanel(engine::Node* panel, const char* icon, const char* title, const std::string& count,
                                    bool redDot, const char* countName) {
    GameData* gd = GameData::getInstance();
    const engine::Vec2 centre = centreOf(panel);
    engine::Sprite* iconSprite = xal_CreateSprite(icon);
    iconSprite->setAnchorPoint(engine::Vec2(0, 0.5f));
    iconSprite->setPosition(centre + engine::Vec2(kEntryIconOffset, 0));
    panel->addChild(iconSprite);

    // A plain sprite without a callback of its own; the panel it lies on is the button.
    engine::Sprite* more = xal_CreateSprite(kMorePicture);
    more->setAnchorPoint(engine::Vec2(1, 0.5f));
    more->setPosition(centre + engine::Vec2(kEntryMoreOffset, 0));
    panel->addChild(more);
    // A child of the picture placed at x -10 with its right edge as anchor, so the text ends 10
    // before the picture and grows to the left.
    engine::Label* moreText = gd->onLabelStr("More", kEntryMoreTextSize, kValueColour,
                                             engine::Vec2(-kEntryMoreTextGap, more->getContentSize().height / 2), "");
    moreText->setAnchorPoint(engine::Vec2(1, 0.5f));
    more->addChild(moreText);

    engine::Sprite* dot = xal_CreateSprite(kRedDotPicture);
    dot->setAnchorPoint(engine::Vec2(1, 0.5f));
    // The dot has to clear a text of unknown width, so the label is built first and measured. If
    // the text is 80 wide, the dot's right edge lies 80 + 65 = 145 left of the picture's right
    // edge.
    dot->setPosition(more->getPosition().x - (moreText->getContentSize().width + kEntryRedDotGap), centre.y);
    dot->setName(kRedDotName);
    // The dot is created even when it is not needed and only hidden, so its visibility can be
    // changed later without building it.
    dot->setVisible(redDot);
    panel->addChild(dot, kRedDotZ);

    engine::Label* titleLabel = markerTitle(title, kPanelTitleSize, centre + engine::Vec2(kEntryTitleOffset, 0));
    panel->addChild(titleLabel);
    engine::Label* countLabel =
        markerText(count, kPanelCountSize, kTitleColour, engine::Vec2(rightEdge(titleLabel) + kCountGap, centre.y));
    countLabel->setName(countName);
    panel->addChild(countLabel);
}

void UserDialog::addAchievementPanel(engine::Node* container) {
    InformationManager* info = InformationManager::getInstance();
    const engine::Size win = winSize();
    // Shared by the panel and its preview slots, so a tap on either opens the same page.
    auto open = [this](engine::Ref*) {
        click();
        onAchievementLayer();
    };
    MySprite* panel = scrollButton(kBarPanelPicture, open);
    panel->setPosition(win.width / 2, kAchievementY);
    panel->setName(kAchievementPanelName);
    container->addChild(panel);
    decorateEntryPanel(panel, kAchievementIcon, "Achievement",
                       fraction(info->getAchievementCompleteNum(), info->getAchievementCount()),
                       info->getCurRedAchievementNum() >= 1, kAchievementNumName);

    const std::vector<AchievementModel*> shown = achievementPreview();
    const engine::Vec2 centre = centreOf(panel);
    // All four slots are created even if the table has fewer achievements. Slot 3 is row 1, column
    // 1, so it goes to (190, -235) and gets the tag 666 + 3 = 669.
    for (int slotIndex = 0; slotIndex < kAchievementPreviewCount; ++slotIndex) {
        const int row = slotIndex / 2;
        const int column = slotIndex % 2;
        MySprite* slot = scrollButton(kPreviewSlotPicture, open);
        slot->setPosition(centre + engine::Vec2(kAchievementColumns[column], -kAchievementRows[row]));
        slot->setTag(kFirstPreviewSlotTag + slotIndex);
        panel->addChild(slot);
        if (slotIndex < static_cast<int>(shown.size())) fillAchievementSlot(slot, shown[slotIndex]);
    }
}

// Serves the first build and every refresh: a part that is found by name is updated, a missing one
// is created. Calling it again on the same slot therefore never stacks a second frame, icon or
// title.
void UserDialog::fillAchievementSlot(engine::Node* slot, AchievementModel* achievement) {
    GameData* gd = GameData::getInstance();
    const engine::Vec2 centre = centreOf(slot);
    engine::Node* frame = slot->getChildByName(kSlotFrameName);
    if (!frame) {
        frame = xal_CreateSprite(gd->getRealPath(kPreviewFramePicture));
        frame->setName(kSlotFrameName);
        frame->setPosition(centre + engine::Vec2(kSlotFrameOffset, 0));
        slot->addChild(frame);
    }
    engine::Node* icon = frame->getChildByName(kSlotIconName);
    if (icon) {
        replaceFrame(icon, achievement->getIcon());
    } else {
        icon = makePicture(achievement->getIcon());
        icon->setName(kSlotIconName);
        // The negative order draws the icon behind the frame that owns it.
        frame->addChild(icon, -1);
    }
    // Done in both cases, because the icon belongs in the middle of the frame after a change of
    // picture too.
    icon->setPosition(centreOf(frame));

    auto* title = dynamic_cast<engine::Label*>(slot->getChildByName(kSlotTitleName));
    const engine::Vec2 at = centre + engine::Vec2(kSlotTitleOffset, 0);
    if (title) {
        title->setString(translated(achievement->getAchievementName()));
        title->setPosition(at);
    } else {
        title = gd->onLabelStr(achievement->getAchievementName(), kSlotTitleSize, kValueColour, at, "");
        title->setName(kSlotTitleName);
        slot->addChild(title);
    }
    // Width and alignment are applied to new and reused titles alike, so long names wrap within
    // 200 and stay centred.
    title->setWidth(kSlotTitleWidth);
    title->setAlignment(engine::TextHAlignment::CENTER);
}

void UserDialog::addGalleryPanel(engine::Node* container) {
    InformationManager* info = InformationManager::getInstance();
    GameData* gd = GameData::getInstance();
    const engine::Size win = winSize();
    auto open = [this](engine::Ref*) {
        click();
        onGalleryLayer();
    };
    MySprite* panel = scrollButton(kBarPanelPicture, open);
    panel->setPosition(win.width / 2, kGalleryY);
    panel->setName(kGalleryPanelName);
    container->addChild(panel);
    decorateEntryPanel(panel, kGalleryIcon, "Gallery",
                       fraction(info->getGalleryCompleteNum(), info->getGalleryModelCount()),
                       info->getCurRedGalleryNum() >= 1, kGalleryNumName);

    const std::vector<GalleryModel*> shown = galleryPreview();
    const engine::Vec2 centre = centreOf(panel);
    // Cells are made for all six places and those without a character remain empty frames. Cell 5
    // is row 1, column 2, so it goes to (240, -405).
    for (int cellIndex = 0; cellIndex < kGalleryPreviewCount; ++cellIndex) {
        const int row = cellIndex / 3;
        const int column = cellIndex % 3;
        MySprite* cell = scrollButton(kGalleryCellPicture, open);
        cell->setPosition(centre + engine::Vec2(kGalleryColumns[column], -kGalleryRows[row]));
        cell->setName("mGalleryCell" + std::to_string(cellIndex));
        panel->addChild(cell);
        if (cellIndex >= static_cast<int>(shown.size())) continue;
        GalleryModel* model = shown[cellIndex];
        // Zero means unlocked here, the reverse of what the getter's name suggests.
        const bool unlocked = model->getModelUnlock() == 0;
        const engine::Size cellSize = cell->getContentSize();
        engine::Sprite* picture = makePicture(model->getModelIcon());
        picture->setPosition(centreOf(cell) - engine::Vec2(0, kGalleryPictureDrop));
        picture->setScale(kGalleryPictureScale);
        if (!unlocked) picture->setColor(kLockedTint);
        cell->addChild(picture);
        // A character without a label gets no name tag at all. This check comes last, so its
        // picture is already in place.
        if (model->getModelLabel().empty()) continue;
        engine::Sprite* tag = xal_CreateSprite(kNameTagPicture);
        tag->setName("mNameTag");
        tag->setAnchorPoint(engine::Vec2(0, 1));
        tag->setPosition(0, cellSize.height - kNameTagDrop);
        tag->setScale(kNameTagScale);
        cell->addChild(tag);
        engine::Label* label = gd->onLabelDi(unlocked ? model->getModelLabel() : kLockedLabel, kNameTagTextSize,
                                             engine::Color3B::WHITE,
                                             centreOf(tag) - engine::Vec2(kNameTagTextShift, 0), "");
        label->setName("mGalleryLabel");
        tag->addChild(label);
    }
}

// ---- Figures -----------------------------------------------------------------------------

std::string UserDialog::topPercentText(int score, int lastPlaceScore, bool blackListed) {
    // Scores and last-place scores below 1 count as no ranking, so rankSharePercent() is only
    // called with two positive numbers.
    if (blackListed || score < 1 || lastPlaceScore < 1) return "No Ranking";
    char text[32];
    std::snprintf(text, sizeof text, "Top %d%%", rankSharePercent(score, lastPlaceScore));
    return text;
}

// Mean over songs that have progress, not over the whole table. Bars of 80, 0 and 120 give (80 +
// 100) / 2 = 90: the zero is left out and the 120 is capped.
float UserDialog::averageCompletion() {
    GameData* gd = GameData::getInstance();
    SongModel** songs = gd->getSongList();
    double sum = 0;
    int counted = 0;
    for (int i = 0; i < gd->getSongCount(); ++i) {
        SongModel* song = songs[i];
        if (!song) continue;
        // Zero stands for unlocked in both flags, so a song is skipped only when neither way of
        // unlocking it applies.
        if (song->getSongIsUnlock() != 0 && song->getSongStoryIsUnlock() != 0) continue;
        const float bar = song->getSongBar();
        // Also keeps a stored value that is not a number out of the mean.
        if (!(bar > 0)) continue;
        sum += std::min(bar, kFullCompletion);
        ++counted;
    }
    // With no song counted the result is 0, which avoids a division by zero.
    return counted == 0 ? 0.0f : static_cast<float>(sum / counted);
}

std::string UserDialog::averageCompletionText() {
    char text[32];
    // Two decimals, as in "90.00%". The cap on each song keeps the mean at 100 or less, so the
    // text fits the buffer easily.
    std::snprintf(text, sizeof text, "%.2f%%", averageCompletion());
    return text;
}

std::vector<AchievementModel*> UserDialog::achievementPreview() {
    InformationManager* info = InformationManager::getInstance();
    std::vector<AchievementModel*> list;
    // Two passes over the table instead of a sort. If the entries at 1, 3 and 4 of five are
    // claimed, the first pass takes those and the second adds 0, after which the limit of four
    // ends the search.
    for (bool claimed : {true, false}) {
        for (int i = 0; i < info->getAchievementCount(); ++i) {
            // Tested before each entry, so a full list also stops the second pass at its start.
            if (static_cast<int>(list.size()) >= kAchievementPreviewCount) return list;
            AchievementModel* a = info->getAchievementModel(i);
            if (a && a->getIsComplete() == claimed) list.push_back(a);
        }
    }
    return list;
}

std::vector<GalleryModel*> UserDialog::galleryPreview() {
    InformationManager* info = InformationManager::getInstance();
    std::vector<GalleryModel*> list;
    for (int unlock : {0, 1}) {
        for (int i = 0; i < info->getGalleryModelCount(); ++i) {
            if (static_cast<int>(list.size()) >= kGalleryPreviewCount) return list;
            GalleryModel* g = info->getGalleryModel(i);
            // Compares with exactly 0 and then 1, so a record with another unlock value appears in
            // neither pass; null records are skipped too.
            if (g && g->getModelUnlock() == unlock) list.push_back(g);
        }
    }
    return list;
}

// ---- Handlers ----------------------------------------------------------------------------

void UserDialog::onInputName(engine::Ref*) {
    engine::Node* card = getChildByName(kCardName);
    // The notification can arrive before initView() has built the card.
    if (!card) return;
    if (engine::Node* icon = card->getChildByName(kIconName)) replaceFrame(icon, currentPictureIcon());
    if (engine::Node* banner = card->getChildByName(kBannerName)) replaceFrame(banner, currentBannerIcon());
    if (auto* name = dynamic_cast<engine::Label*>(card->getChildByName(kNameName))) {
        name->setString(InformationManager::getInstance()->getGameNameToShow());
    }
}

// The panel is not a direct child of the page, so the path goes through the scroll window to its
// container. Any missing step gives null, which the callers treat as nothing to update.
engine::Node* UserDialog::achievementPanel() const {
    auto* scroll = dynamic_cast<engine::ScrollView*>(getChildByName(kScrollName));
    engine::Node* container = scroll ? scroll->getContainer() : nullptr;
    return container ? container->getChildByName(kAchievementPanelName) : nullptr;
}

void UserDialog::onUpdateRed(engine::Ref*) {
    // Uses the same limit as the build, where one or more shows the dot. This handler only ever
    // hides it.
    if (InformationManager::getInstance()->getCurRedAchievementNum() > 0) return;
    engine::Node* panel = achievementPanel();
    engine::Node* dot = panel ? panel->getChildByName(kRedDotName) : nullptr;
    if (dot) dot->setVisible(false);
}

void UserDialog::onAchievementNode(engine::Ref*) {
    engine::Node* panel = achievementPanel();
    if (!panel) return;
    // The list is worked out again in full, because a newly claimed achievement moves ahead of the
    // unclaimed ones and can shift every slot.
    const std::vector<AchievementModel*> shown = achievementPreview();
    for (int slotIndex = 0; slotIndex < static_cast<int>(shown.size()); ++slotIndex) {
        // Slots are found by the tags given in addAchievementPanel(). Slots beyond the end of the
        // list are left as they are.
        if (engine::Node* slot = panel->getChildByTag(kFirstPreviewSlotTag + slotIndex)) {
            fillAchievementSlot(slot, shown[slotIndex]);
        }
    }
    InformationManager* info = InformationManager::getInstance();
    if (auto* count = dynamic_cast<engine::Label*>(panel->getChildByName(kAchievementNumName))) {
        count->setString(fraction(info->getAchievementCompleteNum(), info->getAchievementCount()));
    }
}

void UserDialog::onTitleNode(std::string layerName, std::string titleKey, int done, int total) {
    // The qualified call reaches the shared builder; without it the function would call itself.
    ProfileSubPage::onTitleNode(layerName, titleKey, done, total);
}

void UserDialog::onAchievementLayer() { AchievementLayer::open(); }

// Hands over the page's own selection object, so what is chosen there outlasts the gallery page.
void UserDialog::onGalleryLayer() { GalleryLayer::open(m_gallerySelection.get()); }
