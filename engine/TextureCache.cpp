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

TextureCache::TextureCache() : _generation(++g_generations) {}

TextureCache::~TextureCache() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
        _jobs.clear();
    }
    _wake.notify_all();
    if (_worker.joinable()) _worker.join();
}

Texture2D* TextureCache::addImage(const std::string& path) {
    FileUtils* files = FileUtils::getInstance();
    std::string fullPath = files->fullPathForFilename(path);
    if (fullPath.empty()) {
        log::warn(kTag, "picture not found: " + path);
        return nullptr;
    }
    auto it = _textures.find(fullPath);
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
    job.path = path;
    job.fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    job.cached = !job.fullPath.empty() && _textures.count(job.fullPath) > 0;
    job.scheduler = Director::getInstance()->getScheduler();
    _pending[job.id] = Pending{std::move(callback), RefPtr<Ref>(target)};
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Requests go through the worker even when nothing needs reading, so completions
        // arrive in request order.
        _jobs.push_back(std::move(job));
        if (!_worker.joinable()) _worker = std::thread(&TextureCache::workerLoop, this);
    }
    _wake.notify_one();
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
        }
        bool ok = job.cached;
        ImageHeader header;
        if (!job.cached && !job.fullPath.empty()) {
            // The decode hook runs here, off the main thread.
            std::vector<unsigned char> bytes = FileUtils::getInstance()->getDataFromFile(job.fullPath);
            std::string error;
            ok = readImageHeader(bytes.data(), bytes.size(), header, error);
            if (!ok) log::warn(kTag, "cannot use picture " + job.fullPath + ": " + error);
        }
        uint64_t generation = _generation;
        uint64_t id = job.id;
        std::string path = job.path;
        std::string fullPath = job.fullPath;
        int width = header.width;
        int height = header.height;
        job.scheduler->performFunctionInMainThread([=] {
            deliver(generation, id, path, fullPath, ok, width, height);
        });
    }
}

void TextureCache::deliver(uint64_t generation, uint64_t id, const std::string& path,
                           const std::string& fullPath, bool ok, int width, int height) {
    TextureCache* cache = instanceSlot().get();
    if (!cache || cache->_generation != generation) return;  // reset since the request
    auto it = cache->_pending.find(id);
    if (it == cache->_pending.end()) return;
    Pending pending = std::move(it->second);
    cache->_pending.erase(it);

    Texture2D* texture = nullptr;
    if (ok) {
        auto found = cache->_textures.find(fullPath);
        if (found != cache->_textures.end()) {
            texture = found->second.get();
        } else {
            Texture2D* made = Texture2D::createWithSize(width, height, fullPath);
            texture = made ? cache->insert(fullPath, made) : nullptr;
        }
    } else if (fullPath.empty()) {
        log::warn(kTag, "picture not found: " + path);
    }
    // Held across the callback, which may remove the texture from the cache.
    RefPtr<Texture2D> keep(texture);
    if (pending.callback) pending.callback(texture);
}

Texture2D* TextureCache::insert(const std::string& fullPath, Texture2D* texture) {
    _textures[fullPath] = RefPtr<Texture2D>(texture);
    return texture;
}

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
            _textures.erase(it);
            return;
        }
    }
}

void TextureCache::removeAllTextures() { _textures.clear(); }

}  // namespace engine
