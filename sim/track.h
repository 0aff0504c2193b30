#pragma once
// The floor the simulated car drives on: a grey picture (1 pixel = 1 mm) that
// the light sensors read, dark being the black line, and wall cells (one per
// pixel) that stop the car and press its bumper.

#include <cstdint>
#include <string>
#include <vector>

namespace kerumina {

// Where the car stands and which way it faces (see sim/robotmodel.h).
struct Pose {
    double x = 0.0;        // mm
    double y = 0.0;        // mm
    double heading = 0.0;  // degrees, 0 faces +x, counter-clockwise on the picture
    friend bool operator==(const Pose&, const Pose&) = default;
};

class Track {
public:
    Track() = default;
    // A white floor of width x height mm without walls.
    Track(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // Grey of one pixel, 0 black .. 255 white; beyond the picture the floor is white.
    std::uint8_t grey(int x, int y) const;
    // Walls beyond the picture: none, the car may leave the floor.
    bool wall(int x, int y) const;
    void setGrey(int x, int y, std::uint8_t value);
    void setWall(int x, int y, bool value);
    friend bool operator==(const Track&, const Track&) = default;

    // Where a run starts unless the user places the car.
    Pose startPose;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> grey_;
    std::vector<std::uint8_t> wall_;
};

// The built-in tracks: "oval" (a closed line to follow), "tee" (a straight
// line that ends in a crossbar), "box" (a floor closed in by walls).
std::vector<std::string> BuiltInTrackNames();
bool IsBuiltInTrack(const std::string& name);
// An unknown name gives an empty track.
Track BuiltInTrack(const std::string& name);

// A picture read from a PNG file, laid on white (a transparent pixel is white
// floor): pure red pixels (red above 200, green and blue below 60) are walls,
// every other pixel floor of its luminance. The car starts in the middle
// facing +x.
struct TrackResult {
    bool ok = false;
    Track track;
    std::string error;
};
// Defined in sim/trackpng.cpp, which native builds only have.
TrackResult LoadTrackPng(const std::string& path);
// The same from bytes in memory (what the tests use).
TrackResult DecodeTrackPng(const std::vector<std::uint8_t>& png);
// Grey and walls from 8-bit RGBA rows, as the PNG reader and the browser
// decode them.
Track TrackFromRgba(int width, int height, const std::uint8_t* rgba, std::size_t bytesPerLine);
// The largest side of a picture read as a track: 20 m, beyond any floor, and
// it keeps the pixel buffer sane.
inline constexpr int kMaxTrackSide = 20000;
// Why a picture of that size is no track, or empty when it is one.
std::string TrackSizeProblem(int width, int height);

// The floor as the simulation window paints it, 8-bit RGBA rows without
// gaps: each pixel's grey, walls in a dull red.
std::vector<std::uint8_t> FloorPicture(const Track& track);

}  // namespace kerumina
