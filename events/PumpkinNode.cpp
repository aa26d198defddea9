/*
 * Draws the counter as one tree of named nodes under mPumpkinNode, so a rebuild is the removal of
 * that tree and a fresh one. addPumpkinNode does the work for both initView and the notification
 * the constructor subscribes to. It asks counterTarget for the row and the pair, and the one fill
 * width worked out from them places the fill, the dot and the landing point stored in GameData.
 * Without a target row the bar is drawn with no box.
 */
#include "events/PumpkinNode.h"

#include <cstdio>
#include <vector>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/NotificationCenter.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "events/EventPageKit.h"
#include "events/PumpkinLayer.h"
#include "events/PumpkinProgress.h"
#include "kit/MySprite.h"
#include "kit/XalUtils.h"
#include "state/GameData.h"
#include "state/models/PumpkinModel.h"

namespace {

const char* const kRootName = "mPumpkinNode";
const char* const kCoinFont = "over/fonts/BadComic-Italic.ttf";
const engine::Color3B kFullColour(255, 234, 90);
const engine::Color3B kPaleColour(211, 222, 244);
const engine::Color3B kCoinColour(81, 189, 56);

}  // namespace

PumpkinNode::PumpkinNode() {
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](engine::Ref* object) { addPumpkinNode(object); }, "addPumpkinNode", nullptr);
}

// The observer's callback holds this, so it must be gone before the node is.
PumpkinNode::~PumpkinNode() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

void PumpkinNode::onExit() {
    unscheduleAllCallbacks();
    engine::Node::onExit();
}

void PumpkinNode::initView() { addPumpkinNode(nullptr); }

