/*
 * Keeps textures in a map by full path and fills it either at once or through a worker thread. An
 * asynchronous request is split in two: plain data goes to the worker as a job, while the callback
 * and its target wait under the same id. The worker reads the picture's header and queues a
 * result; a pump on the main thread then makes the texture and runs the callback. Only the job and
 * result queues and the worker's flags are guarded by the mutex; the texture map is not, so it
 * belongs to the main thread.
 */
#include "engine/TextureCache.h"

#include <atomic>
#include <memory>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/ImageHeader.h"
#include "engine/Log.h"

namespace engine {
namespace {

const char* kTag = "texture";

std::unique_ptr<TextureCache>& instanceSlot() {
    static std::unique_ptr<TextureCache> instance;
    return instance;
}

// Tells completions of a cache that was reset apart from those of the current one.
std::atomic<uint64_t> g_generations{0};

}  // namespace

TextureCache* TextureCache::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) slot.reset(new TextureCache());
    return slot.get();
}

void TextureCache::resetForTests() { instanceSlot().reset(); }

// Counts up before the copy: the first cache gets 1, the one made after a reset gets 2, and a pump
// posted with 1 then does nothing.
TextureCache::TextureCache() : _generation(++g_generations) {}

TextureCache::~TextureCache() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Set under the lock, or the worker could test its wait condition, miss the change and
        // sleep through the wake-up. Jobs not yet taken are dropped; one already in hand is
        // finished first.
        _stopping = true;
        _jobs.clear();
    }
    _wake.notify_all();
    // Joined with the mutex released, since the worker needs it to finish. Without any
    // asynchronous request there is no thread to join.
    if (_worker.joinable()) _worker.join();
}

Texture2D* TextureCache::addImage(const std::string& path) {
    FileUtils* files = FileUtils::getInstance();
    std::string fullPath = files->fullPathForFilename(path);
    if (fullPath.empty()) {
        log::missingAsset("picture", path, kTag, "picture not found: " + path);
        return nullptr;
    }
    auto it = _textures.find(fullPath);
    // Names that resolve to the same full path share one texture, and the file is not read again.
    if (it != _textures.end()) return it->second.get();
    std::vector<unsigned char> bytes = files->getDataFromFile(fullPath);
    Texture2D* texture = Texture2D::createWithImageData(bytes.data(), bytes.size(), fullPath);
    return texture ? insert(fullPath, texture) : nullptr;
}

void TextureCache::addImageAsync(const std::string& path, Completion callback) {
    addImageAsync(path, std::move(callback), nullptr);
}

void TextureCache::addImageAsync(const std::string& path, Completion callback, Ref* target) {
    Job job;
    job.id = _nextId++;
    job.fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    // A path that was not found still becomes a job. It comes back with ok false and an empty
    // path, which deliver() logs as not found.
    auto cached = job.fullPath.empty() ? _textures.end() : _textures.find(job.fullPath);
    if (cached != _textures.end()) {
        job.cached = true;
        job.width = cached->second->getPixelsWide();
        job.height = cached->second->getPixelsHigh();
    }
    _pending[job.id] = Pending{path, std::move(callback), RefPtr<Ref>(target)};
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Requests go through the worker even when nothing needs reading, so completions
        // arrive in request order.
        _jobs.push_back(std::move(job));
        // The thread starts with the first request and then serves all later ones.
        if (!_worker.joinable()) _worker = std::thread(&TextureCache::workerLoop, this);
    }
    _wake.notify_one();
    postPump();
}

