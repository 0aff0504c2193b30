/*
 * Keeps the palette's time and repeat labels and the values shown in the grid in step. The Set
 * functions write the palette label, then call the matching Apply function to copy the value into
 * the menus. They take no snapshot themselves, so a change that should be undoable needs
 * BeginValueEdit or one of the resets to take it first.
 */
#include "model/presets.h"

#include "model/captions.h"
#include "model/cellops.h"
#include "model/record.h"

namespace kerumina {

void ApplyTimePreset(EditorState& state, int j, int value) {
    // Every menu, the hidden ones too; the cells keep their codes.
    for (RobotMenu& menu : state.menus) {
        for (int s = 0; s < menu.stepCount; ++s) {
            const auto i = static_cast<std::size_t>(s);
            const CellCode code = menu.conditions[i].code;
            // The kind is tested too, because a light sensor can have the same item index as a
            // time item.
            if (ItemKind(code) != kind::kTime || ItemIndex(code) != j) continue;
            menu.values[i].value = value;
            menu.values[i].caption = FormatTime(value);
        }
    }
}

void ApplyRepeatCount(EditorState& state, int value) {
    for (RobotMenu& menu : state.menus) {
        for (int s = 0; s < menu.stepCount; ++s) {
            const auto i = static_cast<std::size_t>(s);
            // Looks at ActionCells only; a repeat in the marker row is not touched.
            if (ItemKind(menu.actions[i].code) != kind::kRepeat) continue;
            menu.values[i].value = value;
            menu.values[i].caption = FormatCount(value);
        }
    }
}

void SetTimePreset(EditorState& state, int j, int value) {
    if (j < 0 || j >= kTimePresetCount) return;
    state.timeLabels[static_cast<std::size_t>(j)] = {value, FormatTime(value)};
    ApplyTimePreset(state, j, value);
}

void SetRepeatCount(EditorState& state, int value) {
    state.repeatLabel = {value, FormatCount(value)};
    ApplyRepeatCount(state, value);
}

// Any item that is not a time item is answered with the repeat count. The snapshot also empties
// the redo list, before any value has changed.
int BeginValueEdit(EditorState& state, CellCode item) {
    TakeSnapshot(state);
    if (ItemKind(item) == kind::kTime) return state.timeLabels[static_cast<std::size_t>(ItemIndex(item))].value;
    return state.repeatLabel.value;
}

void ResetMenus(EditorState& state) {
    TakeSnapshot(state);
    for (RobotMenu& menu : state.menus) {
        // markerCount includes MenuMain's position 24.
        for (int k = 0; k < menu.markerCount; ++k) menu.markers[static_cast<std::size_t>(k)] = kEmptyMarkerCell;
        for (int s = 0; s < menu.stepCount; ++s) {
            const auto i = static_cast<std::size_t>(s);
            menu.actions[i] = kEmptyGridCell;
            menu.conditions[i] = kEmptyGridCell;
            EmptyValueLabel(menu.values[i]);
        }
    }
}

void ResetTimes(EditorState& state) {
    TakeSnapshot(state);
    // The single snapshot ahead of the loop lets one Undo restore all nine presets.
    for (int j = 0; j < kTimePresetCount; ++j) SetTimePreset(state, j, StartTimePreset(j));
}

const char* TimeDialogCaption(int j) {
    static constexpr const char* kCaptions[kTimePresetCount] = {
        "①時間設定", "②時間設定", "③時間設定", "④時間設定", "⑤時間設定",
        "⑥時間設定", "⑦時間設定", "⑧時間設定", "⑨時間設定",
    };
    return j >= 0 && j < kTimePresetCount ? kCaptions[j] : "";
}

}  // namespace kerumina
