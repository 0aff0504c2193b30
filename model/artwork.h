#pragma once
// Every picture id's artwork: the file under resources/ (without ".svg") and
// its design size. The desktop compiles those files in; the browser's build
// copies them beside the page.

#include <array>

#include "model/picture.h"

namespace kerumina {

struct PictureArt {
    const char* name;  // "cells/empty", "palette/forward", ...
    int width;
    int height;
};

// Indexed by Picture; the static_assert keeps it in step with the enum.
inline constexpr std::array<PictureArt, kPictureCount> kPictureArt{{
    // cell templates
    {"cells/empty", 57, 56},
    {"cells/blocked", 57, 56},
    {"cells/empty-marker", 29, 28},
    {"cells/blocked-marker", 29, 28},
    {"cells/repeat-marker", 28, 28},
    {"cells/repeat-start-marker", 28, 28},
    // palette items
    {"palette/forward", 55, 54},
    {"palette/left-turn", 55, 55},
    {"palette/right-turn", 55, 55},
    {"palette/stop", 55, 55},
    {"palette/time-0", 56, 56},
    {"palette/time-1", 56, 56},
    {"palette/time-2", 56, 56},
    {"palette/time-3", 56, 56},
    {"palette/time-4", 56, 56},
    {"palette/time-5", 56, 56},
    {"palette/time-6", 56, 56},
    {"palette/time-7", 56, 56},
    {"palette/time-8", 56, 56},
    {"palette/sensor-0", 55, 55},
    {"palette/sensor-1", 55, 55},
    {"palette/sensor-2", 55, 55},
    {"palette/sensor-3", 55, 55},
    {"palette/sensor-4", 55, 55},
    {"palette/sensor-5", 55, 55},
    {"palette/sensor-6", 55, 55},
    {"palette/sensor-7", 55, 55},
    {"palette/sensor-reference", 55, 55},
    {"palette/repeat", 55, 56},
    {"palette/repeat-start", 55, 56},
    {"palette/sub1-call", 55, 55},
    {"palette/sub2-call", 55, 55},
    {"palette/touch", 55, 55},
    // row titles
    {"rows/main-marker", 29, 29},
    {"rows/main-action", 29, 57},
    {"rows/sub1-marker", 28, 28},
    {"rows/sub2-marker", 28, 28},
    {"rows/sub-action", 28, 55},
    {"rows/condition", 29, 58},
    // transfer position
    {"transfer/target", 110, 109},
}};
static_assert(static_cast<int>(Picture::TransferTarget) + 1 == kPictureCount,
              "every picture id needs a row in kPictureArt");

// An id out of range shows as an empty cell.
constexpr const PictureArt& ArtOf(Picture picture) {
    const auto i = static_cast<std::size_t>(picture);
    return kPictureArt[i < kPictureArt.size() ? i : 0];
}

}  // namespace kerumina
