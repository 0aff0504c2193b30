#pragma once
// Captions of values: a time in tenths of a second reads "%3.1f" of value / 10
// (10 reads 1.0), a count reads "%.3d" (5 reads 005).
//
// Every number is written with the C locale's rules whatever locale the
// process runs in: the editor's toolkit adopts the user's LC_NUMERIC at start,
// and a German session would otherwise read "1,0".

#include <string>

namespace kerumina {

std::string FormatTime(int tenths);
std::string FormatCount(int count);
// `value` with `decimals` digits after a point, like "%.*f" in the C locale.
std::string FormatFixed(double value, int decimals);

}  // namespace kerumina
