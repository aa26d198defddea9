// Sprite-sheet property lists (formats 1 to 3), their frames then used by a sprite.
#include <cstdint>
#include <string>

#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "fuzz/FuzzSupport.h"

namespace {
// A 4 x 2 PNG header, enough for a headless texture: the sheet's default picture.
const unsigned char kPicture[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                  0, 0, 0, 4, 0, 0, 0, 2, 8, 6, 0, 0, 0, 0, 0, 0, 0, 0};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool once = [] {
        fuzz::setUp();
        fuzz::writeInput(kPicture, sizeof kPicture, "sheet.png");
        return true;
    }();
    (void)once;
    const std::string sheet = fuzz::writeInput(data, size, "sheet.plist");
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    if (cache->addSpriteFramesWithFile(sheet)) {
        // Every frame the sheet added must be usable by a sprite.
        for (const char* name : {"hero/idle.png", "hero/run.png", "icon.png", "icon_alias.png"}) {
            if (cache->hasSpriteFrame(name)) engine::Sprite::createWithSpriteFrameName(name);
        }
    }
    engine::SpriteFrameCache::resetForTests();
    engine::TextureCache::resetForTests();
    fuzz::endInput();
    return 0;
}
