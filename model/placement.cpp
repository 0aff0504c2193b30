/*
 * Decides which grid cell may take a palette item, tracks the cell under a dragged icon and
 * carries out the drop. During a drag UpdateDropTarget stores the one fitting cell in
 * state.dropTarget; DropOnTarget then uses that target up and adjusts the rest of the Step to
 * match. DropOnTarget does not ask the placing rules again, so whoever sets the target must have
 * checked them first. WhyNotPlace gives the reason for a refusal, WhyNoTarget picks the reason for
 * an icon that has no target, and PlaceRefusalText puts it into words.
 */
#include "model/placement.h"

#include "model/cellops.h"
#include "model/palette.h"
#include "model/record.h"

namespace kerumina {
namespace {

// One cell is enough to look at, because WhyNotCondition refuses the reference at any index but 0.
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

// `k` is either repeat start or repeat, the two kinds ItemRow sends to the marker row, so whatever
// is not a repeat start is judged as a repeat. The range test has to come before the markers are
// indexed.
PlaceRefusal WhyNotMarker(const EditorState& state, int k, int menu, int index) {
    if (menu != kMenuMain) return PlaceRefusal::MarkersInMainOnly;
    if (index < 0 || index > MenuAt(state, menu).lastMarker()) return PlaceRefusal::NoSuchCell;
    if (IsBlocked(MenuAt(state, menu).markers[static_cast<std::size_t>(index)].code)) return PlaceRefusal::BlockedCell;
    const int repeatStart = FirstMarkerOfKind(state, kind::kRepeatStart);
    if (k == kind::kRepeatStart) return repeatStart < 0 ? PlaceRefusal::None : PlaceRefusal::OneRepeatStart;
    if (FirstMarkerOfKind(state, kind::kRepeat) >= 0) return PlaceRefusal::OneRepeat;
    // The repeat must stand strictly after the start: with the start at 3, position 4 is accepted
    // and 3 is refused. With no start at all, every position is refused.
    return repeatStart >= 0 && index > repeatStart ? PlaceRefusal::None : PlaceRefusal::RepeatAfterStart;
}

// `index` must already be in range; WhyNotPlace checks that. The order of the tests decides which
// reason the user sees when several apply.
PlaceRefusal WhyNotCondition(const EditorState& state, CellCode code, const RobotMenu& menu, int index) {
    const auto s = static_cast<std::size_t>(index);
    const CellCode cell = menu.conditions[s].code;
    const int item = ItemIndex(code);
    const bool reference = ItemKind(code) == kind::kSensor && item == kSensorReferenceIndex;
    if (reference && index != 0) return PlaceRefusal::ReferenceInStep1Only;
    if (IsBlocked(cell)) return PlaceRefusal::BlockedCell;
    // Tested ahead of the general rules so that a reference Step gets its own reason instead of a
    // remark about actions or sensors.
    if (cell == kSensorReferenceCode) return reference ? PlaceRefusal::ReferenceSet : PlaceRefusal::ReferenceStep;
    // The reference needs no action in its Step, so it leaves before the tests that ask for one.
    if (reference) return PlaceRefusal::None;
    if (ItemKind(code) == kind::kSensor && item > kSensorReferenceIndex) return PlaceRefusal::NotAnItem;
    // Without the reference no Step takes a light sensor, so that is said first.
    if (ItemKind(code) == kind::kSensor && !SensorReferenceSet(state)) return PlaceRefusal::NeedsSensorReference;
    // A blocked ActionCell counts as holding something.
    if (menu.actions[s].code == kEmptyCode) return PlaceRefusal::NeedsAction;
    return PlaceRefusal::None;
}

}  // namespace

PlaceRefusal WhyNotPlace(const EditorState& state, CellCode code, int menu, Row row, int index) {
    // The sign test matters when ShownMenu is negative too: the two would compare equal and MenuAt
    // would get an invalid index.
    if (menu < 0 || menu != ShownMenu(state)) return PlaceRefusal::MenuNotShown;
    const std::optional<Row> home = ItemRow(code);
    if (!home) return PlaceRefusal::NotAnItem;
    // The refusal names the row the item belongs in, not the one it is over: a time item held over
    // the action row gives ConditionRowOnly.
    if (*home != row) {
        switch (*home) {
        case Row::Marker: return PlaceRefusal::MarkerRowOnly;
        case Row::Action: return PlaceRefusal::ActionRowOnly;
        case Row::Condition: return PlaceRefusal::ConditionRowOnly;
        }
    }
    // Branches off before the Step range test because the marker row has its own limit,
    // lastMarker().
    if (row == Row::Marker) return WhyNotMarker(state, ItemKind(code), menu, index);

    const RobotMenu& shown = MenuAt(state, menu);
    if (index < 0 || index > shown.lastStep()) return PlaceRefusal::NoSuchCell;
    // Only a blocked cell refuses an action; one that already holds an action is simply
    // overwritten.
    if (row == Row::Action)
        return IsBlocked(shown.actions[static_cast<std::size_t>(index)].code) ? PlaceRefusal::BlockedCell
                                                                              : PlaceRefusal::None;
    return WhyNotCondition(state, code, shown, index);
}

const char* PlaceRefusalText(PlaceRefusal refusal) {
    switch (refusal) {
    case PlaceRefusal::None: return "";
    case PlaceRefusal::MenuNotShown: return "このメニューは表示されていません";
    case PlaceRefusal::NoSuchCell: return "このメニューには、その場所はありません";
    case PlaceRefusal::NotAnItem: return "この項目は置けません";
    case PlaceRefusal::ActionRowOnly: return "ここには動作を置けません。動作は真ん中の段に置きます";
    case PlaceRefusal::ConditionRowOnly: return "ここには条件を置けません。時間とセンサーは下の段に置きます";
    case PlaceRefusal::MarkerRowOnly: return "ここにはリピートを置けません。リピートは上の段に置きます";
    case PlaceRefusal::MarkersInMainOnly: return "リピートは「メニュー」にだけ置けます";
    case PlaceRefusal::BlockedCell: return "ここは使えない場所です";
    case PlaceRefusal::ReferenceStep: return "センサー基準のステップには条件を置けません";
    case PlaceRefusal::NeedsAction: return "条件は、先に動作を置いたステップに置けます";
    case PlaceRefusal::NeedsSensorReference: return "光センサーは、ステップ 1 に基準を置いてから使えます";
    case PlaceRefusal::ReferenceInStep1Only: return "センサー基準はステップ 1 にだけ置けます";
    case PlaceRefusal::ReferenceSet: return "センサー基準はもう置いてあります";
    case PlaceRefusal::OneRepeatStart: return "リピート開始点はひとつだけです";
    case PlaceRefusal::OneRepeat: return "リピートはひとつだけです";
    case PlaceRefusal::RepeatAfterStart: return "リピートはリピート開始点より後ろに置きます";
    case PlaceRefusal::TwoCells: return "2 つのマスにかかっています。置きたいマスの上で離してください";
    case PlaceRefusal::StepsFull: return "貼り付けるとステップが足りなくなります";
    case PlaceRefusal::CallInSubMenu: return "サブメニューには、サブメニューとタッチセンサーを置けません";
    }
    return "";
}

// The row keeps its old value, so it means nothing while menu and step are -1.
void ClearDropTarget(EditorState& state) {
    state.dropTarget.menu = -1;
    state.dropTarget.step = -1;
}

bool DropOnTarget(EditorState& state, CellCode code, Picture picture) {
    // Copied first because the next line resets the original. Clearing before any test means a
    // target serves one drop at most, even a failed one.
    const DropTarget target = state.dropTarget;
    ClearDropTarget(state);
    if (!target.valid() || !IsMenuIndex(target.menu)) return false;
    RobotMenu& menu = MenuAt(state, target.menu);
    const int limit = target.row == Row::Marker ? menu.lastMarker() : menu.lastStep();
    if (target.step > limit) return false;

    // Taken after the last test that can fail and before the first change, so a failed drop takes
    // no snapshot and a successful one keeps the state as it was before.
    TakeSnapshot(state);
    const auto s = static_cast<std::size_t>(target.step);
    menu.cell(target.row, target.step) = {code, picture};
    const int k = ItemKind(code);

    if (target.row == Row::Action) {
        // Whatever condition the Step had is replaced: a new action over a Step with time item 5
        // puts it back to time item 1. This also reopens a condition cell that a sub menu call or
        // touch sensor had blocked.
        if (k == kind::kBasic) {
            // A new action starts with the default time condition, time item 1.
            const ValueText& time = state.timeLabels[0];
            const PaletteItem& defaultTime = kPaletteItems[kDefaultTimeItem];
            menu.conditions[s] = {defaultTime.code, defaultTime.picture};
            menu.values[s].place = ValueLabelPlace(state, target.step);
            menu.values[s].caption = time.caption;
            menu.values[s].value = time.value;
            menu.values[s].visible = true;
            // Only a blocked marker is emptied; a repeat or repeat start above the Step stays.
            if (IsBlocked(menu.markers[s].code)) menu.markers[s] = kEmptyMarkerCell;
        } else if (k == kind::kSub1Call || k == kind::kSub2Call || k == kind::kTouch) {
            // These items take no condition. Blocking the cell makes WhyNotCondition answer
            // BlockedCell for a later time or sensor item.
            EmptyValueLabel(menu.values[s]);
            menu.conditions[s] = kBlockedGridCell;
        }
    } else if (target.row == Row::Condition) {
        if (k == kind::kTime) {
            const auto j = static_cast<std::size_t>(TimePresetOf(code));
            // A negative preset becomes a huge size_t, so this one test covers both ends; out of
            // range, the label is left as it was.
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
                // With marker and action blocked, WhyNotPlace refuses further items in those two
                // cells.
                menu.actions[s] = kBlockedGridCell;
            }
            // Runs for the reference and for ordinary sensors alike, as neither shows a time
            // value.
            EmptyValueLabel(menu.values[s]);
        }
    }
    return true;
}

