#include "model/captions.h"

#include <charconv>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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
    // snprintf rounds exactly like to_chars(double), whose tables would triple the
    // size of the browser's module; the locale's decimal point goes back to '.'.
    // 400 characters hold any double in fixed notation.
    char text[400];
    const int length = std::snprintf(text, sizeof text, "%.*f", decimals, value);
    if (length < 0 || static_cast<std::size_t>(length) >= sizeof text) return {};
    std::string result(text, static_cast<std::size_t>(length));
    const char* point = std::localeconv()->decimal_point;
    const std::size_t pointLength = point ? std::strlen(point) : 0;
    if (pointLength > 0 && std::strcmp(point, ".") != 0) {
        const std::size_t at = result.find(point);
        if (at != std::string::npos) result.replace(at, pointLength, ".");
    }
    return result;
}

}  // namespace kerumina
