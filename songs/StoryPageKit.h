#pragma once
// What the story, weekly story and mod pages share: pictures and labels placed by name, the
// window masks of their pop-ups, grade pictures, the pulse of their glows and the delayed
// start of a song behind the curtain.
#include <functional>
#include <string>

#include "engine/Node.h"
#include "engine/Types.h"

namespace engine {
class Label;
class Scale9Sprite;
class Sprite;
}  // namespace engine

namespace storypage {

extern const char* const kBadComic;
extern const char* const kCarterOne;
extern const char* const kClickSound;
extern const char* const kCloseSound;
extern const char* const kSongSound;
// Timer key of the delayed start of a song.
extern const char* const kStartKey;
// Seconds from the curtain to the play scene.
extern const float kStartDelay;
extern const int kVideoRewarded;
extern const int kVideoFailed;
extern const float kVideoPollSeconds;

engine::Size winSize();
engine::Vec2 centreOf(const engine::Node* node);
// True when the node and every ancestor are visible.
bool visibleUpToRoot(const engine::Node* node);

// A picture (a frame or a file; an empty sprite when there is neither), named when a name is
// given, placed and added.
engine::Sprite* addPicture(engine::Node* parent, const std::string& path, const std::string& name,
                           engine::Vec2 position, int z = 0);
// A label of plain text; an outline width of 0 gives none, a kerning of 0 none.
engine::Label* addText(engine::Node* parent, const std::string& text, const std::string& font, float size,
                       engine::Vec2 position, const engine::Color3B& colour,
                       const engine::Color4B& outline = engine::Color4B(), int outlineWidth = 0,
                       float kerning = 0);
// A window-sized nine-slice of "mask9.png" at the window centre whose one-by-one listener
// swallows the touches it claims; `claims` answers the touch-began, `ended` (optional) runs at
// the end of a claimed touch.
engine::Scale9Sprite* addWindowMask(engine::Node* parent, const std::string& name, int opacity, int z,
                                    std::function<bool()> claims, std::function<void()> ended = nullptr);
// Stretches a centred picture to the window in x and/or y where it is smaller.
void stretchToWindow(engine::Node* picture);
// Widens a picture to the window width when it is narrower.
void stretchToWindowWidth(engine::Node* picture);
// The grade picture of a code 0..4; "" for any other code.
std::string gradePicture(int grade);
// Scales node to `peak` (quintic ease-in) and then to `rest` (quintic ease-out), 0.4 s each,
// for ever.
void pulse(engine::Node* node, float peak, float rest);
// The name of the frame a sprite shows ("" for none).
std::string pictureOf(const engine::Node* sprite);

// A page of the mod tab made as the home scene makes it: constructed, initialised, named
// "mModLayer", added to parent at z-order 1 and built.
template <typename Page>
Page* addTabPage(engine::Node* parent) {
    auto* page = new Page();
    page->init();
    page->autorelease();
    page->setName("mModLayer");
    parent->addChild(page, 1);
    page->initView();
    return page;
}

// The curtain, then after kStartDelay on host (key kStartKey) the game-mode word "storymode"
// and the play scene.
void startSongAfterCurtain(engine::Node* host);

}  // namespace storypage
