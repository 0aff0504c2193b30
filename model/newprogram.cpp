/*
 * Resets the editor to its start-up state in place, with the snapshot taken before anything is
 * overwritten and the program marked as saved last.
 */
#include "model/newprogram.h"

#include "model/programcontent.h"
#include "model/record.h"
#include "model/tabrules.h"

namespace kerumina {

void NewProgram(EditorState& state) {
    TakeSnapshot(state);
    const EditorState start = MakeStartupState(state.valueLabelHeight);
    state.menus = start.menus;
    state.timeLabels = start.timeLabels;
    state.repeatLabel = start.repeatLabel;
    state.paletteTabs = start.paletteTabs;
    state.menuTabs = start.menuTabs;
    // Kept aside because the next assignment replaces the whole view.
    const int transferPosition = state.view.transferPosition;
    state.view = start.view;
    state.view.transferPosition = transferPosition;
    state.dropTarget = {};
    state.popupTarget = {};
    SelectPaletteTab(state, 0);
    SelectMenuTab(state, 0);
    MarkSaved(state);
}

}  // namespace kerumina
