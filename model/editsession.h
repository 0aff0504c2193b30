#pragma once
// The editing session: the program with its Undo and Redo history, what the
// editor shows of it (tabs, pages, scroll positions), a mouse drag and a
// keyboard carry in progress, and the file the program belongs to. Every
// user command is one function here that returns what it changed or, when
// the rules refuse it, why. A front end turns its events into these calls
// and shows the state again; it decides no rule of its own.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "model/dragstate.h"
#include "model/editorstate.h"
#include "model/keyboard.h"
#include "model/placement.h"
#include "model/programcontent.h"
#include "model/programrecord.h"
#include "model/stepclip.h"

namespace kerumina {

// The parts of the state a command changed, so a front end can re-show only those.
struct Changes {
    bool program = false;  // cells, values, presets, count: what a file keeps
    bool view = false;     // tabs, pages, scroll positions, transfer position, row titles
    bool target = false;   // the outlined drop target
    bool keys = false;     // the keyboard's places or what it carries
    bool drag = false;     // a mouse drag started or ended
    bool file = false;     // the current file, or whether the program counts as changed
    bool history = false;  // what Undo and Redo can do

    bool any() const { return program || view || target || keys || drag || file || history; }
};

// Why a command did nothing.
enum class Refusal {
    None,
    NothingToUndo,
    NothingToRedo,
    NoTarget,        // a drop with no cell outlined
    NotHere,         // the rules do not let the item go into this cell
    NoSuchRow,       // the shown menu has no row for the item
    NotShown,        // the palette item or cell is not on the page shown
    NothingToClear,  // "消去" on an empty cell
    NoStep,          // a Step command where no Step is
    NothingToPaste,  // nothing copied, or an empty clipboard
    NotOurSteps,     // a clipboard that holds no Steps of this editor
    NotCopyable,     // a Step only a foreign file could have made
};

// Words for a refusal, for the status line and screen readers; empty for None.
const char* RefusalText(Refusal refusal);

struct Outcome {
    Changes changes;
    Refusal refusal = Refusal::None;
    // A refused drop over a cell: the placement rule that refused and the cell.
    PlaceRefusal why = PlaceRefusal::None;
    CellRef refusedCell;

    // The sentence to show for a refusal: the placement rule's own when there
    // is one; empty when the command was done.
    const char* text() const { return why != PlaceRefusal::None ? PlaceRefusalText(why) : RefusalText(refusal); }

    bool done() const { return refusal == Refusal::None; }
};

class EditSession {
public:
    // The start state: an empty program, presets 1.0 … 9.0, count 005,
    // MenuMain and the basic palette page shown, no file. The ValueLabels'
    // height is the front end's (its font's line height).
    explicit EditSession(int valueLabelHeight = grid::kDefaultLabelHeight);

    const EditorState& state() const { return state_; }
    const KeyboardState& keys() const { return keys_; }
    const DragState& drag() const { return drag_; }
    // The palette item a mouse drag holds, or -1.
    int draggedItem() const { return drag_.dragging ? draggedItem_ : -1; }
    // The file the program belongs to, as the system's bytes; empty when none
    // (at start, after New and after a restore).
    const std::string& currentFile() const { return currentFile_; }
    // The program differs from the one last opened or saved.
    bool changed() const;

    // The one place that replaces the program. Each sets the program, the
    // current file, what counts as saved and the history together.
    //   New: one Undo brings the old program back; no file; unchanged.
    Outcome newProgram();
    //   A program read from `path` (Open, a dropped file, the command line,
    //   the recent list): that file becomes current; unchanged; nothing to redo.
    Outcome openProgram(const ProgramRecord& record, const std::string& path);
    //   A crash copy: no file (it was never saved anywhere), so it stays changed.
    Outcome restoreProgram(const ProgramRecord& record);
    // The program was written to `path` (Save or Save As): it counts as saved
    // and the file becomes current.
    Outcome savedAs(const std::string& path);

    Outcome undo();
    Outcome redo();
    Outcome resetMenus();  // "メニュー初期化"
    Outcome resetTimes();  // "時間初期化"

    // The grid's context menu works on the cell it was opened on.
    Outcome aimPopup(const CellRef& cell);
    bool canClear(const CellRef& cell) const;
    Outcome clearItem();   // "消去" on the popup's cell
    Outcome deleteStep();  // "１行削除"
    Outcome insertStep();  // "１行挿入"
    // The Delete key on a cell: "消去" there when it is enabled.
    Outcome clearCell(const CellRef& cell);

