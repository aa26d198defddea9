/*
 * Runs each download on its own thread and brings every outcome back to the main thread through
 * one process-wide Service. createDownloadFileTask builds a TaskState and starts a worker; the
 * worker's run() drives libcurl, whose write callback fills the temp file and queues progress, and
 * ends in one success or error report unless the task was cancelled. Reports travel through
 * post(), which looks the task up again by id, so a report for a finished or reset task does
 * nothing. The last report calls finish() before the handler, which removes the entry and joins
 * the worker. The mutex covers the worker and temp path tables, while the entries belong to the
 * main thread alone.
 */
#include "engine/Downloader.h"

#include <curl/curl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <thread>
#include <unordered_map>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {
namespace {

const char* const kTag = "Downloader";

// What a worker thread sees of its task. It holds no handler and no Ref, so it may be
// destroyed on any thread.
struct TaskState {
    uint64_t id = 0;
    // Copied from the service at creation; post() compares it with the current value to drop
    // reports from before a reset.
    uint64_t generation = 0;
    std::shared_ptr<const DownloadTask> task;
    std::string tempPath;
    // Set by reset() and polled by both libcurl callbacks, hence atomic.
    std::atomic<bool> cancelled{false};
    std::atomic<int64_t> received{0};
    // -1 while the length is unknown; an announced length of 0 is stored as -1 too.
    std::atomic<int64_t> expected{-1};
    // True while a progress report waits in the director queue, which keeps a fast transfer from
    // flooding it.
    std::atomic<bool> progressQueued{false};
    int64_t maxFileSize = Downloader::kDefaultMaxFileSize;
    double timeLimitSeconds = Downloader::kDefaultTimeLimitSeconds;
    // From here down the fields are touched by the worker thread only, so they need no lock or
    // atomic.
    FILE* file = nullptr;
    CURL* curl = nullptr;
    bool writeFailed = false;
    bool tooLarge = false;
};

// Main-thread side of a task: the handlers and what was last reported.
struct TaskEntry {
    std::shared_ptr<Downloader::Handlers> handlers;
    std::shared_ptr<TaskState> state;
    // Total handed to the last progress report; the next one passes on the difference.
    int64_t reported = 0;
};

struct Worker {
    std::thread thread;
    std::shared_ptr<TaskState> state;
};

// Process-wide and never destroyed: reports queued on the director may still run at exit.
class Service {
public:
    static Service& get() {
        // The static's initializer runs once even with concurrent callers, so curl_global_init is
        // over before any worker can exist.
        static Service* service = [] {
            curl_global_init(CURL_GLOBAL_DEFAULT);
            return new Service();
        }();
        return *service;
    }

    // Main thread.
    void track(const std::shared_ptr<TaskState>& state, std::shared_ptr<Downloader::Handlers> handlers) {
        _entries[state->id] = TaskEntry{std::move(handlers), state, 0};
    }

    // Main thread.
    void start(const std::shared_ptr<TaskState>& state, std::shared_ptr<Downloader::Handlers> handlers) {
        track(state, std::move(handlers));
        // Held until the worker is in _workers. A thread that finishes at once waits on this mutex
        // in its last step, so it cannot get past this function's bookkeeping.
        std::lock_guard<std::mutex> lock(_mutex);
        state->tempPath = state->task->storagePath + ".tmp";
        // For target "a/b.mp3" and task id 7, the second simultaneous download writes
        // "a/b.mp3.7.tmp" instead of "a/b.mp3.tmp". Ids are unique, so the longer name does not
        // clash with that of another task.
        if (_tempPaths.count(state->tempPath)) {
            // Another task of ours writes that target right now; sharing one temp file
            // would mix the two bodies.
            state->tempPath = state->task->storagePath + "." + std::to_string(state->id) + ".tmp";
        }
        _tempPaths.insert(state->tempPath);
        Worker worker;
        worker.state = state;
        worker.thread = std::thread([this, state] {
            run(state);
            // The name is given back only after run() has renamed or removed the file, so a new
            // task cannot open it while it is still in use.
            std::lock_guard<std::mutex> lock(_mutex);
            _tempPaths.erase(state->tempPath);
        });
        _workers.emplace(state->id, std::move(worker));
    }

    // Ids start at 1 and are not reused; they key both tables.
    uint64_t nextId() { return ++_lastId; }
    uint64_t generation() const { return _generation; }

