// The leaderboard dialog below its header: the player's own row, the scrolling list of rows
// with the weekly reward bands, one row's layout, and the help page.
#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "kit/MySelfLabelTTF.h"
#include "kit/MySprite.h"
#include "state/GameData.h"
#include "stats/BannerModel.h"
#include "stats/InformationManager.h"
#include "stats/PictureModel.h"
#include "stats/RankDialog.h"
#include "stats/RankShare.h"
#include "stats/RankPopup.h"
#include "stats/RankRewardBands.h"

namespace {

const char* const kMarkerFont = "over/fonts/PermanentMarker-Regular.ttf";
const char* const kComicFont = "over/fonts/BadComic-Italic.ttf";

// List layout: rows 150 apart, a band banner 90 more; the view leaves 330 below and 450
// above; the own row sits at 215.
const float kRowSpacing = 150.0f;
// Added below a row that ends a reward band. The next row is then 150 + 90 = 240 away, and the
// banner offset of -120 in kBandAt puts the banner halfway between the two, so these values change
// together.
const float kBandHeight = 90.0f;
const float kListBottom = 330.0f;
// Must stay the sum of the space below (kListBottom, 330) and the space above (450), because the
// view height is the window height less this value.
const float kListMargins = 780.0f;
const float kOwnRowY = 215.0f;
const engine::Vec2 kOwnRowTopAt(0, 95);
const engine::Vec2 kOwnRowBaseAt(0, -95);
const char* const kOwnRowTopPicture = "rank/phz_pic_1.png";
const char* const kOwnRowBasePicture = "rank/phz_bg_4.png";

// One row.
const char* const kRowPicture = "rank/phz_bg_7_1.png";
const char* const kOwnRowPicture = "rank/phz_bg_8.png";
const engine::Vec2 kOwnRowMarkAt(0, 3);
// Indexed by place - 1, so the order is first, second, third, and kMedalPlaces must equal the
// number of entries.
const char* const kMedalPictures[] = {"rank/phz_t_2.png", "rank/phz_t_3.png", "rank/phz_t_4.png"};
const int kMedalPlaces = 3;
// Places drawn as a number; the widest of them drawn smaller.
const int kLastNumberedPlace = 100;
const float kWidePlaceScale = 0.7f;
const engine::Vec2 kPlaceAt(-322, 0);
const float kPlaceTextSize = 36.0f;
const engine::Vec2 kTopAt(-322, 13);
const engine::Vec2 kShareAt(-322, -13);
const float kTopTextSize = 24.0f;
// "Top p%": p is a fifth of the points missing to the last place, kept within 1..80.
const char* const kDefaultPicture = "rank/phz_bg_7_3.png";
const char* const kDefaultBanner = "rank/phz_bg_7_2.png";
// The left edge of the picture, not its middle: icon and banner are both anchored at x = 0, so
// images of other widths grow to the right from here.
const engine::Vec2 kPictureAt(-297, 2);
const engine::Vec2 kBannerAt(-150, 3);
const char* const kDefaultName = "name";
const float kNameTextSize = 30.0f;
const engine::Vec2 kNameAt(-10, -36);
const float kScoreTextSize = 54.0f;
const engine::Color4B kScoreOutline(33, 29, 96, 255);
const int kScoreOutlineWidth = 6;
const engine::Vec2 kScoreAt(180, 0);
const char* const kGradePanelPicture = "rank/phz_bg_7_4.png";
const engine::Vec2 kGradePanelAt(295, 0);
const float kGradeTextSize = 36.0f;
const engine::Color3B kGradeColour(121, 130, 234);
// Same order as the counts and names arrays in onRankSp: rating 5, 4, 3.
const engine::Vec2 kGradeAt[] = {engine::Vec2(10, 34), engine::Vec2(20, -1), engine::Vec2(10, -36)};

// A band banner.
const char* const kBandPicture = "rank/phw_bg_1.png";
const engine::Vec2 kBandAt(0, -120);
const float kBandTextSize = 50.0f;
const float kBandShadow = 2.0f;
const engine::Color3B kBandShadowColour(0, 82, 54);
const engine::Color3B kBandColour(114, 255, 180);
const char* const kBandCoinPicture = "rank/phw_ic_1.png";
const float kBandCoinGap = 55.0f;
const float kBandCoinRise = 10.0f;
const char* const kBandTailPicture = "rank/phw_bg_1_2.png";
const float kBandTailGap = 35.0f;
const char* const kSideDecoration = "mod/gst2_pic_1.png";
const float kBandSideX = 295.0f;

// The help page.
const char* const kTipLayerName = "mTipLayer";
const int kTipLayerZOrder = 999;
const uint8_t kTipLayerOpacity = 180;
const char* const kTipPanelPicture = "rank/rank_bg_2.png";
const float kTipPanelHeightShare = 0.55f;
const char* const kTipClosePicture = "mod/gst2_bt_1.png";
const engine::Vec2 kTipCloseInset(70, 30);
const int kTipButtonZOrder = 10;
const char* const kTipPointsText = "Complete songs to get points, higher level equals higher score.";
const char* const kTipAllTimeText = "All-Time: Based on the highest level of each song.";
const char* const kTipWeeklyText =
    "Weekly: Based on the score obtained within a fixed time,you can get more points by playing songs "
    "repeatedly.";
const float kTipTitleSize = 40.0f;
const engine::Color3B kTipTitleColour(211, 222, 244);
const engine::Color4B kTipTitleOutline(73, 66, 168, 255);
const int kTipTitleOutlineWidth = 3;
const float kTipTitleWidth = 600.0f;
const engine::Vec2 kTipTitleAt(0, 270);
const float kTipTextSize = 32.0f;
const engine::Color3B kTipTextColour(137, 174, 250);
const float kTipTextWidth = 570.0f;
const engine::Vec2 kTipAllTimeAt(30, -50);
const engine::Vec2 kTipWeeklyAt(30, -145);
const char* const kTipBoardPicture = "rank/phtc_bg_1.png";
const engine::Vec2 kTipBoardAt(0, 110);
const float kTipPointsSize = 56.0f;
const engine::Color4B kTipPointsOutline(7, 7, 42, 255);
const int kTipPointsOutlineWidth = 4;
const float kTipPointsSpacing = 10.0f;
const float kTipPointsInset = 7.0f;
// The points of each grade, as the leaderboard score counts them.
const struct {
    const char* icon;
    int points;
    engine::Vec2 at;
} kTipGrades[] = {
    {"mod/gst2_ic_5.png", 10, engine::Vec2(-235, 0)}, {"mod/gst2_ic_4.png", 5, engine::Vec2(-40, 38)},
    {"mod/gst2_ic_3.png", 3, engine::Vec2(-40, -38)}, {"mod/gst2_ic_2.png", 2, engine::Vec2(155, 38)},
    {"mod/gst2_ic_1.png", 1, engine::Vec2(155, -38)},
};
const engine::Vec2 kTipDecorationAt(255, -250);
const engine::Vec2 kTipOkAt(0, -290);

// Takes an offset that rankCentre turns into a position in the parent, and returns the added
// sprite so that the caller can name it or hang further nodes on it.
engine::Sprite* addPicture(engine::Node* parent, const std::string& name, engine::Vec2 offset, int z = 0) {
    engine::Sprite* sprite = rankPicture(name);
    sprite->setPosition(rankCentre(parent, offset));
    parent->addChild(sprite, z);
    return sprite;
}

// Unlike addPicture, `at` is used as it is, as a position in the parent's own coordinates. Callers
// that think in offsets from the centre must pass it through rankCentre first.
engine::Label* addText(engine::Node* parent, const std::string& text, const char* font, float size,
                       const engine::Color3B& colour, engine::Vec2 at, const char* name, int z = 0) {
    engine::Label* label = GameData::getInstance()->onLabelDi(text, size, colour, at, font);
    label->setName(name);
    parent->addChild(label, z);
    return label;
}

// Shared by the close and OK buttons. It needs no dialog, so the buttons still work after the
// dialog is gone. A tap during a scene switch is dropped before the click feedback and leaves the
// page in place.
void closeTipLayer() {
    if (GameData::getInstance()->onIsSwitchScene()) return;
    playRankClick();
    if (engine::Scene* scene = rankScene()) scene->removeChildByName(kTipLayerName);
}

}  // namespace

