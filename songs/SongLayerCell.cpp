// The song page's cells: one song with its disc and preview button, name, difficulty, best
// grade, marks, lock and the start and unlock buttons; and the "Get More Songs" row.
#include <cmath>
#include <string>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Easing.h"
#include "engine/Label.h"
#include "engine/NotificationCenter.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "kit/MySprite.h"
#include "kit/XalUtils.h"
#include "songs/SongCellNames.h"
#include "songs/SongLayer.h"
#include "state/GameData.h"
#include "state/models/SongModel.h"

namespace {

// Builds the rows of the song list as trees of named nodes and keeps their buttons in step with
// the song's state. addSongNode reads the song record and GameData once, lays out the cell, then
// hands it to updateBtnVisible, which has the last word on the four action buttons and their
// prices. Nodes are found again by name, so a renamed child is simply skipped by the refresh code.
// Taps arrive with the button alone, and its tag carries the song id.
const char* const kCellPicture = "song/sy_cp_bg_1.png";
const char* const kBorderPicture = "over/js1_pic_4.png";
const char* const kBorderName = "mBgBorder";
const char* const kSpinnerPicture = "song/sy_bg_2.png";
const char* const kSongPictureName = "mSongIconName";
const char* const kLockPicture = "vip/txz_ic_4.png";
const char* const kLockName = "mSongLockImg";
const char* const kRatingName = "mSongRating";
const char* const kTitleName = "mTitle1";
const char* const kTitleTopName = "mTitle2";
const char* const kTitleFont = "over/fonts/CarterOne-Regular.ttf";
const char* const kStartPicture = "song/btn_anniu3.png";
const char* const kStartIcon = "song/img_tubiao9.png";
const char* const kBuyPicture = "song/btn_anniu2.png";
const char* const kCoinPicture = "song/img_tubiao12.png";
const char* const kVideoPicture = "song/btn_anniu1.png";
const char* const kVideoIcon = "song/img_tubiao11.png";
const char* const kDiaPicture = "shop/btn.png";
const char* const kDiamondPicture = "vip/txz_ic_5_3.png";
const char* const kPriceIconName = "mBuyLableSp";
const char* const kDigitPicture = "song/sz_b.png";
const char* const kMorePicture = "song/img_dikuang7.png";
const char* const kMoreName = "bg1";
const char* const kMoreIcon = "shop/tzsd_pic_2.png";
const char* const kMoreIconName = "mAddIcon";
const char* const kMoreTitleName = "mAddTitle";
const char* const kMoreTitle = "Get More Songs";
const char* const kRootName = "mSongNode";
const char* const kHardDisc = "song/hard_bg.png";
const char* const kNormalDisc = "song/normal_bg.png";
const char* const kEasyDisc = "song/easy_bg.png";
const char* const kHardLabel = "language/song_img_zimu4";
const char* const kNormalLabel = "language/song_img_zimu10";
const char* const kEasyLabel = "language/song_img_zimu7";
// Indexed directly by grade, 0 to 4, so the order matters and the range test in addSongNode must
// change with the number of entries.
const char* const kGradePictures[] = {"mod/gst2_ic_1.png", "mod/gst2_ic_2.png", "mod/gst2_ic_3.png",
                                      "mod/gst2_ic_4.png", "mod/gst2_ic_5.png"};
const char* const kOnlyAdRoute = "only_ad";
const int kGuideChartId = 1009;
const float kCellX = 45.0f;
// Cancels kCellX: the background is centred at x 45 in the row's root, so a border 45 left of the
// background's middle is centred at x 0 of the root.
const float kBorderX = -45.0f;
const float kSongPictureScale = 0.6f;
const float kLevelLabelDrop = -3.0f;
const engine::Vec2 kLockOffset(-68, 43);
const float kLockScale = 0.7f;
const float kRatingX = -240.0f;
const float kTitleX = -190.0f;
const float kTitleRise = 30.0f;
const float kTitleTopRise = 35.0f;
const float kTitleSize = 34.0f;
const engine::Color3B kTitleColour(0, 0, 0);
const engine::Color3B kTitleTopColour(211, 222, 244);
const engine::Vec2 kStartOffset(225, -15);
const engine::Vec2 kBuyOffset(75, -15);
const engine::Vec2 kStartIconOffset(6, 3);
const float kPriceIconX = 60.0f;
const engine::Vec2 kPriceLabelOffset(17, 3);
// Negative, so the digits are drawn closer together than the width of their cells in the strip.
const float kDigitSpacing = -14.0f;
const float kPreviewScale = 1.1f;
const float kPreviewTouchScale = 2.0f;
const float kSpinnerDegreesPerSecond = 180.0f;
const engine::Vec2 kMarkOffset(30, 15);
const float kPulseScale = 1.2f;
const float kPulseSeconds = 0.4f;
const float kMoreIconX = -130.0f;
const float kMoreTitleX = 80.0f;
const float kMoreTitleSize = 22.0f;
const engine::Color3B kMoreTitleColour(97, 80, 128);
const int kShopSongsSection = 3;
const int kOnTop = 999;
const int kOnButton = 10;

GameData* gd() { return GameData::getInstance(); }

// The middle in the node's own unscaled coordinates, which is what a child's position needs; a
// scale set on the node applies to the child afterwards.
engine::Vec2 middleOf(const engine::Node* node) {
    return engine::Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2);
}

