/*
 * Resolves names to files on disk, reads them whole through an optional decode step, and manages a
 * writable folder that one process can claim. Reads funnel through readDataFromFile, which has
 * openRegular find and open the file, then reads it to its end and hands the bytes to decode. The
 * mutex guards the configuration (roots, hook, keys, lock descriptor) and is not recursive, so
 * code that holds it must not call a public method that takes it. File contents are read and the
 * hook runs with the mutex released, so slow disks do not hold up other threads. Search paths are
 * fixed when added, so the asset root has to be set first.
 */
#include "engine/FileUtils.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/Log.h"

namespace engine {
namespace {

const char* const kTag = "FileUtils";

bool isAbsolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

// An empty path stays empty: turning it into "/" would make names under an empty asset root point
// at the file system root instead of the working directory.
std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

// stat follows symbolic links, so a link to a regular file counts as one.
bool isRegularFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isDirectory(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// With the working directory "/srv" this gives "/srv/writable/"; at "/" no second slash is added.
// When getcwd fails the result is "./writable/".
std::string defaultWritablePath() {
    char buffer[4096];
    const char* cwd = ::getcwd(buffer, sizeof buffer);
    return withSlash(cwd ? cwd : ".") + "writable/";
}

// The text after the last "." of the file name (not of a folder), without the dot.
std::string extensionOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder: "img.v2/readme" has none, while "a.tar.gz"
    // gives "gz".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    return path.substr(dot + 1);
}

}  // namespace

// The instance is created on first use, which the language makes thread-safe, and is not destroyed
// at exit, so late callers still find it valid.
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
    // Resolved against the asset root of this moment: with "/data/" set, "ui" is stored as
    // "/data/ui/" and a later setAssetRoot does not move it.
    std::string full = isAbsolute(path) ? path : _assetRoot + path;
    full = withSlash(full);
    for (const std::string& existing : _searchPaths) {
        // A duplicate keeps its first position, so adding a path again does not change the lookup
        // order.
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
    const std::string next = path.empty() ? defaultWritablePath() : withSlash(path);
    // Compared after the slash is added, so setting "/a" while "/a/" is current keeps the lock.
    if (next != _writablePath) unlockWritablePath();
    _writablePath = next;
}

const char* const FileUtils::kLockFileName = "game.lock";

bool FileUtils::lockWritablePath() {
    std::lock_guard<std::mutex> lock(_mutex);
    // A second flock through a newly opened descriptor would conflict with our own lock and report
    // the folder as taken, so a held lock is answered here.
    if (_lockFd >= 0) return true;
    const std::string path = _writablePath + kLockFileName;
    // The file only carries the lock: it is never written, and stays when the game ends.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    // flock also works on a read-only descriptor, so a lock file that exists but may not be
    // written can still carry the lock.
    if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        log::warn(kTag, "cannot open " + path + ": " + std::strerror(errno) + "; the writable folder is used unlocked");
        return true;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close may overwrite errno.
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) return false;
        log::warn(kTag, "cannot lock " + path + ": " + std::strerror(error) + "; the writable folder is used unlocked");
        return true;
    }
    // Keeping the descriptor open is what holds the lock; closing it in unlockWritablePath lets
    // go.
    _lockFd = fd;
    return true;
}

void FileUtils::unlockWritablePath() {
    if (_lockFd < 0) return;
    ::close(_lockFd);
    _lockFd = -1;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return "";
    // Returned without checking that it exists, which is why isFileExist and isReadable test the
    // result again.
    if (isAbsolute(name)) return name;
    std::vector<std::string> roots;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Copied so that the stat calls below run without the mutex.
        roots = _searchPaths;
        roots.push_back(_assetRoot);
    }
    for (const std::string& root : roots) {
        std::string candidate = root + name;
        if (isRegularFile(candidate)) return candidate;
    }
    // Not logged: a caller for whom the file is missing names it (log::missingAsset), once a
    // run when asked to; many lookups only ask whether a file is there.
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

