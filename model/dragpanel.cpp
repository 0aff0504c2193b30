/*
 * Places a dragged item's panel by storing once where the pointer holds it and subtracting that
 * offset from each later pointer position.
 */
#include "model/dragpanel.h"

namespace kerumina {

DragPanelPlace StartDragPanel(const PaletteItem& item, Rect itemRect, int x, int y) {
    DragPanelPlace place;
    place.marker = ItemRow(item.code) == Row::Marker;
    if (place.marker) {
        place.panel = {0, 0, kMarkerPanelSize, kMarkerPanelSize};
        place.grabX = kMarkerPanelSize / 2;
    } else {
        place.panel = itemRect;
        place.grabX = x - itemRect.left;
        place.grabY = y - itemRect.top;
    }
    // The marker panel lies at the origin until this call; pressed at (100, 50) it moves to left
    // 86, top 36. Another item's panel stays on itemRect.
    place.panel = FollowDragPanel(place, x, y);
    return place;
}

std::string DragPanelCaption(const EditorState& state, const PaletteItem& item) {
    if (ItemKind(item.code) != kind::kTime) return {};
    return state.timeLabels[static_cast<std::size_t>(TimePresetOf(item.code))].caption;
}

Rect FollowDragPanel(const DragPanelPlace& place, int x, int y) {
    Rect panel = place.panel;
    panel.left = x - place.grabX;
    panel.top = y - place.grabY - (place.marker ? panel.height / 2 : 0);
    return panel;
}

}  // namespace kerumina
