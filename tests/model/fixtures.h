#pragma once
// Small builders for model tests: find palette items, drop them through the
// real drop path, and compare two grids cell by cell.

#include <gtest/gtest.h>

#include <string>

#include "model/editorstate.h"
#include "model/palette.h"
#include "model/placement.h"
#include "model/record.h"
#include "model/tabrules.h"

namespace kerumina::test {

inline const PaletteItem& ItemOf(CellCode code) {
    for (const PaletteItem& item : kPaletteItems)
        if (item.code == code) return item;
    ADD_FAILURE() << "no palette item with code " << code;
    return kPaletteItems[0];
}

// Drops a palette item on a cell of the shown menu after checking that the
// placement rule accepts it there.
inline void Place(EditorState& state, CellCode code, Row row, int index) {
    const int menu = ShownMenu(state);
    ASSERT_TRUE(CanPlace(state, code, menu, row, index))
        << "code " << std::hex << code << std::dec << " refused at " << static_cast<int>(row) << "/" << index;
    state.dropTarget = {menu, index, row};
    ASSERT_TRUE(DropOnTarget(state, code, DragPicture(ItemOf(code))));
}

inline void ForgetHistory(EditorState& state) {
    state.snapshotCount = 0;
    UpdateUndoMenu(state);
}

inline std::string CellText(const Cell& cell) {
    return std::to_string(cell.code) + "/" + std::to_string(static_cast<int>(cell.picture));
}

inline std::string LabelText(const ValueLabel& label) {
    return std::to_string(label.value) + "|" + label.caption + "|" + (label.visible ? "shown" : "hidden") + "|" +
           std::to_string(label.place.left) + "," + std::to_string(label.place.top);
}

// Every cell and ValueLabel of every menu, the presets and the count.
inline void ExpectSameProgram(const EditorState& expected, const EditorState& actual) {
    for (int m = 0; m < kMenuCount; ++m) {
        const RobotMenu& a = expected.menus[static_cast<std::size_t>(m)];
        const RobotMenu& b = actual.menus[static_cast<std::size_t>(m)];
        for (int k = 0; k < a.markerCount; ++k)
            EXPECT_EQ(CellText(a.markers[static_cast<std::size_t>(k)]), CellText(b.markers[static_cast<std::size_t>(k)]))
                << "menu " << m << " marker " << k;
        for (int s = 0; s < a.stepCount; ++s) {
            const auto i = static_cast<std::size_t>(s);
            EXPECT_EQ(CellText(a.actions[i]), CellText(b.actions[i])) << "menu " << m << " action " << s;
            EXPECT_EQ(CellText(a.conditions[i]), CellText(b.conditions[i])) << "menu " << m << " condition " << s;
            const bool shown = a.values[i].visible || b.values[i].visible;
            // A hidden label's place is not part of what the user sees.
            if (shown) EXPECT_EQ(LabelText(a.values[i]), LabelText(b.values[i])) << "menu " << m << " value " << s;
            else EXPECT_EQ(a.values[i].value, b.values[i].value) << "menu " << m << " value " << s;
        }
    }
    for (int j = 0; j < kTimePresetCount; ++j) {
        EXPECT_EQ(expected.timeLabels[static_cast<std::size_t>(j)].value, actual.timeLabels[static_cast<std::size_t>(j)].value);
        EXPECT_EQ(expected.timeLabels[static_cast<std::size_t>(j)].caption, actual.timeLabels[static_cast<std::size_t>(j)].caption);
    }
    EXPECT_EQ(expected.repeatLabel.value, actual.repeatLabel.value);
    EXPECT_EQ(expected.repeatLabel.caption, actual.repeatLabel.caption);
}

// A state whose menu tab selection points past the shown tabs: a sub menu
// is shown, then the palette is set to its (hidden) advanced tab.
inline EditorState StateWithNoShownMenu() {
    EditorState state = MakeStartupState();
    SelectMenuTab(state, kMenuSub1);
    SelectPaletteTab(state, 1);
    return state;
}

}  // namespace kerumina::test
