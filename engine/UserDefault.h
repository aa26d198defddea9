#pragma once
// The durable key-value store: one SQLite file "UserDefault.sqlite" in the writable root,
// opened on first use. Every value is kept as text (bools "true"/"false", ints in decimal,
// floats in the shortest text that reads back to the same float) and read with the type the
// getter asks for, so a key may be read back as another type. All values are cached in
// memory; a set whose text equals the cached one writes nothing (unless the key's last write
// failed), because some screens set a key every frame. Every other set or delete is its own transaction (WAL, synchronous NORMAL)
// and survives a kill of the process once it has returned. Main thread only.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

struct sqlite3;

namespace engine {

class UserDefault {
public:
    static UserDefault* getInstance();

    // The default is returned only when the key is absent.
    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setStringForKey(const std::string& key, const std::string& value);

    void deleteValueForKey(const std::string& key);
    bool hasKey(const std::string& key);

    // Full path of the store file on the current writable root.
    static std::string storePath();

    // Statements that changed the file since it was opened (tests prove unchanged sets
    // write nothing).
    int64_t getWriteCount() const { return _writeCount; }

    // While read-only, every set and delete is refused (memory and file stay as they are);
    // the first refused one logs a line. Used when the application is about to end and
    // nothing more may be persisted.
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return _readOnly; }

    // Closes the file; the next call opens it again on the current writable root.
    void close();
    // Closes and opens again at once (tests prove values survive it).
    void reopen();
    // Closes, forgets the cache and opens lazily on the current writable root.
    void resetForTests();

private:
    UserDefault() = default;
    ~UserDefault();

    enum class Open { Ok, Damaged, Failed };
    void ensureOpen();
    // Opens the file and fills the cache with every record that can be read. Damaged: the
    // file is not a sound store (not a database, a torn page, a folder in its place), and what
    // could be read is in the cache. Failed: it cannot be opened at all (an unwritable root).
    Open openFile(const std::string& path, std::string& why);
    // Sets the damaged file aside (kept for support), opens a fresh store at the same path and
    // writes the cache into it; logs one error. False when the fresh store cannot be opened.
    bool replaceDamaged(const std::string& path, const std::string& why);
    bool lookup(const std::string& key, std::string& text);
    void store(const std::string& key, const std::string& text);
    // One statement on `key` (with `text` as ?2 when given): counted when it succeeds, else
    // logged ("cannot <verb> key ...") and the key marked unsaved.
    void write(const char* sql, const std::string& key, const std::string* text, const char* verb);

    sqlite3* _db = nullptr;
    bool _opened = false;  // open attempted (a failed open leaves a memory-only store)
    std::unordered_map<std::string, std::string> _cache;
    // Refuses a set or delete while read-only (logging the first refusal).
    bool refused();

    bool _readOnly = false;
    bool _refusalLogged = false;
    // Keys whose last write or delete failed: the file may differ from the cache, so the next
    // set or delete of them is written even when it changes nothing in memory.
    std::unordered_set<std::string> _unsaved;
    int64_t _writeCount = 0;
};

}  // namespace engine
