#pragma once
// A tap on a song's preview button, wherever songs are listed: a tap on the song being
// previewed stops it (unless its audio is still downloading); a tap on another song plays its
// preview at once when the audio is here, else fetches the audio and plays it when it comes,
// unless the player has tapped another song meanwhile. One song previews at a time.
#include <functional>

namespace previewtoggle {

// onStop: the caller redraws its cells after a stop. onDownloadStart: runs with the song id
// when its download begins (may be empty).
void toggle(int songId, const std::function<void()>& onStop, const std::function<void(int)>& onDownloadStart = nullptr);

}  // namespace previewtoggle
