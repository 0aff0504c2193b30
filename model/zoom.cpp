#include "model/zoom.h"

#include <cstdlib>

namespace kerumina {

Zoom NearestZoom(int percent) {
    int best = kZoomSteps.front();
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
    for (auto it = kZoomSteps.rbegin(); it != kZoomSteps.rend(); ++it)
        if (*it < zoom.percent) return {*it};
    return {kZoomSteps.front()};
}

Zoom FitZoom(int width, int height, int availableWidth, int availableHeight) {
    Zoom fit{kZoomSteps.front()};
    for (const int step : kZoomSteps)
        if (Zoomed(width, {step}) <= availableWidth && Zoomed(height, {step}) <= availableHeight) fit = {step};
    return fit;
}

Zoom ZoomThatFits(Zoom wanted, int width, int height, int availableWidth, int availableHeight) {
    const Zoom fit = FitZoom(width, height, availableWidth, availableHeight);
    const Zoom nearest = NearestZoom(wanted.percent);
    return nearest.percent < fit.percent ? nearest : fit;
}

}  // namespace kerumina
