#pragma once
// Small helpers shared by the editing rules: the contents of an empty or
// blocked cell, emptying a ValueLabel and putting it over its ConditionCell.

#include "model/editorstate.h"

namespace kerumina {

inline constexpr Cell kEmptyMarkerCell{kEmptyCode, Picture::EmptyMarker};
inline constexpr Cell kEmptyGridCell{kEmptyCode, Picture::EmptyCell};
inline constexpr Cell kBlockedMarkerCell{kBlockedCode, Picture::BlockedMarker};
inline constexpr Cell kBlockedGridCell{kBlockedCode, Picture::BlockedCell};

// An emptied ValueLabel keeps its text and its place.
inline void EmptyValueLabel(ValueLabel& label) {
    label.value = 0;
    label.visible = false;
}

// Every ValueLabel of the grid sits over the bottom of its ConditionCell.
inline Rect ValueLabelPlace(const EditorState& state, int step) {
    return PlaceValueLabel(grid::ConditionCellRect(step), state.valueLabelHeight, grid::kValueLabelDw,
                           grid::kValueLabelDy);
}

inline RobotMenu& MenuAt(EditorState& state, int menu) { return state.menus[static_cast<std::size_t>(menu)]; }
inline const RobotMenu& MenuAt(const EditorState& state, int menu) {
    return state.menus[static_cast<std::size_t>(menu)];
}

inline bool IsMenuIndex(int menu) { return menu >= 0 && menu < kMenuCount; }

}  // namespace kerumina
