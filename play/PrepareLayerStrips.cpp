// The skin strips of the pre-song layer: one horizontal row of hero, note or partner skins
// above the lower edge, dragged sideways, with the skin in use marked. A tapped hero or
// partner skin is previewed by the play scene: it is current for the length of one call of the
// replace-hero callback and the equipped skin is set back at once. A tapped note skin is
// previewed as an animated arrow. The "use" button equips the selected skin (stored).
#include <algorithm>
#include <cmath>
#include <string>

#include "bridge/FirebaseAnalyticsService.h"
#include "engine/Actions.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Label.h"
#include "engine/Touch.h"
#include "kit/MySprite.h"
#include "kit/XalUtils.h"
#include "play/PrepareLayer.h"
#include "state/GameData.h"
#include "state/models/ShopGFModel.h"
#include "state/models/ShopHeroModel.h"
#include "state/models/ShopNoteModel.h"

namespace {

// The strip sprite is made fully transparent, so only the height of this picture counts: it sets
// the height of the touch area and the line on which the cells are centred.
const char* const kStripPicture = "shop/img_frame_pre.png";
const char* const kCellPicture = "shop/img_frame_nor.png";
const char* const kCellPressedPicture = "shop/img_frame_pre.png";
const char* const kClosePicture = "mod/gst2_bt_1.png";
const char* const kLabelPlatePicture = "shop/label.png";
const char* const kInUseMarkPicture = "shop/in_use.png";
const char* const kInUsePlatePicture = "shop/btn_in_use.png";
const char* const kUsePicture = "shop/btn_use.png";
const char* const kHotBadge = "language/song_img_dikuang1";
const char* const kNewBadge = "language/song_img_dikuang0";
const char* const kClickSound = "Sound/click.mp3";
const char* const kFuncButtonNode = "mFuncButtonNode";
const float kStripDrop = 150.0f;
const float kCloseInset = 80.0f;
const float kCloseScale = 0.85f;
const int kCloseZ = 10;
const float kIconDrop = 13.0f;
const engine::Vec2 kBadgeOffset(30, 15);
const float kPlateDrop = 20.0f;
const float kPlateScale = 1.3f;
const float kPlateLabelSize = 18.0f;
const float kPlateLabelShift = -3.0f;
const engine::Vec2 kMarkOffset(20, 3);
const float kActionDrop = 350.0f;
const float kActionLabelSize = 45.0f;
const float kActionLabelShift = 2.0f;
const float kNoteArrowLift = 120.0f;
// The note skin id takes the place of %d, so skin 5 gives "home/Block/block/up0_5.png". Each entry
// must contain %d, because onShopNoteBtnState replaces at the position that find returns, and
// std::string::replace throws when nothing was found. The order here is the order of the animation
// frames.
const char* const kNoteArrowFrames[] = {"home/Block/block/up0_%d.png", "home/Block/block/down0_%d.png",
                                        "home/Block/block/left0_%d.png", "home/Block/block/right0_%d.png"};

// One skin record, seen alike whatever its table.
struct Skin {
    // Stays false when there was no record; showStrip then passes over the position.
    bool valid = false;
    int id = 0;
    std::string name;
    std::string icon;
    std::string label;
    std::string bones;
    int unlock = 0;
    // The two badge flags work the other way round from what one expects: 0 shows the badge, so
    // the default of 1 means a skin without one.
    int hot = 1;
    int isNew = 1;
};

// The three overloads bring the tables to one shape, so the strip code is written once. The braces
// fill Skin by position: a field added or moved there has to be added or moved in each overload. A
// null record gives an invalid Skin with empty strings.
Skin skinOf(const ShopHeroModel* r) {
    if (!r) return {};
    return {true, r->getShopHeroId(), r->getShopHeroName(), r->getShopHeroIcon(), r->getShopHeroLabel(),
            r->getShopHeroDragonBones(), r->getShopHeroUnlock(), r->getIsHot(), r->getIsNew()};
}
// bones stays empty for a note skin; the note strip checks its downloads by id instead.
Skin skinOf(const ShopNoteModel* r) {
    if (!r) return {};
    return {true, r->getShopNoteId(), r->getShopNoteName(), r->getShopNoteIcon(), r->getShopNoteLabel(),
            "", r->getShopNoteUnlock(), r->getIsHot(), r->getIsNew()};
}
Skin skinOf(const ShopGFModel* r) {
    if (!r) return {};
    return {true, r->getShopGFId(), r->getShopGFName(), r->getShopGFIcon(), r->getShopGFLabel(),
            r->getShopGFDragonBones(), r->getShopGFUnlock(), r->getIsHot(), r->getIsNew()};
}

// Skins with this unlock state are never listed.
const int kUnlistedState = 2;
// Second argument of checkFileisDownloadAll: this one goes with a skeleton name and an icon, the
// next one with a note id written as text.
const int kSkeletonFiles = 1;
const int kNoteFiles = 2;

engine::Size winSize() { return engine::Director::getInstance()->getWinSize(); }

// The sprite made here only serves to get at the frame of the picture; the node keeps its
// children, place and tag. A node that is not a sprite, or a picture without a frame, leaves the
// look as it was.
void showFrameOf(engine::Node* node, const char* picture) {
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    if (!sprite) return;
    engine::Sprite* look = xal_CreateSprite(picture);
    if (look->getSpriteFrame()) sprite->setSpriteFrame(look->getSpriteFrame());
}

}  // namespace