// An empty name leaves the sprite unnamed, for decoration that is not looked up later. The parent
// holds the sprite, so the returned pointer is good only while it stays in the tree.
engine::Sprite* addPicture(engine::Node* parent, const std::string& picture, const std::string& name,
                           const engine::Vec2& at, int z = 0) {
    engine::Sprite* sprite = xal_CreateSprite(picture);
    if (!name.empty()) sprite->setName(name);
    sprite->setPosition(at);
    parent->addChild(sprite, z);
    return sprite;
}

// A difficulty that is neither hard nor normal gets the easy disc. levelLabelBase falls back the
// same way, so disc and label agree for unexpected values too; a new difficulty has to be added to
// both.
const char* discPicture(int difficulty) {
    if (difficulty == songlist::kHard) return kHardDisc;
    if (difficulty == songlist::kNormal) return kNormalDisc;
    return kEasyDisc;
}

// A number in the digit strip: ten glyphs side by side, starting at "0".
engine::Label* digitLabel(int number) {
    // A strip 200 wide gives glyphs 20 wide, and the character '7' takes the eighth of them. If
    // the picture fails to load or is under ten units wide, a plain label is used instead, so
    // callers get a label to name and place either way.
    engine::Texture2D* digits = engine::Director::getInstance()->getTextureCache()->addImage(kDigitPicture);
    engine::Label* label = nullptr;
    if (digits) {
        const engine::Size size = digits->getContentSize();
        const int width = static_cast<int>(size.width / 10);
        if (width > 0 && size.height > 0) {
            label = engine::Label::createWithCharMap(digits, width, static_cast<int>(size.height), '0');
        }
    }
    if (!label) label = engine::Label::create();
    label->setAdditionalKerning(kDigitSpacing);
    label->setString(std::to_string(number));
    return label;
}

// Sets the position along with the text, using the same offset as addSongNode, so a refreshed
// price sits where a new one would. A missing button, or a child of that name that is not a label,
// is ignored.
void showPrice(engine::Node* button, const char* labelName, int price) {
    if (!button) return;
    auto* label = dynamic_cast<engine::Label*>(button->getChildByName(labelName));
    if (!label) return;
    label->setString(std::to_string(price));
    label->setPosition(middleOf(button) + kPriceLabelOffset);
}

}  // namespace

std::string songcell::levelLabelBase(int difficulty) {
    if (difficulty == songlist::kHard) return kHardLabel;
    if (difficulty == songlist::kNormal) return kNormalLabel;
    return kEasyLabel;
}

// Used both for the label of a new cell and for its later refresh, so the two show the same
// figure. A null song costs 0.
int SongLayer::diamondPrice(const SongModel* song) {
    if (!song) return 0;
    const float discount = song->getSongDiscount();
    const int price = song->getSongUnlockNum();
    // 0 counts as "no discount set", not as free, so a song at 50 with discount 0 still costs 50.
    if (discount == 0.0f || discount == 1.0f) return price;
    // A discount of 0.5 on 25 gives 12.5, cut to 12. The product stays a double until its range is
    // checked, because converting an out-of-range double to int is undefined. With -0.5 on 10 the
    // result is -5 and the full price 10 is returned; the negated comparison also catches NaN.
    const double cut = std::trunc(static_cast<double>(discount) * price);
    // A discount from a table can be anything: keep the price an int.
    if (!(cut >= 0.0) || cut > 2147483647.0) return price;
    return static_cast<int>(cut);
}

