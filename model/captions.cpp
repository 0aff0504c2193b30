#include "model/captions.h"

#include <cstdio>

namespace kerumina {

std::string FormatTime(int tenths) {
    char text[64];
    std::snprintf(text, sizeof text, "%3.1f", tenths / 10.0);
    return text;
}

std::string FormatCount(int count) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3d", count);
    return text;
}

}  // namespace kerumina