// What differs between the three strips.
struct PrepareLayer::StripKind {
    // Node names of the strip, of its row and of the mark inside a cell. showStrip sets them and
    // markInUse finds the nodes again by them.
    const char* strip;
    const char* row;
    const char* mark;
    float iconScale;
    const char* equipProperty;
    // Pointers to members let one set of functions work on three fields of the layer:
    // this->*(kind.selected) is selectedHeroId for the hero strip and selectedNoteId for the note
    // strip.
    int PrepareLayer::*selected;
    // A tapped cell calls click, which goes through clickCell to state. The note strip brings its
    // own state method; the other two share showSkinState.
    void (PrepareLayer::*click)(engine::Ref*);
    void (PrepareLayer::*state)(int);
    int (*count)(GameData*);
    // at takes a table position from 0 to count - 1, while byId takes a skin id, the value kept in
    // the cell tags. The two numbers are not interchangeable.
    Skin (*at)(GameData*, int position);
    Skin (*byId)(GameData*, int id);
    bool (*downloaded)(GameData*, const Skin&);
    int (*curUse)(GameData*);
    void (*setCurUse)(GameData*, int);
};

namespace {

// The initialisers follow the field order of StripKind. std::min keeps an empty table at 0 instead
// of 1. The limit counts table positions, so if the first skin is unlisted or not downloaded, the
// strip has no cells at all.
const PrepareLayer::StripKind kHeroStrip = {
    "mHeroDiKuang", "mHeroNode", "mHeroState", 0.92f, "equip_bf", &PrepareLayer::selectedHeroId,
    &PrepareLayer::onClickShopHeroBtn, &PrepareLayer::onShopHeroBtnState,
    // Review mode lists the first hero skin only.
    [](GameData* gd) { return gd->getIsGoogleSH() ? std::min(1, gd->getShopHeroModelCount()) : gd->getShopHeroModelCount(); },
    [](GameData* gd, int i) { return skinOf(gd->getShopHeroModel(i)); },
    [](GameData* gd, int id) { return skinOf(gd->getShopHeroModelById(id)); },
    [](GameData* gd, const Skin& s) { return gd->checkFileisDownloadAll(s.bones, kSkeletonFiles, s.icon); },
    [](GameData* gd) { return gd->getCurUseHero(); },
    [](GameData* gd, int id) { gd->setCurUseHero(id); },
};

// Its files are looked up by the id as text, with no icon name, since a note skin carries no
// skeleton name.
const PrepareLayer::StripKind kNoteStrip = {
    "mNoteDiKuang", "mNoteNode", "mNoteState", 0.72f, "equip_note", &PrepareLayer::selectedNoteId,
    &PrepareLayer::onClickShopNoteBtn, &PrepareLayer::onShopNoteBtnState,
    [](GameData* gd) { return gd->getShopNoteModelCount(); },
    [](GameData* gd, int i) { return skinOf(gd->getShopNoteModel(i)); },
    [](GameData* gd, int id) { return skinOf(gd->getShopNoteModelById(id)); },
    [](GameData* gd, const Skin& s) { return gd->checkFileisDownloadAll(std::to_string(s.id), kNoteFiles, ""); },
    [](GameData* gd) { return gd->getCurUseNote(); },
    [](GameData* gd, int id) { gd->setCurUseNote(id); },
};

// Unlike the hero strip, this one goes through its whole table whatever getIsGoogleSH returns.
const PrepareLayer::StripKind kGFStrip = {
    "mGFDiKuang", "mGFNode", "mGFState", 0.92f, "equip_gf", &PrepareLayer::selectedGFId,
    &PrepareLayer::onClickShopGFBtn, &PrepareLayer::onShopGFBtnState,
    [](GameData* gd) { return gd->getShopGFModelCount(); },
    [](GameData* gd, int i) { return skinOf(gd->getShopGFModel(i)); },
    [](GameData* gd, int id) { return skinOf(gd->getShopGFModelById(id)); },
    [](GameData* gd, const Skin& s) { return gd->checkFileisDownloadAll(s.bones, kSkeletonFiles, s.icon); },
    [](GameData* gd) { return gd->getCurUseGF(); },
    [](GameData* gd, int id) { gd->setCurUseGF(id); },
};

// In the open strip of kind, the in-use mark shows on the cell of that skin only.
void markInUse(engine::Node* layer, const PrepareLayer::StripKind& kind, int inUse) {
    // When the strip of this kind is not open there is no child of that name, and the call does
    // nothing. While showStrip is still adding cells, only those already in the row are reached;
    // later ones start with a hidden mark.
    engine::Node* strip = layer->getChildByName(kind.strip);
    engine::Node* row = strip ? strip->getChildByName(kind.row) : nullptr;
    if (!row) return;
    for (engine::Node* cell : row->getChildren()) {
        if (engine::Node* mark = cell->getChildByName(kind.mark)) mark->setVisible(cell->getTag() == inUse);
    }
}

// The action area of the selected skin, made anew (one exists at a time).
engine::Node* newActionArea(engine::Node* layer) {
    // The old area goes first, together with its button and note arrow, so that the lookup by name
    // in addActionButton can only find the new one.
    layer->removeChildByName(kFuncButtonNode);
    engine::Node* area = engine::Node::create();
    area->setName(kFuncButtonNode);
    layer->addChild(area, PrepareLayer::kFuncButtonZ);
    return area;
}

}  // namespace

