/*
 * Asks the player for a rating and sends the answer down one of two paths. showIfDue decides
 * whether to ask and adds the prompt to the scene; entering the stage then builds the rating
 * panel. Five stars open the store's rating and close the prompt, while one to four stars replace
 * the panel with a questionnaire whose ticks are reported on submit. The handlers find panels,
 * rows and ticks again by name or tag, so those set while building must match the lookups. Every
 * way out passes through onQuitCallback, which calls the finish callback and removes the prompt
 * once.
 */
#include "home/EvaluationDialog.h"

#include <new>
#include <string>

#include "bridge/FirebaseAnalyticsService.h"
#include "bridge/FunctionLibrary.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"
#include "kit/MySprite.h"
#include "kit/XalUtils.h"
#include "state/GameData.h"

namespace {

const char* const kClickSound = "Sound/click.mp3";
const char* const kPanelPicture = "mod/gst2_bg_1.png";
const char* const kCloseButtonPicture = "mod/gst2_bt_1.png";
const char* const kFewStarsPicture = "Evaluation/btn_1_4.png";
const char* const kFiveStarsPicture = "Evaluation/btn_5.png";
const char* const kStarPicture = "Evaluation/star.png";
const char* const kRowPicture = "Evaluation/hp_di.png";
const char* const kBoxPicture = "setting/sz_pic_3.png";
const char* const kTickPicture = "setting/sz_pic_3_2.png";
const char* const kSubmitPicture = "Evaluation/btn_submit.png";
const char* const kRatingPanelName = "bg1";
const char* const kQuestionnaireName = "bg2";
const char* const kTickName = "getIdel";
const char* const kRowLabelName = "getLabel";
const char* const kSubmitName = "mEvaluationBtn";
const char* const kSubmitLabelName = "mEvaluationBtnLabel";

const int kTextZOrder = 10;
const float kPopDuration = 0.1f;
const float kPopOvershoot = 1.1f;
const float kRowHeight = 105.0f;
const uint8_t kSubmitDimmed = 150;
const uint8_t kSubmitLit = 255;

const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kPink(252, 0, 255);
const engine::Color3B kPurple(47, 18, 111);
const engine::Color3B kLight(211, 222, 244);
const engine::Color3B kGrey(150, 150, 150);

// key picks the text shown in the row; tag is the word sent to analytics.
struct Complaint {
    const char* key;
    const char* tag;
};
// The index ties a row to its entry: row i carries the node tag kFirstComplaintTag + i, and
// onSubmitCallback uses the same i to find the tag to report. The number of entries must equal
// kComplaintCount, since a missing one would leave null pointers that the questionnaire then uses.
const Complaint kComplaints[EvaluationDialog::kComplaintCount] = {
    {"graphics", "graphics"}, {"tooads", "ads"}, {"toohard", "hard"}, {"often_freezes", "freezes"},
    {"too_music", "music"},
};

GameData* gd() { return GameData::getInstance(); }
FirebaseAnalyticsService* analytics() { return FirebaseAnalyticsService::getInstance(); }
engine::Size winSize() { return engine::Director::getInstance()->getWinSize(); }

// Scale 0, then up past full size and back.
void popIn(engine::Node* panel) {
    // Set at once and not by an action, so the panel is not drawn at full size before the sequence
    // starts.
    panel->setScale(0);
    panel->runAction(engine::Sequence::create(engine::DelayTime::create(0), engine::ScaleTo::create(kPopDuration, kPopOvershoot),
                                              engine::ScaleTo::create(kPopDuration, 1)));
}

// Shrinks two copies of one text by the same factor so that they stay aligned. A measured width of
// 600 with a limit of 480 gives 0.8 for both; a text that already fits is left alone, never
// enlarged.
void scaleToWidth(engine::Label* measured, engine::Label* other, float maxWidth) {
    const float width = measured->getContentSize().width;
    if (width <= maxWidth) return;
    measured->setScale(maxWidth / width);
    other->setScale(maxWidth / width);
}

}  // namespace

// Returns null when there is no scene, no song has been completed, the prompt has already been
// shown, or creation fails. Otherwise the scene holds the prompt and the caller gets a borrowed
// pointer.
EvaluationDialog* EvaluationDialog::showIfDue(engine::Node* scene) {
    if (!scene || !gd()->getCurSongComplete() || gd()->getEvaluation()) return nullptr;
    auto* prompt = new (std::nothrow) EvaluationDialog();
    if (!prompt) return nullptr;
    if (!prompt->init()) {
        // The prompt is not in the autorelease pool yet, so a failed init has to delete it by
        // hand.
        delete prompt;
        return nullptr;
    }
    prompt->autorelease();
    scene->addChild(prompt, kZOrder);
    return prompt;
}

