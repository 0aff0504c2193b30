#include "model/placement.h"

#include "model/cellops.h"
#include "model/palette.h"
#include "model/record.h"

namespace kerumina {
namespace {

bool SensorReferenceSet(const EditorState& state) {
    return MenuAt(state, kMenuMain).conditions[0].code == kSensorReferenceCode;
}

// Lowest marker position of MenuMain holding this kind, or -1.
int FirstMarkerOfKind(const EditorState& state, int k) {
    const RobotMenu& main = MenuAt(state, kMenuMain);
    for (int i = 0; i < main.markerCount; ++i)
        if (ItemKind(main.markers[static_cast<std::size_t>(i)].code) == k) return i;
    return -1;
}

bool CanPlaceMarker(const EditorState& state, int k, int menu, int index) {
    if (menu != kMenuMain || index < 0 || index > MenuAt(state, menu).lastMarker()) return false;
    if (IsBlocked(MenuAt(state, menu).markers[static_cast<std::size_t>(index)].code)) return false;
    const int repeatStart = FirstMarkerOfKind(state, kind::kRepeatStart);
    if (k == kind::kRepeatStart) return repeatStart < 0;
    return FirstMarkerOfKind(state, kind::kRepeat) < 0 && repeatStart >= 0 && index > repeatStart;
}

bool CanPlaceCondition(const EditorState& state, CellCode code, const RobotMenu& menu, int index) {
    const auto s = static_cast<std::size_t>(index);
    const CellCode cell = menu.conditions[s].code;
    if (IsBlocked(cell) || cell == kSensorReferenceCode) return false;
    // A blocked ActionCell counts as holding something.
    const bool hasAction = menu.actions[s].code != kEmptyCode;
    if (ItemKind(code) == kind::kTime) return hasAction;
    const int item = ItemIndex(code);
    if (item == kSensorReferenceIndex) return index == 0;
    return item < kSensorReferenceIndex && hasAction && SensorReferenceSet(state);
}

}  // namespace

bool CanPlace(const EditorState& state, CellCode code, int menu, Row row, int index) {
    if (menu < 0 || menu != ShownMenu(state)) return false;
    if (ItemRow(code) != row) return false;
    if (row == Row::Marker) return CanPlaceMarker(state, ItemKind(code), menu, index);

    const RobotMenu& shown = MenuAt(state, menu);
    if (index < 0 || index > shown.lastStep()) return false;
    if (row == Row::Action) return !IsBlocked(shown.actions[static_cast<std::size_t>(index)].code);
    return CanPlaceCondition(state, code, shown, index);
}

void ClearDropTarget(EditorState& state) {
    state.dropTarget.menu = -1;
    state.dropTarget.step = -1;
}

bool DropOnTarget(EditorState& state, CellCode code, Picture picture) {
    const DropTarget target = state.dropTarget;
    ClearDropTarget(state);
    if (!target.valid() || !IsMenuIndex(target.menu)) return false;
    RobotMenu& menu = MenuAt(state, target.menu);
    const int limit = target.row == Row::Marker ? menu.lastMarker() : menu.lastStep();
    if (target.step > limit) return false;

    TakeSnapshot(state);
    const auto s = static_cast<std::size_t>(target.step);
    menu.cell(target.row, target.step) = {code, picture};
    const int k = ItemKind(code);

    if (target.row == Row::Action) {
        if (k == kind::kBasic) {
            // A new action starts with the default time condition, time item 1.
            const ValueText& time = state.timeLabels[0];
            const PaletteItem& defaultTime = kPaletteItems[kDefaultTimeItem];
            menu.conditions[s] = {defaultTime.code, defaultTime.picture};
            menu.values[s].place = ValueLabelPlace(state, target.step);
            menu.values[s].caption = time.caption;
            menu.values[s].value = time.value;
            menu.values[s].visible = true;
            if (IsBlocked(menu.markers[s].code)) menu.markers[s] = kEmptyMarkerCell;
        } else if (k == kind::kSub1Call || k == kind::kSub2Call || k == kind::kTouch) {
            EmptyValueLabel(menu.values[s]);
            menu.conditions[s] = kBlockedGridCell;
        }
    } else if (target.row == Row::Condition) {
        if (k == kind::kTime) {
            const auto j = static_cast<std::size_t>(TimePresetOf(code));
            if (j < state.timeLabels.size()) {
                menu.values[s].caption = state.timeLabels[j].caption;  // copied, not formatted anew
                menu.values[s].value = state.timeLabels[j].value;
                menu.values[s].place = ValueLabelPlace(state, target.step);
                menu.values[s].visible = true;
            }
        } else if (k == kind::kSensor) {
            if (ItemIndex(code) == kSensorReferenceIndex) {
                // The sensor reference is a Step of its own.
                menu.markers[s] = kBlockedMarkerCell;
                menu.actions[s] = kBlockedGridCell;
            }
            EmptyValueLabel(menu.values[s]);
        }
    }
    return true;
}

void UpdateDropTarget(EditorState& state, CellCode dragged, const Rect& panel) {
    const int xs[4] = {panel.left, panel.right(), panel.left, panel.right()};
    const int ys[4] = {panel.top, panel.top, panel.bottom(), panel.bottom()};
    constexpr Rect area = VisibleGridArea();
    for (int c = 0; c < 4; ++c) {
        if (!area.contains(xs[c], ys[c])) {
            ClearDropTarget(state);
            return;
        }
    }

    // A menu whose box is hidden shows no cells to drop on.
    const int m = ShownMenu(state);
    if (!IsMenuIndex(m) || !state.view.menuBoxVisible[static_cast<std::size_t>(m)]) {
        ClearDropTarget(state);
        return;
    }
    const RobotMenu& menu = MenuAt(state, m);
    const std::optional<Row> itemRow = ItemRow(dragged);
    if (!itemRow) {
        ClearDropTarget(state);
        return;
    }
    const Row row = *itemRow;
    const int count = row == Row::Marker ? menu.markerCount : menu.stepCount;

    int hits = 0;
    int found = -1;
    for (int i = 0; i < count && hits < 2; ++i) {
        if (!CanPlace(state, dragged, m, row, i)) continue;
        const Rect cell = grid::CellRect(row, i).translated(-menu.scrollPos, 0);
        for (int c = 0; c < 4; ++c) {
            if (cell.contains(xs[c], ys[c])) {
                ++hits;
                found = i;
                break;
            }
        }
    }

    if (hits != 1) {
        ClearDropTarget(state);
        return;
    }
    DropTarget& target = state.dropTarget;
    if (target.menu == m && target.step == found && target.row == row) return;
    target = {m, found, row};
}

}  // namespace kerumina
