#pragma once
// The most bytes a downloaded file may hold, by its kind (its name's extension). Each bound is
// far above any real file of the kind, so only a broken or hostile reply meets it; the
// downloader refuses a file whose announced length is above its bound before the body, and
// cuts off one that announces none at the bound. README.md ("Bounds on outside data") says
// why each figure.
#include <cstdint>
#include <string>

class DownloadBounds {
public:
    // Pictures (".png", ".jpg", ".jpeg").
    static constexpr int64_t kPictureBytes = 32LL * 1024 * 1024;
    // Song audio and sounds (".mp3", ".ogg", ".wav").
    static constexpr int64_t kAudioBytes = 32LL * 1024 * 1024;
    // Fonts (".ttf", ".otf").
    static constexpr int64_t kFontBytes = 32LL * 1024 * 1024;
    // Skeletons, atlases, armatures, sprite sheets, bitmap fonts and language files (".json",
    // ".exportjson", ".plist", ".fnt", ".xml").
    static constexpr int64_t kDescriptionBytes = 8LL * 1024 * 1024;

    // The bound of a file of this name: a table's (".csv") is the table reader's; a kind not
    // named above keeps the downloader's own bound.
    static int64_t forFile(const std::string& path);
};
