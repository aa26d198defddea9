#pragma once
// Fetches one song's audio ("%d.mp3") from the content server's "data/" folder into the
// writable "data/" folder, so a song preview can play. Progress, success and failure go to
// GameData's preview bookkeeping; a failed download is tried once more after the web time
// service has answered, each song on its own: a failure of another song meanwhile takes
// nobody's retry. One instance lives for the whole process; a download outlives whatever
// screen started it.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/Node.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

class HttpDownLoadingHelper : public engine::Node {
public:
    static HttpDownLoadingHelper* getInstance();
    // Shorthand of the common call: getInstance()->DownloadMusicToSandBox(name, "", false, false).
    static void DownloadMusicToSandBox(std::string name);

    bool init() override;

    // name: the file name ("%d.mp3" of a song). The second and third arguments are not used.
    // With deferStart the request only records the name.
    void DownloadMusicToSandBox(std::string name, std::string unused, bool unusedFlag, bool deferStart);
    void onChangeUrl();
    void onDownloadSend();

    // The one retry of each failed request: ask the web time service, and fetch every file
    // that failed before its answer again when it answers (an answer that does not come or is
    // not the service's ends their retry).
    void onHttpRequest();
    void onHttpComplete(engine::HttpClient* client, engine::HttpResponse* response);
    bool readJson(const std::string& body);

    // Kept for callers; the download flow never runs them.
    void setDownLoadProgressCallback(const std::function<void(float)>& callback);
    void setDownLoadSuccessCallback(const std::function<void(int, int)>& callback);
    void cleanDownLoadCallbacks();

    const std::string& getFileName() const { return mFileName; }
    const std::string& getUrl() const { return mUrl; }

    // Tests only: forget the instance (the process-long one is released).
    static void resetForTests();

private:
    HttpDownLoadingHelper() = default;

    void handleSuccess(const std::string& localPath);
    void handleError(const std::string& fileName, const std::string& localPath, const std::string& text);
    void retryFailed();

    std::string mFileName;
    std::string mUrl;
    // Files whose one retry has been taken since they were last asked for: their next failure
    // is final.
    std::set<std::string> mRetried;
    // Files that failed and wait for the web time answer, in the order they failed.
    std::vector<std::string> mRetryNames;
    // A web time request is under way: files failing meanwhile wait for its answer.
    bool mAskingTime = false;
    bool mDeferStart = false;
    std::function<void(float)> mProgressCallback;
    std::function<void(int, int)> mSuccessCallback;
};
