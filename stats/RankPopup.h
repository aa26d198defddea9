#pragma once
// The frame shared by the leaderboard's small pop-ups (the load-failed and the weekly reward
// dialog): a dimming mask that swallows every touch, a panel with a shadowed title and a
// message box, and one button. The pop-up builds itself when it enters the running scene and
// removes itself once.
#include <functional>
#include <string>

#include "engine/Node.h"
#include "kit/MySprite.h"

namespace engine {
class Scene;
class Sprite;
}

class RankPopup : public engine::Node {
public:
    // The button picture every leaderboard pop-up shares.
    static const char* const kOkButtonPicture;

    void onEnter() override;
    void onExit() override;
    virtual void initView() = 0;
    // Removes the pop-up from its parent the first time; later calls do nothing.
    void onExitBtn(engine::Ref* sender);
    bool getIsClosing() const { return mIsClosing; }

protected:
    RankPopup() = default;

    // Mask, panel, decoration, title (a language key, drawn twice as its own shadow) and the
    // message box with a plain text. Returns the panel.
    engine::Sprite* buildFrame(const std::string& titleKey, float titleKerning, const std::string& message);
    // The two side decorations under the message box.
    void addSideDecorations(engine::Sprite* panel);
    // The pop-up's button with its "OK" caption, under the message box.
    MySprite* addOkButton(engine::Sprite* panel, const char* name, const MySpriteCallback& callback);

    bool mIsClosing = false;
};

// The pop-ups' button with its "OK" caption, at the parent's centre plus the offset.
MySprite* addRankOkButton(engine::Node* parent, const char* name, const MySpriteCallback& callback, engine::Vec2 offset);
// A swallowing touch listener on the node that claims a touch when `claim` says so.
void swallowRankTouches(engine::Node* node, std::function<bool()> claim);
// The running scene, which the leaderboard's pop-ups, spinner and help page sit on.
engine::Scene* rankScene();
// The click of the leaderboard's buttons.
void playRankClick();
// The node's content size halved plus the offset: "size/2 + (x, y)" of the layouts.
engine::Vec2 rankCentre(const engine::Node* node, engine::Vec2 offset = engine::Vec2(0, 0));
// A picture of the leaderboard pages, through the content-update path lookup; never null.
engine::Sprite* rankPicture(const std::string& name);
// A button of the leaderboard pages, through the content-update path lookup; never null.
MySprite* rankButton(const std::string& name, const MySpriteCallback& callback, EClickEffect effect);
