#pragma once
// The short dialogue before a story or mod song (and, on the very first game, before the
// tutorial): the hero on the right and the partner on the left take turns in speech bubbles
// whose text types itself out while a voice clip babbles. A touch finishes the line or moves
// on; a finished line moves on by itself after 7 s; a touch after the last line ends the
// dialogue, which runs its finish callback once and removes itself. On the first game the end
// offers the tutorial song instead.
#include <functional>
#include <string>
#include <vector>

#include "engine/Layer.h"

class ScenarioDialog : public engine::Layer {
public:
    using FinishCallback = std::function<void(engine::Ref*)>;

    // An unattended line moves on this long after it has finished typing.
    static constexpr float kNextLineDelay = 7.0f;
    // One typed piece every 1/30 s.
    static constexpr float kTypingInterval = 0.033333335f;
    // On the first game the tutorial starts by itself this long after it is offered.
    static constexpr float kTutorialAutoStart = 3.0f;
    static constexpr float kTutorialEnterDelay = 0.25f;
    static constexpr const char* kHeroSpeaker = "BF";
    static constexpr const char* kPartnerSpeaker = "GF";

    // Made by its opener: construct, init, autorelease.
    ScenarioDialog() = default;
    ~ScenarioDialog() override;

    void setFinishCallback(const FinishCallback& callback) { finishCallback = callback; }
    // Builds the dialogue of the current song and shows its first line.
    void initView();
    void onScenarioTouch(engine::Ref* sender);
    void onAnimation(engine::Ref* sender);
    void onAnimationCallback(engine::Ref* sender);
    void onAirBubblesSp(std::string speaker, bool show, std::string text, std::string picture);
    // "BF" for the hero, "GF" for every other speaker.
    std::string getHeroString(std::string speaker) const;
    // Ends the dialogue now: the finish callback (once), then the removal.
    void onFinish();

    void onEnter() override;
    void onExit() override;

    bool getIsEnded() const { return isEnded; }
    int getLineIndex() const { return lineIndex; }
    const std::string& getSpeaker() const { return speaker; }
    const std::vector<std::string>& getLines() const { return lines; }

private:
    void loadLines();
    void addPortrait(const std::string& name, const std::string& picture, float widthShare,
                     const std::string& bubblePicture, bool bubbleOnRight);
    // Nothing more to type: the end of the lines is reached.
    void onLinesDone();
    void offerTutorial();
    // False when the tutorial was already chosen or skipped.
    bool chooseTutorial();
    void onContinueTutorial();
    void onSkipTutorial();

    FinishCallback finishCallback;
    bool isEnded = false;
    int voiceId = -1;
    int lineIndex = 0;
    std::string speaker;
    std::vector<std::string> lines;
    bool isTutorialOffered = false;
    bool isTutorialChosen = false;
};
