#pragma once
// An int member of the game state that lives in the key-value store: every read takes the
// stored value and every change is written at once, so a value that waits for a later screen
// (pending battle-pass experience) survives the app being closed in between. It reads and
// writes like a plain int field. Additions saturate instead of wrapping.
#include <string>

class StoredInt {
public:
    explicit StoredInt(const char* key) : m_key(key) {}
    StoredInt(const StoredInt&) = delete;
    StoredInt& operator=(const StoredInt&) = delete;

    operator int() const;
    StoredInt& operator=(int value);
    StoredInt& operator+=(int delta);
    StoredInt& operator-=(int delta);

    const std::string& key() const { return m_key; }

private:
    std::string m_key;
};
