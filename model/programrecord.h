#pragma once
// A fixed-layout image of the whole robot program: what an undo snapshot holds
// and what a program file stores (the file leaves out ValueKind entries 8..23
// of the sub menus). Fields are in file order.

#include <array>
#include <cstdint>
#include <span>

namespace kerumina {

struct ProgramRecord {
    std::array<std::int32_t, 9> timePresets{};  // tenths of a second, ① … ⑨
    std::int32_t repeatCount = 0;

    std::array<std::int32_t, 25> mainMarkers{};
    std::array<std::int32_t, 24> mainActions{};
    std::array<std::int32_t, 24> mainConditions{};
    std::array<std::int32_t, 24> mainValues{};  // ValueWords
    std::array<std::uint8_t, 24> mainValueKinds{};

    std::array<std::int32_t, 8> sub1Markers{};
    std::array<std::int32_t, 8> sub1Actions{};
    std::array<std::int32_t, 8> sub1Conditions{};
    std::array<std::int32_t, 8> sub1Values{};
    std::array<std::uint8_t, 24> sub1ValueKinds{};  // entries 8..23 unused

    std::array<std::int32_t, 8> sub2Markers{};
    std::array<std::int32_t, 8> sub2Actions{};
    std::array<std::int32_t, 8> sub2Conditions{};
    std::array<std::int32_t, 8> sub2Values{};
    std::array<std::uint8_t, 24> sub2ValueKinds{};

    std::uint8_t paletteTab = 0;  // 0 basic actions, 1 advanced actions
    std::uint8_t menuTab = 0;     // 0 MenuMain, 1 MenuSub1, 2 MenuSub2

    friend bool operator==(const ProgramRecord&, const ProgramRecord&) = default;
};

// ValueKind of a Step: how its value is shown.
inline constexpr std::uint8_t kValueKindNone = 0;
inline constexpr std::uint8_t kValueKindTime = 2;
inline constexpr std::uint8_t kValueKindCount = 4;

// The fields of one RobotMenu inside a record, so that rules can walk the
// three menus alike. markers has 25 entries for MenuMain and 8 for a sub menu;
// valueKinds always has 24 (a sub menu uses the first 8).
struct RecordMenu {
    std::span<std::int32_t> markers;
    std::span<std::int32_t> actions;
    std::span<std::int32_t> conditions;
    std::span<std::int32_t> values;
    std::span<std::uint8_t> valueKinds;
};
struct ConstRecordMenu {
    std::span<const std::int32_t> markers;
    std::span<const std::int32_t> actions;
    std::span<const std::int32_t> conditions;
    std::span<const std::int32_t> values;
    std::span<const std::uint8_t> valueKinds;
};

inline RecordMenu MenuOf(ProgramRecord& r, int menu) {
    switch (menu) {
    case 0: return {r.mainMarkers, r.mainActions, r.mainConditions, r.mainValues, r.mainValueKinds};
    case 1: return {r.sub1Markers, r.sub1Actions, r.sub1Conditions, r.sub1Values, r.sub1ValueKinds};
    default: return {r.sub2Markers, r.sub2Actions, r.sub2Conditions, r.sub2Values, r.sub2ValueKinds};
    }
}
inline ConstRecordMenu MenuOf(const ProgramRecord& r, int menu) {
    switch (menu) {
    case 0: return {r.mainMarkers, r.mainActions, r.mainConditions, r.mainValues, r.mainValueKinds};
    case 1: return {r.sub1Markers, r.sub1Actions, r.sub1Conditions, r.sub1Values, r.sub1ValueKinds};
    default: return {r.sub2Markers, r.sub2Actions, r.sub2Conditions, r.sub2Values, r.sub2ValueKinds};
    }
}

}  // namespace kerumina
