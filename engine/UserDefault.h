#pragma once
// The durable key-value store: one SQLite file "UserDefault.sqlite" in the writable root,
// opened on first use. Every value is kept as text (bools "true"/"false", ints in decimal,
// floats in the shortest text that reads back to the same float) and read with the type the
// getter asks for, so a key may be read back as another type. All values are cached in
// memory; a set whose text equals the cached one writes nothing (unless the key's last write
// failed), because some screens set a key every frame. Every other set or delete is its own
// transaction (WAL, synchronous NORMAL) and survives a kill of the process once it has
// returned, unless a `StoreTransaction` is open: then every write waits for it and all of them
// reach the file together, or none does. Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct sqlite3;

namespace engine {
class PeriodicSave;
namespace testing {
class StoreFaults;
}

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

    // Transactions (use `StoreTransaction`, which pairs them). Every set and delete between
    // the outermost begin and its commit is one SQLite transaction; nested begins join it.
    // Reads see the writes at once. A commit that fails (or a write inside that failed) rolls
    // the file and the values back to where they stood at the begin, with one log line, and
    // returns false. A caller that goes on as if it had succeeded would show, credit or unlock
    // what the store no longer holds, so the result must be looked at.
    //
    // A nested scope's commit saves nothing: it ends the scope, and its writes reach the file
    // with the outermost commit or never. Its true only says that the transaction can still
    // commit (false: it cannot any more, a write inside failed); it is not "saved". So a step
    // that must wait until the writes are in the file (a pop-up, a fly-in, a log line saying
    // what was given) goes to whenSaved(), wherever it is called from.
    //
    // A scope that ends without a commit (an early return) undoes itself: the outermost rolls
    // back; a nested one that changed something dooms the whole transaction (its outermost
    // commit returns false and rolls back), since its caller cannot save half of a flow. A
    // scope that changed nothing costs nothing.
    void beginTransaction();
    [[nodiscard]] bool commitTransaction();
    void endTransactionWithoutCommit();
    bool inTransaction() const { return _txDepth > 0; }
    // Runs `step` once the writes made so far are in the file: at once outside a transaction,
    // right after the outermost commit inside one (in the order given), never when that
    // transaction rolls back.
    void whenSaved(std::function<void()> step);

    // Called once after every outermost transaction that did not commit, once the cached values
    // are back to where they stood at its begin, with every key it put back (keys the
    // transaction had created and that are gone again included). The game state holds copies
    // of stored values and brings them back from here. Stays set across close and reopen.
    // Refused: the file would not take it (a full disk, a busy or read-only store, a torn
    // page). RefusedAgain: so was a save the game retries on its own (engine::PeriodicSave),
    // whose first refusal of the run was Refused. Abandoned: a scope ended without commit;
    // nothing went wrong with the file.
    enum class Rollback { Refused, RefusedAgain, Abandoned };
    using RollbackListener = std::function<void(const std::vector<std::string>& restoredKeys, Rollback why)>;
    void setRollbackListener(RollbackListener listener);
    // Called after every commit that reached the file (an outermost transaction's, once its
    // whenSaved steps have run, or a set or delete outside one): the store takes writes again,
    // and what a refused save left waiting can be saved now. Stays set across close and reopen.
    void setSavedListener(std::function<void()> listener);

    // The keys that may change only inside a transaction (the game names its balances and
    // grants, whose flows must see whether their change was kept). A set or delete that changes
    // one outside any transaction is a programming error: it goes ahead as before, one error
    // line names the key, and it is counted, so tests fail on it. Stays set across close and
    // reopen; null: no key is such.
    using KeyFilter = std::function<bool(const std::string& key)>;
    void setTransactionOnlyKeys(KeyFilter isTransactionOnly);
    // Those changes so far in this process.
    int64_t getChangesOutsideTransactionCount() const { return _changesOutsideTransaction; }

    // Commits that reached the file since it was opened: one a set or delete outside a
    // transaction, one a transaction. (Crash and failure tests cut or refuse them by this
    // number: engine/testing/StoreFaults.h, which is not installed.)
    int64_t getCommitCount() const { return _commitCount; }

    // Full path of the store file on the current writable root.
    static std::string storePath();

    // Statements that changed the file since it was opened (tests prove unchanged sets
    // write nothing).
    int64_t getWriteCount() const { return _writeCount; }
    // How long writes waited since the open for a store another process held (at most
    // kBusyWaitMilliseconds a statement, and never for a save the game makes on its own).
    static constexpr int kBusyWaitMilliseconds = 2000;
    int64_t getBusyWaitMilliseconds() const { return _busyWaitMs; }

    // While read-only, every set and delete is refused (memory and file stay as they are);
    // the first refused one logs a line. Used when the application is about to end and
    // nothing more may be persisted.
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return _readOnly; }

    // A file that could be opened for reading only (a full disk, a folder the player may read
    // but not write): its values are read, every transaction that writes is refused (its commit
    // returns false and the rollback listener is told), and a single set holds in memory for
    // the session. Nothing is kept until a later open can write.
    bool isFileReadOnly() const { return _fileReadOnly; }

    // Closes the file; the next call opens it again on the current writable root. SQLite folds
    // the write-ahead log back into the file, so the file alone holds every value afterwards.
    void close();
    // Closes and opens again at once (tests prove values survive it).
    void reopen();
    // Closes, forgets the cache and opens lazily on the current writable root.
    void resetForTests();

