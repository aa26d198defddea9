#pragma once
// Building blocks the boss pages share: the touch-swallowing dark mask each page stands on,
// the labels with their shadow or outline, a background stretched to the window, and the
// opening of the rules page.
#include <cstdint>
#include <string>

#include "engine/Types.h"

#include "kit/MySprite.h"

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

namespace bosspage {

const char* const kTextFont = "over/fonts/BadComic-Italic.ttf";
const char* const kTitleFont = "over/fonts/CarterOne-Regular.ttf";
const char* const kRuleDialogName = "mBossRuleDialog";
const int kRuleDialogZ = 9999;

// A window-sized nine-slice "mask9.png" (cap insets 2, 2, 2, 2), centred, named, added to page
// at z. Its one-by-one listener swallows every touch while the page is visible.
engine::Node* addMask(engine::Node* page, const std::string& name, uint8_t opacity, int z);
// A label of plain text in font, centred at position; outline width 0 gives none.
engine::Label* addText(engine::Node* parent, const std::string& text, const std::string& font, float size,
                       engine::Vec2 position, const engine::Color3B& color, const engine::Color4B& outline,
                       int outlineWidth);
// The same text twice: a shadow copy offset by (dx, dy) under the main copy; returns the main.
engine::Label* addShadowText(engine::Node* parent, const std::string& text, const std::string& font,
                             float size, engine::Vec2 position, const engine::Color3B& color,
                             const engine::Color3B& shadow, engine::Vec2 shadowOffset);
// A page background (through GameData::getRealPath), named, centred on the window, widened to
// the window width when it is narrower, added to mask.
engine::Sprite* addBackground(engine::Node* mask, const std::string& name, const std::string& picture);
// The top-left back button (not swallowing) and the top-right rules button of a page's mask.
MySprite* addBackButton(engine::Node* mask, const std::string& name, const MySpriteCallback& callback, int z);
MySprite* addRulesButton(engine::Node* mask);
// A button of picture with a white caption, outlined, centred on it; the caller places it.
MySprite* createCaptionButton(const std::string& picture, const MySpriteCallback& callback, EClickEffect effect,
                              const std::string& caption, float size, const engine::Color4B& outline,
                              int outlineWidth, const std::string& captionName = "");
// The icon paths of the player's current profile picture and banner ("" when missing).
std::string playerPicturePath();
std::string playerBannerPath();
// Gives target the picture of a new sprite of path (its frame, or its texture); a path that
// names no picture leaves target as it is.
void takePicture(engine::Sprite* target, const std::string& path);
// Removes a rules page from the running scene and opens a new one there.
void openRuleDialog();

}  // namespace bosspage
