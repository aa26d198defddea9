// The pumpkin page's reward track: one segment a reward row, its fill, markers and boxes, the
// progress dot, and the sideways drag with flicks and the snap back inside the bounds.
#include <algorithm>
#include <cmath>

#include "engine/Actions.h"
#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "events/EventPageKit.h"
#include "events/PumpkinLayer.h"
#include "kit/XalUtils.h"
#include "state/GameData.h"
#include "state/models/PumpkinModel.h"

namespace {

const char* const kTrackPicture = "Pumpkin/img_dikuang5_1.png";
const char* const kSegmentPicture = "Pumpkin/wsj_sy_pic_1_2.png";
const char* const kFillPicture = "Pumpkin/wsj_sy_pic_1_5.png";
const char* const kReachedMarker = "Pumpkin/wsj_sy_pic_1_7.png";
const char* const kOpenMarker = "Pumpkin/wsj_sy_pic_1_8.png";
const char* const kDotPicture = "Pumpkin/wsj_sy_pic_4.png";
const char* const kCoinFont = "over/fonts/BadComic-Italic.ttf";
const float kSegmentHeight = 35;
const float kFillHeight = 26;
const float kSegmentBottom = 75;
const float kScrollInset = 60;
const float kViewInset = 60;
const float kDotRise = 5;
const float kDotScale = 0.6f;
const float kBoxBelowMarker = 40;
const float kCoinsBelowBox = 20;
const float kTitleAboveMarker = 34;
const float kTrackBelowTop = 500;
const uint8_t kTrackOpacity = 50;
const engine::Color3B kClaimedTint(180, 180, 180);
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kCoinColour(81, 189, 56);

// Whole steps in a distance: the cast drops the fraction toward zero, so a movement shorter than
// one unit gives 0 in either direction, and the result is held within four. With a unit of 75, 160
// gives 2, -70 gives 0 and 400 gives 4.
int steps(float distance, float unit) {
    const int k = static_cast<int>(distance / unit);
    return std::clamp(k, -PumpkinLayer::kMaxSteps, PumpkinLayer::kMaxSteps);
}

}  // namespace

// Everything that scrolls hangs from mBarNode, so a scroll changes that node's x alone while the
// clip and the background stay put. viewWidth and trackEndX must be set before the closing call of
// onEndPos, which takes its bounds from them.
void PumpkinLayer::addTrack(engine::Node* body) {
    GameData* data = GameData::getInstance();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const engine::Size b = body->getContentSize();

    // The same picture is loaded twice: one sprite is the mask that cuts the track to shape, the
    // other is the visible backing and the parent of what scrolls.
    engine::Sprite* stencil = xal_CreateSprite(kTrackPicture);
    engine::Sprite* background = xal_CreateSprite(kTrackPicture);
    const engine::Size t = background->getContentSize();
    engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
    clip->setName("clipNode");
    clip->setInverted(false);
    clip->setAlphaThreshold(0);
    clip->setContentSize(t);
    clip->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    clip->setPosition(b.width / 2, b.height / 2 + win.height / 2 - kTrackBelowTop);
    stencil->setPosition(t.width / 2, t.height / 2);
    body->addChild(clip);
    background->setName("mPumpkinsTypeNode");
    background->setOpacity(kTrackOpacity);
    background->setPosition(t.width / 2, t.height / 2);
    clip->addChild(background);
    m_background = background;

    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    background->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, background);

    engine::Node* bar = engine::Node::create();
    bar->setName("mBarNode");
    background->addChild(bar);

    rows = pumpkin::rows();
    rowCount = static_cast<int>(rows.size());
    std::vector<int> thresholds;
    for (PumpkinModel* row : rows) thresholds.push_back(row->getPumpkinNum());
    const int collected = data->getPumpkinNum();
    const int claimed = data->getPumpkinRewardNum();
    const pumpkin::Track track = pumpkin::layoutTrack(thresholds, collected);
    reachedCount = track.reached;
    m_pair = track.pair;
    // The far end of the track rests 60 units short of the picture's right edge: at the leftmost
    // scroll, the bar's x plus trackEndX equals viewWidth.
    viewWidth = t.width - kViewInset;
    trackEndX = track.endX;

    for (int i = 0; i < rowCount; ++i) {
        const pumpkin::Segment& seg = track.segments[i];
        PumpkinModel* row = rows[i];
        engine::Scale9Sprite* segment =
            eventpage::nineSlice(kSegmentPicture, engine::Size(23, kSegmentHeight), engine::Size(seg.width, kSegmentHeight));
        segment->setName("mSegment" + std::to_string(i));
        segment->setAnchorPoint(engine::Vec2(0, 0));
        segment->setPosition(seg.x, kSegmentBottom);
        // The z order falls from row to row, so a segment is drawn over the one after it and the
        // marker on its right end is not covered where the next segment begins.
        bar->addChild(segment, rowCount - i);
        engine::Scale9Sprite* fill = eventpage::nineSlice(kFillPicture, engine::Size(23, kFillHeight), engine::Size(seg.fill, kFillHeight));
        fill->setName("mFill");
        fill->setAnchorPoint(engine::Vec2(0, 0.5f));
        fill->setPosition(0, kSegmentHeight / 2 + 1);
        segment->addChild(fill);

        engine::Sprite* marker = xal_CreateSprite(seg.reached ? kReachedMarker : kOpenMarker);
        marker->setName("mRewardPoints");
        marker->setPosition(seg.width, kSegmentHeight / 2);
        segment->addChild(marker, 1);
        const engine::Size m = marker->getContentSize();
        engine::Sprite* box = xal_CreateSprite(data->getRealPath(row->getPumpkinHomePng()));
        box->setName("mRewardBox");
        box->setPosition(m.width / 2, m.height / 2 - kBoxBelowMarker);
        marker->addChild(box);
        if (row->getPumpkinMoney() != 0) {
            const engine::Size bs = box->getContentSize();
            engine::Label* coins = data->onLabelDi("+" + std::to_string(row->getPumpkinMoney()), 28, kCoinColour,
                                                   engine::Vec2(bs.width / 2, bs.height / 2 - kCoinsBelowBox), kCoinFont);
            coins->enableOutline(engine::Color4B(0, 0, 0, 255), 3);
            coins->setName("mRewardNum");
            box->addChild(coins, 2);
        }
        engine::Label* title = data->onLabelDi(std::to_string(row->getPumpkinNum()), 40, kWhite,
                                               engine::Vec2(m.width / 2, m.height / 2 + kTitleAboveMarker), "");
        title->setName("title");
        marker->addChild(title);
        // claimed counts rows from the start, so 2 greys rows 0 and 1. A row that is reached but
        // not claimed keeps its colours and has the reached marker.
        if (i < claimed) {
            box->setColor(kClaimedTint);
            title->setColor(kClaimedTint);
        }
        if (i == 0) {
            engine::Sprite* start = xal_CreateSprite(kReachedMarker);
            start->setName("mStartDot");
            start->setPosition(0, kSegmentHeight / 2);
            segment->addChild(start, 1);
        }
        // Brings the row's left end to 60: a segment at x 1240 puts the bar at -1180. With a
        // scrollRow of -1 no row matches and the bar stays at 0.
        if (i == track.scrollRow) bar->setPositionX(kScrollInset - seg.x);
    }
    if (track.hasDot) {
        engine::Sprite* dot = xal_CreateSprite(kDotPicture);
        dot->setName("mBarNodeDian");
        dot->setScale(kDotScale);
        dot->setPosition(track.dotX, kSegmentBottom + kSegmentHeight / 2 + kDotRise);
        bar->addChild(dot, rowCount);
    }
    // For a row near the end, the scroll above can pass the far bound; the bar is then set back
    // without an animation.
    onEndPos(background, true);
}