void PrepareLayer::onShowShopHero() { showStrip(kHeroStrip); }
void PrepareLayer::onShowShopNote() { showStrip(kNoteStrip); }
void PrepareLayer::onShowShopGF() { showStrip(kGFStrip); }

void PrepareLayer::onClickShopHeroBtn(engine::Ref* cell) { clickCell(kHeroStrip, cell); }
void PrepareLayer::onClickShopNoteBtn(engine::Ref* cell) { clickCell(kNoteStrip, cell); }
void PrepareLayer::onClickShopGFBtn(engine::Ref* cell) { clickCell(kGFStrip, cell); }

void PrepareLayer::onShopHeroBtnState(int id) { showSkinState(kHeroStrip, id); }
void PrepareLayer::onShopGFBtnState(int id) { showSkinState(kGFStrip, id); }

// Run by a timer shortly after a touch on the strip ends, see onStripTouchEnded; the elapsed time
// is not needed.
void PrepareLayer::updateMovePosX(float) { moveDistance = 0; }

// Builds the strip anew and opens it with the equipped skin selected. scrollLimit starts at minus
// the window width and grows by one pitch per cell, so it ends as the width by which the row
// exceeds the window: with a window of 720 and five cells of, say, 200 it is -720 + 1000 = 280.
void PrepareLayer::showStrip(const StripKind& kind) {
    GameData* gd = GameData::getInstance();
    const engine::Size win = winSize();
    onCleanShopLayer();

    engine::Sprite* strip = xal_CreateSprite(kStripPicture);
    strip->setName(kind.strip);
    strip->setPosition(win.width / 2, baseY - kStripDrop);
    addChild(strip);
    strip->setOpacity(0);
    const float h = strip->getContentSize().height;
    strip->setContentSize(engine::Size(win.width, h));

    MySprite* close = xal_CreateMySprite(kClosePicture,
                                         [this](engine::Ref*) {
                                             GameData::getInstance()->playEffect(kClickSound, false);
                                             onShopBtn("");
                                         },
                                         kClickEffectScale);
    close->setPosition(kCloseInset, h + kCloseInset);
    close->setScale(kCloseScale);
    close->setName("mCloseBtn");
    strip->addChild(close, kCloseZ);

    engine::Node* row = engine::Node::create();
    row->setName(kind.row);
    row->setPosition(0, 0);
    strip->addChild(row);

    scrollLimit = static_cast<int>(-win.width);
    // Has to be set before the cells are made: the loop compares each id with it, and a click on
    // the equipped cell then counts as already selected, so showSkinState starts no preview.
    this->*(kind.selected) = kind.curUse(gd);

    const int positions = kind.count(gd);
    // Counts placed cells, not table positions, so skins left out make no gap: if position 1 of 0
    // to 3 is skipped, the cells still stand at 0.5, 1.5 and 2.5 pitches.
    int n = 0;
    for (int i = 0; i < positions; ++i) {
        const Skin skin = kind.at(gd, i);
        if (!skin.valid || skin.unlock == kUnlistedState || !kind.downloaded(gd, skin)) continue;
        // The callback outlives this call, so it keeps a pointer to the kind. The pointer stays
        // valid because the kinds are constants at namespace scope.
        const StripKind* k = &kind;
        MySprite* cell = xal_CreateMySprite(kCellPicture, [this, k](engine::Ref* c) { (this->*(k->click))(c); },
                                            kClickEffectNone);
        cell->setPosition((static_cast<float>(n) + 0.5f) * kCellPitch, h / 2);
        // The tag carries the skin id; clickCell and markInUse read it back from the cell.
        cell->setTag(skin.id);
        // A drag may begin on a cell. Were the cell to swallow the touch, the listener of the
        // strip would not get it and the row could not be moved from there.
        cell->setIsSwallowTouch(false);
        row->addChild(cell);
        ++n;
        const engine::Size c = cell->getContentSize();

        engine::Sprite* icon = xal_CreateSprite(gd->getRealPath(skin.icon));
        icon->setPosition(c.width / 2, c.height / 2 - kIconDrop);
        icon->setScale(kind.iconScale);
        cell->addChild(icon);

        // One corner, one badge: a skin that is both hot and new shows the hot one.
        const char* badge = skin.hot == 0 ? kHotBadge : skin.isNew == 0 ? kNewBadge : nullptr;
        if (badge) {
            engine::Sprite* corner = xal_CreateSprite(gd->getLanguageSpStr(badge));
            corner->setAnchorPoint(engine::Vec2(1, 1));
            corner->setPosition(c.width + kBadgeOffset.x, c.height + kBadgeOffset.y);
            cell->addChild(corner);
        }
        if (!skin.label.empty()) {
            engine::Sprite* plate = xal_CreateSprite(kLabelPlatePicture);
            plate->setAnchorPoint(engine::Vec2(0, 1));
            plate->setPosition(0, c.height - kPlateDrop);
            plate->setScale(kPlateScale);
            const engine::Size p = plate->getContentSize();
            plate->addChild(gd->onLabelDi(skin.label, kPlateLabelSize, engine::Color3B::WHITE,
                                          engine::Vec2(p.width / 2 + kPlateLabelShift, p.height / 2), ""));
            cell->addChild(plate);
        }
        engine::Sprite* mark = xal_CreateSprite(kInUseMarkPicture);
        mark->setAnchorPoint(engine::Vec2(1, 0));
        mark->setPosition(c.width + kMarkOffset.x, kMarkOffset.y);
        mark->setName(kind.mark);
        mark->setVisible(false);
        cell->addChild(mark);

        // At this point scrollLimit covers the cells up to and including this one, which the
        // scrolling below relies on.
        scrollLimit = static_cast<int>(static_cast<float>(scrollLimit) + kCellPitch);
        // Moves the row so that the right edge of the equipped cell meets the right edge of the
        // window. With a window of 720 and a pitch of 200, the fourth cell ends at 800 and
        // scrollLimit is 80, so the row goes to -80. A cell that already fits leaves the row at 0.
        if (skin.id == this->*(kind.selected)) {
            mark->setVisible(true);
            cell->activate();
            if (scrollLimit >= 1) row->setPositionX(static_cast<float>(-scrollLimit));
        }
    }
    glideWidth = kGlideWidth;

    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this, strip](engine::Touch* t, engine::Event*) { return onStripTouchBegan(strip, t); };
    listener->onTouchMoved = [this, strip](engine::Touch* t, engine::Event*) { onStripTouchMoved(strip, t); };
    listener->onTouchEnded = [this, strip](engine::Touch*, engine::Event*) { onStripTouchEnded(strip); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, strip);
}

