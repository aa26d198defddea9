#pragma once
// Files under an asset root (read-only content) and a writable root (store, downloads).
// Relative names are looked up in the search paths, in the order they were added, then in
// the asset root; an absolute path resolves as itself. Lookups and reads may run on worker
// threads (asynchronous texture loads), so the configuration is guarded.
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// Called after reading a file whose extension is in the data-crypto table; it may rewrite
// the bytes in place and shorten *length (a longer length is ignored).
using DataDecodeHook = void (*)(const char* path, unsigned char* bytes, size_t* length, int key);

class FileUtils {
public:
    static FileUtils* getInstance();

    // The folder relative names finally fall back to. Empty means the working directory.
    void setAssetRoot(const std::string& path);
    std::string getAssetRoot() const;
    // A relative search path is taken under the asset root. Returned paths end in "/".
    void addSearchPath(const std::string& path);
    std::vector<std::string> getSearchPaths() const;

    // Always ends in "/". Default: "<working directory>/writable/". A new path lets go of the
    // lock on the old one.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& path);

    // Takes the writable folder for this process alone, so that two running games never
    // store over each other: an advisory lock on its file kLockFileName, which the system
    // drops when the process ends, however it ends (a killed game leaves no folder locked).
    // Held until the writable path changes. False only when another process holds it. A
    // folder where the lock cannot be had (the file cannot be made in a read-only folder) is
    // used unlocked, with a log line.
    bool lockWritablePath();
    static const char* const kLockFileName;

    // "" when no regular file of that name is found; an absolute path is returned as given.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& path) const;
    bool isReadable(const std::string& path) const;

    // Whole file contents, passed through the decode hook; empty (and a log line) when the
    // file is missing or cannot be read.
    std::string getStringFromFile(const std::string& path) const;
    std::vector<unsigned char> getDataFromFile(const std::string& path) const;

    // A read with a size bound, for files that come from outside. The length is taken from the
    // open file, so a file longer than maxBytes is refused before any byte of it is read (out
    // empty, *size its length). Found as getDataFromFile finds files, passed through the decode
    // hook; logs only a file that is there but cannot be read. out keeps room for one more
    // byte, so a caller can end the text with a NUL without a copy.
    enum class BoundedRead { Ok, Missing, TooLarge, Failed };
    BoundedRead readDataFromFile(const std::string& path, size_t maxBytes, std::vector<unsigned char>& out,
                                 int64_t* size = nullptr) const;
    // The length of a regular file; -1 when there is none at that path.
    int64_t getFileSize(const std::string& path) const;

    // Creates every missing folder of the path; true when it exists afterwards.
    bool createDirectory(const std::string& path) const;
    bool removeFile(const std::string& path) const;
    // Renames over an existing target in one step; false (and a log line) when it fails.
    bool renameFile(const std::string& from, const std::string& to) const;
    // Writes to a temporary file beside the target and renames it over the target, so a
    // reader never sees half a file.
    bool writeStringToFile(const std::string& text, const std::string& path) const;

    void setDataDecodeHook(DataDecodeHook hook);
    // Case-sensitive extension without the dot: "png" does not cover "a.PNG".
    void setDataCryptoKey(const std::string& extension, int key);

    // Back to the start state: no asset root, no search paths, default writable path, no
    // hook, empty crypto table.
    void resetForTests();

private:
    FileUtils();
    // With _mutex held.
    void unlockWritablePath();
    bool readFile(const std::string& path, std::vector<unsigned char>& out) const;
    // Opens the regular file a name resolves to (search paths, then the asset root). -1 with
    // *full empty when there is none; -1 with *full naming it (errno says why) when it is there
    // but cannot be opened.
    int openRegular(const std::string& name, std::string* full, int64_t* size) const;
    void decode(const std::string& full, std::vector<unsigned char>& bytes) const;

    mutable std::mutex _mutex;
    std::string _assetRoot;
    std::vector<std::string> _searchPaths;
    std::string _writablePath;
    DataDecodeHook _decodeHook = nullptr;
    std::map<std::string, int> _cryptoKeys;
    // The lock file of lockWritablePath, open while it is held; -1 when none is.
    int _lockFd = -1;
};

}  // namespace engine
