#pragma once
// Textures by full path. Loads synchronously or on a worker thread; every asynchronous request
// gets exactly one completion, on the main thread through the director's queue, with null when
// the picture could not be loaded.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "engine/Ref.h"
#include "engine/Texture2D.h"

namespace engine {

class TextureCache {
public:
    using Completion = std::function<void(Texture2D*)>;

    static TextureCache* getInstance();
    // Drops every texture and joins the worker; completions still queued are not delivered.
    static void resetForTests();
    // Blocks until the worker has read every request made so far and queued its completion
    // for the next frame. Tests use it instead of waiting on the clock.
    void waitForWorkerForTests();

    // Null (and a log line) when the file is missing or its header is broken.
    Texture2D* addImage(const std::string& path);
    void addImageAsync(const std::string& path, Completion callback);
    // `target` is retained until the completion has returned, so the callback may use it.
    void addImageAsync(const std::string& path, Completion callback, Ref* target);

    // `key` may be the name the texture was loaded by or its full path.
    Texture2D* getTextureForKey(const std::string& key) const;
    void removeTextureForKey(const std::string& key);
    void removeTexture(Texture2D* texture);
    void removeAllTextures();
    size_t getTextureCount() const { return _textures.size(); }

    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();

private:
    TextureCache();

    // Plain data only: the worker never touches reference counts nor the director.
    struct Job {
        uint64_t id = 0;
        std::string fullPath;  // "" when the file was not found
        bool cached = false;   // already loaded: nothing to read, its size is known
        int width = 0;
        int height = 0;
    };
    struct Result {
        uint64_t id = 0;
        std::string fullPath;
        bool ok = false;
        int width = 0;
        int height = 0;
        std::string error;  // logged on the main thread, where tests read the log
    };
    struct Pending {
        std::string path;  // as requested, for log lines
        Completion callback;
        RefPtr<Ref> target;
    };

    Texture2D* insert(const std::string& fullPath, Texture2D* texture);
    void workerLoop();
    // Runs from the director's main-thread queue each frame while requests are open, and
    // delivers what the worker has finished.
    static void pump(uint64_t generation);
    void postPump();
    void deliver(const Result& result);

    std::map<std::string, RefPtr<Texture2D>> _textures;  // by full path
    std::map<uint64_t, Pending> _pending;                // main thread only
    uint64_t _nextId = 1;
    bool _pumpPosted = false;
    uint64_t _generation;

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Job> _jobs;
    std::deque<Result> _done;
    bool _stopping = false;
    bool _busy = false;  // the worker holds a job it took off the queue
    std::condition_variable _idle;
    std::thread _worker;
};

}  // namespace engine