// Only a touch inside the strip is taken; for others false leaves the touch to other listeners.
// The drag distance starts at 0, and a row still gliding back is stopped, or its action would go
// on moving it against the finger. The close button is a child too but keeps its actions.
bool PrepareLayer::onStripTouchBegan(engine::Node* strip, engine::Touch* touch) {
    const engine::Size size = strip->getContentSize();
    const engine::Rect area(0, 0, size.width, size.height);
    if (!area.containsPoint(strip->convertToNodeSpace(touch->getLocation()))) return false;
    moveDistance = 0;
    for (engine::Node* child : strip->getChildren()) {
        if (child->getName() != "mCloseBtn") child->stopAllActions();
    }
    return true;
}

// The row follows the finger without a stop at the ends; onStripTouchEnded brings it back.
// Distances add up regardless of direction, so 10 to the left and 10 to the right count as 20 and
// not as a tap that never moved.
void PrepareLayer::onStripTouchMoved(engine::Node* strip, engine::Touch* touch) {
    const float dx = touch->getDelta().x;
    for (engine::Node* child : strip->getChildren()) {
        if (child->getName() != "mCloseBtn") child->setPositionX(child->getPositionX() + dx);
    }
    moveDistance = static_cast<int>(static_cast<float>(moveDistance) + std::fabs(dx));
}

