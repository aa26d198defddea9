// GameData: sound effects.
#include "state/GameData.h"

#include "engine/AudioEngine.h"

namespace {

// What playEffect reports for a played and a suppressed effect.
const int kEffectPlayed = 999;
const int kEffectMuted = -1;

}  // namespace

int GameData::playEffect(const char* path, bool loop) {
    if (!getIsVoiceEnable() || !path) return kEffectMuted;
    engine::AudioEngine::getInstance()->playEffect(path, loop, 1.0f, 0.0f, 1.0f);
    return kEffectPlayed;
}
