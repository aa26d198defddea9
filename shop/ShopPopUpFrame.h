#pragma once
// What the shop's pop-ups and its full list share: the window mask that takes every touch
// behind them while they show, the doubled title, the labels in the shop's font, and the
// opening protocol (one instance a name on the running scene). Main thread only.
#include <string>

#include "engine/Types.h"

namespace engine {
class Label;
class Node;
class Scene;
}  // namespace engine

namespace shoppopup {

constexpr const char* kFont = "over/fonts/BadComic-Italic.ttf";
constexpr const char* kMaskPicture = "mask9.png";
constexpr int kMaskOpacity = 180;
constexpr int kMaskZOrder = 1000;
// Titles wider than this are scaled down, both copies alike.
constexpr float kTitleMaxWidth = 590.0f;
const engine::Color4B kOutline(7, 7, 42, 255);
constexpr int kOutlineWidth = 4;
constexpr const char* kClickSound = "Sound/click.mp3";
constexpr const char* kCloseSound = "Sound/close.mp3";

// A window-sized nine-slice of the mask picture (a plain window-sized node when the picture
// is missing), centred, added to `dialog` under `name`, with a swallowing touch listener that
// claims a touch while `dialog` is visible.
engine::Node* addModalMask(engine::Node* dialog, const std::string& name, int opacity = kMaskOpacity,
                           int zOrder = kMaskZOrder);

// A label of plain text in the shop's font (the system font when it cannot be read).
engine::Label* label(const std::string& text, float size, const engine::Color3B& color,
                     const engine::Vec2& position);
// The same with an outline.
engine::Label* outlinedLabel(const std::string& text, float size, const engine::Color3B& color,
                             const engine::Vec2& position, const engine::Color4B& outline, int width);

// The title drawn twice: a black copy at `shadow` under a white copy at `white`, both scaled
// by kTitleMaxWidth / width when the black copy is wider.
void addDoubledTitle(engine::Node* parent, const std::string& text, float size,
                     const engine::Vec2& shadow, const engine::Vec2& white);

// The frame of the shop's small pop-ups on `dialog`: the modal mask "mAchievementRewardGetLayer",
// the panel "mAchievementBottom" at its centre, the title plate, the doubled title and the two
// ornaments. Returns the panel.
engine::Node* addPopUpPanel(engine::Node* dialog, const std::string& title);

// The shop's full-window background "shop/di.png" on `parent`: centred, scaled to the window
// height and stretched to its width when narrower.
engine::Node* addShopBackground(engine::Node* parent, const std::string& name);

// The running scene, or null.
engine::Scene* runningScene();
// Removes the running scene's child of that name, when there is one.
void removeFromRunningScene(const std::string& name);

}  // namespace shoppopup
