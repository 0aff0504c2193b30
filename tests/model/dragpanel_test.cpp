// The dragged item's panel: grabbed where pressed, or a marker centred on the pointer.
#include "model/dragpanel.h"

#include <gtest/gtest.h>

#include "model/presets.h"

namespace kerumina {
namespace {

const PaletteItem& ItemWith(CellCode code) {
    for (const PaletteItem& item : kPaletteItems)
        if (item.code == code) return item;
    // The fallback keeps the returned reference bound to a real element when no item has the code.
    return kPaletteItems[0];
}

TEST(DragPanel, AnItemKeepsItsGrabAndAMarkerHangsCentred) {
    const PaletteItem& forward = ItemWith(kForwardCode);
    const Rect itemRect{300, 40, forward.place.width, forward.place.height};
    const DragPanelPlace item = StartDragPanel(forward, itemRect, 310, 50);
    EXPECT_EQ(item.panel.left, 300);
    EXPECT_EQ(item.panel.top, 40);
    // The press was 10 pixels right of and below the panel's corner and that offset is kept, so a
    // pointer at 410, 250 puts the corner at 400, 240.
    const Rect moved = FollowDragPanel(item, 410, 250);
    EXPECT_EQ(moved.left, 400);
    EXPECT_EQ(moved.top, 240);
    EXPECT_EQ(moved.width, forward.place.width);

    const PaletteItem& start = ItemWith(kRepeatStartCode);
    // A marker ignores where it was grabbed: the item's corner at 300, 40 has no part in the
    // result, only the pointer and kMarkerPanelSize.
    const DragPanelPlace marker = StartDragPanel(start, {300, 40, 55, 56}, 310, 50);
    EXPECT_TRUE(marker.marker);
    EXPECT_EQ(marker.panel.width, kMarkerPanelSize);
    EXPECT_EQ(marker.panel.left, 310 - kMarkerPanelSize / 2);
    EXPECT_EQ(marker.panel.top, 50 - kMarkerPanelSize / 2);
    const Rect markerMoved = FollowDragPanel(marker, 100, 100);
    EXPECT_EQ(markerMoved.left, 100 - kMarkerPanelSize / 2);
    EXPECT_EQ(markerMoved.top, 100 - kMarkerPanelSize / 2);
}

TEST(DragPanel, ATimeItemCarriesItsPresetsSeconds) {
    EditorState state = MakeStartupState();
    // The caption is read from the state and not from the item table, so preset 2 changed to 35
    // tenths shows as 3.5.
    SetTimePreset(state, 2, 35);
    EXPECT_EQ(DragPanelCaption(state, ItemWith(TimeItemCode(2))), "3.5");
    EXPECT_EQ(DragPanelCaption(state, ItemWith(kForwardCode)), "");
    EXPECT_EQ(DragPanelCaption(state, ItemWith(kRepeatCode)), "");
}

}  // namespace
}  // namespace kerumina
