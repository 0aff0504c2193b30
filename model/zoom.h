#pragma once
// The window's zoom: the design's pixels are shown at one of a few steps, so
// a projector or a large screen shows the whole editor bigger. Every place
// and size of the design stays in design units; a front end multiplies them
// by the zoom in one place.

#include <array>

namespace kerumina {

inline constexpr int kZoomDesignPercent = 100;
inline constexpr std::array<int, 7> kZoomSteps{100, 125, 150, 175, 200, 250, 300};
// A screen smaller than the design (a projector at a large text scale) gets
// the window below 100 %, down to this; only a fit goes there.
inline constexpr int kZoomSmallestFit = 50;

struct Zoom {
    int percent = kZoomDesignPercent;
    friend constexpr bool operator==(const Zoom&, const Zoom&) = default;
};

// The step nearest to `percent` (a saved or a hand-written value); a value
// below the design size is a fit and is kept, from kZoomSmallestFit up.
Zoom NearestZoom(int percent);
// One step up or down; the ends stay, and so does a fit below the design size
// going down.
Zoom NextZoom(Zoom zoom);
Zoom PreviousZoom(Zoom zoom);
// The largest step at which a window `width` x `height` design pixels fits
// `availableWidth` x `availableHeight` screen pixels; when even the design
// size does not fit, the largest whole percentage that does (not below
// kZoomSmallestFit).
Zoom FitZoom(int width, int height, int availableWidth, int availableHeight);
// `wanted`, made smaller until it fits (a saved zoom on a smaller screen).
Zoom ZoomThatFits(Zoom wanted, int width, int height, int availableWidth, int availableHeight);
// A design length at the zoom, rounded to the nearest screen pixel.
constexpr int Zoomed(int designLength, Zoom zoom) {
    const int scaled = designLength * zoom.percent;
    return (scaled >= 0 ? scaled + 50 : scaled - 50) / 100;
}

}  // namespace kerumina
