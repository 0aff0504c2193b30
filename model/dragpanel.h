#pragma once
// Where the panel of a dragged palette item lies under the pointer (client
// coordinates): a marker item's small picture hangs centred on the cursor,
// any other item starts exactly over its palette item and keeps the point it
// was grabbed by. The panel's rectangle is what the drop target is aimed with.

#include <string>

#include "model/editorstate.h"
#include "model/geometry.h"
#include "model/palette.h"

namespace kerumina {

inline constexpr int kMarkerPanelSize = 28;  // the marker picture's own size

struct DragPanelPlace {
    Rect panel;
    int grabX = 0;
    int grabY = 0;
    bool marker = false;
};

// The drag starts with the pointer at (x, y) over the item lying at itemRect.
DragPanelPlace StartDragPanel(const PaletteItem& item, Rect itemRect, int x, int y);
// The pointer moved to (x, y): the panel's new rectangle.
Rect FollowDragPanel(const DragPanelPlace& place, int x, int y);
// The caption on the panel: a time item shows its own preset's seconds; others none.
std::string DragPanelCaption(const EditorState& state, const PaletteItem& item);

}  // namespace kerumina
