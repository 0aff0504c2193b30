#pragma once
// What a cell, a palette item or a template image shows. The core keeps a
// picture beside every code; the window maps each id to a piece of artwork.

#include <cstdint>

namespace kerumina {

enum class Picture : std::uint8_t {
    // cell templates
    EmptyCell,      // blank square of an action or condition cell
    BlockedCell,    // square with a diagonal line
    EmptyMarker,    // blank small square
    BlockedMarker,  // small square with a diagonal line
    RepeatMarker,   // small repeat picture
    RepeatStartMarker,
    // palette items
    Forward,
    LeftTurn,
    RightTurn,
    Stop,
    Time0, Time1, Time2, Time3, Time4, Time5, Time6, Time7, Time8,  // stopwatches ① … ⑨
    Sensor0, Sensor1, Sensor2, Sensor3, Sensor4, Sensor5, Sensor6, Sensor7,
    SensorReference,  // light-sensor item 8
    Repeat,
    RepeatStart,
    Sub1Call,
    Sub2Call,
    Touch,
    // row titles of the grid
    RowTitleMainMarker,  // order number and repeat
    RowTitleMainAction,  // action and touch sensor
    RowTitleSub1Marker,
    RowTitleSub2Marker,
    RowTitleSubAction,
    RowTitleCondition,  // time and light sensor, every menu
    // transfer position
    TransferTarget,
    Count
};

inline constexpr int kPictureCount = static_cast<int>(Picture::Count);

constexpr Picture BasicPicture(int i) { return static_cast<Picture>(static_cast<int>(Picture::Forward) + i); }
constexpr Picture TimePicture(int j) { return static_cast<Picture>(static_cast<int>(Picture::Time0) + j); }
constexpr Picture SensorPicture(int j) { return static_cast<Picture>(static_cast<int>(Picture::Sensor0) + j); }

// What a light-sensor picture shows: the left and right sensor's square and the
// word under them. It must say what the code makes the robot wait for (the
// listing's words): both / one sensor on white, then black, then the left
// sensor alone, then the right one; a hatched square is a sensor not looked at.
enum class SensorPatch : std::uint8_t { White, Black, Hatched };
struct SensorLook {
    SensorPatch left, right;
    const char* caption;  // UTF-8
};
inline constexpr SensorLook kSensorLooks[8] = {
    {SensorPatch::White, SensorPatch::White, "両方"},   {SensorPatch::White, SensorPatch::White, "片側"},
    {SensorPatch::Black, SensorPatch::Black, "両方"},   {SensorPatch::Black, SensorPatch::Black, "片側"},
    {SensorPatch::White, SensorPatch::Hatched, "左"},   {SensorPatch::Black, SensorPatch::Hatched, "左"},
    {SensorPatch::Hatched, SensorPatch::White, "右"},   {SensorPatch::Hatched, SensorPatch::Black, "右"},
};

}  // namespace kerumina