    // Main thread.
    TaskEntry* entry(uint64_t id) {
        // Null once the task has finished or a reset has cleared the table. The pointer is good
        // only until the entry is erased.
        auto it = _entries.find(id);
        return it == _entries.end() ? nullptr : &it->second;
    }
    // Main thread, when the task's last report runs. Its worker has nothing left to do but
    // return, so it is joined here rather than left until the process ends.
    void finish(uint64_t id) {
        // This destroys the TaskEntry the calling report was given, so callers copy what they need
        // from it first.
        _entries.erase(id);
        // The thread is moved out and joined after the lock is released. The worker's last step
        // takes the same mutex, so joining while holding it would deadlock.
        std::thread thread;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            auto it = _workers.find(id);
            // A task rejected for its arguments was tracked but never got a worker.
            if (it == _workers.end()) return;
            thread = std::move(it->second.thread);
            _workers.erase(it);
        }
        thread.join();
    }
    size_t unfinished() const { return _entries.size(); }

    // Main thread.
    void reset() {
        std::unordered_map<uint64_t, Worker> workers;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            // Workers notice the flag in their next libcurl callback, delete their temp file and
            // return without a report.
            for (auto& worker : _workers) worker.second.state->cancelled = true;
            workers.swap(_workers);
            // Reports already queued carry the old number, so post()'s check discards them when
            // they run.
            ++_generation;
        }
        // Joined outside the lock for the same reason as in finish(). The entries are cleared
        // afterwards, when no worker is left.
        for (auto& worker : workers) worker.second.thread.join();
        _entries.clear();
    }

    // Called from workers, and from the main thread for rejected tasks. Only numbers and the
    // report are captured; the entry is looked up when the report runs, because it may be gone by
    // then.
    void post(const std::shared_ptr<TaskState>& state, std::function<void(TaskEntry&)> report) {
        uint64_t generation = state->generation;
        uint64_t id = state->id;
        Director::getInstance()->runOnMainThread([this, generation, id, report] {
            if (generation != _generation) return;
            if (TaskEntry* e = entry(id)) report(*e);
        });
    }

private:
    void run(const std::shared_ptr<TaskState>& state);

    // Guards _workers and _tempPaths.
    std::mutex _mutex;
    std::unordered_map<uint64_t, Worker> _workers;  // by task id
    std::set<std::string> _tempPaths;
    // Atomic because it is read outside the mutex.
    std::atomic<uint64_t> _generation{0};
    uint64_t _lastId = 0;
    std::unordered_map<uint64_t, TaskEntry> _entries;  // main thread only
};

std::string pathOf(const std::string& url) {
    size_t scheme = url.find("://");
    if (scheme == std::string::npos) return url;
    size_t path = url.find('/', scheme + 3);
    return path == std::string::npos ? "/" : url.substr(path);
}

// "a/b.mp3" gives "a". A bare file name or a file directly under the root gives an empty string,
// which run() takes as no folder to create.
std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos || slash == 0 ? std::string() : path.substr(0, slash);
}

// Logs the short logText at once on the calling thread, while the fuller text goes to the handler.
// That one may hold local paths, which the log line leaves out.
void deliverError(const std::shared_ptr<TaskState>& state, int code, int internal, const std::string& text,
                  const std::string& logText) {
    log::warn(kTag, "download of " + pathOf(state->task->requestURL) + " failed: " + logText);
    Service::get().post(state, [state, code, internal, text](TaskEntry& entry) {
        // The handler is copied and the set kept alive because finish() destroys the entry, and
        // the handler itself may destroy its Downloader. Since finish() comes first, a handler
        // that asks for the unfinished count no longer finds this task in it.
        Downloader::ErrorHandler handler = entry.handlers->onTaskError;
        std::shared_ptr<Downloader::Handlers> keep = entry.handlers;
        std::shared_ptr<const DownloadTask> task = state->task;
        Service::get().finish(state->id);
        if (handler) handler(*task, code, internal, text);
    });
}

// Passes the shared pointer through libcurl's void*, so that writeBody can hand shared ownership
// to the progress report.
struct WriteContext {
    std::shared_ptr<TaskState> state;
};

