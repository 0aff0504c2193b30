/*
 * Turns each user command into a rule, a lambda that calls the editing functions on the one
 * EditorState held here, and answers with an Outcome: a refusal or none, and which parts changed.
 * Commands pass through run, which notes the state before the rule and compares it afterwards.
 * Those that edit cells, Steps or presets mostly use edit, a layer inside run that takes a
 * needless undo snapshot back. Mouse drags, the keyboard's carried item and the value dialog span
 * several calls, so their progress lives in members between them.
 */
#include "model/editsession.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "model/cellops.h"
#include "model/newprogram.h"
#include "model/palette.h"
#include "model/placement.h"
#include "model/presets.h"
#include "model/programcontent.h"
#include "model/record.h"
#include "model/stepedit.h"
#include "model/steppaste.h"
#include "model/tabrules.h"

namespace kerumina {
namespace {

constexpr int kWheelNotch = 120;  // angle delta of one wheel notch

// No range check here: callers test IsItem first, or pass a carried index that pickUp accepted.
const PaletteItem& Item(int item) { return kPaletteItems[static_cast<std::size_t>(item)]; }
bool IsItem(int item) { return item >= 0 && item < kPaletteItemCount; }

// The view as one comparable value. ViewState lacks the tab selections, the hidden tabs and each
// menu's scroll position, so they are gathered beside it. The defaulted comparison takes in
// whatever field is added, but the constructor has to fill it.
struct ViewMark {
    ViewState view;
    int paletteTab = 0;
    int menuTab = 0;
    std::array<int, kMenuCount> scroll{};
    std::array<bool, 2> hiddenPaletteTabs{};
    std::array<bool, kMenuCount> hiddenMenuTabs{};

    explicit ViewMark(const EditorState& s)
        : view(s.view), paletteTab(s.paletteTabs.selection()), menuTab(s.menuTabs.selection()) {
        for (int m = 0; m < kMenuCount; ++m) {
            scroll[static_cast<std::size_t>(m)] = s.menus[static_cast<std::size_t>(m)].scrollPos;
            hiddenMenuTabs[static_cast<std::size_t>(m)] = s.menuTabs.isHidden(m);
        }
        for (int t = 0; t < 2; ++t) hiddenPaletteTabs[static_cast<std::size_t>(t)] = s.paletteTabs.isHidden(t);
    }
    friend bool operator==(const ViewMark&, const ViewMark&) = default;
};

// Without a target the row means nothing, so two empty targets count as the same even when one
// still says Marker and the other Action. Otherwise a leftover row would be reported as a change.
bool SameTarget(const DropTarget& a, const DropTarget& b) {
    return a.menu == b.menu && a.step == b.step && (!a.valid() || a.row == b.row);
}

}  // namespace

// The switch has no default, so a compiler that warns about unhandled enumerators can point at a
// new Refusal without a text. The return after it serves values outside the enum.
const char* RefusalText(Refusal refusal) {
    switch (refusal) {
    case Refusal::None:
        return "";
    case Refusal::NothingToUndo:
        return "元に戻す操作はありません";
    case Refusal::NothingToRedo:
        return "やり直す操作はありません";
    case Refusal::NoTarget:
        return "置ける場所がありません";
    case Refusal::NotHere:
        return "ここには置けません";
    case Refusal::NoSuchRow:
        return "このメニューには置く行がありません";
    case Refusal::NotShown:
        return "表示されていません";
    case Refusal::NothingToClear:
        return "消去するものがありません";
    case Refusal::NoStep:
        return "ここにはステップがありません";
    case Refusal::NothingToPaste:
        return "貼り付けるものがありません";
    case Refusal::NotOurSteps:
        return "クリップボードの中身は、ケルミナのステップではありません";
    case Refusal::NotCopyable:
        return "このステップはコピーできません";
    }
    return "";
}

// What the state looked like before a command, to tell what it changed.
struct EditSession::Before {
    // Everything is copied, not referenced, because the rule alters the session in place and the
    // comparison needs the old values.
    explicit Before(const EditSession& s)
        : content(ContentOf(s.state_)),
          view(s.state_),
          target(s.state_.dropTarget),
          keys(s.keys_),
          dragging(s.drag_.dragging),
          file(s.currentFile_),
          changed(s.changed()),
          undo(s.state_.undoEnabled),
          redo(s.state_.redoEnabled),
          snapshots(s.state_.snapshotCount),
          redoCount(s.state_.redoCount) {}

