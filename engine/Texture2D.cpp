#include "engine/Texture2D.h"

#include "engine/ImageHeader.h"
#include "engine/Log.h"

namespace engine {

Texture2D* Texture2D::createWithImageData(const unsigned char* bytes, size_t length,
                                          const std::string& path) {
    ImageHeader header;
    std::string error;
    if (!readImageHeader(bytes, length, header, error)) {
        log::warn("texture", "cannot use picture " + path + ": " + error);
        return nullptr;
    }
    return createWithSize(header.width, header.height, path);
}

Texture2D* Texture2D::createWithSize(int pixelsWide, int pixelsHigh, const std::string& path) {
    if (pixelsWide <= 0 || pixelsHigh <= 0) {
        log::warn("texture", "texture of empty size for " + path);
        return nullptr;
    }
    auto* texture = new (std::nothrow) Texture2D();
    if (!texture) return nullptr;
    texture->_pixelsWide = pixelsWide;
    texture->_pixelsHigh = pixelsHigh;
    texture->_path = path;
    texture->autorelease();
    return texture;
}

}  // namespace engine