    // Whole Steps. A command at a cell works on the selected Steps when the
    // cell's Step is one of them, else on the cell's Step alone.
    //   Shift+click (extend) or a plain click on a cell: the selection.
    Outcome selectSteps(const CellRef& to, bool extend);
    //   Shift+Left / Shift+Right: the selection grows or shrinks by a Step
    //   and the focus goes with its extent.
    Outcome extendSelection(const CellRef& from, int delta);
    //   What a copy or cut took is copied() (and its bytes copiedBytes()).
    Outcome copySteps(const CellRef& at);
    Outcome copyWholeMenu(int menu);  // "メニュー全体をコピー"
    Outcome cutSteps(const CellRef& at);
    //   The clipboard's bytes of the editor's own kind, before the cell's
    //   Step (or into the empty Steps there); refused with the reason,
    //   never half done.
    Outcome pasteSteps(const CellRef& at, std::string_view clipboard);
    Outcome duplicateSteps(const CellRef& at);  // copy, then paste behind them
    //   A Step dragged by its number to the boundary in front of Step
    //   `boundary`; with copy (Ctrl held) a copy goes there.
    Outcome moveSteps(const CellRef& from, int boundary, bool copy);
    const std::optional<StepClip>& copied() const { return copied_; }
    std::string copiedBytes() const { return copied_ ? SerialiseClip(*copied_) : std::string(); }
    // The Steps a command at the cell works on, or none where no Step is.
    std::optional<std::pair<int, int>> stepRange(const CellRef& at) const;

    // A time or repeat item's value dialog: begin answers the value it starts
    // from (a pending drag is cancelled; a double-click's own press that
    // follows arms nothing); end takes the value chosen, or none when cancelled.
    int beginValueEdit(int item, bool fromDoubleClick);
    Outcome endValueEdit(int item, std::optional<int> value);

    // Tabs, scrolling and the transfer position.
    Outcome selectPaletteTab(int shownPosition);
    Outcome selectMenuTab(int shownPosition);
    Outcome showGrid();  // the window shows: the grid's bar fits the menu shown
    Outcome scrollGrid(int position);
    // A wheel turn over the grid: a notch (120) moves the grid by a Step,
    // parts of a notch by as much of one; a touchpad's pixels move it by
    // themselves. The grid stays still while a drag or a carry goes on.
    Outcome turnWheel(int angleDelta, int pixelDelta);
    Outcome setTransferPosition(int position);  // 0 .. 100
    // The window's zoom (the nearest step); the program and the rules do not see it.
    Outcome setZoom(Zoom zoom);

    // A palette drag by the mouse, item by item: the press arms it, a move
    // of more than 10 pixels starts it, the icon's place aims it (panel in
    // the shown scroll box's visible coordinates) and the release drops it.
    Outcome pressItem(MouseButton button, int x, int y);
    Outcome moveItem(int item, int x, int y);  // changes.drag when the drag starts here
    Outcome aimDrag(const Rect& panel);
    Outcome releaseItem(MouseButton button);  // refused with NoTarget when no cell was outlined

    // The keyboard: the focused palette item and grid cell, picking an item
    // up, carrying it over the grid and dropping it.
    Outcome focusPaletteItem(int item);  // a hidden item falls back to the page's first
    Outcome movePaletteFocus(int item, NavKey key);
    Outcome stepPaletteTab(int delta);  // Ctrl+PageDown / PageUp on the palette
    Outcome stepMenuTab(int delta);     // the same on the grid
    Outcome pickUp(int item);
    Outcome focusCell(const CellRef& cell);  // scrolls it into view; aims a carried item there
    Outcome moveGridFocus(const CellRef& from, NavKey key);
    Outcome dropCarried(const CellRef& cell);
    Outcome endCarry();
    // Where the grid's focus goes back to in the shown menu.
    CellRef gridFocusCell() const { return GridFocusCell(state_, keys_.gridCell); }

    // For tests and benchmarks that set a program up in one go; commands
    // never go through it.
    EditorState& stateForSetUp() { return state_; }

private:
    struct Before;
    // The Undo history as it stood before a command that may take a snapshot.
    struct History {
        std::array<ProgramRecord, kUndoDepth + 1> records;
        std::uint8_t snapshotCount;
        std::uint8_t redoCount;
        ProgramContent content;
    };
    template <class Rule>
    Outcome run(Rule rule);
    // A command that may change the program: when it leaves the content as it
    // was, the snapshot it took is dropped again, so Undo never does nothing.
    template <class Rule>
    Outcome edit(Rule rule);
    History keepHistory() const;
    Refusal copyStepsAt(const CellRef& at);
    void dropSnapshotIfSame(const History& history);
    // After Undo or Redo: the tabs looked at stay, unless the program changed
    // only in a menu not shown, which is then shown.
    void keepViewAfterHistoryStep(int paletteTab, int menuTab, const ProgramContent& before);
    Outcome replaceProgram(const ProgramRecord& record, std::string path, bool saved);

    EditorState state_;
    KeyboardState keys_;
    DragState drag_;
    int draggedItem_ = -1;
    std::optional<Rect> aimedPanel_;  // where the dragged icon was last aimed
    std::string currentFile_;
    int wheelRemainder_ = 0;                   // angle delta × Step pitch not yet scrolled
    std::optional<History> valueEditHistory_;  // from beginValueEdit to endValueEdit
    std::optional<StepClip> copied_;           // the last copy or cut
    Outcome pasteClip(const CellRef& at, const StepClip& clip, int atStep);
    Refusal select(const CellRef& to, bool extend);
};

}  // namespace kerumina
