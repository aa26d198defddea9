#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/AudioEngine.h"
#include "engine/testing/World.h"

using engine::AudioEngine;

namespace {

class AudioEngineTest : public engine::testing::World {
protected:
    AudioEngine* audio = AudioEngine::getInstance();

    std::vector<std::string> calls() const {
        std::vector<std::string> out;
        for (const AudioEngine::Call& c : audio->getCallLog()) out.push_back(c.str());
        return out;
    }
};

TEST_F(AudioEngineTest, MusicPositionFollowsTheFramesWhilePlayingOnly) {
    audio->playBackgroundMusic("data/1.mp3", false);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    advanceFrames(60);
    EXPECT_NEAR(audio->getBackgroundMusicPosition(), 1.0f, 1e-3f);

    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    advanceFrames(120);
    EXPECT_NEAR(audio->getBackgroundMusicPosition(), 1.0f, 1e-3f);

    audio->resumeBackgroundMusic();
    advanceFrames(30);
    EXPECT_NEAR(audio->getBackgroundMusicPosition(), 1.5f, 1e-3f);

    audio->setBackgroundMusicPosition(10.0f);
    advanceFrames(6);
    EXPECT_NEAR(audio->getBackgroundMusicPosition(), 10.1f, 1e-3f);

    // Headless lengths are unknown: a non-looping track plays on until stopped.
    advanceFrames(600);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());

    audio->stopBackgroundMusic();
    EXPECT_EQ(audio->getBackgroundMusicPosition(), 0.0f);
    advanceFrames(10);
    EXPECT_EQ(audio->getBackgroundMusicPosition(), 0.0f);

    audio->playBackgroundMusic("data/2.mp3", true);
    advanceFrames(3);
    audio->playBackgroundMusic("data/3.mp3", true);
    EXPECT_EQ(audio->getBackgroundMusicPosition(), 0.0f) << "a new track starts at 0";
    EXPECT_EQ(audio->getBackgroundMusicPath(), "data/3.mp3");
}

TEST_F(AudioEngineTest, EveryChangingCallIsLoggedWithItsArguments) {
    audio->preloadBackgroundMusic("data/1.mp3");
    audio->playBackgroundMusic("data/1.mp3", true);
    audio->setBackgroundMusicVolume(1.5f);
    audio->setBackgroundMusicPosition(12.5f);
    unsigned int first = audio->playEffect("Sound/click.mp3", false, 1.0f, 0.0f, 1.0f);
    unsigned int second = audio->playEffect("mp3/bf.mp3", true);
    audio->pauseAllEffects();
    audio->resumeAllEffects();
    audio->stopAllEffects();
    audio->stopBackgroundMusic(false);
    // Getters are not calls worth logging.
    (void)audio->isBackgroundMusicPlaying();
    (void)audio->getBackgroundMusicPosition();

    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);
    EXPECT_EQ(audio->getBackgroundMusicVolume(), 1.0f);
    EXPECT_EQ(calls(), (std::vector<std::string>{
                           "preloadBackgroundMusic(data/1.mp3)",
                           "playBackgroundMusic(data/1.mp3, true)",
                           "setBackgroundMusicVolume(1.5)",
                           "setBackgroundMusicPosition(12.5)",
                           "playEffect(Sound/click.mp3, false, 1, 0, 1)",
                           "playEffect(mp3/bf.mp3, true, 1, 0, 1)",
                           "pauseAllEffects()",
                           "resumeAllEffects()",
                           "stopAllEffects()",
                           "stopBackgroundMusic(false)",
                       }));
    audio->clearLog();
    EXPECT_TRUE(audio->getCallLog().empty());
}

// Effects play all game long: the log keeps the latest calls only.
TEST_F(AudioEngineTest, TheCallLogStaysBoundedAndKeepsTheLatestCalls) {
    const int count = static_cast<int>(AudioEngine::kCallLogLimit) * 3 + 7;
    for (int i = 0; i < count; ++i) audio->setBackgroundMusicPosition(static_cast<float>(i));
    EXPECT_LE(audio->getCallLog().size(), AudioEngine::kCallLogLimit);
    EXPECT_GE(audio->getCallLog().size(), AudioEngine::kCallLogLimit / 2);
    EXPECT_EQ(calls().back(), "setBackgroundMusicPosition(" + std::to_string(count - 1) + ")");
}

TEST_F(AudioEngineTest, AfterEndTheNextCallWorksAsOnAFreshStart) {
    audio->setBackgroundMusicVolume(0.3f);
    audio->playBackgroundMusic("data/1.mp3", true);
    advanceFrames(30);
    audio->end();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->getBackgroundMusicVolume(), 1.0f);
    EXPECT_EQ(audio->getBackgroundMusicPosition(), 0.0f);

    audio->playBackgroundMusic("data/2.mp3", false);
    advanceFrames(60);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_NEAR(audio->getBackgroundMusicPosition(), 1.0f, 1e-3f);
    audio->setBackgroundMusicVolume(-1.0f);
    EXPECT_EQ(audio->getBackgroundMusicVolume(), 0.0f);
}

}  // namespace
