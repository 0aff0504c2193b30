#pragma once
// What a user composed, apart from how the window happens to show it: the
// presets, the count and every cell's code and value. Tabs and scroll
// positions are left out, so looking around never makes a program "changed".

#include <array>
#include <cstdint>

namespace kerumina {

struct EditorState;

struct MenuContent {
    std::array<std::int32_t, 25> markers{};  // a sub menu uses the first 8 of each row
    std::array<std::int32_t, 24> actions{};
    std::array<std::int32_t, 24> conditions{};
    std::array<std::int32_t, 24> values{};  // the ValueLabels' values (0 when hidden)

    friend bool operator==(const MenuContent&, const MenuContent&) = default;
};

struct ProgramContent {
    std::array<std::int32_t, 9> timePresets{};
    std::int32_t repeatCount = 0;
    std::array<MenuContent, 3> menus{};

    friend bool operator==(const ProgramContent&, const ProgramContent&) = default;
};

ProgramContent ContentOf(const EditorState& state);

// Changed: the content differs from that of the last file opened or saved
// (from the start state before either). An Undo back to it counts as unchanged.
bool IsChanged(const EditorState& state);
// The live content becomes the one that counts as saved (after Open and Save As).
void MarkSaved(EditorState& state);

}  // namespace kerumina
