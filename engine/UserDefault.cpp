#include "engine/UserDefault.h"

#include <sqlite3.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

#include "engine/Clock.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {
namespace {

const char* const kTag = "UserDefault";
const char* const kFileName = "UserDefault.sqlite";

// Errors that mean the file is not a sound database, as opposed to one that cannot be reached.
bool isDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Moves the damaged file (and its write-ahead log, which belongs to it and must not be
// replayed into the fresh store) to "<path>.damaged-<UTC time>", numbered if that name is
// taken. The new name, or "" when the file could not be moved.
std::string setAside(const std::string& path) {
    clock::LocalTime t;
    char stamp[32] = "unknown";
    if (clock::utcTime(clock::nowSeconds(), t)) {
        std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", t.year + 1900, t.month + 1, t.mday,
                      t.hour, t.minute, t.second);
    }
    std::string aside = path + ".damaged-" + stamp;
    struct stat info;
    for (int n = 2; ::lstat(aside.c_str(), &info) == 0; ++n) {
        aside = path + ".damaged-" + stamp + "-" + std::to_string(n);
    }
    if (std::rename(path.c_str(), aside.c_str()) != 0) return "";
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string from = path + suffix;
        if (::lstat(from.c_str(), &info) != 0) continue;
        if (std::rename(from.c_str(), (aside + suffix).c_str()) != 0) std::remove(from.c_str());
    }
    return aside;
}

std::string boolText(bool value) { return value ? "true" : "false"; }

// The shortest text that reads back as the same float, so "0.8" stays "0.8" in the file.
std::string floatText(float value) {
    char buffer[32];
    for (int precision = 6; precision <= 9; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) break;
    }
    return buffer;
}

}  // namespace

UserDefault* UserDefault::getInstance() {
    static UserDefault* instance = new UserDefault();
    return instance;
}

UserDefault::~UserDefault() { close(); }

std::string UserDefault::storePath() { return FileUtils::getInstance()->getWritablePath() + kFileName; }

void UserDefault::ensureOpen() {
    if (_opened) return;
    _opened = true;
    _cache.clear();
    _writeCount = 0;
    _commitCount = 0;
    _commitAttempts = 0;
    _busyWaitMs = 0;

    std::string root = FileUtils::getInstance()->getWritablePath();
    FileUtils::getInstance()->createDirectory(root);
    std::string path = root + kFileName;
    std::string why;
    switch (openFile(path, why)) {
    case Open::Ok:
        return;
    case Open::Failed: {
        std::string readWhy;
        if (openReadOnly(path, readWhy)) {
            _fileReadOnly = true;
            log::error(kTag, "cannot open " + path + " for writing: " + why + "; its " +
                                 std::to_string(_cache.size()) + " values are read, and nothing will be kept");
            return;
        }
        log::error(kTag, "cannot open " + path + ": " + why + "; values will not persist");
        return;
    }
    case Open::Damaged:
        replaceDamaged(path, why);
        return;
    }
}

UserDefault::Open UserDefault::openFile(const std::string& path, std::string& why) {
    struct stat info;
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        why = "not a file";
        return Open::Damaged;
    }
    if (_refuseWritingOpen) {
        why = sqlite3_errstr(SQLITE_READONLY);
        return Open::Failed;
    }
    if (sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        why = _db ? sqlite3_errmsg(_db) : "out of memory";
        sqlite3_close(_db);
        _db = nullptr;
        return Open::Failed;
    }
    // A file the process may not write is opened for reading only, without an error.
    if (sqlite3_db_readonly(_db, "main") == 1) {
        why = sqlite3_errstr(SQLITE_READONLY);
        sqlite3_close(_db);
        _db = nullptr;
        return Open::Failed;
    }
    sqlite3_busy_handler(_db, &UserDefault::onBusy, this);
    // The log file stays between runs: deleting it at the close and making it again at the
    // next run's first write would cost that file's sync and its folder's every run. The close
    // still folds it back into the store, which then alone holds every value.
    int persist = 1;
    sqlite3_file_control(_db, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
    // WAL with synchronous NORMAL: a committed set is in the log before the call returns,
    // so killing the process cannot lose it (only a power cut could).
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=NORMAL;"
        "CREATE TABLE IF NOT EXISTS data (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);";
    char* error = nullptr;
    int rc = sqlite3_exec(_db, setup, nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        why = error ? error : sqlite3_errstr(rc);
        sqlite3_free(error);
        sqlite3_close(_db);
        _db = nullptr;
        return isDamage(rc) ? Open::Damaged : Open::Failed;
    }

    rc = readAll();
    if (rc == SQLITE_DONE) return Open::Ok;
    why = sqlite3_errmsg(_db);
    if (isDamage(rc)) {
        // A torn page ends the scan early: the records before it are in the cache.
        sqlite3_close(_db);
        _db = nullptr;
        return Open::Damaged;
    }
    log::error(kTag, "cannot read " + path + ": " + why);
    return Open::Ok;
}

