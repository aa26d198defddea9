#pragma once
// Building blocks the profile pages share: the touch-swallowing window mask, the player's
// current picture and banner with their fallback, frame replacement in place, width limits,
// the shadowed texts and the close button with its ornaments.
#include <functional>
#include <string>

#include "engine/Types.h"
#include "kit/MySprite.h"

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

namespace profilekit {

constexpr const char* kTag = "profile";
constexpr const char* kClickSound = "Sound/click.mp3";
// Shown for a picture or banner id that no table has.
constexpr const char* kFallbackPicture = "rank/phz_bg_7_2.png";
constexpr const char* kMarkerFont = "over/fonts/PermanentMarker-Regular.ttf";
constexpr const char* kComicFont = "over/fonts/BadComic-Italic.ttf";
constexpr const char* kCloseButtonPicture = "vip/dy_bt_1.png";
constexpr const char* kOrnamentPicture = "mod/gst2_pic_1.png";
constexpr const char* kRedDotPicture = "christmas/sdj_pic_6.png";
constexpr int kDialogZOrder = 9999;

engine::Size winSize();

// A window-sized, centred "mask9.png" nine-slice (cap insets 2) under name at z, with a
// swallowing touch listener whose began answers accepts(). Without the picture a plain
// window-sized node stands in, so lookups and the touch guard hold.
engine::Node* addTouchMask(engine::Node* parent, const std::string& name, uint8_t opacity, int z,
                           std::function<bool()> accepts);

// The asset path of the player's current picture or banner; the fallback picture, with a log
// line, when no table has the stored id.
std::string currentPictureIcon();
std::string currentBannerIcon();

// A sprite of the resolved path; never null.
engine::Sprite* makePicture(const std::string& path);
// Gives node (a sprite) the frame of the resolved path; the node keeps its place and z. A
// picture that does not resolve leaves it as it was.
void replaceFrame(engine::Node* node, const std::string& path);
// Scales node to maxWidth / width when it is wider than maxWidth.
void limitWidth(engine::Node* node, float maxWidth);

// A TTF label of plain text with an outline (colour, width), additional kerning and no
// translation; the system font stands in when the font cannot be read.
engine::Label* makeOutlinedText(const std::string& text, const char* font, float size,
                                const engine::Color4B& outline, int outlineWidth, float kerning = 0);

// The "vip/dy_bt_1.png" close button at (window centre, 170) with its translated "Close"
// ("mTitle1"), named "mCloseBtn", and the two ornaments 285 left and right at height 200.
MySprite* addCloseButton(engine::Node* parent, int z, const MySpriteCallback& onTap);

// The player's name as a card label of size 38: white, in the current language's font.
engine::Label* makeNameLabel();

}  // namespace profilekit
