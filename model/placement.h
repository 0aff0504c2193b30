#pragma once
// Which cell may take a dragged palette item, the drop itself with its
// follow-ups in the same Step, and the hit test that finds the one eligible
// cell under the dragged icon.

#include "model/editorstate.h"

namespace kerumina {

// Why an item may not go into a cell, in the words a child reads.
enum class PlaceRefusal : std::uint8_t {
    None,
    MenuNotShown,         // the menu is not the one shown
    NoSuchCell,           // past the menu's last Step or marker
    NotAnItem,            // a code no palette item has
    ActionRowOnly,        // an action outside the action row
    ConditionRowOnly,     // a time or light-sensor item outside the condition row
    MarkerRowOnly,        // a repeat or repeat start outside the marker row
    MarkersInMainOnly,    // a repeat or repeat start in a sub menu
    BlockedCell,          // a cell that is not used (crossed out)
    ReferenceStep,        // the condition cell of the sensor reference's Step
    NeedsAction,          // a condition in a Step without an action
    NeedsSensorReference, // a light sensor before the reference is in Step 1
    ReferenceInStep1Only, // the sensor reference outside Step 1
    ReferenceSet,         // the sensor reference where it already is
    OneRepeatStart,       // a second repeat start
    OneRepeat,            // a second repeat
    RepeatAfterStart,     // a repeat without a repeat start in front of it
    TwoCells,             // the dragged icon touches two cells that could take it
    StepsFull,            // pasted Steps would push Steps off the menu's end
    CallInSubMenu,        // a sub menu call or the touch sensor pasted into a sub menu
};

// Why an item with this code may not go into that cell of the shown menu;
// None when it may.
PlaceRefusal WhyNotPlace(const EditorState& state, CellCode code, int menu, Row row, int index);
// The sentence for a refusal (UTF-8); empty for None.
const char* PlaceRefusalText(PlaceRefusal refusal);

// True when an item with this code may go into that cell of the shown menu.
inline bool CanPlace(const EditorState& state, CellCode code, int menu, Row row, int index) {
    return WhyNotPlace(state, code, menu, row, index) == PlaceRefusal::None;
}

// No target; the target frame of every menu is hidden.
void ClearDropTarget(EditorState& state);

// The drop of an item (code and the picture the cell will show) on the
// current DropTarget: snapshot, cell, follow-ups. Clears the target. Returns
// false, changing nothing, when there is no target.
bool DropOnTarget(EditorState& state, CellCode code, Picture picture);

// The hit test for one position of the dragged icon. panel is the icon's
// rectangle in the viewport coordinates of the shown scroll box (0,0 is the
// box's visible top-left corner; the visible grid is the box's client area
// above the flat scroll bar). Sets or clears the DropTarget; allocates nothing.
void UpdateDropTarget(EditorState& state, CellCode dragged, const Rect& panel);

// Why the drop of an icon at `panel` (as for UpdateDropTarget) finds no cell:
// the cell of any row under the icon's centre and the rule that refuses it
// there. None, and no cell, when the icon is not over the grid's cells.
PlaceRefusal WhyNoTarget(const EditorState& state, CellCode dragged, const Rect& panel, CellRef& cell);

// The visible grid area in viewport coordinates.
constexpr Rect VisibleGridArea() { return {0, 0, grid::kBoxWidth, grid::kBoxHeight - grid::kFlatScrollbarHeight}; }

}  // namespace kerumina
