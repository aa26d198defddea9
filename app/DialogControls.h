#pragma once
#include <string>

// Printing a dialog's controls with the window points a --tap gives them, shared by the host
// scenes that show the same dialog.
namespace engine {
class Node;
class Scene;
}  // namespace engine
class EvaluationDialog;

// "  WHAT  at (X, Y)": the node's centre on the window, or "(missing)".
void printControl(const char* what, const engine::Node* node);
// "NAME@X,Y" for a node's centre on the window, or "NAME (off the window)" where no --tap reaches
// it (a tab scrolled out of view).
std::string tapPoint(const std::string& name, const engine::Node* node);
// The rating prompt on `scene`, or nullptr.
EvaluationDialog* ratingPromptOn(engine::Scene* scene);
// "rating prompt controls:" and a line for each button the prompt shows now.
void printRatingPromptControls(EvaluationDialog* prompt);
// Call after every frame: when a rating prompt opens over the running scene (the results
// scene's, over its exit row), or shows its other panel, prints its controls.
void watchRatingPrompt();
// What the rating prompt on the running scene waits for, or empty when none is open.
std::string ratingPromptWaitsFor();
