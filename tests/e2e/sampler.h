#pragma once
// Samples two screen points every `periodMicros` on average (each gap varied
// by up to a third either way) and writes one line per sample:
// "<asked> <answered> r g b r g b", the CLOCK_MONOTONIC microseconds before
// the request and after its answer, then the first point and the second. Runs
// until `stop` becomes true or `maxSeconds` have passed.

#include <X11/Xlib.h>

#include <atomic>
#include <cstdio>

namespace e2e {

struct SamplePoints {
    int x1 = 0, y1 = 0;  // root coordinates
    int x2 = 0, y2 = 0;
};

// Returns the number of samples written.
long RunSampler(Display* dpy, const SamplePoints& points, int periodMicros, double maxSeconds,
                const std::atomic<bool>& stop, std::FILE* out);

}  // namespace e2e
