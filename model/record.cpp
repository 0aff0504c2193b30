#include "model/record.h"

#include <algorithm>
#include <utility>

#include "model/captions.h"
#include "model/programcontent.h"
#include "model/cellops.h"
#include "model/palette.h"
#include "model/tabrules.h"

namespace kerumina {
namespace {

std::uint8_t ValueKindOf(const RobotMenu& menu, int step) {
    const auto s = static_cast<std::size_t>(step);
    if (ItemKind(menu.actions[s].code) == kind::kRepeat) return kValueKindCount;
    if (ItemKind(menu.conditions[s].code) == kind::kTime) return kValueKindTime;
    return kValueKindNone;
}

// The label's place in its scroll box as the box shows it now, packed above
// the value byte; the arithmetic wraps like the 32-bit word it fills.
std::int32_t PackedValueWord(const ValueLabel& label, int scrollPos) {
    const auto top = static_cast<std::uint32_t>(label.place.top);
    const auto left = static_cast<std::uint32_t>(label.place.left - scrollPos);
    const auto value = static_cast<std::uint32_t>(label.value);
    return static_cast<std::int32_t>(top * 0x1000000U + left * 0x100U + value);
}

// Blocked is tested before any kind; a code whose kind does not belong in
// the row, or names no palette item, leaves the picture as it was. A repeat
// item in an ActionCell (only a file can put it there) shows its palette picture.
Picture GridPicture(Row row, CellCode code, Picture current) {
    if (code == kEmptyCode) return Picture::EmptyCell;
    if (IsBlocked(code)) return Picture::BlockedCell;
    const bool fitsRow = ItemRow(code) == row || (row == Row::Action && ItemKind(code) == kind::kRepeat);
    Picture picture = current;
    if (fitsRow && PalettePictureOf(code, picture)) return picture;
    return current;
}

void RebuildValueLabel(EditorState& state, ValueLabel& label, int step, std::int32_t word, std::uint8_t valueKind) {
    label.value = static_cast<std::int32_t>(static_cast<std::uint32_t>(word) & 0xFFU);
    if (label.value == 0) {
        label.visible = false;
        return;
    }
    label.place = ValueLabelPlace(state, step);
    if (valueKind == kValueKindTime) label.caption = FormatTime(label.value);
    if (valueKind == kValueKindCount) label.caption = FormatCount(label.value);
    label.visible = true;
}

void RefreshMenu(EditorState& state, int m) {
    RobotMenu& menu = MenuAt(state, m);
    const ConstRecordMenu rec = MenuOf(std::as_const(state.workingRecord()), m);
    for (int k = 0; k < menu.markerCount; ++k) {
        Cell& marker = menu.markers[static_cast<std::size_t>(k)];
        marker.code = static_cast<CellCode>(rec.markers[static_cast<std::size_t>(k)]);
        marker.picture = MarkerPicture(marker.code, marker.picture);
    }
    for (int k = 0; k < menu.stepCount; ++k) {
        const auto i = static_cast<std::size_t>(k);
        Cell& action = menu.actions[i];
        action.code = static_cast<CellCode>(rec.actions[i]);
        action.picture = GridPicture(Row::Action, action.code, action.picture);
        Cell& condition = menu.conditions[i];
        condition.code = static_cast<CellCode>(rec.conditions[i]);
        condition.picture = GridPicture(Row::Condition, condition.code, condition.picture);
        RebuildValueLabel(state, menu.values[i], k, rec.values[i], rec.valueKinds[i]);
    }
}

}  // namespace

ProgramRecord CaptureRecord(const EditorState& state, bool packAllPlaces) {
    ProgramRecord record;
    for (int j = 0; j < kTimePresetCount; ++j)
        record.timePresets[static_cast<std::size_t>(j)] = state.timeLabels[static_cast<std::size_t>(j)].value;
    record.repeatCount = state.repeatLabel.value;

    for (int m = 0; m < kMenuCount; ++m) {
        const RobotMenu& menu = MenuAt(state, m);
        const RecordMenu rec = MenuOf(record, m);
        const bool pack = packAllPlaces || m != kMenuMain;
        for (std::size_t k = 0; k < rec.markers.size(); ++k)
            rec.markers[k] = static_cast<std::int32_t>(menu.markers[k].code);
        for (std::size_t k = 0; k < rec.actions.size(); ++k) {
            rec.actions[k] = static_cast<std::int32_t>(menu.actions[k].code);
            rec.conditions[k] = static_cast<std::int32_t>(menu.conditions[k].code);
            rec.values[k] = pack ? PackedValueWord(menu.values[k], menu.scrollPos) : menu.values[k].value;
            rec.valueKinds[k] = ValueKindOf(menu, static_cast<int>(k));
        }
    }
    record.paletteTab = static_cast<std::uint8_t>(state.paletteTabs.selection() & 0xFF);
    record.menuTab = static_cast<std::uint8_t>(state.menuTabs.selection() & 0xFF);
    return record;
}

namespace {

void PushHistory(EditorState& state, const ProgramRecord& record) {
    if (state.snapshotCount == kUndoDepth) {
        // The oldest snapshot goes; the others move down one slot.
        std::move(state.records.begin() + 2, state.records.end(), state.records.begin() + 1);
    } else {
        ++state.snapshotCount;
    }
    state.records[state.snapshotCount] = record;
}

void PushRedo(EditorState& state, const ProgramRecord& record) {
    // Undo and Redo only move records between the two lists, which together
    // hold at most ten; the guard keeps the bound whatever a caller did.
    if (state.redoCount == kUndoDepth) {
        std::move(state.redoRecords.begin() + 1, state.redoRecords.end(), state.redoRecords.begin());
        --state.redoCount;
    }
    state.redoRecords[state.redoCount++] = record;
}

}  // namespace

void TakeSnapshot(EditorState& state) {
    PushHistory(state, CaptureRecord(state, false));
    state.redoCount = 0;  // a new change: what was undone cannot come back
    UpdateUndoMenu(state);
}

void Undo(EditorState& state) {
    if (state.snapshotCount == 0) return;
    PushRedo(state, CaptureRecord(state, false));
    state.records[0] = state.records[state.snapshotCount];
    --state.snapshotCount;
    RefreshFromRecord(state, true);
    UpdateUndoMenu(state);
}

void Redo(EditorState& state) {
    if (state.redoCount == 0) return;
    PushHistory(state, CaptureRecord(state, false));
    state.records[0] = state.redoRecords[--state.redoCount];
    // The record holds the tabs shown when the Undo took it away.
    RefreshFromRecord(state, false);
    UpdateUndoMenu(state);
}

void ForgetRedo(EditorState& state) {
    state.redoCount = 0;
    UpdateUndoMenu(state);
}

void UpdateUndoMenu(EditorState& state) {
    state.undoEnabled = state.snapshotCount > 0;
    state.redoEnabled = state.redoCount > 0;
}

void RefreshFromRecord(EditorState& state, bool fromUndo) {
    const ProgramRecord& working = state.workingRecord();
    for (int j = 0; j < kTimePresetCount; ++j) {
        ValueText& label = state.timeLabels[static_cast<std::size_t>(j)];
        label.value = working.timePresets[static_cast<std::size_t>(j)];
        label.caption = FormatTime(label.value);
    }
    state.repeatLabel.value = working.repeatCount;
    state.repeatLabel.caption = FormatCount(working.repeatCount);

    for (int m = 0; m < kMenuCount; ++m) RefreshMenu(state, m);

    // After an undo the tabs follow the newest snapshot still held, not the
    // one just restored.
    int paletteTab = working.paletteTab;
    int menuTab = working.menuTab;
    if (fromUndo) {
        const int n = state.snapshotCount;
        paletteTab = n <= 1 ? 0 : state.records[static_cast<std::size_t>(n)].paletteTab;
        menuTab = n <= 1 ? 0 : state.records[static_cast<std::size_t>(n)].menuTab;
    }
    SelectPaletteTab(state, paletteTab);
    SelectMenuTab(state, menuTab);
}

}  // namespace kerumina

namespace kerumina {

void ApplyLoadedRecord(EditorState& state, const ProgramRecord& record, bool saved) {
    state.workingRecord() = record;
    RefreshFromRecord(state, /*fromUndo=*/false);
    ForgetRedo(state);  // the program came from elsewhere: nothing undone can come back
    if (saved) MarkSaved(state);
}

}  // namespace kerumina
