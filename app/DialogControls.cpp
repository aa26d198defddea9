/*
 * Works out where a dialog's controls lie on the window and prints them as points to tap, or says
 * why a tap would miss. The tap check goes from the window to the list's view and then to buttons
 * drawn in front, and reports the first obstacle. The rating prompt is looked up afresh on each
 * call, and its controls are printed when its panel differs from the one remembered in shownPanel.
 * Nodes are borrowed from the scene and not owned here.
 */
#include "app/DialogControls.h"

#include <cstdio>
#include <vector>

#include "app/HostOptions.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "home/EvaluationDialog.h"
#include "kit/MySprite.h"

namespace {
// Takes the middle of the node's own box, (50, 20) for a size of 100 x 40, and converts it to
// world space. The node must not be null; printControl tests for that first.
engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}
}  // namespace

void printControl(const char* what, const engine::Node* node) {
    if (!node) {
        std::printf("  %-22s (missing)\n", what);
        return;
    }
    const engine::Vec2 at = centreOf(node);
    std::printf("  %-22s at (%.0f, %.0f)\n", what, at.x, at.y);
}

// The old position and scales are saved in the initialisers, before the body changes them. A null
// node gives an object that does nothing.
AtRest::AtRest(engine::Node* node, engine::Vec2 position, float scale)
    : m_node(node),
      m_position(node ? node->getPosition() : engine::Vec2()),
      m_scaleX(node ? node->getScaleX() : 1.0f),
      m_scaleY(node ? node->getScaleY() : 1.0f) {
    if (!m_node) return;
    m_node->setPosition(position);
    m_node->setScale(scale);
}

// Puts back both scales separately, since x and y may have differed. The node must still exist at
// this point, as only a plain pointer to it is held.
AtRest::~AtRest() {
    if (!m_node) return;
    m_node->setPosition(m_position);
    m_node->setScale(m_scaleX, m_scaleY);
}

namespace {
// The nodes under `node` in the order they are drawn, as touches go the other way round.
void inDrawOrder(const engine::Node* node, std::vector<const engine::Node*>& out) {
    // Relies on the children being sorted by local z-order, since the first loop stops at the
    // first one not below zero. Children at -1, 0 and 2 give the order: -1, the node itself, 0, 2.
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) inDrawOrder(children[i], out);
    out.push_back(node);
    for (; i < children.size(); ++i) inDrawOrder(children[i], out);
}

// The button in front of `target` that swallows a tap at `at`, or null when the tap reaches
// `target` (or none of the buttons in front takes it).
const MySprite* buttonInFront(const engine::Node* target, engine::Vec2 at) {
    const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    std::vector<const engine::Node*> order;
    inDrawOrder(scene, order);
    // Walks from the topmost node down and stops at the target, so what is drawn behind it does
    // not count. Children of the target drawn after it are looked at too.
    for (auto it = order.rbegin(); it != order.rend() && *it != target; ++it) {
        const auto* button = dynamic_cast<const MySprite*>(*it);
        // A button blocks the tap only if it is running, not paused, swallows touches and accepts
        // this very point. Otherwise the search goes on to the next node below.
        if (button && button->isRunning() && !button->isPaused() && button->getIsSwallowTouch() &&
            button->takesTouchAt(at)) {
            return button;
        }
    }
    return nullptr;
}

// The scroll view whose content holds `node`, or null.
const engine::ScrollView* listOf(const engine::Node* node) {
    // Starts at the parent, so a scroll view is not taken as its own list. With nested lists the
    // innermost one is returned.
    for (const engine::Node* p = node->getParent(); p; p = p->getParent()) {
        if (const auto* scroll = dynamic_cast<const engine::ScrollView*>(p)) return scroll;
    }
    return nullptr;
}

}  // namespace

bool insideItsListView(const engine::Node* node) {
    const engine::ScrollView* list = listOf(node);
    if (!list) return true;
    const engine::Vec2 at = centreOf(node);
    // Two opposite corners of the view, in world space, bound the centre on both axes, edges
    // included. Comparing corners like this holds for a list that is not rotated.
    const engine::Vec2 low = list->convertToWorldSpace(engine::Vec2(0, 0));
    const engine::Vec2 high = list->convertToWorldSpace(engine::Vec2(list->getViewSize().width, list->getViewSize().height));
    return at.x >= low.x && at.x <= high.x && at.y >= low.y && at.y <= high.y;
}

