/*
 * Computes the gauge's percentage in integers, treating a transfer without length as done unless
 * time is left.
 */
#include "transfer/timegauge.h"

#include <algorithm>

namespace kerumina {

int GaugePercent(std::int64_t wholeMs, std::int64_t leftMs) {
    if (wholeMs <= 0) return leftMs > 0 ? 0 : 100;
    const std::int64_t left = std::clamp<std::int64_t>(leftMs, 0, wholeMs);
    // Multiplying first keeps the fraction until the division: 1 ms left of 3000 gives 299900 /
    // 3000 = 99.
    return static_cast<int>((wholeMs - left) * 100 / wholeMs);
}

}  // namespace kerumina
