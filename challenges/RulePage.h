#pragma once
// What the rules pages of the boss challenge and the battle pass share: a dark mask over the
// window, a column of illustrated steps with captions on their plates, an OK button, and the
// steps popping in one after the other.
#include <functional>
#include <vector>

#include "engine/Types.h"
#include "kit/MySprite.h"

namespace engine {
class Node;
}  // namespace engine

namespace rulepage {

constexpr int kAppearCount = 9;
constexpr float kAppearStagger = 0.1f;
constexpr float kOkButtonDelay = 0.9f;
constexpr float kGrowScale = 1.1f;
constexpr float kGrowDuration = 0.4f;
constexpr float kSettleDuration = 0.4f;

struct Piece {
    const char* name;
    const char* picture;
    float x, y;           // fractions of the window
    const char* caption;  // on the plate, or null
    float captionShift;   // of the caption along x
};

// Builds the page on `page`: the mask "mPassBattleRuleLayer", the pieces (placed where
// `position` says, given the window size), the OK button "mBuyMoneyBtn" and their pop-in.
MySprite* build(engine::Node* page, const std::vector<Piece>& pieces,
                const std::function<engine::Vec2(const Piece&, const engine::Size&)>& position,
                const MySpriteCallback& onOk);

}  // namespace rulepage