    // Compares by value, so a rule that writes back what was there reports nothing.
    Changes against(const EditSession& s) const {
        Changes c;
        c.program = content != ContentOf(s.state_);
        c.view = !(view == ViewMark(s.state_));
        c.target = !SameTarget(target, s.state_.dropTarget);
        c.keys = keys.carried != s.keys_.carried || keys.paletteItem != s.keys_.paletteItem ||
                 !(keys.gridCell == s.keys_.gridCell);
        c.drag = dragging != s.drag_.dragging;
        // Also true when the path stays the same but the program goes from saved to changed or
        // back, as with the first edit after a save.
        c.file = file != s.currentFile_ || changed != s.changed();
        c.history = undo != s.state_.undoEnabled || redo != s.state_.redoEnabled ||
                    snapshots != s.state_.snapshotCount || redoCount != s.state_.redoCount;
        return c;
    }

    ProgramContent content;
    ViewMark view;
    DropTarget target;
    KeyboardState keys;
    bool dragging;
    std::string file;
    bool changed;
    bool undo;
    bool redo;
    std::uint8_t snapshots;
    std::uint8_t redoCount;
};

// Every command: the rule, then what follows from it for a carried item
// (it ends when its menu is no longer shown, else it is aimed again at the
// focused cell), then what changed.
template <class Rule>
Outcome EditSession::run(Rule rule) {
    // Has to come before the rule. The second half looks at the carried item after the rule, so
    // pickUp needs no aiming of its own and a rule that sets carried to -1 skips the step.
    const Before before(*this);
    Outcome outcome;
    outcome.refusal = rule();
    if (keys_.carried >= 0) {
        // selectMenuTab leaves gridCell as it was, so switching to another menu that way ends the
        // carry here. stepMenuTab refreshes gridCell within its rule, so there the carry can go
        // on.
        if (keys_.gridCell.menu != ShownMenu(state_)) {
            keys_.carried = -1;
            ClearDropTarget(state_);
        } else {
            AimAt(state_, Item(keys_.carried).code, keys_.gridCell);
        }
    }
    // Taken after the aiming above, so a drop target that moved with the carried item is reported
    // too.
    outcome.changes = before.against(*this);
    return outcome;
}

template <class Rule>
Outcome EditSession::edit(Rule rule) {
    // Both are kept before the rule: the history to put back if the content stays the same, the
    // selection to tell whether the rule chose a new one, as a paste does.
    const History history = keepHistory();
    const StepSelection selection = state_.view.selection;
    // The history is put back inside the rule given to run, so a command without effect does not
    // report a changed history either.
    return run([&] {
        const Refusal refusal = rule();
        // Steps that moved leave a selection pointing at others.
        if (ContentOf(state_) != history.content && state_.view.selection == selection) state_.view.selection = {};
        dropSnapshotIfSame(history);
        return refusal;
    });
}

// Copies all the undo records but of the redo side only the count. Giving that count back is
// enough only as long as taking a snapshot leaves redoRecords themselves in place.
EditSession::History EditSession::keepHistory() const {
    return {state_.records, state_.snapshotCount, state_.redoCount, ContentOf(state_)};
}

// Does nothing once the content differs, for then the snapshot is wanted. With equal content it
// puts slots 1 to 10 back, which is harmless when the rule took no snapshot.
void EditSession::dropSnapshotIfSame(const History& history) {
    if (ContentOf(state_) != history.content) return;
    // The working record (slot 0) is the live one; only the history goes back.
    std::copy(history.records.begin() + 1, history.records.end(), state_.records.begin() + 1);
    state_.snapshotCount = history.snapshotCount;
    state_.redoCount = history.redoCount;
    // Comes after both counts are back, since undoEnabled and redoEnabled are not restored by hand
    // here.
    UpdateUndoMenu(state_);
}

// After an undo or redo, shows a menu in which something changed. The tabs passed in are those
// from before the step. Say the palette was on its second page with MenuMain shown: a change in
// MenuMain brings that page back, while a change only in the first sub menu selects that menu and
// leaves the palette on the basic page.
void EditSession::keepViewAfterHistoryStep(int paletteTab, int menuTab, const ProgramContent& before) {
    const ProgramContent after = ContentOf(state_);
    std::array<bool, kMenuCount> changed{};
    int firstChanged = -1;
    for (int m = 0; m < kMenuCount; ++m) {
        changed[static_cast<std::size_t>(m)] =
            before.menus[static_cast<std::size_t>(m)] != after.menus[static_cast<std::size_t>(m)];
        if (changed[static_cast<std::size_t>(m)] && firstChanged < 0) firstChanged = m;
    }
    // The basic page shows every menu tab, so a menu's shown position is its
    // index there; selecting a menu puts the palette on the basic page.
    SelectPaletteTab(state_, 0);
    SelectMenuTab(state_, menuTab);
    const int shown = ShownMenu(state_);
    // The shown menu wins if it changed too: with menus 1 and 2 both changed and 2 shown, the view
    // stays at 2. With 0 shown it goes to 1, the first changed.
    if (firstChanged >= 0 && (shown < 0 || !changed[static_cast<std::size_t>(shown)])) {
        SelectMenuTab(state_, firstChanged);
        if (firstChanged == kMenuMain) SelectPaletteTab(state_, paletteTab);
        return;
    }
    if (shown == kMenuMain) SelectPaletteTab(state_, paletteTab);
}

EditSession::EditSession(int valueLabelHeight) : state_(MakeStartupState(valueLabelHeight)) {}

bool EditSession::changed() const { return IsChanged(state_); }

// Uses run, not edit, so whatever NewProgram does to the undo history stands, even if the program
// was empty already.
Outcome EditSession::newProgram() {
    return run([&] {
        NewProgram(state_);
        currentFile_.clear();
        return Refusal::None;
    });
}

// The rule moves from `path`, so run may call it only once. Both openProgram and restoreProgram
// end here; the saved flag and the path are all that sets them apart.
Outcome EditSession::replaceProgram(const ProgramRecord& record, std::string path, bool saved) {
    return run([&] {
        ApplyLoadedRecord(state_, record, saved);
        currentFile_ = std::move(path);
        return Refusal::None;
    });
}

Outcome EditSession::openProgram(const ProgramRecord& record, const std::string& path) {
    return replaceProgram(record, path, /*saved=*/true);
}

// A restored program belongs to no file: the path becomes empty and the record is applied as not
// saved.
Outcome EditSession::restoreProgram(const ProgramRecord& record) { return replaceProgram(record, {}, /*saved=*/false); }

// Writes nothing to disk; it only notes the current content and path as the saved ones.
Outcome EditSession::savedAs(const std::string& path) {
    return run([&] {
        MarkSaved(state_);
        currentFile_ = path;
        return Refusal::None;
    });
}

Outcome EditSession::undo() {
    return run([&] {
        // Tested before anything is touched, so a refused undo leaves tabs and program alone.
        if (state_.snapshotCount == 0) return Refusal::NothingToUndo;
        // Read before Undo, because keepViewAfterHistoryStep needs the tabs the user was looking
        // at, not those the step leaves behind. The same holds for redo.
        const int paletteTab = state_.paletteTabs.selection(), menuTab = state_.menuTabs.selection();
        const ProgramContent before = ContentOf(state_);
        Undo(state_);
        keepViewAfterHistoryStep(paletteTab, menuTab, before);
        return Refusal::None;
    });
}

Outcome EditSession::redo() {
    return run([&] {
        if (state_.redoCount == 0) return Refusal::NothingToRedo;
        const int paletteTab = state_.paletteTabs.selection(), menuTab = state_.menuTabs.selection();
        const ProgramContent before = ContentOf(state_);
        Redo(state_);
        keepViewAfterHistoryStep(paletteTab, menuTab, before);
        return Refusal::None;
    });
}

// Through edit, so a reset that alters no content leaves the undo history as it was.
Outcome EditSession::resetMenus() {
    return edit([&] {
        ResetMenus(state_);
        return Refusal::None;
    });
}

Outcome EditSession::resetTimes() {
    return edit([&] {
        ResetTimes(state_);
        return Refusal::None;
    });
}

// clearItem, deleteStep and insertStep take no cell, so the popup target is to be set here before
// them. The cell is stored unchecked.
Outcome EditSession::aimPopup(const CellRef& cell) {
    return run([&] {
        state_.popupTarget = cell;
        return Refusal::None;
    });
}

bool EditSession::canClear(const CellRef& cell) const { return CanClear(state_, cell); }

// Never refuses; whether something was cleared shows only in the Outcome's changes.
Outcome EditSession::clearItem() {
    return edit([&] {
        ClearItem(state_);
        return Refusal::None;
    });
}

Outcome EditSession::deleteStep() {
    return edit([&] {
        DeleteStep(state_);
        return Refusal::None;
    });
}

Outcome EditSession::insertStep() {
    return edit([&] {
        InsertStep(state_);
        return Refusal::None;
    });
}

Outcome EditSession::clearCell(const CellRef& cell) {
    return edit([&] {
        // Checked before popupTarget is written, so a refused clear keeps the earlier target.
        // ClearItem then finds the cell through popupTarget.
        if (!CanClear(state_, cell)) return Refusal::NothingToClear;
        state_.popupTarget = cell;
        ClearItem(state_);
        return Refusal::None;
    });
}

// First half of a value edit; endValueEdit is the second, with the dialog between them. Returns
// the value the dialog starts with, or 0 for an index that is no palette item, in which case
// nothing is touched.
int EditSession::beginValueEdit(int item, bool fromDoubleClick) {
    if (!IsItem(item)) return 0;
    // A pending drag is cancelled before the dialog.
    PaletteMouseRelease(drag_, MouseButton::Left);
    // The next press on the palette, whatever its button, uses this flag up instead of arming a
    // drag.
    if (fromDoubleClick) drag_.ignoreNextPress = true;
    // Must precede BeginValueEdit, which takes the snapshot. Kept in a member because the decision
    // to drop that snapshot falls in a later call.
    valueEditHistory_ = keepHistory();
    return BeginValueEdit(state_, Item(item).code);
}

// An empty `value` means the dialog was cancelled. A value for an item that is neither a time nor
// the repeat item is ignored.
Outcome EditSession::endValueEdit(int item, std::optional<int> value) {
    return run([&] {
        if (IsItem(item) && value) {
            // For example, TimeItemCode(3) is 0x32823: bits 4 to 7 give kind 2, a time item, and
            // bits 0 to 3 give index 3, the preset to set.
            const CellCode code = Item(item).code;
            if (ItemKind(code) == kind::kTime)
                SetTimePreset(state_, ItemIndex(code), *value);
            else if (ItemKind(code) == kind::kRepeat)
                SetRepeatCount(state_, *value);
        }
        // Cancelled, or OK with the value it had: the snapshot begin took goes.
        if (valueEditHistory_) dropSnapshotIfSame(*valueEditHistory_);
        // Emptied so that a later end without a begin cannot put an outdated history back.
        valueEditHistory_.reset();
        return Refusal::None;
    });
}

Outcome EditSession::selectPaletteTab(int shownPosition) {
    return run([&] {
        SelectPaletteTab(state_, shownPosition);
        return Refusal::None;
    });
}

Outcome EditSession::selectMenuTab(int shownPosition) {
    return run([&] {
        SelectMenuTab(state_, shownPosition);
        return Refusal::None;
    });
}

Outcome EditSession::showGrid() {
    return run([&] {
        // When ShownMenu gives -1 there is no menu to match the scroll bar to, and it stays as it
        // is.
        if (const int shown = ShownMenu(state_); shown >= 0) SyncGridScrollbar(state_, shown);
        return Refusal::None;
    });
}

Outcome EditSession::scrollGrid(int position) {
    return run([&] {
        ScrollGrid(state_, position);
        return Refusal::None;
    });
}

Outcome EditSession::turnWheel(int angleDelta, int pixelDelta) {
    return run([&] {
        // While a drag holds the mouse the grid stays still, so the hit test
        // matches what is on the screen; while the keys carry an item it
        // moves only with the carried item, so the target stays in view.
        if (!state_.view.gridScrollbarVisible || keys_.carried >= 0 || drag_.dragging) return Refusal::None;
        int step = 0;
        // A pixel delta wins over the angle delta and leaves the remainder alone. Both are
        // negated, so a positive delta moves the position towards the minimum.
        if (pixelDelta != 0) {
            step = -pixelDelta;
        } else {
            // Collects fractions of a notch so that fine wheels lose nothing. If the pitch were
            // 50, four deltas of 30 would give 1500 / 120 = 12 with 60 left, then 1560 / 120 = 13
            // with 0 left, then the same again: 50 in all, just like one full notch. Division and
            // remainder both keep the sign, so the other direction works alike.
            wheelRemainder_ += angleDelta * grid::kStepPitch;
            step = -(wheelRemainder_ / kWheelNotch);
            wheelRemainder_ %= kWheelNotch;
        }
        if (step == 0) return Refusal::None;
        const ScrollRange& bar = state_.view.gridScrollbar;
        ScrollGrid(state_, std::clamp(bar.position + step, bar.minimum, bar.maximum));
        return Refusal::None;
    });
}

Outcome EditSession::setTransferPosition(int position) {
    return run([&] {
        SetTransferPosition(state_, position);
        return Refusal::None;
    });
}

Outcome EditSession::setZoom(Zoom zoom) {
    return run([&] {
        // What is stored is the zoom NearestZoom picks, which need not be the percentage asked
        // for.
        state_.view.zoom = NearestZoom(zoom.percent);
        return Refusal::None;
    });
}

// A mouse drag runs pressItem, moveItem, aimDrag, releaseItem. The press only arms it; which item
// is meant is settled by the move that starts the drag.
Outcome EditSession::pressItem(MouseButton button, int x, int y) {
    return run([&] {
        PaletteMouseDown(drag_, button, x, y);
        return Refusal::None;
    });
}

Outcome EditSession::moveItem(int item, int x, int y) {
    return run([&] {
        // True for just one move of a drag, the one that passes the threshold: after a press at x
        // 100, 110 does not start it and 111 does. The item is fixed then, and the panel of an
        // earlier drag is forgotten.
        if (PaletteMouseMove(drag_, x, y)) {
            draggedItem_ = item;
            aimedPanel_.reset();
        }
        return Refusal::None;
    });
}

Outcome EditSession::aimDrag(const Rect& panel) {
    return run([&] {
        if (!drag_.dragging || !IsItem(draggedItem_)) return Refusal::None;
        // Remembered even if no cell accepts the item, so that releaseItem can explain the refusal
        // from the same rectangle.
        aimedPanel_ = panel;
        UpdateDropTarget(state_, Item(draggedItem_).code, panel);
        return Refusal::None;
    });
}

Outcome EditSession::releaseItem(MouseButton button) {
    // The rule can return only a Refusal, so the detail leaves it through these two variables and
    // is copied into the Outcome afterwards.
    PlaceRefusal why = PlaceRefusal::None;
    CellRef cell;
    Outcome outcome = edit([&] {
        if (!PaletteMouseRelease(drag_, button) || !IsItem(draggedItem_)) return Refusal::None;
        const PaletteItem& item = Item(draggedItem_);
        // Forgotten before the drop is tried, so each way out below leaves no dragged item. `item`
        // refers to the palette table and stays valid.
        draggedItem_ = -1;
        const std::optional<Rect> panel = std::exchange(aimedPanel_, std::nullopt);
        if (DropOnTarget(state_, item.code, DragPicture(item))) return Refusal::None;
        // Without an aimDrag since the drag began there is no panel to judge, and `why` stays
        // None.
        if (panel) why = WhyNoTarget(state_, item.code, *panel, cell);
        // Takes the outline away after a failed drop as well.
        ClearDropTarget(state_);
        return Refusal::NoTarget;
    });
    outcome.why = why;
    outcome.refusedCell = cell;
    return outcome;
}

Outcome EditSession::focusPaletteItem(int item) {
    return run([&] {
        // An item that is not shown gives way to the first one that is; a negative result means
        // the page has none to focus.
        if (!PaletteItemShown(state_, item)) item = FirstPaletteItem(state_);
        if (item < 0) return Refusal::NotShown;
        keys_.paletteItem = item;
        return Refusal::None;
    });
}

Outcome EditSession::movePaletteFocus(int item, NavKey key) {
    return focusPaletteItem(MovePaletteFocus(state_, item, key));
}

Outcome EditSession::stepPaletteTab(int delta) {
    return run([&] {
        // A negative result means there is no tab to go to. The focus still moves to the first
        // item of the page that stays.
        if (const int next = StepTabSelection(state_.paletteTabs, delta); next >= 0) SelectPaletteTab(state_, next);
        const int first = FirstPaletteItem(state_);
        if (first < 0) return Refusal::NotShown;
        keys_.paletteItem = first;
        return Refusal::None;
    });
}

Outcome EditSession::stepMenuTab(int delta) {
    return run([&] {
        if (const int next = StepTabSelection(state_.menuTabs, delta); next >= 0) SelectMenuTab(state_, next);
        // Refreshed even if the tab did not change, and before run compares gridCell with the
        // shown menu.
        const CellRef cell = GridFocusCell(state_, keys_.gridCell);
        if (cell.menu < 0) return Refusal::NotShown;
        keys_.gridCell = cell;
        return Refusal::None;
    });
}

Outcome EditSession::pickUp(int item) {
    return run([&] {
        // All checks come before keys_ is written, so a refused pick-up keeps the focus and an
        // item already carried.
        if (!PaletteItemShown(state_, item)) return Refusal::NotShown;
        const Row row = *ItemRow(Item(item).code);  // every palette item has one
        // Keeps the focused menu and index but asks for the row this item belongs in. An answer in
        // another row means the item has no place in this menu.
        const CellRef cell = GridFocusCell(state_, {keys_.gridCell.menu, row, keys_.gridCell.index});
        if (cell.menu < 0 || cell.row != row) return Refusal::NoSuchRow;
        keys_.carried = item;
        keys_.paletteItem = item;
        keys_.gridCell = cell;
        const int position = ScrollToShow(state_, cell);
        if (position != state_.view.gridScrollbar.position) ScrollGrid(state_, position);
        return Refusal::None;
    });
}

Outcome EditSession::focusCell(const CellRef& cell) {
    return run([&] {
        // The focus can enter only the menu on screen; a cell of another menu is refused and the
        // old focus stays.
        if (cell.menu < 0 || cell.menu != ShownMenu(state_)) return Refusal::NotShown;
        keys_.gridCell = cell;
        const int position = ScrollToShow(state_, cell);
        if (position != state_.view.gridScrollbar.position) ScrollGrid(state_, position);
        return Refusal::None;
    });
}

Outcome EditSession::moveGridFocus(const CellRef& from, NavKey key) {
    return focusCell(MoveGridFocus(state_, from, key, keys_.carried >= 0));
}

Outcome EditSession::dropCarried(const CellRef& cell) {
    PlaceRefusal why = PlaceRefusal::None;
    Outcome outcome = edit([&] {
        if (keys_.carried < 0) return Refusal::NoTarget;
        const PaletteItem& item = Item(keys_.carried);
        // Aims afresh at the given cell, which need not be the focused one that run last aimed at.
        // On a refusal the item stays carried, and run aims it at the focused cell again.
        AimAt(state_, item.code, cell);
        if (!state_.dropTarget.valid()) {
            why = WhyNotPlace(state_, item.code, cell.menu, cell.row, cell.index);
            return Refusal::NotHere;
        }
        DropOnTarget(state_, item.code, DragPicture(item));
        // The palette focus goes to the item just placed. Setting carried to -1 inside the rule
        // keeps run from aiming it once more.
        keys_.paletteItem = keys_.carried;
        keys_.carried = -1;
        return Refusal::None;
    });
    outcome.why = why;
    if (why != PlaceRefusal::None) outcome.refusedCell = cell;
    return outcome;
}

Outcome EditSession::endCarry() {
    return run([&] {
        if (keys_.carried < 0) return Refusal::None;
        keys_.carried = -1;
        // Needed here, because run leaves the target alone once nothing is carried.
        ClearDropTarget(state_);
        return Refusal::None;
    });
}

// ---- Whole Steps: selection, copy, cut, paste, duplicate, move.

std::optional<std::pair<int, int>> EditSession::stepRange(const CellRef& at) const {
    // A Step inside the selection stands for all of it, any other for itself alone: with Steps 2
    // to 5 selected, 4 gives {2, 5} and 7 gives {7, 7}.
    const int step = FindStep(state_, at);
    if (step < 0) return std::nullopt;
    const StepSelection& selection = state_.view.selection;
    if (selection.valid() && selection.menu == at.menu && step >= selection.first() && step <= selection.last())
        return std::pair{selection.first(), selection.last()};
    return std::pair{step, step};
}

// The anchor stays while the extent moves. With the focus on Step 3, extending to 6 selects 3 to
// 6, and extending then to 1 selects 1 to 3. Without `extend` the selection is dropped and only
// the focus moves.
Refusal EditSession::select(const CellRef& to, bool extend) {
    const int step = FindStep(state_, to);
    if (step < 0) return Refusal::NoStep;
    StepSelection& selection = state_.view.selection;
    if (!extend) {
        selection = {};
    } else if (!selection.valid() || selection.menu != to.menu) {
        // From the Step the focus was on, when it was in this menu.
        const int from = keys_.gridCell.menu == to.menu ? FindStep(state_, keys_.gridCell) : -1;
        selection = {to.menu, from >= 0 ? from : step, step};
    } else {
        selection.extent = step;
    }
    // Written last, since the focus from before this call may supply the anchor above.
    keys_.gridCell = to;
    return Refusal::None;
}

Outcome EditSession::selectSteps(const CellRef& to, bool extend) {
    return run([&] { return select(to, extend); });
}

Outcome EditSession::extendSelection(const CellRef& from, int delta) {
    return run([&] {
        const int step = FindStep(state_, from);
        if (step < 0) return Refusal::NoStep;
        StepSelection& selection = state_.view.selection;
        // Started here, so that select finds a valid selection in this menu and moves only its
        // extent.
        if (!selection.valid() || selection.menu != from.menu) selection = {from.menu, step, step};
        // Stops at the menu's ends: in MenuMain, extent 23 plus 1 stays 23.
        const int extent = std::clamp(selection.extent + delta, 0, MenuAt(state_, from.menu).lastStep());
        // Markers are numbered by position, 25 of them against 24 Steps in MenuMain, so a marker
        // focus moves to the action row, where the index is a Step.
        select({from.menu, from.row == Row::Marker ? Row::Action : from.row, extent}, true);
        const int position = ScrollToShow(state_, keys_.gridCell);
        if (position != state_.view.gridScrollbar.position) ScrollGrid(state_, position);
        return Refusal::None;
    });
}

// The selected Steps, or the Step at `at`, become the copy.
Refusal EditSession::copyStepsAt(const CellRef& at) {
    const auto range = stepRange(at);
    if (!range) return Refusal::NoStep;
    std::optional<StepClip> clip = CopySteps(state_, at.menu, range->first, range->second);
    if (!clip) return Refusal::NotCopyable;
    // Replaced only once the new copy exists; a refusal keeps the previous one.
    copied_ = std::move(clip);
    return Refusal::None;
}

Outcome EditSession::copySteps(const CellRef& at) {
    return run([&] { return copyStepsAt(at); });
}

Outcome EditSession::copyWholeMenu(int menu) {
    return run([&] {
        if (!IsMenuIndex(menu)) return Refusal::NoStep;
        std::optional<StepClip> clip = CopyWholeMenu(state_, menu);
        if (!clip) return Refusal::NotCopyable;
        copied_ = std::move(clip);
        return Refusal::None;
    });
}

Outcome EditSession::cutSteps(const CellRef& at) {
    return edit([&] {
        const auto range = stepRange(at);
        // The copy must succeed before anything is cut. It also refuses when there is no range,
        // which is what makes the use of `range` below valid.
        if (const Refusal why = copyStepsAt(at); why != Refusal::None) return why;
        CutSteps(state_, at.menu, range->first, range->second);
        state_.view.selection = {};
        return Refusal::None;
    });
}

// `at` names the menu and the cell reported on refusal, while `atStep` says where the Steps go;
// duplicating and moving pass a different place there.
Outcome EditSession::pasteClip(const CellRef& at, const StepClip& clip, int atStep) {
    PlaceRefusal why = PlaceRefusal::None;
    Outcome outcome = edit([&] {
        const Pasted pasted = PasteSteps(state_, at.menu, atStep, clip);
        why = pasted.why;
        if (why != PlaceRefusal::None) return Refusal::NotHere;
        // Selects what was pasted: first 4 and count 3 give 4 to 6. A refused paste returns
        // earlier and leaves the selection alone.
        state_.view.selection = {at.menu, pasted.first, pasted.first + pasted.count - 1};
        return Refusal::None;
    });
    outcome.why = why;
    if (why != PlaceRefusal::None) outcome.refusedCell = at;
    return outcome;
}

// Pastes from the clipboard text, not from copied_. An empty text and one that ParseClip rejects
// are told apart, so the user gets a fitting message for each.
Outcome EditSession::pasteSteps(const CellRef& at, std::string_view clipboard) {
    const int step = FindStep(state_, at);
    if (step < 0) return run([] { return Refusal::NoStep; });
    if (clipboard.empty()) return run([] { return Refusal::NothingToPaste; });
    const std::optional<StepClip> clip = ParseClip(clipboard);
    if (!clip) return run([] { return Refusal::NotOurSteps; });
    return pasteClip(at, *clip, step);
}

Outcome EditSession::duplicateSteps(const CellRef& at) {
    const auto range = stepRange(at);
    if (!range) return run([] { return Refusal::NoStep; });
    // The clip is local, so duplicating does not replace what the user copied earlier.
    const std::optional<StepClip> clip = CopySteps(state_, at.menu, range->first, range->second);
    if (!clip) return run([] { return Refusal::NotCopyable; });
    // Behind the last Step, which "the Step at" cannot name: the paste
    // then says the menu is full.
    if (range->second + 1 > MenuAt(state_, at.menu).lastStep()) {
        Outcome full = run([] { return Refusal::NotHere; });
        full.why = PlaceRefusal::StepsFull;
        full.refusedCell = at;
        return full;
    }
    return pasteClip(at, *clip, range->second + 1);
}

// `boundary` is the Step index before which the range goes, so one past lastStep() means behind
// the last Step. A copy is refused there as full; a plain move is left to MoveSteps to judge, as
// it adds no Steps.
Outcome EditSession::moveSteps(const CellRef& from, int boundary, bool copy) {
    const auto range = stepRange(from);
    if (!range) return run([] { return Refusal::NoStep; });
    if (copy) {
        const std::optional<StepClip> clip = CopySteps(state_, from.menu, range->first, range->second);
        if (!clip) return run([] { return Refusal::NotCopyable; });
        if (boundary > MenuAt(state_, from.menu).lastStep()) {
            Outcome full = run([] { return Refusal::NotHere; });
            full.why = PlaceRefusal::StepsFull;
            full.refusedCell = from;
            return full;
        }
        return pasteClip(from, *clip, boundary);
    }
    PlaceRefusal why = PlaceRefusal::None;
    Outcome outcome = edit([&] {
        const Pasted moved = MoveSteps(state_, from.menu, range->first, range->second, boundary);
        why = moved.why;
        if (why != PlaceRefusal::None) return Refusal::NotHere;
        // The selection follows the Steps to their new place; on a refusal it stays where it was.
        state_.view.selection = {from.menu, moved.first, moved.first + moved.count - 1};
        return Refusal::None;
    });
    outcome.why = why;
    if (why != PlaceRefusal::None) outcome.refusedCell = from;
    return outcome;
}

}  // namespace kerumina
