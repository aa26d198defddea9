/*
 * Passes reads and writes straight to UserDefault under m_key; an absent key reads as 0.
 */
#include "state/StoredInt.h"

#include "engine/UserDefault.h"
#include "state/SaturatingMath.h"

StoredInt::operator int() const { return engine::UserDefault::getInstance()->getIntegerForKey(m_key, 0); }

StoredInt& StoredInt::operator=(int value) {
    engine::UserDefault::getInstance()->setIntegerForKey(m_key, value);
    return *this;
}

StoredInt& StoredInt::operator+=(int delta) { return *this = saturating::add(*this, delta); }

StoredInt& StoredInt::operator-=(int delta) {
    // Widening first avoids overflow: 0 minus INT_MIN saturates to INT_MAX.
    return *this = saturating::toInt(static_cast<long long>(static_cast<int>(*this)) - delta);
}
