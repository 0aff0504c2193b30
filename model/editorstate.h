#pragma once
// The live robot program and everything of the editor window that the rules
// read or write: every cell's code and picture, every ValueLabel, the palette's
// time labels and repeat label, the tab controls, the scroll positions, the
// undo record area and the drop and popup targets. The window shows this
// state; it keeps none of its own.

#include <array>
#include <cstdint>
#include <string>

#include "model/cellcode.h"
#include "model/geometry.h"
#include "model/zoom.h"
#include "model/picture.h"
#include "model/programcontent.h"
#include "model/programrecord.h"
#include "model/tabstrip.h"

namespace kerumina {

inline constexpr int kMenuCount = 3;
inline constexpr int kMenuMain = 0;
inline constexpr int kMenuSub1 = 1;
inline constexpr int kMenuSub2 = 2;
inline constexpr int kMaxSteps = 24;
inline constexpr int kMaxMarkers = 25;
inline constexpr int kUndoDepth = 10;

struct Cell {
    CellCode code = kEmptyCode;
    Picture picture = Picture::EmptyCell;
};

// A label that carries a value next to the caption that shows it.
struct ValueText {
    std::int32_t value = 0;
    std::string caption;
};

// The small right-aligned label under a ConditionCell that shows the Step's
// time (or count); its place is in unscrolled scroll-box coordinates.
struct ValueLabel {
    std::int32_t value = 0;
    std::string caption;
    bool visible = false;
    Rect place;
};

struct RobotMenu {
    int stepCount = 0;    // 24 in MenuMain, 8 in a sub menu
    int markerCount = 0;  // 25 in MenuMain, 8 in a sub menu
    std::array<Cell, kMaxMarkers> markers{};
    std::array<Cell, kMaxSteps> actions{};
    std::array<Cell, kMaxSteps> conditions{};
    std::array<ValueLabel, kMaxSteps> values{};
    int scrollPos = 0;  // horizontal scroll position of the menu's scroll box

    int lastStep() const { return stepCount - 1; }
    int lastMarker() const { return markerCount - 1; }
    Cell& cell(Row row, int index) {
        return row == Row::Marker ? markers[static_cast<std::size_t>(index)]
               : row == Row::Action ? actions[static_cast<std::size_t>(index)]
                                    : conditions[static_cast<std::size_t>(index)];
    }
    const Cell& cell(Row row, int index) const { return const_cast<RobotMenu*>(this)->cell(row, index); }
};

// One grid cell: a RobotMenu, a row and the Step (the marker position for a
// MarkerCell).
struct CellRef {
    int menu = -1;
    Row row = Row::Marker;
    int index = -1;
    friend bool operator==(const CellRef&, const CellRef&) = default;
};

// The one cell outlined during a drag; menu and step are -1 when there is none.
struct DropTarget {
    int menu = -1;
    int step = -1;
    Row row = Row::Marker;
    bool valid() const { return menu >= 0 && step >= 0; }
};

// A horizontal scroll bar's range and position.
struct ScrollRange {
    int minimum = 0;
    int maximum = 0;
    int position = 0;
    friend bool operator==(const ScrollRange&, const ScrollRange&) = default;
};

// Steps picked with Shift for copy, cut, duplicate and move: from the anchor
// to the extent, in one menu; none when menu is -1.
struct StepSelection {
    int menu = -1;
    int anchor = 0;
    int extent = 0;
    bool valid() const { return menu >= 0; }
    int first() const { return anchor < extent ? anchor : extent; }
    int last() const { return anchor < extent ? extent : anchor; }
    friend bool operator==(const StepSelection&, const StepSelection&) = default;
};

// What the tab handlers decide about the window.
struct ViewState {
    bool basicPageVisible = true;      // palette page 0
    bool advancedPageVisible = false;  // palette page 1
    std::array<bool, kMenuCount> menuBoxVisible{true, false, false};
    bool sensorReferenceItemVisible = true;
    bool gridScrollbarVisible = true;
    ScrollRange gridScrollbar;
    Picture markerRowTitle = Picture::RowTitleMainMarker;
    Picture actionRowTitle = Picture::RowTitleMainAction;
    int transferPosition = 0;  // 0 .. 100, the position of the transfer-position scroll bar
    StepSelection selection;   // drawn highlighted
    Zoom zoom;                 // how large the window shows the design
    friend bool operator==(const ViewState&, const ViewState&) = default;
};

struct EditorState {
    EditorState();

    std::array<RobotMenu, kMenuCount> menus{};
    std::array<ValueText, kTimePresetCount> timeLabels{};  // TimePresets ① … ⑨
    ValueText repeatLabel;                                  // RepeatCount

    TabStrip paletteTabs;  // "基 本 動 作", "応 用 動 作"
    TabStrip menuTabs;     // "メニュー", "サブメニュー 1", "サブメニュー２"
    ViewState view;

    // Undo record area: slot 0 is the working record, 1..snapshotCount the history.
    std::array<ProgramRecord, kUndoDepth + 1> records{};
    std::uint8_t snapshotCount = 0;
    bool undoEnabled = false;
    // What the Undos since the last change took away, the newest last; any
    // snapshot empties it.
    std::array<ProgramRecord, kUndoDepth> redoRecords{};
    std::uint8_t redoCount = 0;
    bool redoEnabled = false;

    DropTarget dropTarget;
    CellRef popupTarget;
    int valueLabelHeight = grid::kDefaultLabelHeight;

    // The content of the last file opened or saved, or of the start state.
    ProgramContent savedContent;

    ProgramRecord& workingRecord() { return records[0]; }
    const ProgramRecord& workingRecord() const { return records[0]; }
};

// The state of a freshly started window: every cell empty, presets 1.0 … 9.0,
// count 005, MenuMain and the basic palette page shown, start-up guard clear.
EditorState MakeStartupState(int valueLabelHeight = grid::kDefaultLabelHeight);

// The RobotMenu shown on the menu tabs, or -1 when the selection points past
// the shown tabs (then nothing is the target of any edit).
int ShownMenu(const EditorState& state);

}  // namespace kerumina
