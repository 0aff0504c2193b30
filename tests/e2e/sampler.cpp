#include "sampler.h"

#include <time.h>

#include <cstdint>

#include "xscreen.h"

namespace e2e {
namespace {

std::int64_t NowMicros() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

void SleepUntil(std::int64_t micros) {
    timespec ts{};
    ts.tv_sec = static_cast<time_t>(micros / 1000000);
    ts.tv_nsec = static_cast<long>((micros % 1000000) * 1000);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) != 0) {
    }
}

// Both points in one request when they share a column, so the two colours of
// a sample are seen at the same instant.
bool Sample(Display* dpy, const SamplePoints& p, Rgb& first, Rgb& second) {
    if (p.x1 == p.x2) {
        int top = p.y1 < p.y2 ? p.y1 : p.y2;
        int height = (p.y1 < p.y2 ? p.y2 - p.y1 : p.y1 - p.y2) + 1;
        auto column = GrabRoot(dpy, p.x1, top, 1, height);
        if (column.empty()) return false;
        first = column[static_cast<std::size_t>(p.y1 - top)];
        second = column[static_cast<std::size_t>(p.y2 - top)];
        return true;
    }
    auto a = GrabRoot(dpy, p.x1, p.y1, 1, 1);
    auto b = GrabRoot(dpy, p.x2, p.y2, 1, 1);
    if (a.empty() || b.empty()) return false;
    first = a[0];
    second = b[0];
    return true;
}

}  // namespace

long RunSampler(Display* dpy, const SamplePoints& points, int periodMicros, double maxSeconds,
                const std::atomic<bool>& stop, std::FILE* out) {
    const std::int64_t start = NowMicros();
    const std::int64_t end = start + static_cast<std::int64_t>(maxSeconds * 1e6);
    std::int64_t next = start;
    long written = 0;
    std::uint64_t rng = 0x9E3779B97F4A7C15ULL;  // fixed seed: the same schedule every run
    while (!stop.load() && next < end) {
        Rgb a, b;
        // The server reads the pixels somewhere between these two instants.
        std::int64_t asked = NowMicros();
        bool ok = Sample(dpy, points, a, b);
        std::int64_t answered = NowMicros();
        if (ok) {
            std::fprintf(out, "%lld %lld %d %d %d %d %d %d\n", static_cast<long long>(asked),
                         static_cast<long long>(answered), a.r, a.g, a.b, b.r, b.g, b.b);
            std::fflush(out);  // the suite reads the file while we sample
            ++written;
        }
        // A fixed grid would round every measured stretch to a multiple of
        // the period; a period varied by up to a third either way does not.
        rng ^= rng << 13;
        rng ^= rng >> 7;
        rng ^= rng << 17;
        next += periodMicros * 2 / 3 + static_cast<std::int64_t>(rng % static_cast<std::uint64_t>(periodMicros * 2 / 3 + 1));
        std::int64_t now = NowMicros();
        if (next < now) next = now;  // late: no burst to catch up
        SleepUntil(next);
    }
    return written;
}

}  // namespace e2e
