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
#include "engine/Scheduler.h"
#include "engine/Texture2D.h"

namespace engine {

class TextureCache {
public:
    using Completion = std::function<void(Texture2D*)>;

    static TextureCache* getInstance();
    // Drops every texture and joins the worker; completions still queued are not delivered.
    static void resetForTests();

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

    // Plain data only: the worker never touches reference counts.
    struct Job {
        uint64_t id = 0;
        std::string path;      // as requested, for log lines
        std::string fullPath;  // "" when the file was not found
        bool cached = false;   // already loaded: nothing to read
        Scheduler* scheduler = nullptr;
    };
    struct Pending {
        Completion callback;
        RefPtr<Ref> target;
    };

    Texture2D* insert(const std::string& fullPath, Texture2D* texture);
    void workerLoop();
    static void deliver(uint64_t generation, uint64_t id, const std::string& path,
                        const std::string& fullPath, bool ok, int width, int height);

    std::map<std::string, RefPtr<Texture2D>> _textures;  // by full path
    std::map<uint64_t, Pending> _pending;                // main thread only
    uint64_t _nextId = 1;
    uint64_t _generation;

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Job> _jobs;
    bool _stopping = false;
    std::thread _worker;
};

}  // namespace engine
