#pragma once
// The story page of the home scene's mod tab: the story as a vertical path of chapters, each
// with a main song on the centre line and further songs in a column to one side. Locked songs
// are unlocked for coins or a rewarded video; songs start in the story mode (game mode 2). On
// its first visit the page pays the one-time compensation for the mods the player had unlocked.
#include <string>

#include "engine/Layer.h"

class StoryModel;

class StoryLayer : public engine::Layer {
public:
    static constexpr int kStoryGameMode = 2;
    static constexpr float kChapterPitch = 300;
    static constexpr float kFirstMainY = 230;
    static constexpr float kFurtherPitch = 230;
    static constexpr float kSideOffset = 250;
    static constexpr float kFurtherScale = 0.7f;
    static constexpr int kCompensationPerMod = 100;
    static constexpr float kTapGuardSeconds = 0.2f;
    static constexpr int kGuideSongId = 1002;

    // Made inline by its host: construct, init, autorelease. Observes "notify_language".
    StoryLayer();
    ~StoryLayer() override;

    bool init() override;
    void onEnter() override;
    // Remembers the scroll offset for the next build.
    void onExit() override;

    void initView();
    // (Re)builds the scroll view of every story row at the offset it had.
    void addStoryScrollView();
    engine::Node* addStoryNode(std::string picture, std::string base, int songId, bool unlocked, int price);
    // Pays the compensation for count mods once, even when called again.
    void onStoryModeCompensation(int count);
    void addGFGuide();
    // True when the tap is to be ignored (another was accepted within kTapGuardSeconds).
    bool getTouchBtn();
    void onStartBtnCallBacl(int songId);

    // The song whose unlock video is awaited (-1 none).
    int getVideoSongId() const { return m_videoSongId; }

private:
    void addCompensationLayer(int count);
    void onVideoUnlockBtn(int songId);
    void updateStoryUnlockBtnCallback(float dt);
    void onMoneyUnlockBtn(int songId, int price);
    void onStartBtn(engine::Node* button, int songId);
    // Whether the stored state holds the story song as unlocked.
    bool isStorySongUnlocked(int songId) const;
    // One log line per row that the page cannot show whole.
    void reportBadRows() const;
    void addRowNodes(engine::Node* container, StoryModel* row, int rowIndex, float placed, bool& carriedUnlocked,
                     bool& carriedComplete);

    bool m_touchGuard = false;
    int m_videoSongId = -1;
};
