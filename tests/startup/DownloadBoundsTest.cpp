// Which bound a downloaded file's name gives it.
#include <gtest/gtest.h>

#include "engine/Downloader.h"
#include "kit/GCCsvHelper.h"
#include "startup/DownloadBounds.h"

namespace {

// Runs a table of paths through DownloadBounds::forFile and compares each answer with a bound in
// bytes, so another kind of file needs just another row. Stage.JPG expects the picture bound, so
// the case of an extension must not matter, while resources/v1.png/readme expects the default, so
// a dot in a folder's name must not be taken for an extension.
TEST(DownloadBounds, EachKindByItsExtension) {
    struct Case {
        const char* path;
        int64_t bound;
    };
    const Case cases[] = {
        {"resources/data/songlist.csv", static_cast<int64_t>(GCCsvHelper::kMaxTableBytes)},
        {"resources/song/icon/song_1003.png", DownloadBounds::kPictureBytes},
        {"resources/home/Stage.JPG", DownloadBounds::kPictureBytes},
        {"data/1003.mp3", DownloadBounds::kAudioBytes},
        {"resources/home/BF_ske.json", DownloadBounds::kDescriptionBytes},
        {"resources/home/BF_tex.json", DownloadBounds::kDescriptionBytes},
        {"resources/armature/boss.ExportJson", DownloadBounds::kDescriptionBytes},
        {"resources/fonts/vcr.ttf", DownloadBounds::kFontBytes},
        // No kind the game knows: the downloader's own bound.
        {"resources/home/readme", engine::Downloader::kDefaultMaxFileSize},
        {"resources/v1.png/readme", engine::Downloader::kDefaultMaxFileSize},
        {"resources/clip.mp4", engine::Downloader::kDefaultMaxFileSize},
    };
    for (const Case& c : cases) EXPECT_EQ(DownloadBounds::forFile(c.path), c.bound) << c.path;
}

}  // namespace
