#pragma once
// The editor window: the transfer-position panel, the palette, the grid of
// the three RobotMenus, the drag panel, the menu bar and the grid's context
// menu. Every rule runs in the core on `state()`; the window turns events
// into core calls, each through Run(), which shows the state again after it.

#include <QMainWindow>
#include <QPoint>
#include <QPointer>
#include <array>
#include <memory>

#include "model/dragstate.h"
#include "model/editorstate.h"
#include "model/keyboard.h"
#include "ui/widgets/FlatScrollbar.h"
#include "ui/PalettePages.h"
#include "ui/document/UnsavedChanges.h"

class DocumentFile;
class FlatImage;
class FlatTab;
class GridScrollBox;
class GridView;
class MouseHook;
class QAction;
class QKeyEvent;
class QLabel;
class QMenu;
class QSessionManager;
class TransferCommand;
class TransferPanel;

class TFrmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TFrmMain(QWidget* parent = nullptr);  // FormCreate
    ~TFrmMain() override;                          // FormDestroy

    kerumina::EditorState& state() { return state_; }
    const kerumina::DragState& dragState() const { return drag_; }
    TransferCommand* transfer() const { return transfer_; }
    DocumentFile* document() const { return document_; }
    // Shows the state: only what changed is touched, so it runs after every command.
    void syncView();

    // Menu bar and context menu.
    // Close1 (and Close1Click) is Save As ("名前をつけて保存");
    // InitialMenu1 ("メニュー初期化") empties every cell.
    QMenu* File1;
    QMenu* Edit1;
    QMenu* Perform1;  // "実行 (&R)": transfer and simulation
    QMenu* Help1;
    QAction* New1;
    QAction* Open1;
    QMenu* Recent1;
    QAction* ClearRecent1;
    QAction* Save1;
    QAction* Close1;
    QAction* Print1;
    QAction* ExportPdf1;
    QAction* Exit1;
    QAction* Undo1;
    QAction* Redo1;
    QAction* InitialMenu1;
    QAction* InitialTime1;  // "時間初期化": the time presets back to 1.0 … 9.0
    QAction* extShow1;      // "テキスト表示": the program as a listing
    QAction* DataSend1;     // "メニュー転送": the optical transfer to the robot
    QAction* Simulate1;
    QAction* Abort1;    // "バージョン情報": the about box
    QMenu* PopupMenu1;  // the grid's context menu
    QAction* N4;        // "消去": clears the cell's item and what belongs to it in its Step
    QAction* N6;        // "１行削除": deletes the cell's Step; the later Steps move one place back
    QAction* N7;        // "１行挿入": inserts an empty Step there; the later Steps move one on

    // Controls.
    QWidget* ClientArea;        // the fixed 901 x 507 area below the menu bar
    TransferPanel* FlatPanel3;  // the transfer-position panel at the left edge
    FlatTab* FlatTab1;          // the palette: basic and advanced items
    FlatTab* FlatTab2;          // the grid: one tab per RobotMenu
    std::array<GridScrollBox*, kerumina::kMenuCount> ScrollBoxes{};
    FlatScrollbar* FlatScrollbar1;  // the grid's scroll bar (the transfer panel has FlatScrollbar2)
    FlatImage* FlatImage28;         // row title of the marker row
    FlatImage* FlatImage29;         // row title of the action row
    FlatImage* FlatImage30;         // row title of the condition row
    QWidget* Panel1;                // the drag panel: the dragged item under the pointer
    FlatImage* FlatImage31;         // the drag panel's picture
    QLabel* Label155;               // the drag panel's caption: a time item's seconds, empty for a repeat
    PalettePages palette;           // FlatPanel1, FlatPanel2 and their items

    // Opens a program file as Open does (the command line, a dropped file);
    // refused while a transfer runs.
    bool OpenFile(const QString& fileName);
    // A wheel or touchpad turn over the grid or its flat bar: a Step a notch,
    // a touchpad's pixels; nothing during a drag or a transfer.
    void GridWheelTurned(QPoint angleDelta, QPoint pixelDelta);

    // Handlers of the menu bar.
    void New1Click();
    void Open1Click();
    void OpenRecentFile(const QString& fileName);
    void Save1Click();
    void Close1Click();
    void Print1Click();
    void ExportPdf1Click();
    void Exit1Click();
    void Undo1Click();
    void Redo1Click();
    void InitialMenu1Click();
    void InitialTime1Click();
    void extShow1Click();   // the listing
    void DataSend1Click();  // the transfer
    void Simulate1Click();
    void Abort1Click();  // the about box

    // The desktop session ends: like a close request; where the session
    // manager allows no question, the program is left to the recovery file.
    void commitData(QSessionManager& manager);
    // Its decision, asked at most once (see SessionEnd); false refuses the end.
    bool sessionEnds(bool mayAsk);