EvaluationDialog::~EvaluationDialog() {
    unscheduleAllCallbacks();
    m_finishCallback = nullptr;
}

// The views are built on the first entrance, not in init. m_built keeps a second entrance from
// adding the panels again and reporting another showing.
void EvaluationDialog::onEnter() {
    if (!m_built) initView();
    engine::Layer::onEnter();
}

void EvaluationDialog::initView() {
    m_built = true;
    analytics()->trackEventThinking("rating_show");
    // Marked when shown, not when answered: a player who closes the prompt without rating is not
    // asked again while this flag stands.
    gd()->setEvaluation(true);

    // Without a backdrop the prompt still appears, but nothing then swallows the touches that miss
    // its buttons.
    if (engine::Scale9Sprite* backdrop = create_9scale_mask(this)) {
        backdrop->setName("mBgLayer");
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        // Returning true claims the touch and, with swallowing on, keeps it from listeners below.
        // The panels are added after the backdrop, so their buttons lie above it and get the touch
        // first.
        listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, backdrop);
    }

    engine::Sprite* panel = addPanel(kRatingPanelName, 30);
    const engine::Size ps = panel->getContentSize();

    // The pink copy sits 2 to the right of and 2 above the white one and is added first, so it
    // shows as a coloured edge behind it.
    engine::Label* title = gd()->onLabelStr("rating_us", 72, kPink, engine::Vec2(ps.width / 2 + 2, ps.height - 168), "");
    engine::Label* titleTop = gd()->onLabelStr("rating_us", 72, kWhite, engine::Vec2(ps.width / 2, ps.height - 170), "");
    scaleToWidth(title, titleTop, 480);
    panel->addChild(title, kTextZOrder);
    panel->addChild(titleTop, kTextZOrder);

    // The first round makes the purple shadow and the second the white text, 2 higher and on top
    // of it.
    for (int copy = 0; copy < 2; ++copy) {
        engine::Label* body = gd()->onLabelStr("rate_text", 60, copy == 0 ? kPurple : kWhite,
                                               engine::Vec2(ps.width / 2, ps.height / 2 + (copy == 0 ? 38 : 40)), "");
        // A width of 500 wraps the text; a height of 0 leaves the number of lines open, so longer
        // translations can grow.
        body->setDimensions(500, 0);
        body->setAlignment(engine::TextHAlignment::CENTER);
        panel->addChild(body, kTextZOrder);
    }

    // The tag is what onEvaluationCallback reads to tell the two buttons apart; number is merely
    // the text on the button.
    struct Stars {
        const char* picture;
        const char* number;
        float x;
        int tag;
    };
    const Stars stars[] = {
        {kFewStarsPicture, "1-4", ps.width / 2 - 140, kFewStarsTag},
        {kFiveStarsPicture, "5", ps.width / 2 + 140, kFiveStarsTag},
    };
    for (const Stars& s : stars) {
        MySprite* button = xal_CreateMySprite(s.picture, [this](engine::Ref* sender) { onEvaluationCallback(sender); },
                                              kClickEffectScale);
        button->setTag(s.tag);
        button->setPosition(s.x, 205);
        panel->addChild(button, kTextZOrder);
        const engine::Size bs = button->getContentSize();
        engine::Label* coloured = gd()->onLabelDi(s.number, 50, kPink, engine::Vec2::ZERO, "");
        engine::Label* white = gd()->onLabelDi(s.number, 50, kWhite, engine::Vec2::ZERO, "");
        engine::Sprite* star = xal_CreateSprite(gd()->getRealPath(kStarPicture));
        coloured->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_RIGHT);
        white->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_RIGHT);
        star->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
        // A centred pair, label then star, with a gap of 20.
        const float d = white->getContentSize().width * white->getScaleX() - star->getContentSize().width * star->getScaleX();
        const float labelX = (d + bs.width - 20) / 2;
        const float starX = (d + bs.width + 20) / 2;
        coloured->setPosition(labelX + 2, bs.height / 2);
        white->setPosition(labelX, bs.height / 2);
        star->setPosition(starX, bs.height / 2 + 4);
        button->addChild(coloured);
        button->addChild(white);
        button->addChild(star);
    }

}

// Shared frame of the rating panel and the questionnaire: picture, pop-in and close button. name
// is what getChildByName looks for later, and raise lifts the panel above the window's middle. The
// dialog owns the panel; the returned pointer is borrowed.
engine::Sprite* EvaluationDialog::addPanel(const char* name, float raise) {
    const engine::Size win = winSize();
    engine::Sprite* panel = xal_CreateSprite(gd()->getRealPath(kPanelPicture));
    panel->setName(name);
    panel->setPosition(win.width / 2, win.height / 2 + raise);
    addChild(panel);
    popIn(panel);
    // The content size does not depend on the scale, so it is usable even though popIn has just
    // set the scale to 0.
    const engine::Size ps = panel->getContentSize();
    MySprite* close = xal_CreateMySprite(kCloseButtonPicture, [this](engine::Ref* sender) { onQuitCallback(sender); },
                                         kClickEffectScale);
    close->setPosition(ps.width - 70, ps.height - 30);
    panel->addChild(close);
    return panel;
}

