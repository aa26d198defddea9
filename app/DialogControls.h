#pragma once
#include <string>

// Printing a dialog's controls with the window points a --tap gives them, shared by the host
// scenes that show the same dialog.
#include "engine/Types.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine
class EvaluationDialog;

// Puts a node where its entry action (a slide, a pop) leaves it, for as long as this lives: the
// points printed meanwhile are those a tap reaches once the node has come to rest.
class AtRest {
public:
    AtRest(engine::Node* node, engine::Vec2 position, float scale);
    ~AtRest();
    AtRest(const AtRest&) = delete;
    AtRest& operator=(const AtRest&) = delete;

private:
    engine::Node* m_node;
    engine::Vec2 m_position;
    float m_scaleX;
    float m_scaleY;
};

// "  WHAT  at (X, Y)": the node's centre on the window, or "(missing)".
void printControl(const char* what, const engine::Node* node);
// "NAME@X,Y" for a button's centre on the window where a tap there presses it; otherwise the
// name and why a tap does not reach it: "(off the window)", "(outside the list's view: drag the
// list first)", or "(under OTHER: ...)" where another button in front takes the tap.
std::string tapPoint(const std::string& name, const engine::Node* node);
// False when the node lies in a scrolling list and its centre is outside the list's view: the
// engine does not clip touches, but the list's masks take them there.
bool insideItsListView(const engine::Node* node);
// The rating prompt on `scene`, or nullptr.
EvaluationDialog* ratingPromptOn(engine::Scene* scene);
// "rating prompt controls:" and a line for each button the prompt shows now.
void printRatingPromptControls(EvaluationDialog* prompt);
// Call after every frame: when a rating prompt opens over the running scene (the results
// scene's, over its exit row), or shows its other panel, prints its controls.
void watchRatingPrompt();
// What the rating prompt on the running scene waits for, or empty when none is open.
std::string ratingPromptWaitsFor();
