#pragma once
// The main window's controls under their design names: the menu bar, the
// grid's context menu and the client area's widgets. The window owns them
// (as Qt children) and keeps this struct private; tests reach the controls
// through TFrmMain::controls().

#include <array>

#include "model/editorstate.h"
#include "ui/PalettePages.h"

class FlatImage;
class FlatScrollbar;
class FlatTab;
class GridScrollBox;
class QAction;
class QLabel;
class QMenu;
class QWidget;
class TransferPanel;

struct MainControls {
    // Menu bar and context menu.
    // Close1 is Save As ("名前を付けて保存"); InitialMenu1 ("メニュー初期化")
    // empties every cell.
    QMenu* File1 = nullptr;
    QMenu* Edit1 = nullptr;
    QMenu* View1 = nullptr;     // "表示 (&V)": the zoom
    QMenu* Perform1 = nullptr;  // "実行 (&R)": transfer and simulation
    QMenu* Help1 = nullptr;
    QAction* New1 = nullptr;
    QAction* Open1 = nullptr;
    QMenu* Recent1 = nullptr;
    QAction* ClearRecent1 = nullptr;
    QAction* Save1 = nullptr;
    QAction* Close1 = nullptr;
    QAction* Print1 = nullptr;
    QAction* ExportPdf1 = nullptr;
    QAction* Exit1 = nullptr;
    QAction* Undo1 = nullptr;
    QAction* Redo1 = nullptr;
    QAction* Cut1 = nullptr;        // "切り取り": the Steps at the grid's focus (or selected) go to the clipboard
    QAction* Copy1 = nullptr;       // "コピー"
    QAction* Paste1 = nullptr;      // "貼り付け": before the focused Step, or into the empty Steps there
    QAction* Duplicate1 = nullptr;  // "複製": a copy behind them
    QAction* InitialMenu1 = nullptr;
    QAction* InitialTime1 = nullptr;  // "時間初期化": the time presets back to 1.0 … 9.0
    QAction* ZoomIn1 = nullptr;     // "拡大": the next zoom step
    QAction* ZoomOut1 = nullptr;    // "縮小": the previous one
    QAction* ZoomReset1 = nullptr;  // "100%": the design's size
    QAction* ZoomFit1 = nullptr;    // "画面に合わせる": the largest step the screen holds
    QAction* extShow1 = nullptr;      // "テキスト表示": the program as a listing
    QAction* DataSend1 = nullptr;     // "メニュー転送": the optical transfer to the robot
    QAction* Simulate1 = nullptr;
    QAction* Usage1 = nullptr;    // "使い方": the usage page
    QAction* Abort1 = nullptr;    // "バージョン情報": the about box
    QMenu* PopupMenu1 = nullptr;  // the grid's context menu
    QAction* N4 = nullptr;        // "消去": clears the cell's item and what belongs to it in its Step
    QAction* N6 = nullptr;        // "１行削除": deletes the cell's Step; the later Steps move one place back
    QAction* N7 = nullptr;        // "１行挿入": inserts an empty Step there; the later Steps move one on
    QAction* Cut2 = nullptr;      // the same four at the cell the menu was opened on
    QAction* Copy2 = nullptr;
    QAction* Paste2 = nullptr;
    QAction* Duplicate2 = nullptr;
    QAction* CopyMenu2 = nullptr;  // "メニュー全体をコピー": every Step of the menu shown

    // The client area.
    QWidget* ClientArea = nullptr;        // the 901 x 507 design units below the menu bar, at the zoom
    TransferPanel* FlatPanel3 = nullptr;  // the transfer-position panel at the left edge
    FlatTab* FlatTab1 = nullptr;          // the palette: basic and advanced items
    FlatTab* FlatTab2 = nullptr;          // the grid: one tab per RobotMenu
    std::array<GridScrollBox*, kerumina::kMenuCount> ScrollBoxes{};
    FlatScrollbar* FlatScrollbar1 = nullptr;  // the grid's scroll bar (the transfer panel has FlatScrollbar2)
    FlatImage* FlatImage28 = nullptr;         // row title of the marker row
    FlatImage* FlatImage29 = nullptr;         // row title of the action row
    FlatImage* FlatImage30 = nullptr;         // row title of the condition row
    QWidget* Panel1 = nullptr;                // the drag panel: the dragged item under the pointer
    FlatImage* FlatImage31 = nullptr;         // the drag panel's picture
    QLabel* Label155 = nullptr;               // the drag panel's caption: a time item's seconds, empty for a repeat
    PalettePages palette;                     // FlatPanel1, FlatPanel2 and their items
};
