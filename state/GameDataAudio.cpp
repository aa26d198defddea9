// GameData: sound effects and the music channel (song previews: GameDataPreview.cpp).
#include "state/GameData.h"

#include "engine/AudioEngine.h"
#include "engine/UserDefault.h"

namespace {

// What playEffect reports for a played and a suppressed effect.
const int kEffectPlayed = 999;
const int kEffectMuted = -1;

}  // namespace

// The result is a fixed mark, not a handle to the sound, so it cannot be used to stop the effect.
// A null path reports the same -1 as switched-off sound.
int GameData::playEffect(const char* path, bool loop) {
    if (!getIsVoiceEnable() || !path) return kEffectMuted;
    engine::AudioEngine::getInstance()->playEffect(path, loop, 1.0f, 0.0f, 1.0f);
    return kEffectPlayed;
}

// ---- Music channel ----------------------------------------------------------------------

namespace {

engine::AudioEngine* audio() { return engine::AudioEngine::getInstance(); }

const float kDefaultBgmVolume = 0.8f;

// A volume that is not a number (a broken stored text) reads as the default.
float clampVolume(float volume) {
    // NaN is the only float unequal to itself. Both comparisons on the next line are false for it,
    // so without this test it would pass through unchanged.
    if (volume != volume) return kDefaultBgmVolume;
    return volume < 0.0f ? 0.0f : volume > 1.0f ? 1.0f : volume;
}

}  // namespace

// The given volume is a share of the player's setting: a setting of 0.8 and a volume of 0.5 play
// at 0.4.
bool GameData::play2d(const char* path, bool loop, float volume) {
    if (!path) return false;
    audio()->playBackgroundMusic(path, loop);
    audio()->setBackgroundMusicVolume(getBgmVolume() * volume);
    return true;
}

// Sets the channel directly: mBgmVolume is neither applied nor changed.
void GameData::setVolume(int, float volume) { audio()->setBackgroundMusicVolume(volume); }

float GameData::getVolume(int) { return audio()->getBackgroundMusicVolume(); }

bool GameData::setCurrentTime(int, float seconds) {
    audio()->setBackgroundMusicPosition(seconds);
    return true;
}

float GameData::getCurrentTime(int) { return audio()->getBackgroundMusicPosition(); }

void GameData::pauseAudioEngine(int, bool) { audio()->pauseBackgroundMusic(); }

void GameData::resumeAudioEngine(int, bool) { audio()->resumeBackgroundMusic(); }

void GameData::stopAudioEngine(int, bool) { audio()->stopBackgroundMusic(false); }

void GameData::stopAllAudioEffects() { audio()->stopAllEffects(); }

bool GameData::getIsAudio() { return audio()->isBackgroundMusicPlaying(); }

float GameData::getBgmVolume() {
    mBgmVolume = clampVolume(mBgmVolume);
    return mBgmVolume;
}

void GameData::setBgmVolume(float volume) {
    mBgmVolume = clampVolume(volume);
    engine::UserDefault::getInstance()->setFloatForKey("mBgmVolume", mBgmVolume);
}

// Does nothing unless videoPlayedMark is set, and clears it first, so a second call leaves the
// restarted engine alone.
void GameData::audioReset() {
    if (!videoPlayedMark) return;
    videoPlayedMark = false;
    audio()->end();
    setCurShiTingId(-1);
}
