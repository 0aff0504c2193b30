/*
 * Copies the presets, the repeat count and the cells into a plain value, and detects changes by
 * comparing such a copy with the one kept in state.savedContent.
 */
#include "model/programcontent.h"

#include "model/editorstate.h"

namespace kerumina {

ProgramContent ContentOf(const EditorState& state) {
    ProgramContent content;
    for (std::size_t j = 0; j < content.timePresets.size(); ++j) content.timePresets[j] = state.timeLabels[j].value;
    content.repeatCount = state.repeatLabel.value;
    for (std::size_t m = 0; m < content.menus.size(); ++m) {
        const RobotMenu& menu = state.menus[m];
        MenuContent& out = content.menus[m];
        // A sub menu fills only its first entries; the rest keep their initial zeros, so they
        // never make two contents differ.
        for (int k = 0; k < menu.markerCount; ++k) {
            const auto i = static_cast<std::size_t>(k);
            out.markers[i] = static_cast<std::int32_t>(menu.markers[i].code);
        }
        for (int s = 0; s < menu.stepCount; ++s) {
            const auto i = static_cast<std::size_t>(s);
            out.actions[i] = static_cast<std::int32_t>(menu.actions[i].code);
            out.conditions[i] = static_cast<std::int32_t>(menu.conditions[i].code);
            // This is the plain value, not the packed word of an undo record, so scrolling cannot
            // alter it.
            out.values[i] = menu.values[i].value;
        }
    }
    return content;
}

bool IsChanged(const EditorState& state) { return ContentOf(state) != state.savedContent; }

void MarkSaved(EditorState& state) { state.savedContent = ContentOf(state); }

}  // namespace kerumina
