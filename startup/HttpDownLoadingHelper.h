#pragma once
// Downloads a song's audio ("%d.mp3") from the content server's "data/" folder into the
// writable "data/" folder and reports progress, success and failure to GameData's preview
// bookkeeping. A download outlives whatever screen started it.
#include <string>

class HttpDownLoadingHelper {
public:
    static void DownloadMusicToSandBox(std::string name);
};