// For a track longer than the view, the bar rests between viewWidth - trackEndX and 0. With a view
// of 640 and a track ending at 1840 that is -1200 to 0; a bar at -1300 has d = -100 and goes back
// by 100.
void PumpkinLayer::onEndPos(engine::Node* background, bool instant) {
    engine::Node* bar = background ? background->getChildByName("mBarNode") : nullptr;
    if (!bar) return;
    const float x = bar->getPositionX();
    if (x >= 0) {
        // The speed is 720 units a second until the time meets its cap: 90 units take 0.125 s, and
        // from 180 units on the snap takes 0.25 s.
        if (x > 0) bar->runAction(engine::MoveBy::create(std::min(x / kSnapSpeed, kMaxSnapTime), engine::Vec2(-x, 0)));
        return;
    }
    if (x < viewWidth - trackEndX) {
        const float d = x + trackEndX - viewWidth;
        if (instant) {
            bar->setPositionX(x - d);
        } else {
            bar->runAction(engine::MoveBy::create(std::min(-d / kSnapSpeed, kMaxSnapTime), engine::Vec2(-d, 0)));
        }
    }
}

bool PumpkinLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!m_background) return false;
    const engine::Vec2 at = m_background->convertToNodeSpace(touch->getLocation());
    const engine::Size s = m_background->getContentSize();
    if (!engine::Rect(0, 0, s.width, s.height).containsPoint(at)) return false;
    lastDragDx = 0;
    touchElapsed = 0;
    dragTotalDx = 0;
    // Stops a snap or throw still running, which would otherwise pull the bar against the finger.
    // That also drops the bounds check queued behind a throw; the end of this touch makes up for
    // it.
    if (engine::Node* bar = m_background->getChildByName("mBarNode")) bar->stopAllActions();
    return true;
}

// The bar follows the finger without limits and may leave the bounds until the touch ends.
// lastDragDx keeps just the latest movement, which onTouchEnded reads as the speed at release.
void PumpkinLayer::onTouchMoved(engine::Touch* touch, engine::Event*) {
    const float d = touch->getDelta().x;
    lastDragDx = d;
    dragTotalDx += d;
    if (engine::Node* bar = m_background ? m_background->getChildByName("mBarNode") : nullptr) {
        bar->setPositionX(bar->getPositionX() + d);
    }
}

// A short touch is measured by its whole drag, a longer one by its last movement. A flick of 160
// gives 2 steps, 500 units; a release at -95 gives -3 steps, -750 units. The cap of four steps
// makes 1000 units the longest throw.
void PumpkinLayer::onTouchEnded(engine::Touch*, engine::Event*) {
    engine::Node* background = m_background;
    engine::Node* bar = background ? background->getChildByName("mBarNode") : nullptr;
    if (!bar) return;
    int k = 0;
    if (touchElapsed > 0 && touchElapsed < kFlickTime) {
        k = steps(dragTotalDx, kFlickUnit);
    } else if (lastDragDx == 0) {
        onEndPos(background, false);
        return;
    } else {
        k = steps(lastDragDx, kFlingUnit);
    }
    // The throw may overrun, so the bounds are checked once it has landed. With k at 0 the move
    // goes nowhere and the check still comes 0.2 s later.
    bar->runAction(engine::Sequence::create(engine::MoveBy::create(kStepTime, engine::Vec2(k * kScrollStep, 0)),
                                            engine::CallFunc::create([this, background]() { onEndPos(background, false); })));
}
