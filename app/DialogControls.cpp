#include "app/DialogControls.h"

#include <cstdio>

#include "app/HostOptions.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "home/EvaluationDialog.h"

void printControl(const char* what, const engine::Node* node) {
    if (!node) {
        std::printf("  %-22s (missing)\n", what);
        return;
    }
    const engine::Size size = node->getContentSize();
    const engine::Vec2 at = node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    std::printf("  %-22s at (%.0f, %.0f)\n", what, at.x, at.y);
}

std::string tapPoint(const std::string& name, const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    const engine::Vec2 at = node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    if (!onWindow(at.x, at.y)) return name + " (off the window)";
    char text[48];
    std::snprintf(text, sizeof text, "@%.0f,%.0f", static_cast<double>(at.x), static_cast<double>(at.y));
    return name + text;
}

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
std::string shownPanel;

engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }
}  // namespace

void watchRatingPrompt() {
    EvaluationDialog* prompt = ratingPromptOn(running());
    const std::string panel = promptPanel(prompt);
    if (panel == shownPanel) return;
    shownPanel = panel;
    if (!prompt) return;
    std::printf("[%8.3f s] rating prompt open (%s)\n", engine::Director::getInstance()->getTotalTime(), panel.c_str());
    printRatingPromptControls(prompt);
}

std::string ratingPromptWaitsFor() {
    EvaluationDialog* prompt = ratingPromptOn(running());
    if (!prompt) return "";
    return "the rating prompt" + std::string(running()->getChildByName("mHomeBtn") ? " over the exit row" : "") +
           ": tap one of its controls (listed above)";
}

void printRatingPromptControls(EvaluationDialog* prompt) {
    std::printf("rating prompt controls:\n");
    if (engine::Node* panel = prompt->getChildByName("bg1"); panel && panel->isVisible()) {
        printControl("1-4 stars", panel->getChildByTag(EvaluationDialog::kFewStarsTag));
        printControl("5 stars", panel->getChildByTag(EvaluationDialog::kFiveStarsTag));
    }
    if (engine::Node* panel = prompt->getChildByName("bg2")) {
        for (int i = 0; i < EvaluationDialog::kComplaintCount; ++i) {
            engine::Node* row = panel->getChildByTag(EvaluationDialog::kFirstComplaintTag + i);
            engine::Node* tick = row ? row->getChildByName("getIdel") : nullptr;
            char what[32];
            std::snprintf(what, sizeof what, "complaint %d %s", i, tick && tick->isVisible() ? "[x]" : "[ ]");
            printControl(what, row);
        }
        printControl("submit", panel->getChildByName("mEvaluationBtn"));
    }
}
