#pragma once
// The settings dialog: music volume, sound, language, vibration, the rival's notes, the timing
// offset calibration, the version, the community invitation, account deletion and the privacy
// and terms links. The opener names it "mSetLayer" and adds it to the running scene at
// z-order 9999 before calling initView.
#include <string>

#include "engine/Node.h"

class MySprite;

class SettingDialog : public engine::Node {
public:
    // The names the handlers look up.
    static constexpr const char* kMaskName = "mSetLayer";
    static constexpr const char* kPanelName = "mSetLayerNode";
    static constexpr const char* kCheckLayerName = "mCheckLayerNode";
    static constexpr const char* kScrollViewName = "mSettingScrollView";
    static constexpr const char* kRowContainerName = "mSettingNode";

    // Autoreleased, not yet added anywhere; null when init fails.
    ENGINE_CREATE_FUNC(SettingDialog)

    // page: "homepage", "settlement" (closing then leaves the banner shown) or "InputDialog".
    void initView(std::string page);
    const std::string& getFrom() const { return m_page; }

    // The timing offset calibration layer and its per-frame update.
    void onCheckLayer();
    void updateCheckTime(float dt);

    // Closes once: the panel slides out and the dialog is removed 0.25 s later.
    void onClose();

    void onExit() override;

    // The calibration block's height at which the next hit plays (the shifted target).
    float getCheckTargetHeight() const;

protected:
    SettingDialog() = default;
    ~SettingDialog() override = default;

private:
    void buildRows(engine::Node* panel);
    engine::Node* addRow(engine::Node* container, int slot, const char* title, MySprite* button);
    void addToggle(engine::Node* row, bool on, void (SettingDialog::*flip)(MySprite*));
    void flipSound(MySprite* toggle);
    void flipVibration(MySprite* toggle);
    void addRivalSwitch(engine::Node* row);
    void onRivalSwitch(MySprite* sw);
    void addVolumeSlider(engine::Node* row);
    void onLanguage();
    void onCommunity();
    void onAccountDelete();
    void addLink(engine::Node* panel, const char* key, float x, std::string (*address)());

    // Calibration
    engine::Node* checkLayer() const;
    void applyTargetShift(engine::Node* target);
    void onCheckStep(int deltaMs);
    void onCheckDone();
    void playCheckHit(engine::Node* target);

    bool m_closing = false;
    std::string m_page;

    float m_leadTime = 0.0f;
    float m_blockStartHeight = 0.0f;
    float m_targetHeight = 0.0f;
    float m_travelDistance = 0.0f;
    float m_fallSpeed = 0.0f;
    float m_elapsed = 0.0f;
    float m_travelTime = 0.0f;
    int m_playHandle = -1;
};
