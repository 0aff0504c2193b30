/*
 * Fills the grids of grey and wall cells that make up a floor, either by drawing a built-in course
 * or by converting decoded RGBA pixels, and turns a finished track back into pixels. Both grids
 * are row-major and equally long, so one index serves both. The pixel accessors check their
 * bounds, so drawing code need not clip. Each builder starts from a white floor without walls,
 * marks its cells and then sets the start pose.
 */
#include "sim/track.h"

#include <algorithm>
#include <cmath>

namespace kerumina {
namespace {

constexpr std::uint8_t kWhite = 255;
constexpr std::uint8_t kLine = 20;  // the black tape: dark, not quite black
constexpr int kLineWidth = 20;      // mm

// The end coordinates are excluded: x from 490 to 510 darkens the 20 columns 490 to 509.
void DrawBar(Track& track, int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) track.setGrey(x, y, kLine);
}

// A closed line along the ellipse with half axes a and b around the middle.
Track Oval() {
    Track track(1200, 800);
    const double cx = 600.0, cy = 400.0, a = 450.0, b = 250.0;
    for (int y = 0; y < track.height(); ++y) {
        for (int x = 0; x < track.width(); ++x) {
            // Measured from the pixel's centre, hence the half.
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            // First-order distance to the ellipse: its implicit function over its gradient.
            const double f = dx * dx / (a * a) + dy * dy / (b * b) - 1.0;
            // The gradient vanishes at the middle of the ellipse, so it is tested before the
            // division. Straight below the middle, dy = 259.5 gives 0.0774 / 0.0083, about 9.3 mm,
            // and is line; dy = 260.5 gives about 10.3 mm and stays white.
            const double gradient = 2.0 * std::sqrt(dx * dx / (a * a * a * a) + dy * dy / (b * b * b * b));
            if (gradient > 0.0 && std::abs(f / gradient) <= kLineWidth / 2.0) track.setGrey(x, y, kLine);
        }
    }
    // Rows grow downwards, so adding b gives the bottom: (600, 650).
    track.startPose = {cx, cy + b, 0.0};  // on the bottom of the line, driving right
    return track;
}

// A straight line up the middle that ends in a crossbar.
Track Tee() {
    Track track(1000, 800);
    DrawBar(track, 490, 150, 510, 750);
    // Rows 140 to 159 overlap the stem, which begins at row 150, so no white gap opens at the
    // junction.
    DrawBar(track, 200, 140, 800, 160);
    track.startPose = {500.0, 700.0, 90.0};  // on the stem, facing the crossbar
    return track;
}

// A white floor closed in by walls 20 mm thick.
Track Box() {
    Track track(1000, 800);
    constexpr int kWall = 20;
    for (int y = 0; y < track.height(); ++y)
        for (int x = 0; x < track.width(); ++x)
            if (x < kWall || y < kWall || x >= track.width() - kWall || y >= track.height() - kWall)
                track.setWall(x, y, true);
    track.startPose = {500.0, 400.0, 0.0};
    return track;
}

}  // namespace

// Negative sides become 0. The grids are sized from the clamped members, so width_ and height_
// must stay declared before grey_, and grey_ before wall_.
Track::Track(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      grey_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), kWhite),
      wall_(grey_.size(), 0) {}

std::uint8_t Track::grey(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return kWhite;
    return grey_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

bool Track::wall(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
    return wall_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] != 0;
}

void Track::setGrey(int x, int y, std::uint8_t value) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    grey_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] = value;
}

void Track::setWall(int x, int y, bool value) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    wall_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] = value ? 1 : 0;
}

// These names must match the branches of BuiltInTrack, and their order that of kTrackNames.
std::vector<std::string> BuiltInTrackNames() { return {"oval", "tee", "box"}; }

bool IsBuiltInTrack(const std::string& name) {
    const auto names = BuiltInTrackNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

Track BuiltInTrack(const std::string& name) {
    if (name == "oval") return Oval();
    if (name == "tee") return Tee();
    if (name == "box") return Box();
    return {};
}

Track TrackFromRgba(int width, int height, const std::uint8_t* rgba, std::size_t bytesPerLine) {
    Track track(width, height);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = rgba + static_cast<std::size_t>(y) * bytesPerLine;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = row + static_cast<std::size_t>(x) * 4;
            // Laid on white: a transparent pixel is bare floor, whatever colour a decoder left
            // under it (a browser's canvas keeps none).
            const int alpha = p[3];
            // Rounded blend with white: black at alpha 128 gives (0 + 32385 + 127) / 255 = 127.
            // Pure red at that alpha becomes (255, 127, 127), too pale for a wall, and so floor of
            // grey 165.
            const auto onWhite = [alpha](int c) { return (c * alpha + 255 * (255 - alpha) + 127) / 255; };
            const int r = onWhite(p[0]), g = onWhite(p[1]), b = onWhite(p[2]);
            if (r > 200 && g < 60 && b < 60) {
                track.setWall(x, y, true);
            } else {
                // Integer Rec. 601 luminance.
                track.setGrey(x, y, static_cast<std::uint8_t>((299 * r + 587 * g + 114 * b + 500) / 1000));
            }
        }
    }
    track.startPose = {width / 2.0, height / 2.0, 0.0};
    return track;
}

// The limit is also spelled out in the message, so change both together.
std::string TrackSizeProblem(int width, int height) {
    if (width > 0 && height > 0 && width <= kMaxTrackSide && height <= kMaxTrackSide) return {};
    return "the picture is empty or larger than 20000 x 20000 pixels";
}

std::vector<std::uint8_t> FloorPicture(const Track& track) {
    // Filling with 255 makes every pixel opaque; the loop writes just the three colours.
    std::vector<std::uint8_t> rgba(
        static_cast<std::size_t>(track.width()) * static_cast<std::size_t>(track.height()) * 4, 255);
    std::uint8_t* p = rgba.data();
    for (int y = 0; y < track.height(); ++y) {
        for (int x = 0; x < track.width(); ++x, p += 4) {
            const std::uint8_t g = track.grey(x, y);
            const bool wall = track.wall(x, y);
            p[0] = wall ? 200 : g;
            p[1] = wall ? 40 : g;
            p[2] = wall ? 40 : g;
        }
    }
    return rgba;
}

}  // namespace kerumina
