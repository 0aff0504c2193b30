#include "model/digitwheel.h"

#include <algorithm>

namespace kerumina {

void DigitWheel::setValue(int v) {
    digits[2] = v % 10;
    digits[1] = (v / 10) % 10;
    digits[0] = v / 100;
}

void DigitWheel::ChangeDigit(int position, int delta) {
    if (position < 0 || position > 2) return;
    // The digit stops at 0 and 9, then the whole number at its limits.
    std::array<int, 3> next = digits;
    next[static_cast<std::size_t>(position)] = std::clamp(next[static_cast<std::size_t>(position)] + delta, 0, 9);
    const int n = next[0] * 100 + next[1] * 10 + next[2];
    setValue(std::clamp(n, minimum, maximum));
}

}  // namespace kerumina
