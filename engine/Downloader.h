#pragma once
// Downloads a URL to a file over libcurl, one worker thread per task. The bytes go to
// "<storagePath>.tmp", which is renamed onto the storage path only when the whole body has
// arrived with a 2xx status, so a partial file never looks present; on any failure the temp
// file is removed and the storage path is left untouched. The storage path's folder is
// created. Callbacks run on the main thread (director queue), progress before the end.
//
// A task outlives the Downloader that started it: the handlers live in state shared with
// the task, so a caller may destroy its Downloader inside a handler, or before the end; the
// handlers assigned last still receive the task's reports.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

struct DownloadTask {
    std::string identifier;
    std::string requestURL;
    std::string storagePath;
};

class Downloader {
public:
    // Error codes of onTaskError; the internal code is the libcurl code for kErrorNetwork
    // and the HTTP status for kErrorHttp.
    static constexpr int kErrorNetwork = 1;
    static constexpr int kErrorHttp = 2;
    static constexpr int kErrorFile = 3;
    static constexpr int kErrorInvalid = 4;

    using ProgressHandler = std::function<void(const DownloadTask& task, int64_t bytesReceived,
                                               int64_t totalBytesReceived, int64_t totalBytesExpected)>;
    using SuccessHandler = std::function<void(const DownloadTask& task)>;
    using ErrorHandler = std::function<void(const DownloadTask& task, int errorCode,
                                            int errorCodeInternal, const std::string& errorText)>;

    Downloader();
    ~Downloader();
    Downloader(const Downloader&) = delete;
    Downloader& operator=(const Downloader&) = delete;

    // Starts at once. bytesReceived is what arrived since the previous report; an expected
    // total <= 0 means the server did not say.
    std::shared_ptr<const DownloadTask> createDownloadFileTask(const std::string& url,
                                                               const std::string& storagePath,
                                                               const std::string& identifier = "");

    struct Handlers {
        ProgressHandler onTaskProgress;
        SuccessHandler onFileTaskSuccess;
        ErrorHandler onTaskError;
    };

private:
    std::shared_ptr<Handlers> _handlers;
    int64_t _maxFileSize = kDefaultMaxFileSize;
    double _timeLimitSeconds = kDefaultTimeLimitSeconds;

public:
    // Assign these before or after starting a task; they are read when a report arrives.
    ProgressHandler& onTaskProgress;
    SuccessHandler& onFileTaskSuccess;
    ErrorHandler& onTaskError;

    // Connect time-out 10 s; a transfer slower than 1 byte/s for 30 s fails.
    static constexpr long kConnectTimeoutSeconds = 10;
    static constexpr long kStallSeconds = 30;
    // A task fails (no file left behind) once its body passes the maximum size or the whole
    // download takes longer than the time limit; the defaults are far above any song or
    // content package. Both apply to tasks created afterwards.
    static constexpr int64_t kDefaultMaxFileSize = 256LL * 1024 * 1024;
    static constexpr double kDefaultTimeLimitSeconds = 600.0;
    void setMaxFileSize(int64_t bytes) { _maxFileSize = bytes; }
    int64_t getMaxFileSize() const { return _maxFileSize; }
    void setTimeLimitSeconds(double seconds) { _timeLimitSeconds = seconds; }
    double getTimeLimitSeconds() const { return _timeLimitSeconds; }

    // Tasks started whose last report has not run yet (main thread).
    static size_t unfinishedTaskCount();

    // Aborts every running task, joins the workers and drops reports not yet delivered.
    static void resetForTests();
};

}  // namespace engine
