#pragma once
// The transfer's gauge: the share of its time gone, for both front ends.

#include <cstdint>

namespace kerumina {

// Percent of `wholeMs` gone with `leftMs` left, rounded down, as the time
// left rounds its tenths up (transferwords::TimeLeftText): 100 comes with
// 残り 0.0 秒 and only at the end.
int GaugePercent(std::int64_t wholeMs, std::int64_t leftMs);

}  // namespace kerumina