// Chooses the path by the sender's tag. A sender that is not a node counts as tag 0 and goes to
// the questionnaire, like one to four stars.
void EvaluationDialog::onEvaluationCallback(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    const int tag = button ? button->getTag() : 0;
    // Hidden, not removed: the tapped button is a child of this panel and its handler is still
    // running.
    if (engine::Node* panel = getChildByName(kRatingPanelName)) panel->setVisible(false);
    if (tag == kFiveStarsTag) {
        analytics()->trackEventThinking("rating_5stars");
        onGooglePlayCallback(sender);
    } else {
        analytics()->trackEventThinking("rating_4stars");
        onCreateQuestionnaire(sender);
    }
}

void EvaluationDialog::onGooglePlayCallback(engine::Ref* sender) {
    // Whether the store page opened is the platform's business; the prompt closes either way.
    FunctionLibrary::getInstance()->doRate();
    onQuitCallback(sender);
}

void EvaluationDialog::onCreateQuestionnaire(engine::Ref*) {
    // The name doubles as the guard against building a second questionnaire.
    if (getChildByName(kQuestionnaireName)) return;
    engine::Sprite* panel = addPanel(kQuestionnaireName, 10);
    const engine::Size ps = panel->getContentSize();

    panel->addChild(gd()->onLabelStr("feedback", 72, kPurple, engine::Vec2(ps.width / 2, ps.height - 172), ""), kTextZOrder);
    panel->addChild(gd()->onLabelStr("feedback", 72, kLight, engine::Vec2(ps.width / 2, ps.height - 170), ""), kTextZOrder);

    for (int i = 0; i < kComplaintCount; ++i) {
        MySprite* row = xal_CreateMySprite(kRowPicture, [this](engine::Ref* sender) { onClickChangeBtn(sender); },
                                           kClickEffectNone);
        row->setContentSize(engine::Size(ps.width * 0.8f, kRowHeight));
        row->setTouchAreaSize(row->getContentSize());
        // The rows go downwards from 275 below the top edge in steps of 105, so the fifth is
        // centred 695 below it.
        row->setPosition(ps.width / 2, ps.height - 275 - kRowHeight * i);
        // The row's own picture is made invisible; the row remains as the touch area and the
        // parent of box, tick and text.
        row->setOpacity(0);
        row->setTag(kFirstComplaintTag + i);
        panel->addChild(row);
        const engine::Size rs = row->getContentSize();

        engine::Sprite* box = xal_CreateSprite(gd()->getRealPath(kBoxPicture));
        box->setPosition(rs.width * 0.1f, rs.height / 2);
        box->setScale(0.8f);
        row->addChild(box);
        engine::Sprite* tick = xal_CreateSprite(gd()->getRealPath(kTickPicture));
        tick->setName(kTickName);
        tick->setPosition(rs.width * 0.1f, rs.height / 2);
        tick->setVisible(false);
        tick->setScale(0.65f);
        row->addChild(tick);

        engine::Label* shadow = gd()->onLabelStr(kComplaints[i].key, 45, kPurple,
                                                 engine::Vec2(rs.width * 0.1f + 50, rs.height / 2 - 2), "");
        engine::Label* label =
            gd()->onLabelStr(kComplaints[i].key, 45, kGrey, engine::Vec2(rs.width * 0.1f + 50, rs.height / 2), "");
        shadow->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
        label->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
        // The grey label gets the name and the shadow does not, so ticking recolours the label and
        // leaves the shadow purple.
        label->setName(kRowLabelName);
        scaleToWidth(shadow, label, 420);
        row->addChild(shadow, kTextZOrder);
        row->addChild(label, kTextZOrder);
    }

    MySprite* submit = xal_CreateMySprite(kSubmitPicture, [this](engine::Ref* sender) { onSubmitCallback(sender); },
                                          kClickEffectScale);
    // A negative y puts the button below the panel's bottom edge.
    submit->setPosition(ps.width / 2, -60);
    submit->setOpacity(kSubmitDimmed);
    submit->setName(kSubmitName);
    // Starts disabled and dimmed to match an empty selection; onClickChangeBtn lights it with the
    // first tick.
    submit->setEnabled(false);
    panel->addChild(submit, kTextZOrder);
    const engine::Size ss = submit->getContentSize();
    submit->addChild(gd()->onLabelStr("submit", 38, kPurple, engine::Vec2(ss.width / 2, ss.height / 2 - 2), ""), kTextZOrder);
    engine::Label* submitText = gd()->onLabelStr("submit", 38, kWhite, engine::Vec2(ss.width / 2, ss.height / 2), "");
    submitText->setName(kSubmitLabelName);
    submitText->setOpacity(kSubmitDimmed);
    submit->addChild(submitText, kTextZOrder);
}

