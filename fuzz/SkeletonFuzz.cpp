// Skeleton and atlas files, then every animation played, advanced and read back.
#include <cstdint>
#include <string>

#include "engine/SkeletonAnimation.h"
#include "engine/SkeletonAnimationState.h"
#include "engine/SkeletonData.h"
#include "engine/TextureAtlasData.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    const std::string json = fuzz::text(data, size);
    // Both parsers read the same text. The atlas result is dropped, so this call exercises the
    // parsing alone; the skeleton is what the rest of the run uses.
    engine::TextureAtlasData::parse(json, "", 1.0f, "fuzz_tex.json");
    auto skeleton = engine::SkeletonData::parse(json, "", 0.5f, "fuzz_ske.json");
    if (!skeleton) return 0;
    for (const auto& armature : skeleton->getArmatures()) {
        engine::SkeletonAnimation animation(skeleton, &armature);
        for (const std::string& name : animation.getAnimationNames()) {
            for (int times : {-1, 0, 3}) {
                engine::SkeletonAnimationState* state = animation.play(name, times);
                // The steps pile up on one playing animation, from a single frame to 1e30 s, a
                // time far beyond what an int can count.
                for (float dt : {1.0f / 60.0f, 0.5f, 1000.0f, 1e30f}) {
                    animation.advanceTime(dt);
                    // A null state skips just the reading back; the animation is advanced all the
                    // same.
                    if (!state) continue;
                    // volatile keeps these otherwise unused reads from being optimised away.
                    volatile float at = state->getCurrentTime();
                    volatile int passes = state->getCurrentPlayTimes();
                    (void)at;
                    (void)passes;
                }
            }
            animation.gotoAndStopByTime(name, 1e9f);
        }
    }
    fuzz::endInput();
    return 0;
}
