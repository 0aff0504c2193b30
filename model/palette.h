#pragma once
// The 27 draggable palette items: their control names, pages, places, sizes,
// codes and pictures. The codes are fixed at start-up and never change.

#include <array>
#include <optional>

#include "model/cellcode.h"
#include "model/geometry.h"
#include "model/picture.h"

namespace kerumina {

// The palette's two pages.
inline constexpr int kBasicPage = 0;
inline constexpr int kAdvancedPage = 1;

struct PaletteItem {
    const char* name;  // control name, "FlatImage1" … "FlatImage27"
    int page;          // kBasicPage or kAdvancedPage
    Rect place;        // inside the page
    CellCode code;
    Picture picture;
};

inline constexpr int kPaletteItemCount = 27;

// Basic page: the cross of actions, the 3 x 3 blocks of time and light-sensor
// items (row by row); advanced page: repeat start, repeat, the two sub menu
// calls and the touch sensor.
inline constexpr std::array<PaletteItem, kPaletteItemCount> kPaletteItems{{
    {"FlatImage1", 0, {72, 40, 55, 54}, 0x10, Picture::Forward},
    {"FlatImage2", 0, {24, 104, 55, 55}, 0x11, Picture::LeftTurn},
    {"FlatImage3", 0, {120, 104, 55, 55}, 0x12, Picture::RightTurn},
    {"FlatImage4", 0, {72, 168, 55, 55}, 0x13, Picture::Stop},
    {"FlatImage5", 0, {192, 40, 56, 56}, TimeItemCode(0), Picture::Time0},
    {"FlatImage6", 0, {256, 40, 56, 56}, TimeItemCode(1), Picture::Time1},
    {"FlatImage7", 0, {320, 40, 56, 56}, TimeItemCode(2), Picture::Time2},
    {"FlatImage8", 0, {192, 104, 56, 56}, TimeItemCode(3), Picture::Time3},
    {"FlatImage9", 0, {256, 104, 56, 56}, TimeItemCode(4), Picture::Time4},
    {"FlatImage10", 0, {320, 104, 56, 56}, TimeItemCode(5), Picture::Time5},
    {"FlatImage11", 0, {192, 168, 56, 56}, TimeItemCode(6), Picture::Time6},
    {"FlatImage12", 0, {256, 168, 56, 56}, TimeItemCode(7), Picture::Time7},
    {"FlatImage13", 0, {320, 168, 56, 56}, TimeItemCode(8), Picture::Time8},
    {"FlatImage14", 0, {384, 40, 55, 55}, 0x30, Picture::Sensor0},
    {"FlatImage15", 0, {448, 40, 55, 55}, 0x31, Picture::Sensor1},
    {"FlatImage16", 0, {512, 40, 55, 55}, 0x32, Picture::Sensor2},
    {"FlatImage17", 0, {384, 104, 55, 55}, 0x33, Picture::Sensor3},
    {"FlatImage18", 0, {448, 104, 55, 55}, 0x34, Picture::Sensor4},
    {"FlatImage19", 0, {512, 104, 55, 55}, 0x35, Picture::Sensor5},
    {"FlatImage20", 0, {384, 168, 55, 55}, 0x36, Picture::Sensor6},
    {"FlatImage21", 0, {448, 168, 55, 55}, 0x37, Picture::Sensor7},
    {"FlatImage22", 0, {512, 168, 55, 55}, kSensorReferenceCode, Picture::SensorReference},
    {"FlatImage23", 1, {152, 87, 55, 56}, kRepeatCode, Picture::Repeat},
    {"FlatImage24", 1, {72, 87, 55, 56}, kRepeatStartCode, Picture::RepeatStart},
    {"FlatImage25", 1, {346, 87, 55, 55}, kSub2CallCode, Picture::Sub2Call},
    {"FlatImage26", 1, {258, 87, 55, 55}, kSub1CallCode, Picture::Sub1Call},
    {"FlatImage27", 1, {453, 87, 55, 55}, kTouchCode, Picture::Touch},
}};

// Palette positions of the items some rules name: time item ①, the condition
// a new action starts with, and the sensor reference item, shown only with MenuMain.
inline constexpr int kDefaultTimeItem = 4;       // FlatImage5
inline constexpr int kSensorReferenceItem = 21;  // FlatImage22
static_assert(kPaletteItems[kDefaultTimeItem].code == TimeItemCode(0));
static_assert(kPaletteItems[kSensorReferenceItem].code == kSensorReferenceCode);

// The grid row an item of this code goes into (the row the mouse's hit test
// searches): the repeat and repeat-start markers above the Steps, the time and
// light-sensor conditions below them, every other item in the action row.
// None for the empty and the blocked code and a kind that names no item.
constexpr std::optional<Row> ItemRow(CellCode code) {
    switch (ItemKind(code)) {
    case kind::kRepeat:
    case kind::kRepeatStart:
        return Row::Marker;
    case kind::kBasic:
    case kind::kSub1Call:
    case kind::kSub2Call:
    case kind::kTouch:
        return Row::Action;
    case kind::kTime:
    case kind::kSensor:
        return Row::Condition;
    default:
        return std::nullopt;
    }
}

// The picture a MarkerCell shows for a code: the empty and blocked marker
// pictures, the small repeat and repeat-start pictures; `other` for any code
// that is none of these.
constexpr Picture MarkerPicture(CellCode code, Picture other) {
    if (IsEmpty(code)) return Picture::EmptyMarker;
    if (IsBlocked(code)) return Picture::BlockedMarker;
    if (ItemKind(code) == kind::kRepeat) return Picture::RepeatMarker;
    if (ItemKind(code) == kind::kRepeatStart) return Picture::RepeatStartMarker;
    return other;
}

// Every item is a real item: none has the empty or the blocked code, so
// MarkerPicture gives an item its own picture unless it is a marker.
static_assert([] {
    for (const PaletteItem& item : kPaletteItems)
        if (IsEmpty(item.code) || IsBlocked(item.code) || !ItemRow(item.code)) return false;
    return true;
}());

// The picture a dragged item carries to its cell: the item's own, but the
// small marker pictures for the repeat and repeat-start items.
constexpr Picture DragPicture(const PaletteItem& item) { return MarkerPicture(item.code, item.picture); }

// Palette picture of a code by its kind and index, as a cell shows it; false
// when the code names no palette item (the cell then keeps its picture).
bool PalettePictureOf(CellCode code, Picture& picture);

}  // namespace kerumina