// Flips one row and brings the submit button into line. The tick's visibility is the row's state,
// and m_ticked counts the visible ticks, so the two must change together.
void EvaluationDialog::onClickChangeBtn(engine::Ref* sender) {
    gd()->playEffect(kClickSound, false);
    auto* row = dynamic_cast<engine::Node*>(sender);
    if (!row) return;
    engine::Node* tick = row->getChildByName(kTickName);
    engine::Node* label = row->getChildByName(kRowLabelName);
    if (tick && tick->isVisible()) {
        tick->setVisible(false);
        if (label) label->setColor(kGrey);
        --m_ticked;
    } else if (tick) {
        tick->setVisible(true);
        if (label) label->setColor(kLight);
        ++m_ticked;
    }

    engine::Node* panel = getChildByName(kQuestionnaireName);
    // Fetched as a MySprite because setEnabled is needed below, not just the node's own methods.
    auto* submit = panel ? panel->getChildByName<MySprite*>(kSubmitName) : nullptr;
    if (!submit) return;
    engine::Node* submitText = submit->getChildByName(kSubmitLabelName);
    // The opacity also records whether the button is lit, so it changes just when the count
    // crosses between 0 and 1. A second tick finds it at 255 and does nothing; removing the last
    // one dims it again.
    if (m_ticked < 1 && submit->getOpacity() == kSubmitLit) {
        submit->setEnabled(false);
        submit->setOpacity(kSubmitDimmed);
        if (submitText) submitText->setOpacity(kSubmitDimmed);
    } else if (m_ticked >= 1 && submit->getOpacity() != kSubmitLit) {
        submit->setEnabled(true);
        submit->setOpacity(kSubmitLit);
        if (submitText) submitText->setOpacity(kSubmitLit);
    }
}

void EvaluationDialog::onSubmitCallback(engine::Ref* sender) {
    // onQuitCallback has the same guard, but it comes after the report. Without this one, a
    // further call after closing would send the feedback again and show a second thank-you.
    if (m_closed) return;
    std::string list;
    if (engine::Node* panel = getChildByName(kQuestionnaireName)) {
        // The list is read from the ticks themselves, in table order and not in the order of
        // tapping: rows 0 and 2 give "graphics;hard".
        for (int i = 0; i < kComplaintCount; ++i) {
            engine::Node* row = panel->getChildByTag(kFirstComplaintTag + i);
            engine::Node* tick = row ? row->getChildByName(kTickName) : nullptr;
            if (!tick || !tick->isVisible()) continue;
            if (!list.empty()) list += ";";
            list += kComplaints[i].tag;
        }
    }
    analytics()->trackEventThinking_StringList("rate_feedback", list);

    // The thank-you is added to the scene and not to this dialog, which is removed a moment later
    // and would take the label with it.
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
        const engine::Size win = winSize();
        engine::Label* thanks =
            gd()->onLabelStr("thanks_feedback", 80, kLight, engine::Vec2(win.width / 2, win.height / 2 - 25), "");
        thanks->setDimensions(500, 0);
        thanks->setAlignment(engine::TextHAlignment::CENTER);
        thanks->setName("thanks_feedback");
        scene->addChild(thanks, 999);
        // The jump lasts 1.0 s and then removes the label. The fade beside it waits 0.7 s and
        // takes 0.3 s, so the text is gone from view just as it is removed.
        thanks->runAction(engine::Sequence::create(engine::JumpBy::create(1.0f, engine::Vec2(0, 30), 50, 1),
                                                   engine::RemoveSelf::create()));
        thanks->runAction(engine::Sequence::create(engine::DelayTime::create(0.7f), engine::FadeOut::create(0.3f)));
    }
    onQuitCallback(sender);
}

void EvaluationDialog::onQuitCallback(engine::Ref*) {
    if (m_closed) return;
    // Set before the callback, so that a callback leading back here does nothing.
    m_closed = true;
    gd()->playEffect(kClickSound, false);
    // Called while the prompt is still in the scene, with null in place of a sender.
    if (m_finishCallback) m_finishCallback(nullptr);
    // Comes last because it may release the final reference to the prompt; no member may be used
    // after it.
    removeFromParent();
}
