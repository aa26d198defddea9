#include "engine/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/Log.h"

namespace engine {
namespace {

const char* const kTag = "FileUtils";

bool isAbsolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

bool isRegularFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isDirectory(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string defaultWritablePath() {
    char buffer[4096];
    const char* cwd = ::getcwd(buffer, sizeof buffer);
    return withSlash(cwd ? cwd : ".") + "writable/";
}

// The text after the last "." of the file name (not of a folder), without the dot.
std::string extensionOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    return path.substr(dot + 1);
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils* instance = new FileUtils();
    return instance;
}

FileUtils::FileUtils() : _writablePath(defaultWritablePath()) {}

void FileUtils::setAssetRoot(const std::string& path) {
    std::lock_guard<std::mutex> lock(_mutex);
    _assetRoot = path.empty() ? std::string() : withSlash(path);
}

std::string FileUtils::getAssetRoot() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _assetRoot;
}

void FileUtils::addSearchPath(const std::string& path) {
    std::lock_guard<std::mutex> lock(_mutex);
    std::string full = isAbsolute(path) ? path : _assetRoot + path;
    full = withSlash(full);
    for (const std::string& existing : _searchPaths) {
        if (existing == full) return;
    }
    _searchPaths.push_back(full);
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _searchPaths;
}

std::string FileUtils::getWritablePath() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _writablePath;
}

void FileUtils::setWritablePath(const std::string& path) {
    std::lock_guard<std::mutex> lock(_mutex);
    _writablePath = path.empty() ? defaultWritablePath() : withSlash(path);
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return "";
    if (isAbsolute(name)) return name;
    std::vector<std::string> roots;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        roots = _searchPaths;
        roots.push_back(_assetRoot);
    }
    for (const std::string& root : roots) {
        std::string candidate = root + name;
        if (isRegularFile(candidate)) return candidate;
    }
    log::debug(kTag, "no file found for " + name);
    return "";
}

bool FileUtils::isFileExist(const std::string& path) const {
    std::string full = fullPathForFilename(path);
    return !full.empty() && isRegularFile(full);
}

bool FileUtils::isReadable(const std::string& path) const {
    std::string full = fullPathForFilename(path);
    return !full.empty() && isRegularFile(full) && ::access(full.c_str(), R_OK) == 0;
}

bool FileUtils::readFile(const std::string& path, std::vector<unsigned char>& out) const {
    out.clear();
    std::string full = fullPathForFilename(path);
    if (full.empty() || !isRegularFile(full)) {
        log::missingAsset("file", path, kTag, "cannot find " + path);
        return false;
    }
    FILE* file = std::fopen(full.c_str(), "rb");
    if (!file) {
        log::warn(kTag, "cannot open " + full + ": " + std::strerror(errno));
        return false;
    }
    unsigned char chunk[64 * 1024];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) out.insert(out.end(), chunk, chunk + n);
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        log::warn(kTag, "cannot read " + full);
        out.clear();
        return false;
    }

    DataDecodeHook hook = nullptr;
    int key = 0;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        auto it = _cryptoKeys.find(extensionOf(full));
        if (_decodeHook && it != _cryptoKeys.end()) {
            hook = _decodeHook;
            key = it->second;
        }
    }
    if (hook) {
        size_t length = out.size();
        hook(full.c_str(), out.data(), &length, key);
        if (length < out.size()) out.resize(length);
    }
    return true;
}

std::string FileUtils::getStringFromFile(const std::string& path) const {
    std::vector<unsigned char> bytes;
    readFile(path, bytes);
    return std::string(bytes.begin(), bytes.end());
}

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& path) const {
    std::vector<unsigned char> bytes;
    readFile(path, bytes);
    return bytes;
}

bool FileUtils::createDirectory(const std::string& path) const {
    if (path.empty()) return false;
    std::string partial;
    size_t pos = 0;
    while (pos <= path.size()) {
        size_t next = path.find('/', pos);
        if (next == std::string::npos) next = path.size();
        partial = path.substr(0, next);
        if (!partial.empty() && !isDirectory(partial)) {
            if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) {
                log::warn(kTag, "cannot create folder " + partial + ": " + std::strerror(errno));
                return false;
            }
        }
        pos = next + 1;
    }
    return isDirectory(path);
}

bool FileUtils::removeFile(const std::string& path) const {
    if (::unlink(path.c_str()) != 0) {
        log::warn(kTag, "cannot remove " + path + ": " + std::strerror(errno));
        return false;
    }
    return true;
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& path) const {
    // A unique temp name beside the target keeps two writers of one path from sharing it;
    // the same folder keeps the rename atomic.
    std::string temp = path + ".XXXXXX";
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) {
        log::warn(kTag, "cannot write " + path + ": " + std::strerror(errno));
        return false;
    }
    temp = name.data();
    const char* data = text.data();
    size_t left = text.size();
    bool ok = true;
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    ::fchmod(fd, 0644);
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        log::warn(kTag, "cannot write " + path + ": " + std::strerror(errno));
        ::unlink(temp.c_str());
    }
    return ok;
}

void FileUtils::setDataDecodeHook(DataDecodeHook hook) {
    std::lock_guard<std::mutex> lock(_mutex);
    _decodeHook = hook;
}

void FileUtils::setDataCryptoKey(const std::string& extension, int key) {
    std::lock_guard<std::mutex> lock(_mutex);
    _cryptoKeys[extension] = key;
}

void FileUtils::resetForTests() {
    std::lock_guard<std::mutex> lock(_mutex);
    _assetRoot.clear();
    _searchPaths.clear();
    _writablePath = defaultWritablePath();
    _decodeHook = nullptr;
    _cryptoKeys.clear();
}

}  // namespace engine
