#pragma once
// The mouse side of a palette drag: a left press arms it, a move of more than
// 10 pixels starts it, the left release ends it.

namespace kerumina {

enum class MouseButton { Left, Right, Middle };

struct DragState {
    bool dragging = false;
    int pendingDrag = 0;  // 10 from a left press until the drag starts or the button is released
    int pressX = 0;
    int pressY = 0;
    bool ignoreNextPress = false;  // set by the double-click handlers
};

void PaletteMouseDown(DragState& drag, MouseButton button, int x, int y);
// True when this move starts the drag (the caller then runs BeginDrag).
bool PaletteMouseMove(DragState& drag, int x, int y);
// True when this release ends a running drag (the caller then drops).
bool PaletteMouseRelease(DragState& drag, MouseButton button);

}  // namespace kerumina
