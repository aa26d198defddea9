// Frame-armature files, then every movement played and advanced.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ArmatureAnimation.h"
#include "engine/ArmatureData.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    std::vector<std::shared_ptr<engine::ArmatureData>> armatures;
    // The text stands in for a file on disk; the name passed beside it is only a label. A text
    // that does not parse ends the input here.
    if (!engine::ArmatureData::parseFile(fuzz::text(data, size), "fuzz.ExportJson", armatures)) return 0;
    for (const auto& armature : armatures) {
        // One animation serves every movement of its armature, so each play begins on the state
        // the one before it left.
        engine::ArmatureAnimation animation(armature);
        for (const auto& movement : armature->getMovements()) {
            for (int loop : {-1, 0, 1}) {
                animation.play(movement.name, -1, loop);
                // The steps add up on one play: 1/60, then 0.5 more, then 1000 more, so the last
                // update starts part-way in and jumps far ahead.
                for (float dt : {1.0f / 60.0f, 0.5f, 1000.0f}) {
                    animation.update(dt);
                    // The volatile store keeps the compiler from dropping the read.
                    volatile int frame = animation.getCurrentFrameIndex();
                    (void)frame;
                }
            }
        }
    }
    fuzz::endInput();
    return 0;
}
