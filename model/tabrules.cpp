#include "model/tabrules.h"

#include <algorithm>

#include "model/cellops.h"

namespace kerumina {
namespace {

int HorizontalRange(int menu) { return menu == kMenuMain ? grid::MainMenuRange() : grid::SubMenuRange(); }

}  // namespace

void PaletteTabChanged(EditorState& state) {
    const int a = state.paletteTabs.absoluteTabIndex();
    state.view.basicPageVisible = a == 0;
    state.view.advancedPageVisible = a == 1;
    // The advanced items belong to MenuMain only, so the sub menu tabs go.
    if (a != 0) {
        state.menuTabs.hideTab(kMenuSub1);
        state.menuTabs.hideTab(kMenuSub2);
    } else {
        state.menuTabs.showTab(kMenuSub1);
        state.menuTabs.showTab(kMenuSub2);
    }
}

void MenuTabChanged(EditorState& state) {
    // a is the number of tabs when the selection points past the shown ones:
    // then no menu is shown and nothing below may index one with it.
    const int a = state.menuTabs.absoluteTabIndex();
    for (int m = 0; m < kMenuCount; ++m) state.view.menuBoxVisible[static_cast<std::size_t>(m)] = a == m;
    state.view.sensorReferenceItemVisible = a == kMenuMain;
    SyncGridScrollbar(state, a);
    state.view.gridScrollbarVisible = a == kMenuMain;
    SelectPaletteTab(state, 0);
    if (a > 0) {
        state.paletteTabs.hideTab(1);
        state.view.markerRowTitle = a == kMenuSub1 ? Picture::RowTitleSub1Marker : Picture::RowTitleSub2Marker;
        state.view.actionRowTitle = Picture::RowTitleSubAction;
    } else {
        state.paletteTabs.showTab(1);
        state.view.markerRowTitle = Picture::RowTitleMainMarker;
        state.view.actionRowTitle = Picture::RowTitleMainAction;
    }
}

void SelectPaletteTab(EditorState& state, int index) {
    state.paletteTabs.setSelection(index);
    PaletteTabChanged(state);
}

void SelectMenuTab(EditorState& state, int index) {
    state.menuTabs.setSelection(index);
    MenuTabChanged(state);
}

void SyncGridScrollbar(EditorState& state, int menu) {
    if (!IsMenuIndex(menu)) return;
    ScrollRange& bar = state.view.gridScrollbar;
    bar.minimum = 0;
    bar.maximum = HorizontalRange(menu) - grid::kScrollbarOffset;
    bar.position = std::clamp(MenuAt(state, menu).scrollPos, bar.minimum, bar.maximum);
}

void ScrollGrid(EditorState& state, int position) {
    state.view.gridScrollbar.position = position;
    const int menu = ShownMenu(state);
    if (!IsMenuIndex(menu)) return;
    // The box stops at its own limit; the last positions of the bar show the same view.
    MenuAt(state, menu).scrollPos = std::clamp(position, 0, ScrollLimit(menu));
}

int ScrollLimit(int menu) {
    if (!IsMenuIndex(menu)) return 0;
    return std::max(0, HorizontalRange(menu) - grid::kBoxWidth);
}

void SetTransferPosition(EditorState& state, int position) {
    state.view.transferPosition = std::clamp(position, 0, 100);
}

int ClockImageTop(const EditorState& state) { return 120 - state.view.transferPosition; }
int DataImageTop(const EditorState& state) { return 220 + state.view.transferPosition; }

TransferPatchPlaces TransferPatchesAt(const EditorState& state, Zoom zoom) {
    const Rect clock = kTransferImageRect.translated(0, ClockImageTop(state));
    const Rect data = kTransferImageRect.translated(0, DataImageTop(state));
    // The pair's centre in design units, doubled to stay whole.
    const int centreX2 = 2 * clock.left + clock.width;
    const int centreY2 = clock.top + data.bottom();
    const int dx = (Zoomed(centreX2, zoom) - centreX2) / 2;
    const int dy = (Zoomed(centreY2, zoom) - centreY2) / 2;
    return {clock.translated(dx, dy), data.translated(dx, dy)};
}

}  // namespace kerumina