// Brings a row dragged too far back to its end. Past the left end it returns to 0; past the right
// end it returns to -scrollLimit: with a limit of 280 and the row at -340, by is 60 and it stops
// at -280. The time grows with the distance and is capped at kGlideTime.
void PrepareLayer::onStripTouchEnded(engine::Node* strip) {
    for (engine::Node* row : strip->getChildren()) {
        if (row->getName() == "mCloseBtn") continue;
        const float x = row->getPositionX();
        const float limit = static_cast<float>(scrollLimit);
        const float width = static_cast<float>(glideWidth);
        if (x >= 0) {
            row->runAction(engine::MoveBy::create(std::min(x / width * kGlideTime, kGlideTime), engine::Vec2(-x, 0)));
        } else if (x < -limit) {
            const float by = -x - limit;
            row->runAction(engine::MoveBy::create(std::min(by / width * kGlideTime, kGlideTime), engine::Vec2(by, 0)));
        }
    }
    // The distance is cleared with a delay, because the click of the cell under the finger belongs
    // to the same release and clickCell still has to see how far the row was dragged.
    scheduleOnce([this](float dt) { updateMovePosX(dt); }, kMoveResetDelay, "updateMovePosX");
}

// A release after a drag longer than kDragTapLimit is not a tap. The previous cell gets its normal
// frame before the new one gets the pressed frame, so tapping the selected cell again leaves it
// pressed. The state method comes last because it overwrites the selected id by which the previous
// cell is found.
void PrepareLayer::clickCell(const StripKind& kind, engine::Ref* ref) {
    auto* cell = dynamic_cast<engine::Node*>(ref);
    if (!cell || moveDistance > kDragTapLimit) return;
    if (engine::Node* row = cell->getParent()) {
        if (engine::Node* previous = row->getChildByTag(this->*(kind.selected))) showFrameOf(previous, kCellPicture);
    }
    showFrameOf(cell, kCellPressedPicture);
    (this->*(kind.state))(cell->getTag());
}

// Serves taps and the refresh after equipping. Only a change of selection triggers the preview:
// with skin 3 equipped and 7 tapped, 7 is current while the callback runs and 3 again afterwards.
// The callback therefore has to read the current skin before it returns.
void PrepareLayer::showSkinState(const StripKind& kind, int id) {
    GameData* gd = GameData::getInstance();
    gd->playEffect(kClickSound, false);
    const int inUse = kind.curUse(gd);
    markInUse(this, kind, inUse);
    if (id != this->*(kind.selected)) {
        // The play scene shows the tapped skin; the equipped one stays what it was.
        const int remembered = kind.curUse(gd);
        kind.setCurUse(gd, id);
        if (replaceHeroCallback) replaceHeroCallback(nullptr);
        kind.setCurUse(gd, remembered);
    }
    // Stored only after the comparison above, which needs the former selection.
    this->*(kind.selected) = id;

    newActionArea(this);
    const Skin skin = kind.byId(gd, id);
    const std::string name = skin.name;
    const StripKind* k = &kind;
    // Asks for the skin in use after the preview has put it back, so a skin that is merely
    // previewed gets the "use" button.
    addActionButton(id == kind.curUse(gd), [this, k, name] { equipSkin(*k, name); });
}