// The border is made the first time a cell needs it and afterwards only shown or hidden, so
// repeated calls do not stack borders and a cell that was never featured carries none.
void SongLayer::addBgBorder(engine::Node* bg, int songId) {
    if (!bg) return;
    const bool featured = songId == mFeaturedSongId;
    engine::Node* border = bg->getChildByName(kBorderName);
    if (featured && !border) {
        border = addPicture(bg, kBorderPicture, kBorderName,
                            engine::Vec2(bg->getContentSize().width / 2 + kBorderX, bg->getContentSize().height / 2));
    }
    if (border) border->setVisible(featured);
}

engine::Node* SongLayer::addSongNode(SongModel* song, const engine::Size& size, bool isMore) {
    // The "more" row is chosen before the song is looked at, so song may be null there. Otherwise
    // a null song gives a bare root that still has the usual name.
    if (isMore) return addMoreSongsNode(size);
    engine::Node* root = engine::Node::create();
    root->setName(kRootName);
    if (!song) return root;
    const int id = song->getSongId();

    engine::Sprite* bg = xal_CreateSprite(gd()->getRealPath(kCellPicture));
    bg->setName(songcell::kBg);
    bg->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    bg->setPosition(kCellX, size.height / 2);
    root->addChild(bg, -1);
    const engine::Size bgSize = bg->getContentSize();
    const engine::Vec2 mid(bgSize.width / 2, bgSize.height / 2);
    addBgBorder(bg, id);

    const int difficulty = song->getSongDifficulty();
    engine::Sprite* disc = addPicture(bg, gd()->getRealPath(discPicture(difficulty)), songcell::kDisc,
                                      engine::Vec2(songcell::kDiscX, mid.y), 1);
    disc->stopAllActions();
    disc->setRotation(0);

    // The preview state is read from GameData, not from an older cell, so a row rebuilt during a
    // preview comes back with the playing picture and a turning disc.
    const bool previewing = id == gd()->getCurShiTingId();
    const std::string previewPicture = previewing ? songcell::kPlayingPreviewPicture : songcell::kIdlePreviewPicture;
    MySprite* preview = xal_CreateMySprite(gd()->getRealPath(previewPicture),
                                           [this](engine::Ref* b) { onShiTingBtn(b); }, kClickEffectNone);
    // The button is a child of the background, not of the disc, so it stays upright while the disc
    // turns beneath it. Its higher z keeps it above the disc at the same point.
    preview->setName(songcell::kPreviewButton);
    preview->setIsSwallowTouch(false);
    preview->setPosition(songcell::kDiscX, mid.y);
    // The callback receives just the button, so the tag is what ties the tap to a song.
    preview->setTag(id);
    preview->setScale(kPreviewScale);
    preview->setTouchAreaSizeScale(kPreviewTouchScale);
    bg->addChild(preview, kOnButton);
    if (previewing) {
        disc->runAction(engine::RepeatForever::create(
            engine::RotateBy::create(songcell::kDiscTurnSeconds, songcell::kDiscTurnDegrees)));
    }
    engine::Sprite* spinner = addPicture(preview, kSpinnerPicture, songcell::kSpinner, middleOf(preview));
    spinner->setVisible(false);
    // The spinner turns from the start, even while hidden, so showing it takes no more than a
    // change of visibility. At 180 degrees a second a full turn takes two seconds.
    spinner->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, kSpinnerDegreesPerSecond)));

    // Song picture and difficulty label hang on the disc and so turn with it during a preview.
    // Anchored at its bottom middle, the picture stands on the disc's lower edge.
    engine::Sprite* picture = addPicture(disc, gd()->getRealPath(song->getSongIcon()), kSongPictureName,
                                         engine::Vec2(disc->getContentSize().width / 2, 0));
    picture->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    picture->setScale(kSongPictureScale);

    const int state = song->getSongIsUnlock();
    engine::Sprite* lock = addPicture(bg, kLockPicture, kLockName, mid + kLockOffset, kOnTop);
    lock->setScale(kLockScale);
    // The lock is hidden by opacity and stays in the tree. updateBtnVisible touches neither it nor
    // the grade, so code that turns a live cell into an owned one has to change both itself.
    lock->setOpacity(state != songlist::kOwned ? 255 : 0);

    engine::Sprite* level = addPicture(disc, gd()->getRealPath(gd()->getLanguageSpStr(songcell::levelLabelBase(difficulty))),
                                       songcell::kLevelLabel,
                                       engine::Vec2(disc->getContentSize().width / 2, kLevelLabelDrop));
    level->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    // Keeps the difficulty on the node, so the label's picture can be worked out again through
    // levelLabelBase without the song record.
    level->setTag(difficulty);

    // The better of the two ratings is shown: 2 and 4 give the fifth picture. A value outside 0 to
    // 4 leaves the picture name empty and keeps the array from being read out of bounds.
    const int grade = std::max(song->getSongRating(), song->getSongStoryRating());
    const std::string gradePicture = grade >= 0 && grade <= 4 ? kGradePictures[grade] : "";
    engine::Sprite* rating = addPicture(bg, gradePicture.empty() ? "" : gd()->getRealPath(gradePicture), kRatingName,
                                        engine::Vec2(mid.x + kRatingX, mid.y), 1);
    rating->setVisible(state == songlist::kOwned);

    // The name is drawn twice, dark first and then light 5 units higher, which gives it a shadow.
    // Both labels have the same z, so the order of this loop decides which one is on top.
    for (bool top : {false, true}) {
        engine::Label* title = gd()->onLabelDi(song->getSongName(), kTitleSize, top ? kTitleTopColour : kTitleColour,
                                               engine::Vec2(mid.x + kTitleX, mid.y + (top ? kTitleTopRise : kTitleRise)),
                                               kTitleFont);
        if (!title) continue;
        // Anchored at the left edge, so names of different lengths start at the same x and grow to
        // the right.
        title->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        title->setName(top ? kTitleTopName : kTitleName);
        bg->addChild(title, 1);
    }

    // The four action buttons share one handler, which has to tell them apart by name and find the
    // song by tag. The callback holds a plain pointer to the layer, so a cell must not take taps
    // after the layer is gone.
    auto addButton = [this, bg, id](const char* picture, const char* name, const engine::Vec2& at) {
        MySprite* button = xal_CreateMySprite(picture, [this](engine::Ref* b) { onUnlockClick(b); }, kClickEffectScale);
        button->setName(name);
        button->setIsSwallowTouch(false);
        button->setPosition(at);
        button->setTag(id);
        bg->addChild(button, 1);
        return button;
    };

    MySprite* start = addButton(kStartPicture, songcell::kStart, mid + kStartOffset);
    addPicture(start, kStartIcon, "", middleOf(start) + kStartIconOffset);
    // The first song cell built while the flag is unset uses it up, whichever song it shows; the
    // start button pulses only if that cell is the guide chart. One pulse takes 0.8 seconds, half
    // growing to 1.2 and half shrinking back.
    if (!gd()->getIsFirstSong()) {
        gd()->setIsFirstSong(true);
        if (song->getSongCsvId() == kGuideChartId) {
            start->runAction(engine::RepeatForever::create(engine::Sequence::create(
                {engine::EaseQuinticActionIn::create(engine::ScaleTo::create(kPulseSeconds, kPulseScale)),
                 engine::EaseQuinticActionOut::create(engine::ScaleTo::create(kPulseSeconds, 1.0f))})));
        }
    }

    MySprite* buyButton = addButton(kBuyPicture, songcell::kBuy, mid + kBuyOffset);
    addPicture(buyButton, kCoinPicture, kPriceIconName, engine::Vec2(kPriceIconX, buyButton->getContentSize().height / 2));
    engine::Label* coins = digitLabel(song->getSongUnlockNum());
    coins->setName(songcell::kBuyLabel);
    coins->setPosition(middleOf(buyButton) + kPriceLabelOffset);
    buyButton->addChild(coins);
    buyButton->setVisible(state == songlist::kCoinSong && song->getSongUnlockNum() >= 1);

    // Shares its place with the start button, as the diamond button does with the coin button.
    // This works because updateBtnVisible shows at most one of each pair; a new song state must
    // keep that true.
    MySprite* video = addButton(kVideoPicture, songcell::kVideo, mid + kStartOffset);
    addPicture(video, kVideoIcon, "", middleOf(video));
    MySprite* dia = addButton(kDiaPicture, songcell::kDia, mid + kBuyOffset);
    addPicture(dia, kDiamondPicture, kPriceIconName, engine::Vec2(kPriceIconX, dia->getContentSize().height / 2));
    engine::Label* diamonds = digitLabel(diamondPrice(song));
    diamonds->setName(songcell::kDiaLabel);
    diamonds->setPosition(middleOf(dia) + kPriceLabelOffset);
    dia->addChild(diamonds);

    // Both marks are anchored at their own top right corner, so they end 30 to the right of and 15
    // above the background's corner, whatever the size of the translated picture.
    const engine::Vec2 markAt(bgSize.width + kMarkOffset.x, bgSize.height + kMarkOffset.y);
    engine::Sprite* newMark = addPicture(bg, gd()->getLanguageSpStr(songcell::kNewMarkBase), songcell::kNewMark, markAt, 1);
    newMark->setAnchorPoint(engine::Vec2(1, 1));
    newMark->setVisible(song->getSongIsNew() == songlist::kFlagOn);
    engine::Sprite* hotMark = addPicture(bg, gd()->getLanguageSpStr(songcell::kHotMarkBase), songcell::kHotMark, markAt, 1);
    hotMark->setAnchorPoint(engine::Vec2(1, 1));
    // "New" wins over "hot": the marks lie on the same spot, so a song flagged as both shows just
    // the new mark.
    hotMark->setVisible(song->getSongIsNew() != songlist::kFlagOn && song->getSongIsHot() == songlist::kFlagOn);

    updateBtnVisible(song, bg);
    return root;
}