int UserDefault::readAll() {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(_db, "SELECT key, value FROM data", -1, &select, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
            const unsigned char* key = sqlite3_column_text(select, 0);
            const unsigned char* value = sqlite3_column_text(select, 1);
            int valueLength = sqlite3_column_bytes(select, 1);
            if (!key) continue;
            _cache[reinterpret_cast<const char*>(key)] =
                value ? std::string(reinterpret_cast<const char*>(value), static_cast<size_t>(valueLength))
                      : std::string();
        }
    }
    sqlite3_finalize(select);
    return rc;
}

namespace {

// The path as a URI with its parameters: only the characters that would end or change it are
// escaped.
std::string fileUri(const std::string& path, const char* parameters) {
    std::string uri = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri + "?" + parameters;
}

bool isFile(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// A log longer than its 32-byte header holds commits.
bool logHoldsCommits(const std::string& path) {
    struct stat info;
    return ::stat((path + "-wal").c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 32;
}

}  // namespace

bool UserDefault::readAllFrom(const std::string& name, int flags, std::string& why) {
    if (sqlite3_open_v2(name.c_str(), &_db, flags, nullptr) == SQLITE_OK) {
        _cache.clear();
        const int rc = readAll();
        // A torn page ends the scan early: what was read before it is shown.
        if (rc == SQLITE_DONE || (isDamage(rc) && !_cache.empty())) return true;
    }
    why = _db ? sqlite3_errmsg(_db) : "out of memory";
    sqlite3_close(_db);
    _db = nullptr;
    _cache.clear();
    return false;
}

bool UserDefault::readPrivateCopy(const std::string& path, std::string& why) {
    std::error_code error;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(error);
    std::string folder = ((error ? std::filesystem::path("/tmp") : temp) / "rhythm-store-XXXXXX").string();
    if (!::mkdtemp(&folder[0])) {
        why = std::string("no private copy: ") + std::strerror(errno);
        return false;
    }
    const std::string copy = folder + "/" + kFileName;
    bool read = std::filesystem::copy_file(path, copy, error) &&
                std::filesystem::copy_file(path + "-wal", copy + "-wal", error);
    if (!read) why = "no private copy: " + error.message();
    read = read && readAllFrom(copy, SQLITE_OPEN_READWRITE, why);
    // Only the values are kept: the copy goes at once, and writes are refused without a file.
    if (_db) sqlite3_close(_db);
    _db = nullptr;
    std::filesystem::remove_all(folder, error);
    return read;
}

bool UserDefault::openReadOnly(const std::string& path, std::string& why) {
    if (!isFile(path)) {
        why = "no store to read";
        return false;
    }
    // A plain read-only connection replays a log a kill left, where the log's index ("-shm") is
    // there or can be made. (The test hook's folder, like a real unwritable one, cannot make it.)
    const bool indexCanBeRead = !_refuseWritingOpen || isFile(path + "-shm");
    if (indexCanBeRead && readAllFrom(fileUri(path, "mode=ro"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, why)) {
        return true;
    }
    // Where it cannot (a folder that may only be read, the index gone as after a copy of the
    // folder), the commits only the log holds are read from a private copy of both.
    if (logHoldsCommits(path)) {
        if (readPrivateCopy(path, why)) return true;
        log::warn(kTag, "the log of " + path + " cannot be read (" + why + "); its last commits are not shown");
    }
    // After a normal end there is no log to miss: the file alone, as it stands.
    return readAllFrom(fileUri(path, "immutable=1"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, why);
}

bool UserDefault::replaceDamaged(const std::string& path, const std::string& why) {
    if (_db) sqlite3_close(_db);
    _db = nullptr;
    const std::string aside = setAside(path);
    if (aside.empty()) {
        log::error(kTag, path + " is damaged (" + why + ") and cannot be set aside; values will not persist");
        return false;
    }
    std::unordered_map<std::string, std::string> kept;
    kept.swap(_cache);
    std::string freshWhy;
    const Open fresh = openFile(path, freshWhy);
    _cache.swap(kept);
    if (fresh != Open::Ok) {
        if (_db) sqlite3_close(_db);
        _db = nullptr;
        log::error(kTag, path + " was damaged (" + why + "), set aside as " + aside +
                             "; no fresh store: " + freshWhy + "; values will not persist");
        return false;
    }
    bool copied = sqlite3_exec(_db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt* insert = nullptr;
    copied = copied && sqlite3_prepare_v2(_db, "INSERT OR REPLACE INTO data (key, value) VALUES (?1, ?2)", -1,
                                          &insert, nullptr) == SQLITE_OK;
    for (auto it = _cache.begin(); copied && it != _cache.end(); ++it) {
        sqlite3_bind_text(insert, 1, it->first.data(), static_cast<int>(it->first.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, it->second.data(), static_cast<int>(it->second.size()), SQLITE_TRANSIENT);
        copied = sqlite3_step(insert) == SQLITE_DONE;
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    copied = copied && sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    _unsaved.clear();
    if (!copied) {
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        // Held in memory and written again by their next set.
        for (const auto& entry : _cache) _unsaved.insert(entry.first);
    }
    log::error(kTag, path + " was damaged (" + why + "): set aside as " + aside + "; " +
                         std::to_string(_cache.size()) + " values read from it " +
                         (copied ? "are in a fresh store" : "could not be written to a fresh store"));
    return true;
}

void UserDefault::close() {
    // An open transaction never reached the file: closing rolls it back, as a kill would.
    if (_db) sqlite3_close(_db);
    _db = nullptr;
    _opened = false;
    _fileReadOnly = false;
    _cache.clear();
    _unsaved.clear();
    _txDepth = 0;
    _txOpenInFile = false;
    _txFailure.clear();
    _txAbandoned = false;
    _txOnItsOwn = false;
    _scopeChangesAtBegin.clear();
    _whenSaved.clear();
    _txBefore.clear();
    _txUnsavedBefore.clear();
    // The next open is a next launch: it persists again.
    _commitLimit = -1;
    _frozen = false;
    _failAfter = -1;
    _failCount = 0;
}

void UserDefault::reopen() {
    close();
    ensureOpen();
}

void UserDefault::resetForTests() {
    close();
    _refuseWritingOpen = false;
    _busySleep = nullptr;
    _busyWaitMs = 0;
    _commitAttempts = 0;
    _writeCount = 0;
    _commitCount = 0;
    setReadOnly(false);
}

bool UserDefault::lookup(const std::string& key, std::string& text) {
    ensureOpen();
    auto it = _cache.find(key);
    if (it == _cache.end()) return false;
    text = it->second;
    return true;
}

void UserDefault::store(const std::string& key, const std::string& text) {
    if (refused()) return;
    ensureOpen();
    auto it = _cache.find(key);
    if (it != _cache.end() && it->second == text && !_unsaved.count(key)) return;
    checkTransactionOnly(key);
    rememberBeforeTransaction(key);
    _cache[key] = text;
    if (!_db && !_fileReadOnly) return;

    write("INSERT INTO data (key, value) VALUES (?1, ?2) "
          "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
          key, &text, "store");
}

void UserDefault::write(const char* sql, const std::string& key, const std::string* text, const char* verb) {
    if (_fileReadOnly) {
        // Said once at the open; outside a transaction the value holds in memory for the session.
        if (_txDepth > 0) failTransaction("the store can only be read");
        return;
    }
    if (_txDepth > 0) {
        // A transaction that cannot commit keeps its later writes in memory until it ends.
        if (_frozen || !_txFailure.empty()) return;
        if (!_txOpenInFile) {
            // Begun at its first write, so a transaction that changes nothing costs nothing.
            char* error = nullptr;
            if (sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, &error) != SQLITE_OK) {
                failTransaction(std::string("cannot begin: ") + (error ? error : sqlite3_errmsg(_db)));
                sqlite3_free(error);
                return;
            }
            _txOpenInFile = true;
        }
    } else if (!mayCommit()) {
        return;
    } else if (refusedForTests()) {
        log::error(kTag, std::string("cannot ") + verb + " key " + key + ": " + sqlite3_errstr(SQLITE_FULL));
        _unsaved.insert(key);
        return;
    }
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(_db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (text)
            sqlite3_bind_text(statement, 2, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
        rc = sqlite3_step(statement);
    }
    sqlite3_finalize(statement);
    if (rc == SQLITE_DONE) {
        ++_writeCount;
        _unsaved.erase(key);
        if (_txDepth == 0) {
            ++_commitCount;
            tellSaved();
        }
    } else if (_txDepth > 0) {
        damagedOrFailedInTransaction(rc, std::string("cannot ") + verb + " key " + key + ": " + sqlite3_errmsg(_db));
    } else if (isDamage(rc)) {
        // A torn page the open scan did not reach (an index page). The cache holds every value,
        // this change included, so the fresh store gets it too.
        const std::string path = sqlite3_db_filename(_db, "main");
        if (replaceDamaged(path, sqlite3_errmsg(_db)) && !_unsaved.count(key)) ++_writeCount;
    } else {
        log::error(kTag, std::string("cannot ") + verb + " key " + key + ": " + sqlite3_errmsg(_db));
        _unsaved.insert(key);
    }
}

void UserDefault::beginTransaction() {
    ensureOpen();
    if (_txDepth++ == 0) {
        _txOpenInFile = false;
        _txFailure.clear();
        _txAbandoned = false;
        _txOnItsOwn = false;
        _txToldBefore = false;
        _txChanges = 0;
        _txBefore.clear();
        _txUnsavedBefore = _unsaved;
        _txWriteCountBefore = _writeCount;
    }
    _scopeChangesAtBegin.push_back(_txChanges);
}

bool UserDefault::commitTransaction() {
    if (_txDepth == 0) {
        log::warn(kTag, "commit without an open transaction");
        return false;
    }
    _scopeChangesAtBegin.pop_back();
    if (--_txDepth > 0) return _txFailure.empty();
    bool reachedFile = false;
    if (!_txFailure.empty()) {
        // A write inside already failed: this is a commit the file refused, and it is numbered.
        if (!_txAbandoned && !_frozen) (void)refusedForTests();
    } else if (_txOpenInFile) {
        if (!mayCommit()) {
            // The crash-test limit: the process is as good as killed before this commit.
            sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
            _txOpenInFile = false;
        } else if (refusedForTests()) {
            failTransaction(std::string("cannot commit: ") + sqlite3_errstr(SQLITE_FULL));
        } else if (sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
            _txOpenInFile = false;
            ++_commitCount;
            reachedFile = true;
        } else {
            failTransaction(std::string("cannot commit: ") + sqlite3_errmsg(_db));
        }
    }
    if (!_txFailure.empty()) {
        endRolledBack(_txAbandoned ? Rollback::Abandoned : Rollback::Refused);
        return false;
    }
    _txBefore.clear();
    // Moved out first: a step may open a transaction of its own.
    std::vector<std::function<void()>> steps;
    steps.swap(_whenSaved);
    for (const auto& step : steps) step();
    if (reachedFile) tellSaved();
    return true;
}

void UserDefault::endTransactionWithoutCommit() {
    if (_txDepth == 0) {
        log::warn(kTag, "a transaction ended twice");
        return;
    }
    // A scope that changed nothing ends as a commit of nothing would.
    if (_txChanges != _scopeChangesAtBegin.back() && _txFailure.empty()) {
        _txAbandoned = true;
        failTransaction(_txDepth > 1 ? "a nested scope ended without commit" : "it ended without commit");
    }
    (void)commitTransaction();
}

void UserDefault::endRolledBack(Rollback why) {
    _lastRollback = _txFailure;
    const std::string text = "a transaction of " + std::to_string(_txBefore.size()) + " changes was rolled back (" +
                             _txFailure + "); the values are as before it";
    if (_txOnItsOwn) {
        // The save that began it says so, once a run of refusals.
        if (why == Rollback::Refused && _txToldBefore) why = Rollback::RefusedAgain;
    } else if (why == Rollback::Refused) {
        log::error(kTag, text);
    } else {
        log::warn(kTag, text);
    }
    std::vector<std::string> restored;
    restored.reserve(_txBefore.size());
    for (const auto& entry : _txBefore) restored.push_back(entry.first);
    rollBackTransaction();
    // A copy: the listener may set another one.
    if (RollbackListener listener = _rollbackListener) listener(restored, why);
}

void UserDefault::beginOnItsOwn(bool toldBefore) {
    const bool outermost = _txDepth == 0;
    beginTransaction();
    if (!outermost) return;
    _txOnItsOwn = true;
    _txToldBefore = toldBefore;
}

int UserDefault::onBusy(void* self, int attempt) {
    auto* store = static_cast<UserDefault*>(self);
    // A save the game makes on its own tries again later instead of holding up the frame.
    if (store->_txDepth > 0 && store->_txOnItsOwn) return 0;
    // As SQLite's own busy timeout: short steps first, so a lock held briefly costs little.
    static const int kSteps[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    const int steps = static_cast<int>(sizeof kSteps / sizeof kSteps[0]);
    int waited = 0;
    for (int i = 0; i < attempt && i < steps; ++i) waited += kSteps[i];
    if (attempt > steps) waited += (attempt - steps) * kSteps[steps - 1];
    if (waited >= kBusyWaitMilliseconds) return 0;
    const int step = std::min(attempt < steps ? kSteps[attempt] : kSteps[steps - 1], kBusyWaitMilliseconds - waited);
    if (store->_busySleep) store->_busySleep(step);
    else sqlite3_sleep(step);
    store->_busyWaitMs += step;
    return 1;
}

void UserDefault::whenSaved(std::function<void()> step) {
    if (!step) return;
    if (_txDepth == 0) step();
    else _whenSaved.push_back(std::move(step));
}

void UserDefault::setRollbackListener(RollbackListener listener) { _rollbackListener = std::move(listener); }

void UserDefault::setSavedListener(std::function<void()> listener) { _savedListener = std::move(listener); }

void UserDefault::tellSaved() {
    // A copy: the listener may set another one, or save again.
    if (std::function<void()> listener = _savedListener) listener();
}

void UserDefault::setTransactionOnlyKeys(KeyFilter isTransactionOnly) { _transactionOnly = std::move(isTransactionOnly); }

void UserDefault::checkTransactionOnly(const std::string& key) {
    if (_txDepth > 0 || !_transactionOnly || !_transactionOnly(key)) return;
    ++_changesOutsideTransaction;
    log::error(kTag, "key " + key + " changed outside a transaction: its flow cannot know whether it was kept");
}

bool UserDefault::refusedForTests() {
    const int64_t number = ++_commitAttempts;
    if (_failAfter < 0 || number <= _failAfter) return false;
    return _failCount < 0 || number <= _failAfter + _failCount;
}

bool UserDefault::mayCommit() {
    if (!_frozen && _commitLimit >= 0 && _commitCount >= _commitLimit) _frozen = true;
    return !_frozen;
}

void UserDefault::rememberBeforeTransaction(const std::string& key) {
    if (_txDepth == 0) return;
    ++_txChanges;
    if (_txBefore.count(key)) return;
    auto it = _cache.find(key);
    _txBefore[key] = it == _cache.end() ? std::nullopt : std::optional<std::string>(it->second);
}

void UserDefault::failTransaction(const std::string& why) {
    if (_txFailure.empty()) _txFailure = why;
    if (_txOpenInFile && _db) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    _txOpenInFile = false;
}

void UserDefault::damagedOrFailedInTransaction(int rc, const std::string& why) {
    if (!isDamage(rc)) {
        failTransaction(why);
        return;
    }
    // A torn page: the fresh store must get the values as they stood before the transaction,
    // which will not commit; until it ends, reads inside it still see its writes.
    const std::string path = sqlite3_db_filename(_db, "main");
    _txOpenInFile = false;  // closing the damaged file ends it
    std::unordered_map<std::string, std::optional<std::string>> inside;
    for (const auto& entry : _txBefore) {
        auto it = _cache.find(entry.first);
        inside[entry.first] = it == _cache.end() ? std::nullopt : std::optional<std::string>(it->second);
        if (entry.second) _cache[entry.first] = *entry.second;
        else _cache.erase(entry.first);
    }
    replaceDamaged(path, sqlite3_errmsg(_db));
    for (const auto& entry : inside) {
        if (entry.second) _cache[entry.first] = *entry.second;
        else _cache.erase(entry.first);
    }
    failTransaction(why);
}

void UserDefault::rollBackTransaction() {
    if (_txOpenInFile && _db) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    _txOpenInFile = false;
    for (const auto& entry : _txBefore) {
        if (entry.second) _cache[entry.first] = *entry.second;
        else _cache.erase(entry.first);
        if (_txUnsavedBefore.count(entry.first)) _unsaved.insert(entry.first);
        else _unsaved.erase(entry.first);
    }
    _txBefore.clear();
    _txFailure.clear();
    _txAbandoned = false;
    _whenSaved.clear();
    _writeCount = _txWriteCountBefore;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    std::string text;
    return lookup(key, text) ? text == "true" : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    std::string text;
    if (!lookup(key, text)) return defaultValue;
    // Read as atoi would, but a number past the int range saturates instead of wrapping.
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) {
    std::string text;
    return lookup(key, text) ? std::strtof(text.c_str(), nullptr) : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    std::string text;
    return lookup(key, text) ? text : defaultValue;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) { store(key, boolText(value)); }

void UserDefault::setIntegerForKey(const std::string& key, int value) { store(key, std::to_string(value)); }

void UserDefault::setFloatForKey(const std::string& key, float value) { store(key, floatText(value)); }

void UserDefault::setStringForKey(const std::string& key, const std::string& value) { store(key, value); }

void UserDefault::deleteValueForKey(const std::string& key) {
    if (refused()) return;
    ensureOpen();
    auto it = _cache.find(key);
    if (it == _cache.end() && !_unsaved.count(key)) return;
    checkTransactionOnly(key);
    rememberBeforeTransaction(key);
    if (it != _cache.end()) _cache.erase(it);
    if (!_db && !_fileReadOnly) return;

    write("DELETE FROM data WHERE key = ?1", key, nullptr, "delete");
}

bool UserDefault::hasKey(const std::string& key) {
    ensureOpen();
    return _cache.count(key) != 0;
}

void UserDefault::setReadOnly(bool readOnly) {
    _readOnly = readOnly;
    _refusalLogged = false;
}

bool UserDefault::refused() {
    if (!_readOnly) return false;
    if (!_refusalLogged) {
        _refusalLogged = true;
        log::warn(kTag, "the store is read-only; writes are refused");
    }
    return true;
}

}  // namespace engine