// The order of the tests decides which reason is given: a button both outside its list's view and
// under another is reported as outside the view. The node must not be null.
std::string tapPoint(const std::string& name, const engine::Node* node) {
    const engine::Vec2 at = centreOf(node);
    if (!onWindow(at.x, at.y)) return name + " (off the window)";
    const engine::ScrollView* list = listOf(node);
    if (!insideItsListView(node)) return name + " (outside the list's view: drag the list first)";
    if (const MySprite* front = buttonInFront(node, at)) {
        const std::string other = front->getName().empty() ? "another button" : front->getName();
        return name + " (under " + other + ", which takes a tap there" + (list ? ": drag the list first)" : ")");
    }
    char text[48];
    // Rounds to whole points, so (359.6, 640.2) becomes "@360,640". The window test above keeps
    // both numbers short enough for the buffer.
    std::snprintf(text, sizeof text, "@%.0f,%.0f", static_cast<double>(at.x), static_cast<double>(at.y));
    return name + text;
}

// Looks at direct children of the scene only. If there are several prompts, the last in child
// order is returned.
EvaluationDialog* ratingPromptOn(engine::Scene* scene) {
    EvaluationDialog* prompt = nullptr;
    if (scene) {
        for (engine::Node* child : scene->getChildren()) {
            if (auto* p = dynamic_cast<EvaluationDialog*>(child)) prompt = p;
        }
    }
    return prompt;
}

namespace {
// The panels the prompt shows now: "" when closed, "stars" or "complaints".
std::string promptPanel(EvaluationDialog* prompt) {
    if (!prompt) return "";
    const engine::Node* stars = prompt->getChildByName("bg1");
    return stars && stars->isVisible() ? "stars" : "complaints";
}
// The panel seen by the last watchRatingPrompt call, kept between frames so that an unchanged
// prompt is not printed again.
std::string shownPanel;

engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }
}  // namespace

void watchRatingPrompt() {
    EvaluationDialog* prompt = ratingPromptOn(running());
    const std::string panel = promptPanel(prompt);
    if (panel == shownPanel) return;
    // Stored before the test for a closed prompt, so closing is remembered as well and reopening
    // on the same panel prints the controls again.
    shownPanel = panel;
    if (!prompt) return;
    std::printf("[%8.3f s] rating prompt open (%s)\n", engine::Director::getInstance()->getTotalTime(), panel.c_str());
    printRatingPromptControls(prompt);
}

std::string ratingPromptWaitsFor() {
    EvaluationDialog* prompt = ratingPromptOn(running());
    if (!prompt) return "";
    // running() cannot be null here, since a prompt was found among its children.
    return "the rating prompt" + std::string(running()->getChildByName("mHomeBtn") ? " over the exit row" : "") +
           ": tap one of its controls (listed above)";
}

void printRatingPromptControls(EvaluationDialog* prompt) {
    // Each panel pops in from nothing: its controls are printed where they come to rest.
    std::printf("rating prompt controls:\n");
    if (engine::Node* panel = prompt->getChildByName("bg1"); panel && panel->isVisible()) {
        // Only the scale changes, as the position passed is the panel's own. Without this, a panel
        // at scale 0.1 would have a control 200 points from its anchor printed just 20 points
        // away. The old scale returns at the end of the block.
        AtRest rest(panel, panel->getPosition(), 1.0f);
        printControl("1-4 stars", panel->getChildByTag(EvaluationDialog::kFewStarsTag));
        printControl("5 stars", panel->getChildByTag(EvaluationDialog::kFiveStarsTag));
        printControl("close", panel->getChildByName("mod/gst2_bt_1.png"));
    }
    if (engine::Node* panel = prompt->getChildByName("bg2")) {
        AtRest rest(panel, panel->getPosition(), 1.0f);
        for (int i = 0; i < EvaluationDialog::kComplaintCount; ++i) {
            engine::Node* row = panel->getChildByTag(EvaluationDialog::kFirstComplaintTag + i);
            // A missing row has no tick to look up; it shows as "[ ]" and printControl marks it
            // missing.
            engine::Node* tick = row ? row->getChildByName("getIdel") : nullptr;
            char what[32];
            std::snprintf(what, sizeof what, "complaint %d %s", i, tick && tick->isVisible() ? "[x]" : "[ ]");
            printControl(what, row);
        }
        printControl("submit", panel->getChildByName("mEvaluationBtn"));
        printControl("close", panel->getChildByName("mod/gst2_bt_1.png"));
    }
}