// Works on a cell under construction and on one already on screen, since it looks the buttons up
// by name and skips those it does not find. Call it again whenever the song's state or price
// changes.
void SongLayer::updateBtnVisible(SongModel* song, engine::Node* bg) {
    if (!song || !bg) return;
    const int state = song->getSongIsUnlock();
    const int price = song->getSongUnlockNum();
    // Coins and diamonds are not offered on the results page, for a free song, or to players
    // who came in by the video-only route.
    const bool paidOffered = mIsHome && price >= 1 && gd()->getNewUserGo() != kOnlyAdRoute;
    if (engine::Node* start = bg->getChildByName(songcell::kStart)) start->setVisible(state == songlist::kOwned);
    engine::Node* buyButton = bg->getChildByName(songcell::kBuy);
    if (buyButton) {
        // A coin song at 300 shows the coin and video buttons on the home page, but on the results
        // page the video button alone.
        buyButton->setVisible(state == songlist::kCoinSong && paidOffered);
        showPrice(buyButton, songcell::kBuyLabel, price);
    }
    // Does not depend on paidOffered, so a song that is not owned keeps one way to be unlocked on
    // both pages and at any price.
    if (engine::Node* video = bg->getChildByName(songcell::kVideo)) video->setVisible(state != songlist::kOwned);
    engine::Node* dia = bg->getChildByName(songcell::kDia);
    if (dia) {
        dia->setVisible(state == songlist::kDiamondSong && paidOffered);
        showPrice(dia, songcell::kDiaLabel, diamondPrice(song));
    }
    // The tags are renewed with the visibility, so a tap acts on the song whose state and prices
    // the buttons now show.
    for (const char* name : {songcell::kStart, songcell::kBuy, songcell::kVideo, songcell::kDia}) {
        if (engine::Node* button = bg->getChildByName(name)) button->setTag(song->getSongId());
    }
}