// The coin count doubles as the test, so a band counts only when its coins are above 0. onRankNode
// relies on this: the bands it reserves height for must be the same ones that get a banner here.
bool RankDialog::isRewardSp(int rank) { return rankRewardBandEndingAt(rank) > 0; }

int RankDialog::onRewardNum(int rank) { return rankRewardBandEndingAt(rank); }

// Rebuilds both parts from the statistics store. The own row comes first and does not depend on
// the list, so it is shown even when the list is empty.
void RankDialog::onRankNode(bool weekly) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    InformationManager* info = InformationManager::getInstance();
    const RankType type = weekly ? kRankTypeWeekly : kRankTypeAllTime;

    // Old nodes are found by name and removed before new ones are added. Without this, switching
    // tabs or receiving a fresh list would stack a second list, and below a second own row, on top
    // of the first.
    removeChildByName("mRankScrollView");
    engine::Node* content = engine::Node::create();
    content->setName("mRankNode");
    mRankModels = weekly ? info->getWeeklyRankModels() : info->getAllTimeRankModels();

    removeChildByName("mRankSp");
    // The player's own row is put together from local statistics in the same record type as the
    // list rows, so onRankSp can draw both. The new record already has one reference and the
    // RefPtr adds its own. The release drops the first, leaving the RefPtr as the sole owner until
    // this method returns.
    engine::RefPtr<RankModel> own(new RankModel());
    own->release();
    own->setRUid(info->getThinkingDeviceId());
    own->setRIcon(info->getCurPictureNum());
    own->setRBanner(info->getCurBannerNum());
    own->setRName(info->getGameNameToShow());
    if (weekly) {
        // RRanking starts at 1 in a new record, which would draw the first-place medal, so both
        // branches have to set the place before the row is built.
        own->setRRanking(info->getWeekRanking());
        own->setRScore(info->getScore(kRankTypeWeekly));
        own->setRRating5(info->getSongWeekRating5());
        own->setRRating4(info->getSongWeekRating4());
        own->setRRating3(info->getSongWeekRating3());
    } else {
        own->setRRanking(info->getRanking());
        own->setRScore(info->getScore(kRankTypeAllTime));
        own->setRRating5(info->getSongRating5());
        own->setRRating4(info->getSongRating4());
        own->setRRating3(info->getSongRating3());
    }
    engine::Sprite* ownRow = onRankSp(own.get(), true, type);
    ownRow->setPosition(engine::Vec2(win.width / 2, kOwnRowY));
    ownRow->setName("mRankSp");
    addChild(ownRow);
    addPicture(ownRow, kOwnRowTopPicture, kOwnRowTopAt);
    // At z -1 this picture is drawn behind the own row, while the top picture above lies over it.
    addPicture(ownRow, kOwnRowBasePicture, kOwnRowBaseAt, -1);

    const int n = static_cast<int>(mRankModels.size());
    if (n == 0) {
        // With nothing to list, this takes the no-dialog path of onRankErrorNode. The own row
        // added above stays.
        onRankErrorNode(false);
        return;
    }
    // Total height of the banners that will appear. A band ending beyond the last row is left out,
    // since no row will trigger its banner.
    float extra = 0.0f;
    if (weekly) {
        for (const RankRewardBand& band : kRankRewardBands) {
            if (band.lastPlace <= n) extra += kBandHeight;
        }
    }
    // Rows are placed from the top down, with y measured from the bottom. Example: 5 weekly rows
    // and one band ending at place 3 give extra = 90. Rows 1 to 3 sit at 840, 690 and 540, then y
    // drops to 0 and rows 4 and 5 sit at 300 and 150. With all reserved height used up, the last
    // row ends at 150.
    float y = extra;
    for (int i = 0; i < n; ++i) {
        engine::Sprite* row = onRankSp(mRankModels[i].get(), false, type);
        row->setPosition(engine::Vec2(win.width / 2, y + (n - i) * kRowSpacing));
        content->addChild(row);
        // The band is chosen by position in the list, not by the record's RRanking, so the list
        // has to be in order and start at first place.
        if (weekly && isRewardSp(i + 1)) {
            addBandBanner(row, i + 1);
            y -= kBandHeight;
        }
    }

    const engine::Size view(win.width, win.height - kListMargins);
    engine::ScrollView* list = engine::ScrollView::create(view, content);
    list->setDirection(engine::ScrollView::Direction::VERTICAL);
    list->setPosition(engine::Vec2(0, kListBottom));
    list->setName("mRankScrollView");
    addChild(list);
    // The extra half row is the room above the first row's centre. In the example of 5 rows and
    // one band the height is 825 + 90 = 915, which is 75 above the first row at 840.
    const float height = (n + 0.5f) * kRowSpacing + extra;
    content->setContentSize(engine::Size(win.width, height));
    list->setContentSize(engine::Size(win.width, height));
    // Lines the top of the content up with the top of the view, so the list opens at first place.
    // A view of 1000 and a content height of 1800 give -800; a short list of 525 gives +475, which
    // puts it against the top instead of the bottom.
    list->setContentOffset(engine::Vec2(0, view.height - height), false);
    // The rows are drawn; the dialog does not read them again.
    mRankModels.clear();
}