// Returning anything but the byte count makes libcurl abort with a write error, so each refusal
// first sets the flag that run() uses to tell the causes apart.
size_t writeBody(char* data, size_t size, size_t count, void* user) {
    auto* context = static_cast<WriteContext*>(user);
    TaskState& state = *context->state;
    if (state.cancelled) return 0;
    size_t bytes = size * count;
    curl_off_t length = -1;
    // Asked anew for each chunk, since the length is known only once the headers are in.
    if (curl_easy_getinfo(state.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK) {
        state.expected = length > 0 ? static_cast<int64_t>(length) : -1;
    }
    // Never more than the task's maximum, nor more than the server announced.
    const int64_t limit = state.expected > 0 ? std::min<int64_t>(state.expected, state.maxFileSize) : state.maxFileSize;
    // With 1000 bytes announced and 900 received, a chunk of 200 exceeds the 100 left and ends the
    // transfer before anything of it is written.
    if (static_cast<int64_t>(bytes) > limit - state.received) {
        state.tooLarge = true;
        return 0;
    }
    if (std::fwrite(data, 1, bytes, state.file) != bytes) {
        state.writeFailed = true;
        return 0;
    }
    state.received += static_cast<int64_t>(bytes);
    // One progress report in the queue at a time; it reads the latest counts when it runs.
    if (!state.progressQueued.exchange(true)) {
        std::shared_ptr<TaskState> shared = context->state;
        Service::get().post(shared, [shared](TaskEntry& entry) {
            // Cleared before the count is read. Bytes that arrive in between queue another report,
            // so none go unreported; if this report already counted them, the later one sees a
            // delta of 0 and returns. Chunks of 100 and 200 bytes received before the first report
            // runs yield a single call with 300.
            shared->progressQueued = false;
            int64_t total = shared->received;
            int64_t delta = total - entry.reported;
            if (delta <= 0) return;
            entry.reported = total;
            Downloader::ProgressHandler handler = entry.handlers->onTaskProgress;
            std::shared_ptr<Downloader::Handlers> keep = entry.handlers;
            if (handler) handler(*shared->task, delta, total, shared->expected);
        });
    }
    return bytes;
}

// libcurl calls this even while no data arrives, so a stalled transfer can be cancelled too. A
// non-zero result aborts it.
int abortWhenCancelled(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<TaskState*>(user)->cancelled.load() ? 1 : 0;
}

void Service::run(const std::shared_ptr<TaskState>& state) {
    const DownloadTask& task = *state->task;

    std::string folder = folderOf(task.storagePath);
    if (!folder.empty() && !FileUtils::getInstance()->createDirectory(folder)) {
        deliverError(state, Downloader::kErrorFile, 0, "cannot create folder " + folder, "cannot create folder");
        return;
    }
    state->file = std::fopen(state->tempPath.c_str(), "wb");
    if (!state->file) {
        // errno is saved first, as later library calls may overwrite it.
        int error = errno;
        std::string reason = std::strerror(error);
        deliverError(state, Downloader::kErrorFile, error, "cannot write " + state->tempPath + ": " + reason, reason);
        return;
    }

    CURL* curl = curl_easy_init();
    CURLcode code = CURLE_FAILED_INIT;
    long status = 0;
    if (curl) {
        // writeBody needs the handle to ask for the announced length.
        state->curl = curl;
        WriteContext context{state};
        curl_easy_setopt(curl, CURLOPT_URL, task.requestURL.c_str());
        // Keeps "/../" and "/./" in the path as given instead of letting libcurl squash them.
        curl_easy_setopt(curl, CURLOPT_PATH_AS_IS, 1L);
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        // Redirects are held to the same two schemes, so a server cannot lead the transfer to
        // another protocol.
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
        // A status of 400 or above fails the transfer, so the error page's body is not stored.
        curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
        // Keeps libcurl from using signals for time-outs, which would be unsafe with several
        // threads.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, Downloader::kConnectTimeoutSeconds);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, Downloader::kStallSeconds);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(state->timeLimitSeconds * 1000.0));
        // An announced length above the maximum fails before the body is read.
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(state->maxFileSize));
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &context);
        // libcurl calls the progress function, and with it the cancel check, only when this is 0.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, abortWhenCancelled);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, state.get());
        code = curl_easy_perform(curl);
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_cleanup(curl);
        state->curl = nullptr;
    }
    // Flushed to disk before the rename, so a file that looks present is whole even after
    // a power cut.
    bool closed = std::fflush(state->file) == 0 && ::fsync(fileno(state->file)) == 0;
    // fclose stands first in the condition so the file is closed even when the flush failed.
    closed = std::fclose(state->file) == 0 && closed;
    state->file = nullptr;

    // Tested before the errors: an aborted transfer also has a failing code, but a cancelled task
    // must end silently.
    if (state->cancelled) {
        ::unlink(state->tempPath.c_str());
        return;
    }
    // status stays 0 if no response came. A 304, for example, passes libcurl as a success and is
    // caught here by its status.
    if (code != CURLE_OK || !closed || state->writeFailed || status < 200 || status > 299) {
        ::unlink(state->tempPath.c_str());
        // The order matters: a refusal by writeBody reaches libcurl as a plain write error, so the
        // flags are read before the code would be reported as a network failure.
        if (state->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            const std::string text = "download larger than " + std::to_string(state->maxFileSize) + " bytes";
            deliverError(state, Downloader::kErrorNetwork, CURLE_FILESIZE_EXCEEDED, text, text);
        } else if (state->writeFailed || !closed) {
            deliverError(state, Downloader::kErrorFile, 0, "cannot write " + state->tempPath, "cannot write the file");
        } else if (code == CURLE_HTTP_RETURNED_ERROR || (code == CURLE_OK && status != 0)) {
            std::string text = "HTTP status " + std::to_string(status);
            deliverError(state, Downloader::kErrorHttp, static_cast<int>(status), text, text);
        } else {
            // Not libcurl's detailed message: it names the server, whose address is a setting,
            // and handlers log the error text.
            std::string generic = curl_easy_strerror(code);
            deliverError(state, Downloader::kErrorNetwork, static_cast<int>(code), generic, generic);
        }
        return;
    }
    // The temp file is in the target's folder, so this is a rename within one directory that
    // replaces an older file in a single step.
    if (std::rename(state->tempPath.c_str(), task.storagePath.c_str()) != 0) {
        int error = errno;
        std::string reason = std::strerror(error);
        ::unlink(state->tempPath.c_str());
        deliverError(state, Downloader::kErrorFile, error, "cannot store " + task.storagePath + ": " + reason, reason);
        return;
    }
    post(state, [state](TaskEntry& entry) {
        Downloader::SuccessHandler handler = entry.handlers->onFileTaskSuccess;
        std::shared_ptr<Downloader::Handlers> keep = entry.handlers;
        std::shared_ptr<const DownloadTask> task = state->task;
        Service::get().finish(state->id);
        if (handler) handler(*task);
    });
}

}  // namespace