engine::Node* SongLayer::addMoreSongsNode(const engine::Size& size) {
    engine::Node* root = engine::Node::create();
    root->setName(kRootName);
    MySprite* more = xal_CreateMySprite(
        gd()->getRealPath(kMorePicture),
        [](engine::Ref*) {
            // Set before the notification is posted, because observers run during the post and
            // would otherwise find the old target. The callback captures nothing, so it does not
            // depend on this layer.
            gd()->shopTarget = kShopSongsSection;
            engine::NotificationCenter::getInstance()->postNotification("addShopLayer");
        },
        kClickEffectNone);
    more->setName(kMoreName);
    more->setIsSwallowTouch(false);
    more->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    more->setPosition(kCellX, size.height / 2);
    // The background picture is there for its size and its taps, not to be seen. Icon and title
    // are its children, so they would vanish too if its opacity were made to cascade.
    more->setOpacity(0);
    root->addChild(more, -1);
    const engine::Vec2 mid = middleOf(more);
    addPicture(more, kMoreIcon, kMoreIconName, engine::Vec2(mid.x + kMoreIconX, mid.y));
    if (engine::Label* title = gd()->onLabelDi(kMoreTitle, kMoreTitleSize, kMoreTitleColour,
                                               engine::Vec2(mid.x + kMoreTitleX, mid.y), kTitleFont)) {
        title->setName(kMoreTitleName);
        more->addChild(title);
    }
    return root;
}