signals:
    void synced();               // the state was shown again: it may have changed
    void closeConfirmed();       // the program may go: saved, unchanged or declined
    void sessionEndsUnasked();   // the session ends and no question may be asked

protected:
    void showEvent(QShowEvent* event) override;    // FormShow
    void closeEvent(QCloseEvent* event) override;  // FormCloseQuery
    // One program file dragged from a file manager (MainFrmFileDrop.cpp).
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // Tab and Shift+Tab: palette tabs, palette, menu tabs, grid, grid bar,
    // transfer-position bar.
    bool focusNextPrevChild(bool next) override;

private:
    void BuildLayout();
    void BuildMenus();
    // The document's life (MainFrmDocument.cpp): the title and the recent list.
    void BuildFileMenu();
    void SyncTitle();
    void FillRecentMenu();
    void BuildDragPanel();
    void ConnectPalette();
    void ApplyColours();
    void PlaceRowTitles();
    bool transferRunning() const;
    // No command runs while a transfer's overlay covers the window, nor while
    // a palette drag holds the mouse: a restore or an open could hide the
    // dragged item, a transfer would send what the drop is about to change.
    bool takesCommands() const;
    // The file a drag from a file manager brings, accepted; or, refused, an empty string.
    QString AcceptDroppedFile(QDropEvent* event);
    // Runs one command: the guard, the core rule, then the state shown again.
    // True when it ran.
    template <class Rule>
    bool Run(Rule rule) {
        if (!takesCommands()) return false;
        rule();
        syncView();
        return true;
    }

    // Tabs and scrolling.
    void FlatScrollbar1Scroll();
    void FlatScrollbar2Scroll();  // the transfer position

    // Drag and drop (MainFrmDrag.cpp); item is an index into kPaletteItems.
    void PaletteMouseDown(int item, Qt::MouseButton button, QPoint pos);
    void PaletteMouseMove(int item, QPoint pos, QPoint globalPos);
    void PaletteMouseUp(int item, Qt::MouseButton button);
    void BeginDrag(int item, QPoint globalPos);
    void TrackDrag(QPoint globalPos);
    kerumina::Rect PanelRectInGrid() const;
    void TimeItemDblClick(int item);
    void RepeatItemDblClick(int item);
    void EditValue(int item);  // the time or repeat count dialog, snapshot first

    // Context menu.
    void CellMouseDown(kerumina::CellRef cell, Qt::MouseButton button, QPoint globalPos);
    void ValueLabelMouseDown(int menu, int step, Qt::MouseButton button, QPoint globalPos);
    void OpenCellPopup(kerumina::CellRef cell, QPoint globalPos);
    void N4Click();  // clear
    void N6Click();  // delete Step
    void N7Click();  // insert Step

    // The keyboard (MainFrmKeys.cpp): the same core calls as the mouse.
    void ConnectKeys();
    void PaletteKeyPressed(int item, QKeyEvent* event);
    void CellKeyPressed(kerumina::CellRef cell, QKeyEvent* event);
    void FocusPaletteItem(int item);
    void FocusGridCell(kerumina::CellRef cell);
    bool FocusZone(int zone);
    int ZoneOf(const QWidget* widget) const;
    void PickUp(int item);
    void DropCarried(kerumina::CellRef cell);
    void EndCarrying(bool backToPalette);
    void AimCarried();
    void KeepFocusShown();

    kerumina::EditorState state_;
    kerumina::KeyboardState keys_;
    int syncDepth_ = 0;  // syncView() runs, possibly nested
    QMetaObject::Connection focusWatch_;  // ends a carry when the focus leaves the grid
    kerumina::DragState drag_;
    kerumina::CellCode draggedCode_ = kerumina::kEmptyCode;  // the drag panel's value
    kerumina::Picture draggedPicture_ = kerumina::Picture::EmptyCell;
    QPoint grabOffset_;
    bool closeAfterTransfer_ = false;
    SessionEnd sessionEnd_;  // a session end asks once, and its close not again
    QPointer<QWidget> focusBeforeTransfer_;  // the keyboard's place, given back after a transfer
    static constexpr int kWheelNotch = 120;  // angle delta of one wheel notch
    int wheelRemainder_ = 0;                 // angle delta × Step pitch not yet scrolled

    DocumentFile* document_ = nullptr;
    GridView* grid_ = nullptr;
    TransferCommand* transfer_ = nullptr;
    std::unique_ptr<MouseHook> hook_;
};