// The banner is a child of the row that ends the band, so it scrolls with that row, and z -1 keeps
// it behind the row's own picture. The caller has to leave the gap below the row.
void RankDialog::addBandBanner(engine::Sprite* row, int rank) {
    engine::Sprite* banner = addPicture(row, kBandPicture, kBandAt, -1);
    banner->setName("mBand");
    const std::string coins = std::to_string(onRewardNum(rank));
    // The same number is drawn twice, the dark copy 2 below the centre and the bright one 2 above.
    // The dark one is added first because equal z values draw in the order of adding.
    addText(banner, coins, kMarkerFont, kBandTextSize, kBandShadowColour,
            rankCentre(banner, engine::Vec2(0, -kBandShadow)), "mBandShadow");
    engine::Label* text = addText(banner, coins, kMarkerFont, kBandTextSize, kBandColour,
                                  rankCentre(banner, engine::Vec2(0, kBandShadow)), "mBandCoins");
    const engine::Size size = banner->getContentSize();
    // Coin and tail are placed around the measured number, so the text must exist first and longer
    // amounts push them apart. For a banner 600 wide and a text 100 wide, the coin is at 300 - 55
    // - 50 = 195 and the tail at 300 + 50 + 35 = 385.
    const float textWidth = text->getContentSize().width;
    engine::Sprite* coin = rankPicture(kBandCoinPicture);
    coin->setPosition(engine::Vec2(size.width / 2 - kBandCoinGap - textWidth / 2, size.height / 2 + kBandCoinRise));
    banner->addChild(coin);
    engine::Sprite* tail = rankPicture(kBandTailPicture);
    tail->setPosition(engine::Vec2(size.width / 2 + textWidth / 2 + kBandTailGap, size.height / 2));
    banner->addChild(tail);
    addPicture(banner, kSideDecoration, engine::Vec2(-kBandSideX, 0));
    addPicture(banner, kSideDecoration, engine::Vec2(kBandSideX, 0));
}

