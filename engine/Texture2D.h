#pragma once
// A loaded picture. Headless: only its size (from the image header) and where it came from.
#include <string>

#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {

class Texture2D : public Ref {
public:
    // Reads the size from PNG or JPEG bytes (already passed through the decode hook); null and a
    // log line when the header is broken. `path` is kept for describe and the cache key.
    static Texture2D* createWithImageData(const unsigned char* bytes, size_t length,
                                          const std::string& path);
    // A texture of a known size, for code that already parsed the header.
    static Texture2D* createWithSize(int pixelsWide, int pixelsHigh, const std::string& path);

    int getPixelsWide() const { return _pixelsWide; }
    int getPixelsHigh() const { return _pixelsHigh; }
    // One point per pixel: the design resolution does all scaling.
    Size getContentSize() const { return Size(float(_pixelsWide), float(_pixelsHigh)); }
    const std::string& getPath() const { return _path; }

private:
    Texture2D() = default;

    int _pixelsWide = 0;
    int _pixelsHigh = 0;
    std::string _path;
};

}  // namespace engine
