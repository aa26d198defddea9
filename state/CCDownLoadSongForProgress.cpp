/*
 * Makes the progress object with a non-throwing new, so create returns null when memory runs out.
 */
#include "state/CCDownLoadSongForProgress.h"

#include <new>

CCDownLoadSongForProgress* CCDownLoadSongForProgress::create(int songId, float progress) {
    auto* object = new (std::nothrow) CCDownLoadSongForProgress();
    if (!object) return nullptr;
    object->songId = songId;
    object->progress = progress;
    object->autorelease();
    return object;
}
