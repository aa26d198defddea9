#pragma once
// The overlay over the play scene before a song starts (from the player's second started song
// on): the song title, a pulsing tap-to-start text, the daily-event panel in daily-challenge
// mode, a back button and three buttons that open the skin strips (hero, note, partner). A tap
// outside the buttons and the open strip starts the song. A hero or partner skin tapped in its
// strip is previewed by the play scene through the replace-hero callback; the equipped skins
// come back when the strip closes or the song starts.
//
// The play scene raises GameData's show counter (setShowPrepareNum) by one just before it
// creates the layer, and only then: the counter counts layers shown since a strip was last
// opened, so the hero strip opens by itself on the third such layer.
//
// Split by concern: PrepareLayer.cpp (layout, start, back, opening and closing strips),
// PrepareLayerStrips.cpp (the skin strips, dragging, previews and equipping).
#include <functional>
#include <string>

#include "engine/Node.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

class SongModel;

class PrepareLayer : public engine::Node {
public:
    using Callback = std::function<void(engine::Ref*)>;

    static constexpr int kDailyChallengeMode = 5;
    static constexpr int kBossChallengeMode = 3;
    static constexpr float kBaseY = 500.0f;
    static constexpr float kTitleMaxWidth = 680.0f;
    static constexpr float kTitleFontSize = 54.0f;
    static constexpr float kTapTextSize = 60.0f;
    static constexpr float kTapTextPulseScale = 1.2f;
    static constexpr float kTapTextPulseTime = 0.7f;
    static constexpr float kTapAreaScale = 1.05f;
    static constexpr float kBackInset = 80.0f;
    static constexpr int kBackZ = 10;
    static constexpr float kSkinButtonInset = 10.0f;
    static constexpr float kSkinButtonGap = 20.0f;
    static constexpr float kHomeDelay = 0.25f;
    // The hero strip opens by itself once this many layers were shown without an opened strip.
    static constexpr int kAutoHeroShows = 3;
    // Strips.
    static constexpr float kCellPitch = 222.0f;
    static constexpr int kGlideWidth = 720;
    static constexpr float kGlideTime = 0.25f;
    static constexpr int kDragTapLimit = 20;
    static constexpr float kMoveResetDelay = 0.02f;
    static constexpr int kFuncButtonZ = 10;
    static constexpr float kNoteFrameDelay = 0.26666668f;

    static PrepareLayer* create();
    ~PrepareLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void setFinishCallback(const Callback& callback) { finishCallback = callback; }
    void setReplaceHeroCallback(const Callback& callback) { replaceHeroCallback = callback; }
    // Builds the layer; once, after the layer is in the play scene. Runs neither callback.
    void initView();
    // Starts the song from outside (the play scene's automatic start): as a tap on the layer.
    void onFinish();
    // Opens ("hero", "note", "GF"), switches or, for a second press or "", closes the strips.
    void onShopBtn(const std::string& type);
    // Closes every strip and the action area; brings back the equipped hero and partner in the
    // play scene when a preview is showing.
    void onCleanShopLayer();

    // ---- Skin strips (PrepareLayerStrips.cpp) -------------------------------------------------
    void onShowShopHero();
    void onShowShopNote();
    void onShowShopGF();
    void onClickShopHeroBtn(engine::Ref* cell);
    void onClickShopNoteBtn(engine::Ref* cell);
    void onClickShopGFBtn(engine::Ref* cell);
    void onShopHeroBtnState(int id);
    void onShopNoteBtnState(int id);
    void onShopGFBtnState(int id);
    void updateMovePosX(float dt);

    // ---- Fields, in declaration order --------------------------------------------------------
    Callback finishCallback;
    Callback replaceHeroCallback;
    bool isFinished = false;
    int moveDistance = 0;
    int scrollLimit = 0;
    int glideWidth = 0;
    float baseY = 0.0f;
    bool isPlayerAction = true;
    int heroClickCount = 0;
    int noteClickCount = 0;
    int gfClickCount = 0;
    int selectedHeroId = -1;
    int selectedNoteId = -1;
    int selectedGFId = -1;

    struct StripKind;

private:
    PrepareLayer() = default;

    // The tap area's handler and onFinish.
    void startSong();
    void onBackBtn();
    void addTitle(SongModel* song);
    void addDailyPanel(SongModel* song);

    // One algorithm for the three strips (PrepareLayerStrips.cpp).
    void showStrip(const StripKind& kind);
    void clickCell(const StripKind& kind, engine::Ref* cell);
    void showSkinState(const StripKind& kind, int id);
    void equipSkin(const StripKind& kind, const std::string& name);
    void addActionButton(bool inUse, const std::function<void()>& equip);
    bool onStripTouchBegan(engine::Node* strip, engine::Touch* touch);
    void onStripTouchMoved(engine::Node* strip, engine::Touch* touch);
    void onStripTouchEnded(engine::Node* strip);
};