// The inner tryOpen returns a descriptor, -1 for "not here, look further" or -2 for "here but
// cannot be opened". Callers see only -1 and tell the two apart by whether *full is empty.
int FileUtils::openRegular(const std::string& name, std::string* full, int64_t* size) const {
    full->clear();
    // Opened first and looked at afterwards: one call finds and opens the file. Non-blocking,
    // so a pipe at that name cannot hang the open; it is no regular file and is passed over.
    // Each candidate is built in *full, which names the file found.
    auto tryOpen = [&]() -> int {
        const int fd = ::open(full->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) {
            // There but not to be opened: found, and failed. Anything else: not here.
            const int error = errno;
            // This stat may change errno, so the reason open failed is put back for the caller's
            // log line.
            const bool there = isRegularFile(*full);
            errno = error;
            return there ? -2 : -1;
        }
        struct stat st;
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            // A folder or pipe of that name counts as absent, so the search moves on to the next
            // root.
            return -1;
        }
        *size = static_cast<int64_t>(st.st_size);
        return fd;
    };
    if (isAbsolute(name)) {
        *full = name;
        const int fd = tryOpen();
        if (fd >= 0) return fd;
        // After -2 the name stays in *full, which makes the caller report a failure, not a missing
        // file.
        if (fd == -1) full->clear();
        return -1;
    }
    if (name.empty()) return -1;
    // With two search paths, i = 0 and 1 try those and i = 2 tries the asset root. The size is
    // read again under the mutex each round, so a list changed meanwhile is not indexed past its
    // end.
    for (size_t i = 0;; ++i) {
        bool last = false;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            last = i >= _searchPaths.size();
            *full = last ? _assetRoot : _searchPaths[i];
        }
        *full += name;
        const int fd = tryOpen();
        // A file that is there but cannot be opened ends the search; a copy in a later root is not
        // used in its place.
        if (fd >= 0 || fd == -2) return fd >= 0 ? fd : -1;
        if (last) break;
    }
    full->clear();
    return -1;
}

void FileUtils::decode(const std::string& full, std::vector<unsigned char>& bytes) const {
    DataDecodeHook hook = nullptr;
    int key = 0;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        auto it = _cryptoKeys.find(extensionOf(full));
        // Hook and key are copied together under the mutex and the hook is called after it is
        // released, so a hook may itself use FileUtils without deadlock.
        if (_decodeHook && it != _cryptoKeys.end()) {
            hook = _decodeHook;
            key = it->second;
        }
    }
    if (hook) {
        size_t length = bytes.size();
        hook(full.c_str(), bytes.data(), &length, key);
        if (length < bytes.size()) bytes.resize(length);
    }
}

FileUtils::BoundedRead FileUtils::readDataFromFile(const std::string& path, size_t maxBytes,
                                                   std::vector<unsigned char>& out, int64_t* size) const {
    out.clear();
    std::string full;
    int64_t length = 0;
    const int fd = openRegular(path, &full, &length);
    if (fd < 0) {
        // An empty name means nothing was found. This case is left unlogged for the caller to
        // judge; readFile logs it.
        if (full.empty()) return BoundedRead::Missing;
        log::warn(kTag, "cannot open " + full + ": " + std::strerror(errno));
        return BoundedRead::Failed;
    }
    if (size) *size = length;
    if (static_cast<uint64_t>(length) > maxBytes) {
        ::close(fd);
        return BoundedRead::TooLarge;
    }
    // One byte more than the file holds: a regular file reads short only at its end, so one
    // read takes it all, and the spare byte is the caller's room.
    const size_t limit = maxBytes == SIZE_MAX ? SIZE_MAX : maxBytes + 1;
    // For a 100-byte file the buffer is 101 bytes: read returns 100, less than asked, and the loop
    // ends without a second call.
    out.resize(static_cast<size_t>(length) + 1);
    size_t got = 0;
    bool failed = false;
    for (;;) {
        if (got == out.size()) {
            // The file grew after it was opened.
            if (out.size() >= limit) break;
            // Doubles up to limit. Comparing with limit / 2 avoids overflow: with limit 1001, a
            // full buffer of 600 grows to 1001, not 1200.
            out.resize(out.size() > limit / 2 ? limit : out.size() * 2);
        }
        const size_t wanted = out.size() - got;
        const ssize_t n = ::read(fd, out.data() + got, wanted);
        // A signal interrupted the read before any data came; it is simply repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            failed = true;
            break;
        }
        got += static_cast<size_t>(n);
        if (static_cast<size_t>(n) < wanted) break;
    }
    ::close(fd);
    if (failed) {
        log::warn(kTag, "cannot read " + full);
        out.clear();
        return BoundedRead::Failed;
    }
    // Reached when the file grew past the bound during the read. The size reported is then the
    // bytes read so far, which may be less than the file's real length.
    if (got > maxBytes) {
        if (size) *size = static_cast<int64_t>(got);
        out.clear();
        return BoundedRead::TooLarge;
    }
    // Shrinking a vector keeps its capacity, so the spare byte stays available.
    out.resize(got);
    decode(full, out);
    return BoundedRead::Ok;
}

