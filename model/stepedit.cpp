#include "model/stepedit.h"

#include "model/cellops.h"
#include "model/palette.h"
#include "model/record.h"

namespace kerumina {
namespace {

bool IsInMenu(const RobotMenu& menu, const CellRef& cell) {
    const int last = cell.row == Row::Marker ? menu.lastMarker() : menu.lastStep();
    return cell.index >= 0 && cell.index <= last;
}

// The popup target when it is a cell of the shown menu; the commands edit
// nothing else.
RobotMenu* TargetMenu(EditorState& state) {
    const CellRef& target = state.popupTarget;
    const int m = ShownMenu(state);
    if (!IsMenuIndex(m) || target.menu != m || !IsInMenu(MenuAt(state, m), target)) return nullptr;
    return &MenuAt(state, m);
}

// Everything of Step s but a repeat or repeat-start marker goes.
void ClearStep(RobotMenu& menu, int s) {
    const auto i = static_cast<std::size_t>(s);
    menu.actions[i] = kEmptyGridCell;
    menu.conditions[i] = kEmptyGridCell;
    EmptyValueLabel(menu.values[i]);
    if (IsBlocked(menu.markers[i].code)) menu.markers[i] = kEmptyMarkerCell;
}

// Copies a ValueLabel's text, value and visibility; the place is its own Step's.
void CopyValueLabel(const EditorState& state, const ValueLabel& from, ValueLabel& to, int toStep) {
    to.caption = from.caption;
    to.value = from.value;
    to.visible = from.visible;
    to.place = ValueLabelPlace(state, toStep);
}

}  // namespace

int FindStep(const EditorState& state, const CellRef& cell) {
    const int m = ShownMenu(state);
    if (!IsMenuIndex(m) || cell.menu != m) return -1;
    const RobotMenu& menu = MenuAt(state, m);
    // Marker position 24 of MenuMain belongs to no Step.
    return cell.index >= 0 && cell.index <= menu.lastStep() ? cell.index : -1;
}

void ClearRepeatMarkers(EditorState& state, CellCode code) {
    if (ItemKind(code) != kind::kRepeatStart) return;
    const int m = ShownMenu(state);
    if (!IsMenuIndex(m)) return;
    RobotMenu& menu = MenuAt(state, m);
    for (int i = 0; i < menu.markerCount; ++i) {
        Cell& marker = menu.markers[static_cast<std::size_t>(i)];
        if (ItemKind(marker.code) == kind::kRepeat) marker = kEmptyMarkerCell;
    }
}

bool CanClear(const EditorState& state, const CellRef& cell) {
    if (!IsMenuIndex(cell.menu)) return false;
    const RobotMenu& menu = MenuAt(state, cell.menu);
    if (!IsInMenu(menu, cell)) return false;
    const CellCode code = menu.cell(cell.row, cell.index).code;
    return !IsEmpty(code) && !IsBlocked(code);
}

std::optional<CellRef> ValueLabelPopupCell(const EditorState& state, int step) {
    const int m = ShownMenu(state);
    if (!IsMenuIndex(m)) return std::nullopt;
    const RobotMenu& menu = MenuAt(state, m);
    const int e = step >= 0 && step <= menu.lastStep() ? step : 0;
    const auto i = static_cast<std::size_t>(e);
    if (ItemKind(menu.actions[i].code) == kind::kRepeat) return CellRef{m, Row::Action, e};
    if (ItemKind(menu.conditions[i].code) == kind::kTime) return CellRef{m, Row::Condition, e};
    return std::nullopt;
}

void ClearItem(EditorState& state) {
    TakeSnapshot(state);
    RobotMenu* menu = TargetMenu(state);
    if (menu == nullptr) return;
    const CellRef target = state.popupTarget;
    Cell& cell = menu->cell(target.row, target.index);
    const std::optional<Row> itemRow = ItemRow(cell.code);
    if (!itemRow) return;

    if (*itemRow == Row::Marker) {
        ClearRepeatMarkers(state, cell.code);
        // A repeat item in an ActionCell (only a file can put it there) is
        // cleared by the marker rule: code 0 and its ConditionCell and count
        // left; it shows the empty picture of its own row.
        cell = target.row == Row::Marker ? kEmptyMarkerCell : kEmptyGridCell;
        return;
    }
    if (target.row == Row::Marker) {
        // An action or condition code in a MarkerCell comes only from a
        // foreign file; it belongs to no Step, so only the cell empties.
        cell = kEmptyMarkerCell;
        return;
    }
    // Clearing an action or a condition empties both cells of the Step alike.
    ClearStep(*menu, target.index);
}

void DeleteStep(EditorState& state) {
    TakeSnapshot(state);
    RobotMenu* menu = TargetMenu(state);
    if (menu == nullptr) return;
    const int s = FindStep(state, state.popupTarget);
    if (s < 0) return;
    // Deleting the repeat-start marker's Step takes the repeat marker with it.
    ClearRepeatMarkers(state, menu->markers[static_cast<std::size_t>(s)].code);

    const int lastMarker = menu->lastMarker();
    for (int k = s; k < lastMarker; ++k)
        menu->markers[static_cast<std::size_t>(k)] = menu->markers[static_cast<std::size_t>(k + 1)];
    menu->markers[static_cast<std::size_t>(lastMarker)] = kEmptyMarkerCell;

    const int last = menu->lastStep();
    for (int k = s; k < last; ++k) {
        const auto to = static_cast<std::size_t>(k);
        const auto from = to + 1;
        menu->actions[to] = menu->actions[from];
        menu->conditions[to] = menu->conditions[from];
        CopyValueLabel(state, menu->values[from], menu->values[to], k);
    }
    const auto l = static_cast<std::size_t>(last);
    menu->actions[l] = kEmptyGridCell;
    menu->conditions[l] = kEmptyGridCell;
    EmptyValueLabel(menu->values[l]);
}

void InsertStep(EditorState& state) {
    TakeSnapshot(state);
    RobotMenu* menu = TargetMenu(state);
    if (menu == nullptr) return;
    const int p = FindStep(state, state.popupTarget);
    if (p < 0) return;

    // Only marker positions p..last move: MenuMain's position 24 keeps its marker.
    for (int k = menu->lastStep() - 1; k >= p; --k) {
        const auto from = static_cast<std::size_t>(k);
        const auto to = from + 1;
        menu->markers[to] = menu->markers[from];
        menu->actions[to] = menu->actions[from];
        menu->conditions[to] = menu->conditions[from];
        CopyValueLabel(state, menu->values[from], menu->values[to], k + 1);
    }
    const auto i = static_cast<std::size_t>(p);
    menu->markers[i] = kEmptyMarkerCell;
    menu->actions[i] = kEmptyGridCell;
    menu->conditions[i] = kEmptyGridCell;
    EmptyValueLabel(menu->values[i]);
}

}  // namespace kerumina