void PumpkinNode::addPumpkinNode(engine::Ref*) {
    GameData* data = GameData::getInstance();
    removeChildByName(kRootName);
    std::vector<PumpkinModel*> rows = pumpkin::rows();
    std::vector<int> thresholds;
    for (PumpkinModel* row : rows) thresholds.push_back(row->getPumpkinNum());
    const pumpkin::Target target = pumpkin::counterTarget(thresholds, data->getPumpkinNum(), data->getPumpkinRewardNum());
    const bool full = target.pair.full();

    MySprite* root = xal_CreateMySprite("Pumpkin/img_dikuang5_1.png", [this](engine::Ref*) { openEventPage(); },
                                        kClickEffectNone);
    root->setName(kRootName);
    // The picture itself is not seen; it gives the tap area and the frame the other parts are
    // placed in.
    root->setOpacity(0);
    addChild(root);
    const engine::Size r = root->getContentSize();
    engine::Sprite* divider = xal_CreateSprite("Pumpkin/wsj_sy_pic_2.png");
    divider->setName("mDivider");
    divider->setPosition(r.width / 2, r.height / 2 + 60);
    root->addChild(divider);
    // The parts are placed in a chain: the divider's box places mNext, and that one's box places
    // the plate and the start dot. Moving the divider therefore moves them all.
    const engine::Rect d = divider->getBoundingBox();
    engine::Sprite* next = xal_CreateSprite("Pumpkin/wsj_sy_t_1.png");
    next->setName("mNext");
    next->setAnchorPoint(engine::Vec2(0, 0.5f));
    next->setPosition(d.origin.x, d.origin.y + d.size.height / 2 - 50);
    root->addChild(next);
    const engine::Rect n = next->getBoundingBox();
    engine::Sprite* plate = xal_CreateSprite("Pumpkin/wsj_sy_bg_2.png");
    plate->setName("mNextNum");
    plate->setAnchorPoint(engine::Vec2(0.5f, 1));
    plate->setPosition(n.origin.x + n.size.width / 2, n.origin.y - 10);
    root->addChild(plate);
    // Two ints of up to 11 characters, the slash and the final null need 24 bytes, so 32 hold any
    // pair.
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", target.pair.progress, target.pair.span);
    const engine::Size ps = plate->getContentSize();
    engine::Label* label =
        data->onLabelDi(text, 30, full ? kFullColour : kPaleColour, engine::Vec2(ps.width / 2, ps.height / 2), "");
    label->setName("mNextNumLabel");
    plate->addChild(label);

    engine::Sprite* start = xal_CreateSprite("Pumpkin/wsj_sy_pic_1_7.png");
    start->setName("mStartDot");
    start->setAnchorPoint(engine::Vec2(0, 0.5f));
    start->setPosition(n.origin.x + n.size.width + 10, n.origin.y + n.size.height / 2);
    root->addChild(start);
    const engine::Size s = start->getContentSize();
    const engine::Vec2 centre(s.width / 2, s.height / 2);
    engine::Scale9Sprite* bar =
        eventpage::nineSlice("Pumpkin/wsj_sy_pic_1_2.png", engine::Size(23, kBarHeight), engine::Size(kBarWidth, kBarHeight));
    bar->setName("mBar");
    bar->setAnchorPoint(engine::Vec2(0, 0.5f));
    bar->setPosition(centre);
    // Drawn behind its parent, so the start dot covers the bar's left end, which begins at the
    // dot's centre.
    start->addChild(bar, -1);
    // A pair of 3/5 gives 0.6 of 530, a fill of 318 units.
    const float fillWidth = target.share() * kBarWidth;
    engine::Scale9Sprite* fill =
        eventpage::nineSlice("Pumpkin/wsj_sy_pic_1_5.png", engine::Size(23, kFillHeight), engine::Size(fillWidth, kFillHeight));
    fill->setName("mFill");
    fill->setAnchorPoint(engine::Vec2(0, 0.5f));
    fill->setPosition(0, kBarHeight / 2);
    bar->addChild(fill);
    // Start and its parents must be joined up already, since the world point is worked out through
    // them. It holds for the layout at this moment: if the node is moved, the stored point stays
    // behind until the next rebuild.
    data->setPumpkinRewardPos(start->convertToWorldSpace(centre) + engine::Vec2(fillWidth, 0));

    engine::Sprite* end = xal_CreateSprite(full ? "Pumpkin/wsj_sy_pic_1_7.png" : "Pumpkin/wsj_sy_pic_1_8.png");
    end->setName("mEndDot");
    end->setPosition(kBarWidth, kBarHeight / 2);
    bar->addChild(end);
    engine::Sprite* dot = xal_CreateSprite("Pumpkin/wsj_sy_pic_4.png");
    dot->setName("mProgressDot");
    dot->setScale(0.6f);
    dot->setPosition(centre + engine::Vec2(fillWidth, 5));
    dot->setVisible(!full);
    start->addChild(dot);

    // No row is left to claim or reach. The pair is then the default 5/5, so the bar is full, and
    // rows must not be indexed with -1.
    if (target.row < 0) return;
    PumpkinModel* row = rows[target.row];
    const engine::Size e = end->getContentSize();
    engine::Sprite* box = xal_CreateSprite(data->getRealPath(row->getPumpkinHomePng()));
    box->setName("mRewardBox");
    box->setPosition(e.width / 2, e.height / 2 - 40);
    end->addChild(box);
    const engine::Size b = box->getContentSize();
    if (row->getPumpkinMoney() != 0) {
        engine::Label* coins = data->onLabelDi("+" + std::to_string(row->getPumpkinMoney()), 28, kCoinColour,
                                               engine::Vec2(b.width / 2, b.height / 2 - 20), kCoinFont);
        coins->enableOutline(engine::Color4B(0, 0, 0, 255), 3);
        coins->setName("mRewardNum");
        box->addChild(coins, 2);
    }
    // With a row present, a full pair means that its reward is waiting to be claimed; the tip and
    // the pointer are kept for that case.
    if (!full) return;
    engine::Sprite* tip = xal_CreateSprite("SignIn/signintip.png");
    tip->setName("mBoySpRedTip");
    tip->setPosition(b.width / 2 + 25, b.height / 2 + 20);
    box->addChild(tip);
    engine::Sprite* pointer = xal_CreateSprite("Pumpkin/wsj_sy_pic_3.png");
    pointer->setName("mPointer");
    pointer->setAnchorPoint(engine::Vec2(1, 0.5f));
    pointer->setPosition(-10, b.height / 2);
    box->addChild(pointer);
    // Equal moves out and back, so the endless loop does not drift.
    pointer->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveBy::create(0.5f, engine::Vec2(30, 0)), engine::MoveBy::create(0.5f, engine::Vec2(-30, 0)))));
}

void PumpkinNode::openEventPage() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    PumpkinLayer* page = PumpkinLayer::create();
    if (!page) return;
    page->setName(PumpkinLayer::kNodeName);
    // The page belongs to the scene, so a rebuild of the counter does not take it away.
    scene->addChild(page, PumpkinLayer::kZOrder);
    page->initView();
}
