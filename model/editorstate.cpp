/*
 * Builds the state the editor starts with and tells which menu is on screen. MakeStartupState
 * fills the menus, presets and repeat count first and calls MarkSaved last, so that what is
 * recorded as saved is the finished start state.
 */
#include "model/editorstate.h"

#include "model/captions.h"

namespace kerumina {

EditorState::EditorState()
    : paletteTabs({"基 本 動 作", "応 用 動 作"}), menuTabs({"メニュー", "サブメニュー 1", "サブメニュー２"}) {}

EditorState MakeStartupState(int valueLabelHeight) {
    EditorState state;
    state.valueLabelHeight = valueLabelHeight;
    for (int m = 0; m < kMenuCount; ++m) {
        RobotMenu& menu = state.menus[static_cast<std::size_t>(m)];
        menu.stepCount = m == kMenuMain ? 24 : 8;
        menu.markerCount = m == kMenuMain ? 25 : 8;
        // A default Cell carries the EmptyCell picture, so the marker slots need their own, also
        // those past markerCount.
        for (Cell& marker : menu.markers) marker = {kEmptyCode, Picture::EmptyMarker};
        for (int s = 0; s < kMaxSteps; ++s) {
            const auto i = static_cast<std::size_t>(s);
            menu.actions[i] = {kEmptyCode, Picture::EmptyCell};
            menu.conditions[i] = {kEmptyCode, Picture::EmptyCell};
            menu.values[i] = {};
            menu.values[i].place = PlaceValueLabel(grid::ConditionCellRect(s), valueLabelHeight, grid::kValueLabelDw,
                                                   grid::kValueLabelDy);
        }
    }
    for (int j = 0; j < kTimePresetCount; ++j) {
        const int value = StartTimePreset(j);
        state.timeLabels[static_cast<std::size_t>(j)] = {value, FormatTime(value)};
    }
    state.repeatLabel = {kStartRepeatCount, FormatCount(kStartRepeatCount)};
    MarkSaved(state);
    return state;
}

int ShownMenu(const EditorState& state) {
    const int tab = state.menuTabs.absoluteTabIndex();
    // An index outside 0..2 becomes -1, which leaves callers a single value to test.
    return tab >= 0 && tab < kMenuCount ? tab : -1;
}

}  // namespace kerumina
