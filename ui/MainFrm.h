#pragma once
// The editor window: the transfer-position panel, the palette, the grid of
// the three RobotMenus, the drag panel, the menu bar and the grid's context
// menu. The core's editing session holds the program and every rule; the
// window turns each event into one session command through Run(), the one
// router, which shows the state again after it.

#include <QMainWindow>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>
#include <type_traits>

#include "files/filestamp.h"
#include "model/editsession.h"
#include "ui/FocusZones.h"
#include "ui/MainControls.h"
#include "ui/MainMenus.h"
#include "ui/document/UnsavedChanges.h"

class DocumentFile;
class DragPanel;
class GridView;
class MouseHook;
class QKeyEvent;
class QSessionManager;
class TransferCommand;

class TFrmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TFrmMain(QWidget* parent = nullptr);  // FormCreate
    ~TFrmMain() override;                          // FormDestroy

    const kerumina::EditorState& state() const { return session_.state(); }
    const kerumina::DragState& dragState() const { return session_.drag(); }
    // The session every command goes through; tests set programs up through it.
    kerumina::EditSession& session() { return session_; }
    // How many events the router took, and how many arrived while it was
    // already running one (there should be none: no widget's signal re-enters).
    int routedCommands() const { return routed_; }
    int reenteredCommands() const { return reentered_; }
    TransferCommand* transfer() const { return transfer_; }
    DocumentFile* document() const { return document_.get(); }
    // Shows the state: only what changed is touched, so it runs after every command.
    void syncView();
    // Asked before the program is replaced or closed: true when it may go
    // (unchanged, saved, or the user declined to save).
    bool ConfirmDiscard();
    // A crash copy replaces the program, after the question when the program
    // is changed; it belongs to no file. True when it was restored.
    bool RestoreProgram(const kerumina::ProgramRecord& record);
    // The file the program belongs to, or empty.
    QString currentFile() const;

    // The controls under their design names (Close1 and Close1Click are Save As).
    const MainControls& controls() const { return c_; }

    // Opens a program file as Open does (the command line, a dropped file);
    // refused while a transfer runs.
    bool OpenFile(const QString& fileName);
    // Save: into the current file, or through Save As without one. True when written.
    bool SaveProgram();
    // Save As: the file dialog, the overwrite question, the write. True when written.
    bool SaveProgramAs();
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
    void Usage1Click();  // the usage page
    void Abort1Click();  // the about box
    // The zoom: the nearest step, kept for the next start.
    void ZoomTo(kerumina::Zoom zoom);
    // `wanted`, or the largest step below it at which the window fits its screen's available area.
    kerumina::Zoom ZoomThatFitsScreen(kerumina::Zoom wanted) const;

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
    // Maximized (the button, a double-click on the title), the zoom fits the
    // screen; back to normal, the zoom from before.
    void changeEvent(QEvent* event) override;
    // Ctrl + wheel over the window zooms.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;  // FormCloseQuery
    // One program file dragged from a file manager.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // Tab and Shift+Tab: palette tabs, palette, menu tabs, grid, grid bar,
    // transfer-position bar.
    bool focusNextPrevChild(bool next) override;

