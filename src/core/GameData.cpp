/*
 * Adds to the coin balance, stopping at the 32-bit limits.
 */
#include "core/GameData.h"

#include <algorithm>
#include <limits>

void GameData::credit_coins(std::int32_t value) {
  // Summed in 64 bits: 2147483647 + 1 gives 2147483648, which is clamped back to 2147483647.
  const std::int64_t sum = std::int64_t{coins} + value;
  coins = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                             std::numeric_limits<std::int32_t>::max()));
}
