#pragma once
// The object of "onShiTingProgress": a song's preview download progress in percent, -1 for a
// failed download. A new object is made for each post.
#include "engine/Ref.h"

class CCDownLoadSongForProgress : public engine::Ref {
public:
    // Autoreleased.
    static CCDownLoadSongForProgress* create(int songId, float progress);

    int songId = 0;
    float progress = 0.0f;

protected:
    CCDownLoadSongForProgress() = default;
    ~CCDownLoadSongForProgress() override = default;
};
