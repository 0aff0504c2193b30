#pragma once
// Captions of values: a time in tenths of a second reads "%3.1f" of value / 10
// (10 reads 1.0), a count reads "%.3d" (5 reads 005).

#include <string>

namespace kerumina {

std::string FormatTime(int tenths);
std::string FormatCount(int count);

}  // namespace kerumina
