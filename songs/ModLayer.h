#pragma once
// The mod page of the home scene's mod tab: a horizontal carousel of mod covers that is dragged,
// flicked or stepped with arrows and snaps to one mod; an information panel for the centred
// mod (its number, the names of its songs, a start button or, while it is locked, a
// rewarded-video unlock button); a song-list pop-up; and the start of a mod song (game mode 1).
#include "engine/Layer.h"

class ModModel;
class SongModel;

namespace engine {
class Event;
class Touch;
}  // namespace engine

class ModLayer : public engine::Layer {
public:
    static constexpr int kModGameMode = 1;
    static constexpr float kCentreYShare = 0.62f;
    static constexpr float kScaleFallOff = 0.4f;
    static constexpr float kDropPerStep = 40;
    static constexpr float kFullBrightScale = 0.9f;
    static constexpr int kMinGrey = 120;
    static constexpr float kTouchBand = 400;
    static constexpr float kFlickSeconds = 0.16f;
    static constexpr float kFlickPointsPerCover = 75;
    static constexpr float kFlingStep = 150;
    static constexpr int kFlingCovers = 4;
    static constexpr float kSnapBase = 0.25f;
    static constexpr float kSnapPerCover = 0.05f;
    static constexpr float kSnapMax = 0.5f;
    static constexpr float kSnapSettle = 0.15f;
    static constexpr float kArrowSnap = 0.15f;
    static constexpr float kArrowSettle = 0.3f;
    static constexpr float kPanelDelay = 0.1f;

    // Made inline by its host: construct, init, autorelease.
    ModLayer() = default;
    ~ModLayer() override = default;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    void initView();
    // Moves the carousel so that mod index is centred (clamped into the mods).
    void setCoverNum(int index, float duration);
    void onCoverAc(int index, bool on);
    void mCoverBgAc(bool on);
    void updateCoverPosSc();
    void updateCoverMove();
    void updateEndTime(float dt);
    void endCoverPosSc();
    void jumpCoverChapter(engine::Ref* sender);
    void onModLabel();
    void onModBtn();
    void onSongLayer();
    engine::Node* addSongNode(SongModel* song, int row);
    void onStartBtnCallBacl(int row);

    int getCurrentCover() const { return m_currentCover; }
    bool isBusy() const { return m_busy; }
    float getSpacing() const { return m_spacing; }
    engine::Vec2 getCentre() const { return engine::Vec2(m_centreX, m_centreY); }

private:
    bool onCoverTouchBegan(engine::Touch* touch, engine::Event* event);
    void onCoverTouchMoved(engine::Touch* touch, engine::Event* event);
    void onVideoBtn();
    void updateModCallback(float dt);
    void closeSongLayer();
    ModModel* currentMod() const;
    // One log line for a mod the page cannot show whole.
    void reportBadMod(int index, ModModel* mod) const;
    // The carousel's snap: the target cover, the per-frame layout and the settling.
    void snapTo(int target, float duration, float settle);

    int m_modCount = 0;
    int m_currentCover = 0;
    float m_centreX = 0;
    float m_centreY = 0;
    float m_spacing = 0;
    float m_scaleFallOff = kScaleFallOff;
    bool m_busy = false;
    float m_lastStep = 0;
    float m_touchTime = 0;
    float m_dragSum = 0;
    // The mod whose unlock video is awaited (-1 none).
    int m_videoCover = -1;
};
