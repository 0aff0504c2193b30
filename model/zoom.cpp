/*
 * Picks a zoom by scanning kZoomSteps, whose ascending order the scans rely on. FitZoom finds the
 * largest zoom for the space, and ZoomThatFits caps the snapped wanted zoom with it.
 */
#include "model/zoom.h"

#include <algorithm>
#include <cstdlib>

namespace kerumina {

Zoom NearestZoom(int percent) {
    if (percent < kZoomDesignPercent) return {std::max(percent, kZoomSmallestFit)};
    int best = kZoomSteps.front();
    // The strict comparison keeps the smaller step on a tie: 225 lies 25 from both 200 and 250 and
    // gives 200.
    for (const int step : kZoomSteps)
        if (std::abs(step - percent) < std::abs(best - percent)) best = step;
    return {best};
}

Zoom NextZoom(Zoom zoom) {
    for (const int step : kZoomSteps)
        if (step > zoom.percent) return {step};
    return {kZoomSteps.back()};
}

Zoom PreviousZoom(Zoom zoom) {
    if (zoom.percent < kZoomSteps.front()) return zoom;
    for (auto it = kZoomSteps.rbegin(); it != kZoomSteps.rend(); ++it)
        if (*it < zoom.percent) return {*it};
    return {kZoomSteps.front()};
}

Zoom FitZoom(int width, int height, int availableWidth, int availableHeight) {
    const auto fits = [&](int percent) {
        return Zoomed(width, {percent}) <= availableWidth && Zoomed(height, {percent}) <= availableHeight;
    };
    Zoom fit{kZoomSteps.front()};
    for (const int step : kZoomSteps)
        if (fits(step)) fit = {step};
    // 100 was the untested starting value, so it must be checked here.
    if (fits(fit.percent)) return fit;
    // Tries each percentage downwards; 50 is returned even when it does not fit.
    int below = kZoomDesignPercent - 1;
    while (below > kZoomSmallestFit && !fits(below)) --below;
    return {below};
}

Zoom ZoomThatFits(Zoom wanted, int width, int height, int availableWidth, int availableHeight) {
    const Zoom fit = FitZoom(width, height, availableWidth, availableHeight);
    const Zoom nearest = NearestZoom(wanted.percent);
    return nearest.percent < fit.percent ? nearest : fit;
}

}  // namespace kerumina
