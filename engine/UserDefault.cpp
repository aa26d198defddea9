#include "engine/UserDefault.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {
namespace {

const char* const kTag = "UserDefault";
const char* const kFileName = "UserDefault.sqlite";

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

    std::string root = FileUtils::getInstance()->getWritablePath();
    FileUtils::getInstance()->createDirectory(root);
    std::string path = root + kFileName;
    if (sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        log::error(kTag, "cannot open " + path + ": " + (_db ? sqlite3_errmsg(_db) : "out of memory") +
                             "; values will not persist");
        sqlite3_close(_db);
        _db = nullptr;
        return;
    }
    sqlite3_busy_timeout(_db, 2000);
    // WAL with synchronous NORMAL: a committed set is in the log before the call returns,
    // so killing the process cannot lose it (only a power cut could).
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=NORMAL;"
        "CREATE TABLE IF NOT EXISTS data (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);";
    char* error = nullptr;
    if (sqlite3_exec(_db, setup, nullptr, nullptr, &error) != SQLITE_OK) {
        log::error(kTag, std::string("cannot prepare ") + path + ": " + (error ? error : "?") +
                             "; values will not persist");
        sqlite3_free(error);
        sqlite3_close(_db);
        _db = nullptr;
        return;
    }

    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(_db, "SELECT key, value FROM data", -1, &select, nullptr) == SQLITE_OK) {
        while (sqlite3_step(select) == SQLITE_ROW) {
            const unsigned char* key = sqlite3_column_text(select, 0);
            const unsigned char* value = sqlite3_column_text(select, 1);
            int valueLength = sqlite3_column_bytes(select, 1);
            if (!key) continue;
            _cache[reinterpret_cast<const char*>(key)] =
                value ? std::string(reinterpret_cast<const char*>(value), static_cast<size_t>(valueLength))
                      : std::string();
        }
    } else {
        log::error(kTag, std::string("cannot read ") + path + ": " + sqlite3_errmsg(_db));
    }
    sqlite3_finalize(select);
}

void UserDefault::close() {
    if (_db) sqlite3_close(_db);
    _db = nullptr;
    _opened = false;
    _cache.clear();
    _unsaved.clear();
}

void UserDefault::reopen() {
    close();
    ensureOpen();
}

void UserDefault::resetForTests() {
    close();
    _writeCount = 0;
}

bool UserDefault::lookup(const std::string& key, std::string& text) {
    ensureOpen();
    auto it = _cache.find(key);
    if (it == _cache.end()) return false;
    text = it->second;
    return true;
}

void UserDefault::store(const std::string& key, const std::string& text) {
    ensureOpen();
    auto it = _cache.find(key);
    if (it != _cache.end() && it->second == text && !_unsaved.count(key)) return;
    _cache[key] = text;
    if (!_db) return;

    write("INSERT INTO data (key, value) VALUES (?1, ?2) "
          "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
          key, &text, "store");
}

void UserDefault::write(const char* sql, const std::string& key, const std::string* text, const char* verb) {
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
    } else {
        log::error(kTag, std::string("cannot ") + verb + " key " + key + ": " + sqlite3_errmsg(_db));
        _unsaved.insert(key);
    }
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    std::string text;
    return lookup(key, text) ? text == "true" : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    std::string text;
    return lookup(key, text) ? std::atoi(text.c_str()) : defaultValue;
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
    ensureOpen();
    auto it = _cache.find(key);
    if (it == _cache.end() && !_unsaved.count(key)) return;
    if (it != _cache.end()) _cache.erase(it);
    if (!_db) return;

    write("DELETE FROM data WHERE key = ?1", key, nullptr, "delete");
}

bool UserDefault::hasKey(const std::string& key) {
    ensureOpen();
    return _cache.count(key) != 0;
}

}  // namespace engine
