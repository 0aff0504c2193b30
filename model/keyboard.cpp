/*
 * Works out where the keyboard focus goes on the palette and in the grid, how far the grid scrolls
 * and where a carried item is aimed. Apart from AimAt, which sets or clears the drop target, the
 * functions only read the state and return an answer for the caller to apply. Palette moves go
 * through PaletteItemShown, so hidden items are skipped; grid moves take their bounds from
 * LastIndex, which for the marker row depends on whether an item is carried.
 */
#include "model/keyboard.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <span>

#include "model/cellops.h"
#include "model/palette.h"
#include "model/placement.h"
#include "model/tabrules.h"

namespace kerumina {
namespace {

// The order of the items on each page: the basic page as the table lists it;
// the advanced page left to right.
constexpr std::array<int, 22> kBasicOrder{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21};
constexpr std::array<int, 5> kAdvancedOrder{23, 22, 25, 24, 26};
// Keeps the focus frame off the grid's very edge after scrolling.
constexpr int kScrollMargin = 10;

// The basic page wins if both flags are set. -1 equals no item's page, so with no page shown
// PaletteItemShown refuses every item.
int ShownPage(const EditorState& state) {
    if (state.view.basicPageVisible) return 0;
    if (state.view.advancedPageVisible) return 1;
    return -1;
}

std::span<const int> PageOrder(int page) {
    if (page == 0) return kBasicOrder;
    return kAdvancedOrder;
}

int CentreX(int item) {
    const Rect& r = kPaletteItems[static_cast<std::size_t>(item)].place;
    return 2 * r.left + r.width;
}
int CentreY(int item) {
    const Rect& r = kPaletteItems[static_cast<std::size_t>(item)].place;
    return 2 * r.top + r.height;
}

// The nearest shown item below (down) or above; sideways distance counts
// double, so the item straight below wins over a diagonal neighbour.
// Centres are doubled to stay in integers.
int NearestVertically(const EditorState& state, int item, bool down) {
    // While best == item nothing has been found; the item can't pick itself, as its own dy is 0.
    // Down from item 0 (doubled centre 199, 134): item 3 scores 257 + 0 = 257, items 1 and 2 each
    // 129 + 2 * 96 = 321, so item 3 wins. On a tie the earlier item in page order stays.
    int best = item;
    int bestScore = 0;
    for (const int other : PageOrder(kPaletteItems[static_cast<std::size_t>(item)].page)) {
        if (!PaletteItemShown(state, other)) continue;
        const int dy = down ? CentreY(other) - CentreY(item) : CentreY(item) - CentreY(other);
        // Items of one row differ by a pixel in size; below means at least half an item lower.
        if (dy < kPaletteItems[static_cast<std::size_t>(item)].place.height) continue;
        const int score = dy + 2 * std::abs(CentreX(other) - CentreX(item));
        if (best == item || score < bestScore) {
            best = other;
            bestScore = score;
        }
    }
    return best;
}

int LastIndex(const EditorState& state, int menu, Row row, bool carrying) {
    const RobotMenu& m = MenuAt(state, menu);
    // Marker position 24 lies under the filler; only a carried marker item may go there.
    if (row == Row::Marker) return carrying ? m.lastMarker() : m.lastStep();
    return m.lastStep();
}

}  // namespace

bool PaletteItemShown(const EditorState& state, int item) {
    // Must come first, since item indexes the table in the next checks.
    if (item < 0 || item >= kPaletteItemCount) return false;
    if (kPaletteItems[static_cast<std::size_t>(item)].page != ShownPage(state)) return false;
    return kPaletteItems[static_cast<std::size_t>(item)].code != kSensorReferenceCode ||
           state.view.sensorReferenceItemVisible;
}

int FirstPaletteItem(const EditorState& state) {
    const int page = ShownPage(state);
    if (page < 0) return -1;
    for (const int item : PageOrder(page))
        if (PaletteItemShown(state, item)) return item;
    return -1;
}

int MovePaletteFocus(const EditorState& state, int item, NavKey key) {
    if (!PaletteItemShown(state, item)) return FirstPaletteItem(state);
    // Hidden items leave no gaps in this list. The item itself is shown, so count ends at 1 or
    // more and shown[count - 1] is valid.
    std::array<int, kPaletteItemCount> shown{};
    int count = 0;
    int at = 0;
    for (const int other : PageOrder(kPaletteItems[static_cast<std::size_t>(item)].page)) {
        if (!PaletteItemShown(state, other)) continue;
        if (other == item) at = count;
        shown[static_cast<std::size_t>(count++)] = other;
    }
    switch (key) {
    case NavKey::Left:
        return shown[static_cast<std::size_t>(std::max(at - 1, 0))];
    case NavKey::Right:
        return shown[static_cast<std::size_t>(std::min(at + 1, count - 1))];
    case NavKey::Home:
        return shown[0];
    case NavKey::End:
        return shown[static_cast<std::size_t>(count - 1)];
    case NavKey::Up:
        return NearestVertically(state, item, false);
    case NavKey::Down:
        return NearestVertically(state, item, true);
    }
    return item;
}

CellRef GridFocusCell(const EditorState& state, const CellRef& last) {
    const int menu = ShownMenu(state);
    if (!IsMenuIndex(menu)) return {};
    const Row row = last.row == Row::Marker && menu != kMenuMain ? Row::Action : last.row;
    // The limit is the one without a carry, so a marker focus left under the filler comes back to
    // the last Step.
    return {menu, row, std::clamp(last.index, 0, LastIndex(state, menu, row, false))};
}

CellRef MoveGridFocus(const EditorState& state, const CellRef& from, NavKey key, bool carrying) {
    if (!IsMenuIndex(from.menu)) return from;
    const int last = LastIndex(state, from.menu, from.row, carrying);
    CellRef to = from;
    switch (key) {
    case NavKey::Left:
        to.index = std::max(from.index - 1, 0);
        break;
    case NavKey::Right:
        to.index = std::min(from.index + 1, last);
        break;
    case NavKey::Home:
        to.index = 0;
        break;
    case NavKey::End:
        to.index = last;
        break;
    case NavKey::Up:
    case NavKey::Down: {
        if (carrying) break;
        // Row values run from 1 at the top to 3. Up from the action row (2) gives 1, which
        // MenuMain accepts; in a sub menu top is 2, so the focus stays.
        const int r = static_cast<int>(from.row) + (key == NavKey::Up ? -1 : 1);
        const int top = from.menu == kMenuMain ? static_cast<int>(Row::Marker) : static_cast<int>(Row::Action);
        if (r < top || r > static_cast<int>(Row::Condition)) break;
        to.row = static_cast<Row>(r);
        to.index = std::min(from.index, LastIndex(state, from.menu, to.row, false));
        break;
    }
    }
    return to;
}

int ScrollToShow(const EditorState& state, const CellRef& cell) {
    const int bar = state.view.gridScrollbar.position;
    if (!IsMenuIndex(cell.menu)) return bar;
    const int pos = MenuAt(state, cell.menu).scrollPos;
    const Rect r = grid::CellRect(cell.row, cell.index);
    int wanted = pos;
    // An action cell at Step 8 spans 599 to 656. With pos 0 the box ends at 623, so wanted becomes
    // 656 - 623 + 10 = 43.
    if (r.left < pos)
        wanted = r.left - kScrollMargin;
    else if (r.right() > pos + grid::kBoxWidth)
        wanted = r.right() - grid::kBoxWidth + kScrollMargin;
    if (wanted == pos) return bar;
    return std::clamp(wanted, 0, ScrollLimit(cell.menu));
}

void AimAt(EditorState& state, CellCode code, const CellRef& cell) {
    // The drop target takes index before row, the reverse of CellRef. A refused cell clears the
    // target, so no earlier aim is left behind.
    if (CanPlace(state, code, cell.menu, cell.row, cell.index))
        state.dropTarget = {cell.menu, cell.index, cell.row};
    else
        ClearDropTarget(state);
}

int StepTabSelection(const TabStrip& strip, int delta) {
    const int shown = strip.shownCount();
    if (shown < 2) return -1;
    const int from = std::clamp(strip.selection(), 0, shown - 1);
    // The remainder of a negative number is negative in C++, hence the second step: from 0 with
    // delta -1 and 3 tabs, -1 + 3 = 2, the last tab.
    return ((from + delta) % shown + shown) % shown;
}

}  // namespace kerumina