std::string RankDialog::shareText(int score, RankType type) const {
    InformationManager* info = InformationManager::getInstance();
    // Each tab compares the score with the last place of its own list; another type compares with
    // 0.
    const int last = type == kRankTypeWeekly   ? info->getWeekRankingLastPlaceScore()
                     : type == kRankTypeAllTime ? info->getRankingLastPlaceScore()
                                                : 0;
    // Large enough for any int: up to 11 characters, the percent sign and the terminating zero. A
    // result of 20 gives "20%".
    char text[16];
    std::snprintf(text, sizeof(text), "%d%%", rankSharePercent(score, last));
    return text;
}

engine::Sprite* RankDialog::onRankSp(RankModel* row, bool own, RankType type) {
    if (!row) return engine::Sprite::create();
    InformationManager* info = InformationManager::getInstance();
    engine::Sprite* sprite = rankPicture(kRowPicture);
    if (own) addPicture(sprite, kOwnRowPicture, kOwnRowMarkAt)->setName("mOwnMark");

    // The place column has four outcomes: a medal for 1 to 3, a number for 4 to 100, "Top" with a
    // percentage for the own row elsewhere, or nothing. A place of 0 or below falls through to the
    // last two, just as 101 does.
    const int rank = row->getRRanking();
    if (rank >= 1 && rank <= kMedalPlaces) {
        engine::Sprite* medal = addPicture(sprite, kMedalPictures[rank - 1], kPlaceAt, 1);
        medal->setName("mRankMedal");
        medal->setTag(rank);
    } else if (rank > kMedalPlaces && rank <= kLastNumberedPlace) {
        engine::Label* place = addText(sprite, std::to_string(rank), kMarkerFont, kPlaceTextSize,
                                       engine::Color3B::WHITE, rankCentre(sprite, kPlaceAt), "mRankNum", 1);
        // 100 is the one numbered place with three digits, so it is shrunk to 0.7 to fit the
        // column.
        if (rank == kLastNumberedPlace) place->setScale(kWidePlaceScale);
    } else if (own && !info->getBlackList() && row->getRScore() >= 1) {
        addText(sprite, "Top", kMarkerFont, kTopTextSize, engine::Color3B::WHITE, rankCentre(sprite, kTopAt), "mRankTop", 1);
        addText(sprite, shareText(row->getRScore(), type), kMarkerFont, kTopTextSize, engine::Color3B::WHITE,
                rankCentre(sprite, kShareAt), "mRankShare", 1);
    }

    // An id without a model falls back to the default picture, so a row with an unknown icon still
    // draws. The banner below does the same.
    const PictureModel* picture = info->getPictureModelById(row->getRIcon());
    engine::Sprite* icon = rankPicture(picture ? picture->getIcon() : kDefaultPicture);
    icon->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    icon->setPosition(rankCentre(sprite, kPictureAt));
    icon->setName("mPicture");
    sprite->addChild(icon, 1);
    const BannerModel* bannerModel = info->getBannerModelById(row->getRBanner());
    engine::Sprite* banner = rankPicture(bannerModel ? bannerModel->getIcon() : kDefaultBanner);
    banner->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    banner->setPosition(rankCentre(sprite, kBannerAt));
    banner->setName("mBanner");
    sprite->addChild(banner);

    const std::string name = row->getRName().empty() ? kDefaultName : row->getRName();
    engine::Label* nameLabel = MySelfLabelTTF::create(name, kNameTextSize, engine::Size::ZERO,
                                                      engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    nameLabel->setColor(engine::Color3B::WHITE);
    nameLabel->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    nameLabel->setPosition(rankCentre(sprite, kNameAt));
    nameLabel->setName("mName");
    sprite->addChild(nameLabel);

    engine::Label* score = addText(sprite, std::to_string(row->getRScore()), kComicFont, kScoreTextSize,
                                   engine::Color3B::WHITE, rankCentre(sprite, kScoreAt), "mScore");
    score->enableOutline(kScoreOutline, kScoreOutlineWidth);

    engine::Sprite* grades = addPicture(sprite, kGradePanelPicture, kGradePanelAt);
    grades->setName("mGrades");
    const int counts[] = {row->getRRating5(), row->getRRating4(), row->getRRating3()};
    const char* const names[] = {"mRating5", "mRating4", "mRating3"};
    for (int i = 0; i < 3; ++i) {
        // Negative counts are shown as 0. The index i ties together the count, its position in
        // kGradeAt and its node name.
        addText(grades, std::to_string(std::max(0, counts[i])), kComicFont, kGradeTextSize, kGradeColour,
                rankCentre(grades, kGradeAt[i]), names[i]);
    }
    return sprite;
}

// The page is attached to the running scene, not to this dialog, so removing the dialog does not
// remove the page. That is why its callbacks capture nothing and why onExitBtn exists.
void RankDialog::onTipShow() {
    engine::Scene* scene = rankScene();
    if (!scene || scene->getChildByName(kTipLayerName)) return;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    GameData* data = GameData::getInstance();

    engine::Node* backdrop = engine::Scale9Sprite::create(data->getRealPath("mask9.png"), engine::Rect(2, 2, 2, 2));
    // Without the mask image a plain node takes its place. The page then has no dimmed background
    // but keeps its size, its name and its touch handling.
    if (!backdrop) backdrop = engine::Node::create();
    backdrop->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    backdrop->setContentSize(win);
    backdrop->setPosition(engine::Vec2(win.width / 2, win.height / 2));
    backdrop->setOpacity(kTipLayerOpacity);
    backdrop->setName(kTipLayerName);
    scene->addChild(backdrop, kTipLayerZOrder);
    // Claims touches while the leaderboard under it shows; the page may outlive the dialog.
    swallowRankTouches(backdrop, [] {
        // Looks the dialog up by name on each call rather than capturing `this`, which could be
        // destroyed while the page is open. No scene, no dialog or a hidden dialog all give false.
        engine::Scene* running = rankScene();
        engine::Node* dialog = running ? running->getChildByName("mRankDialog") : nullptr;
        return dialog && dialog->isVisible();
    });

    engine::Sprite* panel = rankPicture(kTipPanelPicture);
    const engine::Size backdropSize = backdrop->getContentSize();
    // Centred across and slightly above the middle: on a backdrop 1280 high the panel is at 704.
    panel->setPosition(engine::Vec2(backdropSize.width * 0.5f, backdropSize.height * kTipPanelHeightShare));
    panel->setName("mTipLayerNode");
    backdrop->addChild(panel, 1);
    const engine::Size size = panel->getContentSize();

    MySprite* close = rankButton(kTipClosePicture, [](engine::Ref*) { closeTipLayer(); }, kClickEffectScale);
    close->setPosition(engine::Vec2(size.width - kTipCloseInset.x, size.height - kTipCloseInset.y));
    close->setName("mTipCloseBtn");
    panel->addChild(close, kTipButtonZOrder);

    engine::Label* points = data->onLabelStr(kTipPointsText, kTipTitleSize, kTipTitleColour, rankCentre(panel, kTipTitleAt), "");
    points->setName("mTipTitle1");
    points->enableOutline(kTipTitleOutline, kTipTitleOutlineWidth);
    // A fixed width with height 0 wraps the text at 600 and lets the number of lines set the
    // height. The two notes below are wrapped the same way at 570.
    points->setDimensions(kTipTitleWidth, 0);
    points->setAlignment(engine::TextHAlignment::CENTER);
    panel->addChild(points);

    engine::Sprite* board = addPicture(panel, kTipBoardPicture, kTipBoardAt);
    for (const auto& grade : kTipGrades) {
        engine::Sprite* icon = addPicture(board, grade.icon, grade.at);
        const engine::Size iconSize = icon->getContentSize();
        // The label belongs to the icon and is anchored at its left edge, so "=10" and "=1" start
        // at the same distance from their icons. For an icon 80 wide the text starts at 73,
        // overlapping it by 7.
        engine::Label* label = addText(icon, "=" + std::to_string(grade.points), kComicFont, kTipPointsSize,
                                       engine::Color3B::WHITE,
                                       engine::Vec2(iconSize.width - kTipPointsInset, iconSize.height / 2), "mPoints");
        label->enableOutline(kTipPointsOutline, kTipPointsOutlineWidth);
        label->setAdditionalKerning(kTipPointsSpacing);
        label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    }

    const struct {
        const char* text;
        engine::Vec2 at;
        const char* name;
    } notes[] = {{kTipAllTimeText, kTipAllTimeAt, "mTipTitle2"}, {kTipWeeklyText, kTipWeeklyAt, "mTipTitle3"}};
    for (const auto& note : notes) {
        engine::Label* label = data->onLabelStr(note.text, kTipTextSize, kTipTextColour, rankCentre(panel, note.at), "");
        label->setName(note.name);
        label->setDimensions(kTipTextWidth, 0);
        label->setAlignment(engine::TextHAlignment::LEFT);
        panel->addChild(label);
    }

    addPicture(panel, kSideDecoration, engine::Vec2(-kTipDecorationAt.x, kTipDecorationAt.y));
    addPicture(panel, kSideDecoration, kTipDecorationAt);
    addRankOkButton(panel, "mOkBtn", [](engine::Ref*) { closeTipLayer(); }, kTipOkAt);
}

// The removal for use from code: unlike closeTipLayer it gives no click feedback and is not held
// back by a scene switch. With no page open it changes nothing.
void RankDialog::onExitBtn() {
    if (engine::Scene* scene = rankScene()) scene->removeChildByName(kTipLayerName);
}
