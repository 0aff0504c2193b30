#pragma once
// The rules that keep the palette tabs and the menu tabs consistent, the grid
// scroll bar and the transfer-position panel.

#include "model/editorstate.h"

namespace kerumina {

// What follows a new selection of the palette tabs (the page shown, the sub
// menu tabs) and of the menu tabs (the menu shown, its scroll bar, row titles,
// the palette's pages); both wait while the start-up guard is up.
void PaletteTabChanged(EditorState& state);
void MenuTabChanged(EditorState& state);
// Set a selection through the tab control: clamp, store, run the handler.
void SelectPaletteTab(EditorState& state, int index);
void SelectMenuTab(EditorState& state, int index);

void SyncGridScrollbar(EditorState& state, int menu);
void ScrollGrid(EditorState& state, int position);  // the grid scroll bar moved
// Largest scroll position of a menu's scroll box (range - client width, at least 0).
int ScrollLimit(int menu);

void SetTransferPosition(EditorState& state, int position);  // 0 .. 100
int ClockImageTop(const EditorState& state);  // 120 - p
int DataImageTop(const EditorState& state);   // 220 + p
// The two target pictures' left and size; their tops are the two above.
inline constexpr Rect kTransferImageRect{48, 0, 110, 109};
// Where the two target pictures (and the transfer's flashing patches) lie in
// the transfer-position panel shown at `zoom`, in the panel's screen pixels.
// The robot's sensors do not grow with the zoom: the pictures and the space
// between them keep their design size, the pair centred where the zoomed
// design puts its centre.
struct TransferPatchPlaces {
    Rect clock;
    Rect data;
};
TransferPatchPlaces TransferPatchesAt(const EditorState& state, Zoom zoom);

}  // namespace kerumina