// The note version of showSkinState: no skin is swapped and no callback runs, since the preview is
// the arrow in the action area. The arrow goes away with that area at the next tap.
void PrepareLayer::onShopNoteBtnState(int id) {
    GameData* gd = GameData::getInstance();
    const int inUse = gd->getCurUseNote();
    gd->playEffect(kClickSound, false);
    markInUse(this, kNoteStrip, inUse);
    selectedNoteId = id;

    engine::Node* area = newActionArea(this);
    const Skin skin = kNoteStrip.byId(gd, id);

    engine::Sprite* arrow = xal_CreateSprite(skin.icon);
    arrow->setPosition(winSize().width / 2, baseY + kNoteArrowLift);
    arrow->setScale(1.0f);
    arrow->setName("mNoteArrow");
    area->addChild(arrow);
    engine::Animation* frames = engine::Animation::create();
    for (const char* format : kNoteArrowFrames) {
        std::string path = format;
        path.replace(path.find("%d"), 2, std::to_string(selectedNoteId));
        frames->addSpriteFrameWithFile(gd->getRealPath(path));
    }
    frames->setDelayPerUnit(kNoteFrameDelay);
    // Without a single picture there is nothing to animate.
    if (!frames->getFrames().empty()) arrow->runAction(engine::RepeatForever::create(engine::Animate::create(frames)));

    const std::string name = skin.name;
    addActionButton(id == inUse, [this, name] { equipSkin(kNoteStrip, name); });
}

// Needs newActionArea to have run before; without an area it does nothing. The skin in use gets a
// plain plate that cannot be pressed, another skin gets a button that calls equip.
void PrepareLayer::addActionButton(bool inUse, const std::function<void()>& equip) {
    GameData* gd = GameData::getInstance();
    engine::Node* area = getChildByName(kFuncButtonNode);
    if (!area) return;
    const engine::Vec2 at(winSize().width / 2, baseY - kActionDrop);
    engine::Sprite* plate = nullptr;
    if (inUse) {
        plate = xal_CreateSprite(kInUsePlatePicture);
        plate->setName("mInUsePlate");
    } else {
        plate = xal_CreateMySprite(kUsePicture, [equip](engine::Ref*) { equip(); }, kClickEffectNone);
        plate->setName("mUseBtn");
    }
    plate->setPosition(at);
    area->addChild(plate);
    const engine::Size size = plate->getContentSize();
    const engine::Vec2 centre(size.width / 2, size.height / 2);
    const char* key = inUse ? "in_use" : "use";
    // The same text is drawn twice, black 2 below the centre and white 2 above it, which gives the
    // title a shadow. The white one is added later, so it lies on top; it alone carries the name.
    plate->addChild(gd->onLabelStr(key, kActionLabelSize, engine::Color3B::BLACK,
                                   centre + engine::Vec2(0, -kActionLabelShift), ""));
    engine::Label* title =
        gd->onLabelStr(key, kActionLabelSize, engine::Color3B::WHITE, centre + engine::Vec2(0, kActionLabelShift), "");
    title->setName("mTitle");
    plate->addChild(title);
}

// Takes the id from the selected field, which the state method set before it made the button. The
// final call to that method finds the id already selected, so there is no second preview; it moves
// the in-use mark and replaces the button by the in-use plate.
void PrepareLayer::equipSkin(const StripKind& kind, const std::string& name) {
    GameData* gd = GameData::getInstance();
    FirebaseAnalyticsService::getInstance()->trackEventThinking_User(kind.equipProperty, name.c_str(), "string");
    gd->playEffect(kClickSound, false);
    const int id = this->*(kind.selected);
    kind.setCurUse(gd, id);
    (this->*(kind.state))(id);
}
