#include "model/dragstate.h"

#include <cstdlib>

namespace kerumina {

namespace {
constexpr int kDragThreshold = 10;  // pixels the pointer must move beyond to start a drag
}

void PaletteMouseDown(DragState& drag, MouseButton button, int x, int y) {
    // The press that closes a double-click's dialog must not arm a drag.
    if (drag.ignoreNextPress) {
        drag.ignoreNextPress = false;
        return;
    }
    if (button != MouseButton::Left || drag.dragging) return;
    drag.pendingDrag = kDragThreshold;
    drag.pressX = x;
    drag.pressY = y;
}

bool PaletteMouseMove(DragState& drag, int x, int y) {
    if (drag.pendingDrag <= 0) return false;
    if (std::abs(x - drag.pressX) <= drag.pendingDrag && std::abs(y - drag.pressY) <= drag.pendingDrag) return false;
    drag.pendingDrag = 0;
    drag.dragging = true;
    return true;
}

bool PaletteMouseRelease(DragState& drag, MouseButton button) {
    drag.pendingDrag = 0;
    if (button != MouseButton::Left || !drag.dragging) return false;
    drag.dragging = false;
    return true;
}

}  // namespace kerumina
