#include "model/captions.h"

#include <charconv>
#include <cstdlib>

namespace kerumina {

std::string FormatTime(int tenths) {
    std::string text = FormatFixed(tenths / 10.0, 1);
    if (text.size() < 3) text.insert(0, 3 - text.size(), ' ');  // the width of "%3.1f"
    return text;
}

std::string FormatCount(int count) {
    char digits[16];
    const long long magnitude = std::llabs(static_cast<long long>(count));
    const auto end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
    std::string text(digits, end);
    if (text.size() < 3) text.insert(0, 3 - text.size(), '0');  // the precision of "%.3d"
    return count < 0 ? '-' + text : text;
}

std::string FormatFixed(double value, int decimals) {
    // std::to_chars never consults the locale; 400 characters hold any double in fixed notation.
    char text[400];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return result.ec == std::errc() ? std::string(text, result.ptr) : std::string();
}

}  // namespace kerumina
