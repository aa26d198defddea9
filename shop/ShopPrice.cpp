/*
 * Computes sale prices and badge numbers, cutting fractions off instead of rounding.
 */
#include "shop/ShopPrice.h"

#include <cmath>

#include "state/StringUtils.h"

namespace shopprice {

bool isValidDiscount(float discount) { return std::isfinite(discount) && discount >= 0.0f && discount <= 1.0f; }

bool hasDiscount(float discount) { return discount != 0.0f && discount != 1.0f; }

int salePrice(int unlockNum, float discount) {
    if (!hasDiscount(discount)) return unlockNum;
    // 101 at 0.5 gives 50.5, so 50 is charged.
    const float product = discount * static_cast<float>(unlockNum);
    return textnum::truncToInt(product);
}

int badgePercent(float discount) {
    // A factor of 0.125 gives 12.5, cut to 12, so the badge shows 88.
    const float hundredths = discount * 100.0f;
    return 100 - textnum::truncToInt(hundredths);
}

std::string badgeText(float discount) { return "-" + std::to_string(badgePercent(discount)) + "%"; }

}  // namespace shopprice