bool FileUtils::readFile(const std::string& path, std::vector<unsigned char>& out) const {
    const BoundedRead read = readDataFromFile(path, SIZE_MAX, out);
    // Only the missing case is logged here, since readDataFromFile has already logged a failed
    // open or read.
    if (read == BoundedRead::Missing) log::missingAsset("file", path, kTag, "cannot find " + path);
    return read == BoundedRead::Ok;
}

// The length on disk, before decoding; the data returned by a read may be shorter.
int64_t FileUtils::getFileSize(const std::string& path) const {
    const std::string full = fullPathForFilename(path);
    struct stat st;
    if (full.empty() || ::stat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return static_cast<int64_t>(st.st_size);
}

std::string FileUtils::getStringFromFile(const std::string& path) const {
    std::vector<unsigned char> bytes;
    // The result can be ignored because a failed read leaves bytes empty.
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
    // Walks the prefixes that end at each slash: "/a/b" gives "" (skipped), "/a", then "/a/b".
    while (pos <= path.size()) {
        size_t next = path.find('/', pos);
        if (next == std::string::npos) next = path.size();
        partial = path.substr(0, next);
        if (!partial.empty() && !isDirectory(partial)) {
            // EEXIST is tolerated because another thread or process may have made the folder since
            // the check. If something other than a folder has that name, the final isDirectory
            // returns false.
            if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) {
                log::warn(kTag, "cannot create folder " + partial + ": " + std::strerror(errno));
                return false;
            }
        }
        pos = next + 1;
    }
    return isDirectory(path);
}

// Takes the path as it stands, like renameFile and writeStringToFile: search paths and asset root
// are not consulted.
bool FileUtils::removeFile(const std::string& path) const {
    if (::unlink(path.c_str()) != 0) {
        log::warn(kTag, "cannot remove " + path + ": " + std::strerror(errno));
        return false;
    }
    return true;
}

bool FileUtils::renameFile(const std::string& from, const std::string& to) const {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        log::warn(kTag, "cannot rename " + from + ": " + std::strerror(errno));
        return false;
    }
    return true;
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& path) const {
    // A unique temp name beside the target keeps two writers of one path from sharing it;
    // the same folder keeps the rename atomic.
    std::string temp = path + ".XXXXXX";
    // mkstemp replaces the X characters in place, so it needs a writable, NUL-terminated buffer.
    // It creates the file for the owner only, hence the fchmod before the rename.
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
        // write may accept only part of the data; the rest goes out in the next round.
        data += n;
        left -= static_cast<size_t>(n);
    }
    ::fchmod(fd, 0644);
    // The data is flushed before the rename, so that a crash does not leave the target name on
    // contents that never reached the disk.
    ok = ok && ::fsync(fd) == 0;
    // close comes first in the expression so that it runs even after an earlier failure.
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
    // Setting an extension again replaces its key.
    _cryptoKeys[extension] = key;
}

void FileUtils::resetForTests() {
    std::lock_guard<std::mutex> lock(_mutex);
    _assetRoot.clear();
    _searchPaths.clear();
    // Calls the private helper, since setWritablePath would lock the mutex a second time.
    unlockWritablePath();
    _writablePath = defaultWritablePath();
    _decodeHook = nullptr;
    _cryptoKeys.clear();
}

}  // namespace engine