private:
    // Hands the controls' events to the handlers below.
    void ConnectControls();
    void RunMenuCommand(MenuCommand command);
    void ClearRecentFiles();
    // The document's life: the title and the recent list.
    void SyncTitle();
    void ShowRecentFiles();
    bool transferRunning() const;
    // No command runs while a transfer's overlay covers the window, nor while
    // a palette drag holds the mouse: a restore or an open could hide the
    // dragged item, a transfer would send what the drop is about to change.
    bool takesCommands() const;
    // The file a drag from a file manager brings, accepted; or, refused, an empty string.
    QString AcceptDroppedFile(QDropEvent* event);
    // The router: every event that commands the editor comes here, runs one
    // session command (or a window of its own, such as a dialog) and the
    // state is shown again. Refused while a transfer runs, while another
    // command is running and, unless it belongs to the drag, during a drag.
    // True when it ran.
    enum class During { Nothing, Drag };
    template <class Command>
    bool Run(Command command, During allowed = During::Nothing) {
        if (routing_ > 0) ++reentered_;
        if (routing_ > 0 || transferRunning() || (allowed != During::Drag && session_.drag().dragging))
            return false;
        ++routed_;
        ++routing_;
        kerumina::Outcome outcome;
        if constexpr (std::is_same_v<decltype(command()), kerumina::Outcome>)
            outcome = command();
        else
            command();
        Show(outcome, allowed);
        --routing_;
        return true;
    }
    // Shows the state again after a command. The events of a drag come with
    // every mouse move: they show only what they changed (often nothing, or
    // just the target frame).
    void Show(const kerumina::Outcome& outcome, During allowed);
    // Opens a program that passed its question and was read: the one path
    // for Open, a drop, the command line and the recent list.
    bool OpenChecked(const QString& fileName);
    // The current file was just read or written as `stamp`.
    void RememberFile(const kerumina::FileStamp& stamp);

    // Tabs and scrolling.
    void FlatScrollbar1Scroll();
    void FlatScrollbar2Scroll();  // the transfer position

    // Drag and drop; item is an index into kPaletteItems.
    void PaletteMouseDown(int item, Qt::MouseButton button, QPoint pos);
    void PaletteMouseMove(int item, QPoint pos, QPoint globalPos);
    void PaletteMouseUp(int item, Qt::MouseButton button);
    void BeginDrag(int item, QPoint globalPos);
    void TrackDrag(QPoint globalPos);
    kerumina::Rect PanelRectInGrid() const;
    void TimeItemDblClick(int item);
    void RepeatItemDblClick(int item);
    // The time or repeat count dialog; a double-click's own press that follows arms nothing.
    void EditValue(int item, bool fromDoubleClick);

    // Context menu.
    void CellMouseDown(kerumina::CellRef cell, Qt::MouseButton button, QPoint globalPos);
    void ValueLabelMouseDown(int menu, int step, Qt::MouseButton button, QPoint globalPos);
    void OpenCellPopup(kerumina::CellRef cell, QPoint globalPos);
    void N4Click();  // clear
    void N6Click();  // delete Step
    void N7Click();  // insert Step

    // Whole Steps: at the grid's focus (編集) or the context menu's cell.
    // What a copy or cut took goes onto the system clipboard in both kinds.
    void CutSteps(kerumina::CellRef at);
    void CopySteps(kerumina::CellRef at);
    void PasteSteps(kerumina::CellRef at);
    void DuplicateSteps(kerumina::CellRef at);
    void CopyWholeMenu();
    // A Step dragged by its number: a press arms it, a move of more than 10
    // pixels shows where it would go, the release moves it there (with Ctrl
    // held, a copy). A release without a move selects the Step (Shift: up to it).
    void StepNumberPressed(int menu, int step, QPoint globalPos);
    void StepNumberMoved(int menu, int x, QPoint globalPos);
    void StepNumberReleased(int menu, int x, Qt::KeyboardModifiers modifiers);
    // A refused Step command's reason in the status bar and at the cell.
    void TellStepRefusal(const kerumina::Outcome& outcome, kerumina::CellRef at);

    // The keyboard: the same core calls as the mouse.
    void PaletteKeyPressed(int item, QKeyEvent* event);
    void CellKeyPressed(kerumina::CellRef cell, QKeyEvent* event);
    // The keyboard focus onto the session's palette item or grid cell.
    void ShowPaletteFocus();
    void ShowGridFocus();
    bool FocusOn(FocusZone zone);
    void DropCarried(kerumina::CellRef cell);
    // A refused drop's reason in the status bar for a few seconds; with
    // atCell, as a tooltip at the refused cell too (the mouse's drop).
    void TellRefusal(const kerumina::Outcome& outcome, bool atCell);
    // A sentence in the status bar for `ms`, also told to screen readers.
    void TellStatus(const QString& text, int ms);
    static constexpr int kTransferEndShownMs = 10000;
    void KeepFocusShown();
    // Every control placed, sized and lettered again at the zoom; the window takes its size.
    void ShowZoom(kerumina::Zoom zoom);
    void KeepOnScreen();

    kerumina::EditSession session_;
    MainControls c_;
    // What was read from or written to the current file, to notice another
    // program's save before a plain save writes over it; it belongs to
    // stampedFile_ only.
    kerumina::FileStamp fileStamp_;
    std::string stampedFile_;
    int routing_ = 0;    // a command is running
    int routed_ = 0;     // commands routed
    int reentered_ = 0;  // commands that arrived while one was running
    int syncDepth_ = 0;  // syncView() runs, possibly nested
    QMetaObject::Connection focusWatch_;  // ends a carry when the focus leaves the grid
    CloseRequests closeRequests_;
    QPointer<QWidget> focusBeforeTransfer_;  // the keyboard's place, given back after a transfer

    std::unique_ptr<DocumentFile> document_;
    int shownTransferPosition_ = -1;  // the transfer panel as last painted
    kerumina::Zoom shownZoom_;         // the zoom the controls were placed at
    std::optional<kerumina::Zoom> zoomBeforeMaximized_;
    QStringList shownRecentFiles_;     // the recent menu as last filled
    GridView* grid_ = nullptr;
    TransferCommand* transfer_ = nullptr;
    std::unique_ptr<MouseHook> hook_;
    std::unique_ptr<DragPanel> dragPanel_;
    // The mouse's gesture on a Step number until its release; the Steps
    // themselves move only through the session.
    struct StepNumberDrag {
        int menu = -1;
        int step = -1;
        QPoint press;
        bool moving = false;
    };
    StepNumberDrag stepDrag_;
};
