#pragma once
// The code every grid cell and every palette item carries.
//
// Bits 0..3 are the item's index within its kind, bits 4..7 its kind. The time
// items also carry their start-up preset (bits 8..15) and their preset number
// again (bits 16..23); the repeat item carries the start-up count in bits 8..15.
// Bits 8..15 are set once, never kept current and read by nothing; a drop and
// the drag panel read a time item's preset number from bits 16..23.

#include <cstdint>

namespace kerumina {

using CellCode = std::uint32_t;

inline constexpr CellCode kEmptyCode = 0;
inline constexpr CellCode kBlockedCode = 0x0FFFFFFF;  // the cell is out of use in its Step

// Computed the same way for every code: the empty code is kind 0 and the
// blocked code kind 15, so no rule that looks for an item kind matches them.
constexpr int ItemKind(CellCode code) { return static_cast<int>((code >> 4) & 0xF); }
constexpr int ItemIndex(CellCode code) { return static_cast<int>(code & 0xF); }
// The TimePreset a time item stands for: the same number as its ItemIndex.
// The drop reads it from here, ApplyTimePreset matches cells by ItemIndex.
constexpr int TimePresetOf(CellCode code) { return static_cast<int>((code >> 16) & 0xFF); }

namespace kind {
inline constexpr int kBasic = 1;        // forward, left turn, right turn, stop
inline constexpr int kTime = 2;         // stopwatch conditions ① … ⑨
inline constexpr int kSensor = 3;       // light-sensor conditions, index 8 is the sensor reference item
inline constexpr int kRepeat = 4;       // repeat marker
inline constexpr int kRepeatStart = 5;  // repeat-start marker
inline constexpr int kSub1Call = 6;
inline constexpr int kSub2Call = 7;
inline constexpr int kTouch = 8;
}  // namespace kind

inline constexpr CellCode kForwardCode = 0x10;
inline constexpr CellCode kLeftTurnCode = 0x11;
inline constexpr CellCode kRightTurnCode = 0x12;
inline constexpr CellCode kStopCode = 0x13;
inline constexpr CellCode kRepeatStartCode = 0x50;
inline constexpr CellCode kSub1CallCode = 0x60;
inline constexpr CellCode kSub2CallCode = 0x70;
inline constexpr CellCode kTouchCode = 0x80;

inline constexpr int kTimePresetCount = 9;
inline constexpr int kStartRepeatCount = 5;

constexpr int StartTimePreset(int j) { return 10 * (j + 1); }

// Time item j (0..8): its preset number twice and its start-up time.
constexpr CellCode TimeItemCode(int j) {
    return (static_cast<CellCode>(j) << 16) + (static_cast<CellCode>(StartTimePreset(j)) << 8) + 0x20 +
           static_cast<CellCode>(j);
}
constexpr CellCode SensorItemCode(int j) { return 0x30 + static_cast<CellCode>(j); }
// Light-sensor item 8, a Step of its own; items 0..7 are the light-sensor conditions.
inline constexpr int kSensorReferenceIndex = 8;
inline constexpr CellCode kSensorReferenceCode = SensorItemCode(kSensorReferenceIndex);
constexpr CellCode BasicItemCode(int i) { return 0x10 + static_cast<CellCode>(i); }
// The repeat item takes the start-up count into its code once.
inline constexpr CellCode kRepeatCode = static_cast<CellCode>(kStartRepeatCount) * 256 + 0x40;

constexpr bool IsEmpty(CellCode code) { return code == kEmptyCode; }
constexpr bool IsBlocked(CellCode code) { return code == kBlockedCode; }

}  // namespace kerumina
