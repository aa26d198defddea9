/*
 * Chooses the size bound of a download from its name alone, before a byte arrives. Table files
 * take the table reader's limit, extensions listed in kKinds take the bound beside them, and other
 * names keep the downloader's default.
 */
#include "startup/DownloadBounds.h"

#include <cctype>

#include "engine/Downloader.h"
#include "kit/GCCsvHelper.h"

namespace {

struct Kind {
    const char* extension;  // lower case, without the dot
    int64_t bound;
};

const Kind kKinds[] = {
    {"png", DownloadBounds::kPictureBytes},
    {"jpg", DownloadBounds::kPictureBytes},
    {"jpeg", DownloadBounds::kPictureBytes},
    {"mp3", DownloadBounds::kAudioBytes},
    {"ogg", DownloadBounds::kAudioBytes},
    {"wav", DownloadBounds::kAudioBytes},
    {"ttf", DownloadBounds::kFontBytes},
    {"otf", DownloadBounds::kFontBytes},
    {"json", DownloadBounds::kDescriptionBytes},
    {"exportjson", DownloadBounds::kDescriptionBytes},
    {"plist", DownloadBounds::kDescriptionBytes},
    {"fnt", DownloadBounds::kDescriptionBytes},
    {"xml", DownloadBounds::kDescriptionBytes},
};

}  // namespace

int64_t DownloadBounds::forFile(const std::string& path) {
    if (GCCsvHelper::isTableFile(path)) return static_cast<int64_t>(GCCsvHelper::kMaxTableBytes);
    const size_t dot = path.rfind('.');
    const size_t slash = path.rfind('/');
    // A dot before the last slash belongs to a folder: "v1.2/readme" has no extension and gets the
    // default.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
        std::string extension = path.substr(dot + 1);
        // The list is in lower case, so "BG.PNG" is compared as "png". The cast keeps tolower
        // defined for bytes above 127.
        for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (const Kind& kind : kKinds) {
            if (extension == kind.extension) return kind.bound;
        }
    }
    return engine::Downloader::kDefaultMaxFileSize;
}