// The public handler members are references into the shared Handlers, so assigning to them changes
// what running tasks see. _handlers is declared before them and is therefore set up first.
Downloader::Downloader()
    : _handlers(std::make_shared<Handlers>()),
      onTaskProgress(_handlers->onTaskProgress),
      onFileTaskSuccess(_handlers->onFileTaskSuccess),
      onTaskError(_handlers->onTaskError) {}

Downloader::~Downloader() = default;

std::shared_ptr<const DownloadTask> Downloader::createDownloadFileTask(const std::string& url,
                                                                       const std::string& storagePath,
                                                                       const std::string& identifier) {
    auto task = std::make_shared<DownloadTask>();
    task->identifier = identifier;
    task->requestURL = url;
    task->storagePath = storagePath;

    Service& service = Service::get();
    auto state = std::make_shared<TaskState>();
    state->id = service.nextId();
    state->generation = service.generation();
    state->task = task;
    // The limits are copied here, so later setter calls do not affect this task.
    state->maxFileSize = _maxFileSize;
    state->timeLimitSeconds = _timeLimitSeconds;
    // A path ending in '/' names a folder, not a file.
    if (url.empty() || storagePath.empty() || storagePath.back() == '/') {
        // Reported like every other outcome: on the main thread, never inside this call.
        service.track(state, _handlers);
        deliverError(state, kErrorInvalid, 0, "a download needs an address and a file path", "no address or file path");
        return task;
    }
    service.start(state, _handlers);
    return task;
}

size_t Downloader::unfinishedTaskCount() { return Service::get().unfinished(); }

void Downloader::resetForTests() { Service::get().reset(); }

}  // namespace engine