private:
    friend class testing::StoreFaults;
    friend class PeriodicSave;
    UserDefault() = default;
    ~UserDefault();

    enum class Open { Ok, Damaged, Failed };
    // Reads the file without writing anything beside it: first as a normal read-only
    // connection (which replays a write-ahead log left by a kill), then, where the log's index
    // cannot be made, from a private copy of the file and its log, then as an immutable file.
    // False when none can read it.
    bool openReadOnly(const std::string& path, std::string& why);
    // Opens `name` (a path or a URI) with `flags` and fills the cache from it; false (closed,
    // cache empty, why set) when it cannot be read.
    bool readAllFrom(const std::string& name, int flags, std::string& why);
    // Reads a copy of the file and its log made in the temporary folder, where the log's index
    // can be made, and removes the copy again. No connection stays open.
    bool readPrivateCopy(const std::string& path, std::string& why);
    // Fills the cache from the open file; the scan's last result code.
    int readAll();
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
    bool _fileReadOnly = false;
    bool _refuseWritingOpen = false;
    // Keys whose last write or delete failed: the file may differ from the cache, so the next
    // set or delete of them is written even when it changes nothing in memory.
    std::unordered_set<std::string> _unsaved;
    int64_t _writeCount = 0;

    // One commit is about to reach the file: false when the crash-test limit stops it.
    bool mayCommit();
    // Numbers the commit about to reach the file: true when the failure hook refuses it.
    bool refusedForTests();
    // Forgets the open transaction: back to the values and write count of its begin.
    void rollBackTransaction();
    // Ends the outermost transaction that will not commit: puts the values back, logs why,
    // tells the listener.
    void endRolledBack(Rollback why);
    void tellSaved();
    // Begins the outermost transaction of a save the game makes on its own (PeriodicSave): it
    // does not wait for a busy store, and its rollback is logged by the save itself and told
    // as RefusedAgain when `toldBefore`.
    void beginOnItsOwn(bool toldBefore);
    // SQLite's busy handler: waits in growing steps up to kBusyWaitMilliseconds a statement,
    // except inside a transaction begun on its own.
    static int onBusy(void* self, int attempt);
    // The transaction cannot commit any more: its SQLite transaction is rolled back at once and
    // later writes inside it stay in memory until it ends.
    void failTransaction(const std::string& why);
    // A write inside the transaction failed (rc): a torn page is handled as outside one, with
    // the values of before the transaction going to the fresh store; then the transaction fails.
    void damagedOrFailedInTransaction(int rc, const std::string& why);
    // The value a key had before the transaction first changed it (absent: nullopt).
    void rememberBeforeTransaction(const std::string& key);

    int _txDepth = 0;
    bool _txOpenInFile = false;   // BEGIN went through and is not yet ended
    std::string _txFailure;       // why the open transaction will roll back ("" while sound)
    bool _txAbandoned = false;    // ... because a scope ended without commit
    int64_t _txChanges = 0;       // sets and deletes that changed a value inside it
    std::vector<int64_t> _scopeChangesAtBegin;  // _txChanges when each open scope began
    std::vector<std::function<void()>> _whenSaved;
    bool _txOnItsOwn = false;     // begun by a PeriodicSave
    bool _txToldBefore = false;   // ... whose last try was refused too
    std::string _lastRollback;    // why the last transaction rolled back
    int64_t _busyWaitMs = 0;
    std::function<void(int milliseconds)> _busySleep;  // tests wait without sleeping
    std::unordered_map<std::string, std::optional<std::string>> _txBefore;
    std::unordered_set<std::string> _txUnsavedBefore;
    int64_t _txWriteCountBefore = 0;
    int64_t _commitCount = 0;
    int64_t _commitLimit = -1;
    bool _frozen = false;  // the crash-test limit was reached
    int64_t _commitAttempts = 0;  // commits that reached the file or were refused, since open
    int64_t _failAfter = -1;
    int64_t _failCount = 0;
    RollbackListener _rollbackListener;
    std::function<void()> _savedListener;
    KeyFilter _transactionOnly;
    int64_t _changesOutsideTransaction = 0;
    // A change of key is about to be made: logs and counts it when it belongs in a transaction
    // and none is open.
    void checkTransactionOnly(const std::string& key);
};

// Groups every store write made while it lives into one transaction: all of them reach the
// file, or none. Nested scopes join the outermost one, which saves at its commit(). A flow that
// takes a price and gives an item, or claims a reward and pays it, holds one of these around
// both writes, so a kill between them cannot leave half of it.
class StoreTransaction {
public:
    StoreTransaction() { UserDefault::getInstance()->beginTransaction(); }
    // Left without commit() (an early return): undone, as UserDefault says.
    ~StoreTransaction() {
        if (!_done) UserDefault::getInstance()->endTransactionWithoutCommit();
    }
    StoreTransaction(const StoreTransaction&) = delete;
    StoreTransaction& operator=(const StoreTransaction&) = delete;

    // Ends this scope now. The outermost: true when every write is in the file, false when
    // the store is as before. A nested one: true while the outermost can still commit (not
    // "saved": success steps go to UserDefault::whenSaved). A flow runs its success steps
    // (pop-ups, fly-ins, results) only after a true.
    [[nodiscard]] bool commit() {
        if (_done) return _committed;
        _done = true;
        _committed = UserDefault::getInstance()->commitTransaction();
        return _committed;
    }

private:
    bool _done = false;
    bool _committed = false;
};

}  // namespace engine
