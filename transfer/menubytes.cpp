#include "transfer/menubytes.h"

#include "transfer/entry.h"

namespace kerumina {
namespace {

struct Condition {
    int klass = 0;
    std::uint8_t value = 0;
};

// The time comes from the ValueLabel: the time bits of a time item's code are
// the start-up preset and go stale as soon as a preset changes.
Condition ConditionOf(const RobotMenu& menu, int step) {
    const auto i = static_cast<std::size_t>(step);
    const CellCode code = menu.conditions[i].code;
    const auto labelByte = static_cast<std::uint8_t>(menu.values[i].value & 0xFF);
    switch (ItemKind(code)) {
    case kind::kTime: return {entry::kTime, labelByte};
    case kind::kSensor: return {entry::kLight, static_cast<std::uint8_t>(ItemIndex(code))};
    default: return {entry::kNoCondition, labelByte};
    }
}

Bytes EncodeMenu(const RobotMenu& menu, int menuIndex, std::uint8_t repeatCount) {
    Bytes out;
    for (int s = 0; s < menu.stepCount; ++s) {
        const auto i = static_cast<std::size_t>(s);
        const CellCode marker = menu.markers[i].code;
        if (IsEmpty(marker) && IsEmpty(menu.actions[i].code) && IsEmpty(menu.conditions[i].code)) continue;

        const Condition condition = ConditionOf(menu, s);
        int first = entry::FirstByte(ActionNumberOf(menu.actions[i].code), condition.klass);
        if (ItemKind(marker) == kind::kRepeatStart) first += entry::kRepeatStartBit;
        if (first != 0 || condition.value != 0) {
            out.push_back(static_cast<std::uint8_t>(first));
            out.push_back(condition.value);
        }
        // The marker stands in front of the Step on screen, yet its entry
        // follows the Step's entry and takes the Step's condition class.
        if (ItemKind(marker) == kind::kRepeat) {
            out.push_back(static_cast<std::uint8_t>(entry::FirstByte(entry::kRepeat, condition.klass)));
            out.push_back(repeatCount);
        }
    }
    // Only MenuMain has a marker position behind its last Step.
    if (menuIndex == kMenuMain && menu.markerCount > menu.stepCount &&
        ItemKind(menu.markers[static_cast<std::size_t>(menu.stepCount)].code) == kind::kRepeat) {
        out.push_back(0x05);
        out.push_back(repeatCount);
    }
    return out;
}

// The 8-bit sum goes in front of a non-empty string.
Bytes WithChecksum(const Bytes& bytes) {
    if (bytes.empty()) return {};
    std::uint8_t sum = 0;
    for (const std::uint8_t b : bytes) sum = static_cast<std::uint8_t>(sum + b);
    Bytes out;
    out.reserve(bytes.size() + 1);
    out.push_back(sum);
    out.insert(out.end(), bytes.begin(), bytes.end());
    return out;
}

}  // namespace

// The palette lists left turn before right turn; the robot numbers them the
// other way round.
int ActionNumberOf(CellCode code) {
    switch (ItemKind(code)) {
    case kind::kBasic: {
        static constexpr int kByIndex[4] = {entry::kForward, entry::kLeftTurn, entry::kRightTurn, entry::kStop};
        const int index = ItemIndex(code);
        return index < 4 ? kByIndex[index] : entry::kNoAction;
    }
    case kind::kSub1Call: return entry::kSub1Call;
    case kind::kSub2Call: return entry::kSub2Call;
    case kind::kTouch: return entry::kTouch;
    default: return entry::kNoAction;
    }
}

MenuBytes EncodeMenus(const EditorState& state) {
    const auto count = static_cast<std::uint8_t>(state.repeatLabel.value & 0xFF);
    return {EncodeMenu(state.menus[kMenuMain], kMenuMain, count), EncodeMenu(state.menus[kMenuSub1], kMenuSub1, count),
            EncodeMenu(state.menus[kMenuSub2], kMenuSub2, count)};
}

MenuBytes TransmissionBytes(const MenuBytes& encoded) {
    return {WithChecksum(encoded.main), WithChecksum(encoded.sub1), WithChecksum(encoded.sub2)};
}

MenuBytes TransmissionBytes(const EditorState& state) { return TransmissionBytes(EncodeMenus(state)); }

Bytes WireBytes(const MenuBytes& transmitted) {
    Bytes out;
    out.reserve(transmitted.totalSize() + 3);
    out.push_back(0x03);
    out.insert(out.end(), transmitted.sub2.begin(), transmitted.sub2.end());
    out.push_back(0x02);
    out.insert(out.end(), transmitted.sub1.begin(), transmitted.sub1.end());
    out.push_back(0x01);
    out.insert(out.end(), transmitted.main.begin(), transmitted.main.end());
    return out;
}

}  // namespace kerumina
