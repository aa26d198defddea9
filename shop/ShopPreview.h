#pragma once
// The preview button of a song cell (the shop page and its full list): a tap on another song
// plays its preview, fetching the audio first when it is not here; a tap on the song being
// previewed stops it, unless its audio is still downloading.
#include <functional>

namespace shoppreview {

// `refresh` redraws the caller's song cells after a stop.
void toggle(int songId, const std::function<void()>& refresh);

}  // namespace shoppreview
