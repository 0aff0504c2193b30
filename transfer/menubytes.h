#pragma once
// The three byte strings the robot receives, one per RobotMenu: two-byte
// entries (action number, condition class, repeat-start bit; value byte).

#include <cstdint>
#include <vector>

#include "model/editorstate.h"

namespace kerumina {

using Bytes = std::vector<std::uint8_t>;

// In the order MenuMain, MenuSub1, MenuSub2 (not the wire order).
struct MenuBytes {
    Bytes main;
    Bytes sub1;
    Bytes sub2;
    bool allEmpty() const { return main.empty() && sub1.empty() && sub2.empty(); }
    std::size_t totalSize() const { return main.size() + sub1.size() + sub2.size(); }
};

// The robot's action number of an action cell's code (entry::kForward ...),
// entry::kNoAction for an empty cell or a code that is no action.
int ActionNumberOf(CellCode code);
// Encodes the live grid; reads the ValueLabels and the current RepeatCount.
MenuBytes EncodeMenus(const EditorState& state);
// What a transfer sends: each non-empty string behind its 8-bit sum; an
// empty one stays empty and gets no checksum byte.
MenuBytes TransmissionBytes(const MenuBytes& encoded);
// The same over the live grid: TransmissionBytes(EncodeMenus(state)).
MenuBytes TransmissionBytes(const EditorState& state);
// Every byte of a transfer in wire order: 0x03, sub 2, 0x02, sub 1, 0x01, main
// (the strings as given, so pass them with their checksum bytes).
Bytes WireBytes(const MenuBytes& transmitted);

}  // namespace kerumina
