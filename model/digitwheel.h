#pragma once
// Three decimal digits set with plus and minus buttons, the number kept within
// [minimum, maximum]; digits never wrap.

#include <array>

namespace kerumina {

struct DigitWheel {
    std::array<int, 3> digits{};  // hundreds, tens, units
    int minimum = 1;
    int maximum = 255;

    int value() const { return digits[0] * 100 + digits[1] * 10 + digits[2]; }
    void setValue(int v);  // digits of v: units v % 10, tens (v / 10) % 10, hundreds v / 100
    void ChangeDigit(int position, int delta);  // position 0 hundreds, 1 tens, 2 units
};

}  // namespace kerumina
