#include "state/StoredInt.h"

#include <climits>

#include "engine/UserDefault.h"

namespace {
int saturate(long long value) {
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}
}  // namespace

StoredInt::operator int() const { return engine::UserDefault::getInstance()->getIntegerForKey(m_key, 0); }

StoredInt& StoredInt::operator=(int value) {
    engine::UserDefault::getInstance()->setIntegerForKey(m_key, value);
    return *this;
}

StoredInt& StoredInt::operator+=(int delta) {
    return *this = saturate(static_cast<long long>(static_cast<int>(*this)) + delta);
}

StoredInt& StoredInt::operator-=(int delta) {
    return *this = saturate(static_cast<long long>(static_cast<int>(*this)) - delta);
}