// The target is worked out afresh from the icon's four corners, and it is cleared as soon as one
// corner leaves the visible area. Exactly one accepting cell must hold a corner. Example for
// actions, unscrolled: cell 0 covers x 31 to 87 and cell 1 starts at 102, so a 55-pixel icon with
// its left at 80 and top at 50 has corners at x 80 and 135, touches both and gets no target.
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
    // Two hits already settle that there is no single target, so the search stops there.
    for (int i = 0; i < count && hits < 2; ++i) {
        // Cells that would refuse the item do not count, so an icon touching one accepting and one
        // refusing cell still gets its target.
        if (!CanPlace(state, dragged, m, row, i)) continue;
        // Cells are laid out unscrolled while the icon is in visible coordinates: at scroll
        // position 71, action cell 1 moves from x 102 to 31.
        const Rect cell = grid::CellRect(row, i).translated(-menu.scrollPos, 0);
        for (int c = 0; c < 4; ++c) {
            if (cell.contains(xs[c], ys[c])) {
                ++hits;
                found = i;
                // An icon with several corners in the same cell counts as one hit.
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

// Goes by the icon's centre first, then by its corners. `cell` is set only when the centre lies in
// a cell; otherwise it stays at its default. None means there is nothing to explain.
PlaceRefusal WhyNoTarget(const EditorState& state, CellCode dragged, const Rect& panel, CellRef& cell) {
    cell = {};
    const int m = ShownMenu(state);
    if (!IsMenuIndex(m) || !state.view.menuBoxVisible[static_cast<std::size_t>(m)]) return PlaceRefusal::None;
    const int x = panel.left + panel.width / 2, y = panel.top + panel.height / 2;
    if (!VisibleGridArea().contains(x, y)) return PlaceRefusal::None;
    const RobotMenu& menu = MenuAt(state, m);
    // All three rows are searched, not just the item's own, so that an icon over the wrong row
    // gets the reason for that row.
    for (const Row row : {Row::Marker, Row::Action, Row::Condition}) {
        const int count = row == Row::Marker ? menu.markerCount : menu.stepCount;
        for (int i = 0; i < count; ++i) {
            if (!grid::CellRect(row, i).translated(-menu.scrollPos, 0).contains(x, y)) continue;
            cell = {m, row, i};
            const PlaceRefusal why = WhyNotPlace(state, dragged, m, row, i);
            // The cell could take it: the icon touched another that could too.
            return why == PlaceRefusal::None ? PlaceRefusal::TwoCells : why;
        }
    }
    // Between cells: it may touch two that could take it.
    const int xs[4] = {panel.left, panel.right(), panel.left, panel.right()};
    // The corner count of UpdateDropTarget again, for a centre in a gap: an icon 55 wide with its
    // left at 67 has its centre at 94, between action cells 0 and 1, yet its corners at 67 and 122
    // touch both.
    const int ys[4] = {panel.top, panel.top, panel.bottom(), panel.bottom()};
    for (int c = 0; c < 4; ++c)
        if (!VisibleGridArea().contains(xs[c], ys[c])) return PlaceRefusal::None;
    const std::optional<Row> itemRow = ItemRow(dragged);
    if (!itemRow) return PlaceRefusal::None;
    const Row row = *itemRow;
    const int count = row == Row::Marker ? menu.markerCount : menu.stepCount;
    int hits = 0;
    for (int i = 0; i < count; ++i) {
        if (!CanPlace(state, dragged, m, row, i)) continue;
        const Rect box = grid::CellRect(row, i).translated(-menu.scrollPos, 0);
        for (int c = 0; c < 4; ++c)
            if (box.contains(xs[c], ys[c])) {
                ++hits;
                break;
            }
    }
    // One hit or none gives no reason to report here.
    return hits > 1 ? PlaceRefusal::TwoCells : PlaceRefusal::None;
}

}  // namespace kerumina