void TextureCache::workerLoop() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
            if (_stopping) return;
            job = std::move(_jobs.front());
            _jobs.pop_front();
            // Set under the same lock as the pop, so a waiter cannot see an empty queue and an
            // idle worker while a job is in hand.
            _busy = true;
        }
        Result result;
        result.id = job.id;
        result.fullPath = job.fullPath;
        result.ok = job.cached;
        result.width = job.width;
        result.height = job.height;
        if (!job.cached && !job.fullPath.empty()) {
            // The decode hook runs here, off the main thread.
            std::vector<unsigned char> bytes = FileUtils::getInstance()->getDataFromFile(job.fullPath);
            ImageHeader header;
            result.ok = readImageHeader(bytes.data(), bytes.size(), header, result.error);
            result.width = header.width;
            result.height = header.height;
        }
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _done.push_back(std::move(result));
            _busy = false;
        }
        _idle.notify_all();
    }
}

void TextureCache::waitForWorkerForTests() {
    std::unique_lock<std::mutex> lock(_mutex);
    _idle.wait(lock, [this] { return _stopping || (_jobs.empty() && !_busy); });
}

void TextureCache::postPump() {
    // One pump at a time: three requests in a row post a single one, which delivers whatever is
    // done by then.
    if (_pumpPosted) return;
    _pumpPosted = true;
    // Captured by value instead of `this`, as the cache may be gone when the queue runs.
    uint64_t generation = _generation;
    Director::getInstance()->runOnMainThread([generation] { pump(generation); });
}

void TextureCache::pump(uint64_t generation) {
    // Reads the slot directly, because getInstance() would create a new cache after a reset.
    TextureCache* cache = instanceSlot().get();
    if (!cache || cache->_generation != generation) return;  // reset since the request
    // Cleared before delivery, so a request made inside a callback can post the next pump; the
    // call at the end then adds no second one.
    cache->_pumpPosted = false;
    std::deque<Result> done;
    {
        std::lock_guard<std::mutex> lock(cache->_mutex);
        // Swapped out so that callbacks run without the mutex, which addImageAsync() would
        // otherwise try to lock twice.
        done.swap(cache->_done);
    }
    for (const Result& result : done) cache->deliver(result);
    if (!cache->_pending.empty()) cache->postPump();
}

void TextureCache::deliver(const Result& result) {
    auto it = _pending.find(result.id);
    if (it == _pending.end()) return;
    Pending pending = std::move(it->second);
    _pending.erase(it);

    Texture2D* texture = nullptr;
    if (result.ok) {
        // Looked up again, as the map may have changed since the request. Two requests for one new
        // picture both read its header, but the second delivery finds the texture made by the
        // first.
        auto found = _textures.find(result.fullPath);
        if (found != _textures.end()) {
            texture = found->second.get();
        } else {
            Texture2D* made = Texture2D::createWithSize(result.width, result.height, result.fullPath);
            texture = made ? insert(result.fullPath, made) : nullptr;
        }
    } else if (result.fullPath.empty()) {
        log::missingAsset("picture", pending.path, kTag, "picture not found: " + pending.path);
    } else {
        log::warn(kTag, "cannot use picture " + result.fullPath + ": " + result.error);
    }
    // Held across the callback, which may remove the texture from the cache.
    RefPtr<Texture2D> keep(texture);
    if (pending.callback) pending.callback(texture);
}

Texture2D* TextureCache::insert(const std::string& fullPath, Texture2D* texture) {
    _textures[fullPath] = RefPtr<Texture2D>(texture);
    return texture;
}

// Tries the key as a full path first and asks the file system to resolve it only when that misses.
Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = _textures.find(key);
    if (it != _textures.end()) return it->second.get();
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(key);
    if (fullPath.empty()) return nullptr;
    it = _textures.find(fullPath);
    return it == _textures.end() ? nullptr : it->second.get();
}

void TextureCache::removeTextureForKey(const std::string& key) {
    if (_textures.erase(key) > 0) return;
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(key);
    if (!fullPath.empty()) _textures.erase(fullPath);
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = _textures.begin(); it != _textures.end(); ++it) {
        if (it->second.get() == texture) {
            // The erase invalidates the iterator, so the loop must end here.
            _textures.erase(it);
            return;
        }
    }
}

void TextureCache::removeAllTextures() { _textures.clear(); }

}  // namespace engine
