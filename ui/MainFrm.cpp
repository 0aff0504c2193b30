#include "ui/MainFrm.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QSessionManager>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "model/keyboard.h"
#include "model/palette.h"
#include "model/presets.h"
#include "model/programcontent.h"
#include "model/stepedit.h"
#include "model/steppaste.h"
#include "model/dragpanel.h"
#include "model/valuedialog.h"
#include "transfer/menubytes.h"
#include "ui/AccessibleNames.h"
#include "ui/DragPanel.h"
#include "ui/GridView.h"
#include "ui/KeyMap.h"
#include "ui/MainLayout.h"
#include "ui/StepClipboard.h"
#include "ui/document/DocumentFile.h"
#include "ui/document/DroppedFile.h"
#include "ui/document/FileCommands.h"
#include "ui/document/FileNames.h"
#include "ui/document/ProgramPrint.h"
#include "ui/document/RecentFiles.h"
#include "ui/document/UnsavedChanges.h"
#include "ui/support/Announce.h"
#include "ui/support/Cursors.h"
#include "ui/support/MouseHook.h"
#include "ui/support/ZoomMap.h"
#include "ui/transfer/TransferCommand.h"
#include "ui/transfer/TransferPanel.h"
#include "ui/widgets/FlatImage.h"
#include "ui/widgets/FlatScrollbar.h"
#include "ui/widgets/FlatTab.h"
#include "ui/widgets/GridScrollBox.h"
#include "ui/windows/AbortFrm.h"
#include "ui/windows/HelpFrm.h"
#include "ui/windows/AskFrm.h"
#include "ui/windows/CycFrm.h"
#include "ui/windows/FrmTime.h"
#include "ui/windows/MsgFrm.h"
#include "ui/windows/SimFrm.h"
#include "ui/windows/TextFrm.h"

namespace {

using namespace kerumina;

// Hands a wheel turn over a control to the grid's wheel handling.
class WheelToGrid : public QObject {
public:
    explicit WheelToGrid(TFrmMain* window) : QObject(window), window_(window) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Wheel) return QObject::eventFilter(watched, event);
        const auto* wheel = static_cast<QWheelEvent*>(event);
        window_->GridWheelTurned(wheel->angleDelta(), wheel->pixelDelta());
        return true;
    }

private:
    TFrmMain* window_;
};

MouseButton ToButton(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton: return MouseButton::Left;
    case Qt::RightButton: return MouseButton::Right;
    default: return MouseButton::Middle;
    }
}

const PaletteItem& Item(int item) { return kPaletteItems[static_cast<std::size_t>(item)]; }

// How long a refusal stays in the status bar and at the cell.
constexpr int kRefusalShownMs = 5000;

}  // namespace

TFrmMain::TFrmMain(QWidget* parent)
    : QMainWindow(parent), session_(QFontMetrics(GridLabelFont()).height()) {
    setObjectName(QStringLiteral("FrmMain"));
    shownZoom_ = UiZoom();  // the controls are built at the zoom the editor shows now
    // Maximize fits the zoom to the screen (changeEvent); the size otherwise follows the zoom.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    SetDesignFont(this, 11);

    LoadCursors();
    hook_ = std::make_unique<MouseHook>([this](QPoint global) { TrackDrag(global); });

    document_ = std::make_unique<DocumentFile>();
    BuildMainMenus(this, c_, [this](MenuCommand command) { RunMenuCommand(command); });
    ShowRecentFiles();
    BuildMainLayout(this, state(), c_);
    dragPanel_ = std::make_unique<DragPanel>(c_.ClientArea);
    c_.Panel1 = dragPanel_->Panel1;
    c_.FlatImage31 = dragPanel_->FlatImage31;
    c_.Label155 = dragPanel_->Label155;
    grid_ = new GridView(c_.ScrollBoxes, GridLabelFont(), this);  // BuildGrid
    grid_->BuildGrid(state());
    PlaceRowTitles(c_, *grid_);
    ConnectControls();
    ApplyMainColours(c_);
    setWindowIcon(QIcon());
    setAcceptDrops(true);  // program files from a file manager

    // Built last: its overlay lies above every other control of the client area.
    transfer_ = new TransferCommand(c_.ClientArea, state(), this);
    connect(transfer_, &TransferCommand::finished, this, [this] {
        TellStatus(TransferCommand::endWords(transfer_->lastEnd()), kTransferEndShownMs);
        if (closeRequests_.waitsForTransfer()) close();
        if (focusBeforeTransfer_ && focusBeforeTransfer_->isVisible()) focusBeforeTransfer_->setFocus();
    }, Qt::QueuedConnection);
    connect(qApp, &QGuiApplication::commitDataRequest, this, &TFrmMain::commitData, Qt::DirectConnection);

    // The robot's sensors are as far apart as last time.
    Run([this] { return session_.setTransferPosition(document_->transferPosition()); });

    // The client area is 901 x 507 design units below the menu bar, at the
    // zoom last used, made smaller when this screen cannot hold it.
    layout()->setSizeConstraint(QLayout::SetMinimumSize);
    qApp->installEventFilter(this);  // Ctrl + wheel anywhere in the window
    const int saved = document_->zoomPercent();
    Run([&] { return session_.setZoom(ZoomThatFitsScreen(Zoom{saved})); });
    syncView();
}

TFrmMain::~TFrmMain() {
    // The hook goes first, so no mouse event reaches a half-destroyed window;
    // nor does a focus change while the controls are taken down.
    hook_.reset();
    disconnect(focusWatch_);
    if (session_.drag().dragging) QGuiApplication::restoreOverrideCursor();
}

// Each control's events go to their handlers below; every handler that
// commands the editor runs one session command through Run.
void TFrmMain::ConnectControls() {
    connect(c_.FlatPanel3->FlatScrollbar2, &QScrollBar::valueChanged, this, &TFrmMain::FlatScrollbar2Scroll);
    c_.FlatTab1->setSelector([this](int index) { Run([&] { return session_.selectPaletteTab(index); }); });
    c_.FlatTab2->setSelector([this](int index) { Run([&] { return session_.selectMenuTab(index); }); });
    // A transfer's overlay keeps clicks off the tabs; presses from keys and
    // screen readers are refused the same way, and while a drag holds the mouse.
    const auto takesPresses = [this] { return takesCommands(); };
    c_.FlatTab1->setPressGate(takesPresses);
    c_.FlatTab2->setPressGate(takesPresses);
    for (GridScrollBox* box : c_.ScrollBoxes)
        connect(box, &GridScrollBox::wheelTurned, this, &TFrmMain::GridWheelTurned);
    // The wheel over the bar scrolls as it does over the grid, a Step a notch.
    c_.FlatScrollbar1->installEventFilter(new WheelToGrid(this));
    connect(c_.FlatScrollbar1, &QScrollBar::valueChanged, this, &TFrmMain::FlatScrollbar1Scroll);

    for (int i = 0; i < kPaletteItemCount; ++i) {
        FlatImage* item = c_.palette.items[static_cast<std::size_t>(i)];
        connect(item, &FlatImage::pressed, this,
                [this, i](Qt::MouseButton button, QPoint pos, QPoint) { PaletteMouseDown(i, button, pos); });
        connect(item, &FlatImage::moved, this,
                [this, i](QPoint pos, QPoint global) { PaletteMouseMove(i, pos, global); });
        connect(item, &FlatImage::released, this,
                [this, i](Qt::MouseButton button, QPoint) { PaletteMouseUp(i, button); });
        connect(item, &FlatImage::keyPressed, this, [this, i](QKeyEvent* event) { PaletteKeyPressed(i, event); });
        const int k = ItemKind(kPaletteItems[static_cast<std::size_t>(i)].code);
        if (k == kind::kTime) connect(item, &FlatImage::doubleClicked, this, [this, i] { TimeItemDblClick(i); });
        if (k == kind::kRepeat) connect(item, &FlatImage::doubleClicked, this, [this, i] { RepeatItemDblClick(i); });
    }
    connect(grid_, &GridView::cellPressed, this, &TFrmMain::CellMouseDown);
    connect(grid_, &GridView::valueLabelPressed, this, &TFrmMain::ValueLabelMouseDown);
    connect(grid_, &GridView::cellKeyPressed, this, &TFrmMain::CellKeyPressed);
    connect(grid_, &GridView::stepNumberPressed, this, &TFrmMain::StepNumberPressed);
    connect(grid_, &GridView::stepNumberMoved, this, &TFrmMain::StepNumberMoved);
    connect(grid_, &GridView::stepNumberReleased, this, &TFrmMain::StepNumberReleased);
    // Carrying ends when the focus leaves the grid (a click, Tab, another
    // window). A focus the window moves itself while showing a command's
    // result is not the user's: the session has settled the carry already.
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (routing_ == 0 && session_.keys().carried >= 0 && ZoneOf(c_, now) != FocusZone::Grid)
            Run([this] { return session_.endCarry(); });
    });
}

void TFrmMain::RunMenuCommand(MenuCommand command) {
    switch (command) {
    case MenuCommand::New: New1Click(); break;
    case MenuCommand::Open: Open1Click(); break;
    case MenuCommand::Save: Save1Click(); break;
    case MenuCommand::SaveAs: Close1Click(); break;
    case MenuCommand::Print: Print1Click(); break;
    case MenuCommand::ExportPdf: ExportPdf1Click(); break;
    case MenuCommand::Exit: Exit1Click(); break;
    case MenuCommand::ClearRecent: ClearRecentFiles(); break;
    case MenuCommand::Undo: Undo1Click(); break;
    case MenuCommand::Redo: Redo1Click(); break;
    case MenuCommand::ResetMenus: InitialMenu1Click(); break;
    case MenuCommand::ResetTimes: InitialTime1Click(); break;
    case MenuCommand::Listing: extShow1Click(); break;
    case MenuCommand::ZoomIn: ZoomTo(NextZoom(state().view.zoom)); break;
    case MenuCommand::ZoomOut: ZoomTo(PreviousZoom(state().view.zoom)); break;
    case MenuCommand::ZoomReset: ZoomTo(Zoom{}); break;
    case MenuCommand::ZoomFit: ZoomTo(ZoomThatFitsScreen(Zoom{kZoomSteps.back()})); break;
    case MenuCommand::Transfer: DataSend1Click(); break;
    case MenuCommand::Simulate: Simulate1Click(); break;
    case MenuCommand::Usage: Usage1Click(); break;
    case MenuCommand::About: Abort1Click(); break;
    case MenuCommand::Clear: N4Click(); break;
    case MenuCommand::DeleteStep: N6Click(); break;
    case MenuCommand::InsertStep: N7Click(); break;
    case MenuCommand::Cut: CutSteps(session_.gridFocusCell()); break;
    case MenuCommand::Copy: CopySteps(session_.gridFocusCell()); break;
    case MenuCommand::Paste: PasteSteps(session_.gridFocusCell()); break;
    case MenuCommand::Duplicate: DuplicateSteps(session_.gridFocusCell()); break;
    case MenuCommand::CutHere: CutSteps(state().popupTarget); break;
    case MenuCommand::CopyHere: CopySteps(state().popupTarget); break;
    case MenuCommand::PasteHere: PasteSteps(state().popupTarget); break;
    case MenuCommand::DuplicateHere: DuplicateSteps(state().popupTarget); break;
    case MenuCommand::CopyMenu: CopyWholeMenu(); break;
    }
}

bool TFrmMain::transferRunning() const { return transfer_ && transfer_->isRunning(); }

bool TFrmMain::takesCommands() const { return routing_ == 0 && !transferRunning() && !session_.drag().dragging; }

void TFrmMain::Show(const Outcome& outcome, During allowed) {
    const Changes& c = outcome.changes;
    if (allowed == During::Drag && !c.program && !c.view && !c.file && !c.history && !c.keys) {
        if (c.target) grid_->SyncTargetFrames(state().dropTarget);
        return;
    }
    syncView();
}

QString TFrmMain::currentFile() const {
    return FileNameFromBytes(session_.currentFile());
}

void TFrmMain::syncView() {
    if (!grid_) return;  // still being built
    // Hiding a page or a box moves no focus while this runs; KeepFocusShown() does it after.
    ++syncDepth_;
    const EditorState& current = state();
    const ViewState& view = current.view;
    if (shownZoom_ != view.zoom) ShowZoom(view.zoom);
    c_.palette.pages[0]->setVisible(view.basicPageVisible);
    c_.palette.pages[1]->setVisible(view.advancedPageVisible);
    c_.palette.items[kSensorReferenceItem]->setVisible(view.sensorReferenceItemVisible);
    for (int m = 0; m < kMenuCount; ++m) {
        GridScrollBox* box = c_.ScrollBoxes[static_cast<std::size_t>(m)];
        box->setVisible(view.menuBoxVisible[static_cast<std::size_t>(m)]);
        box->setOffset(current.menus[static_cast<std::size_t>(m)].scrollPos);
    }
    {
        const QSignalBlocker blocker(c_.FlatScrollbar1);
        c_.FlatScrollbar1->setRange(view.gridScrollbar.minimum, view.gridScrollbar.maximum);
        c_.FlatScrollbar1->setValue(view.gridScrollbar.position);
    }
    c_.FlatScrollbar1->setVisible(view.gridScrollbarVisible);
    if (c_.FlatImage28->picture() != view.markerRowTitle) {
        c_.FlatImage28->setPicture(view.markerRowTitle);
        c_.FlatImage28->fitToPicture();
    }
    if (c_.FlatImage29->picture() != view.actionRowTitle) {
        c_.FlatImage29->setPicture(view.actionRowTitle);
        c_.FlatImage29->fitToPicture();
    }
    if (c_.FlatPanel3->FlatScrollbar2->value() != view.transferPosition) {
        const QSignalBlocker blocker(c_.FlatPanel3->FlatScrollbar2);
        c_.FlatPanel3->FlatScrollbar2->setValue(view.transferPosition);
    }
    c_.FlatPanel3->SyncPositions();
    if (shownTransferPosition_ != view.transferPosition) {
        shownTransferPosition_ = view.transferPosition;
        c_.FlatPanel3->repaint();  // at once, not at the next paint event
    }
    grid_->Sync(current);
    SyncPaletteLabels(c_.palette, current);
    SyncAccessibleNames(current, c_.palette, *grid_, c_.FlatTab1, c_.FlatTab2, session_.keys());
    c_.Undo1->setEnabled(current.undoEnabled);
    c_.Redo1->setEnabled(current.redoEnabled);
    SyncTitle();
    if (shownRecentFiles_ != document_->recentFiles()) ShowRecentFiles();
    c_.FlatTab1->update();
    c_.FlatTab2->update();
    if (--syncDepth_ == 0) KeepFocusShown();
    emit synced();
}

// FormShow: the grid scroll bar fits the menu shown.
void TFrmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (event->spontaneous()) return;
    Run([this] { return session_.showGrid(); });
    // At start the keyboard is on the c_.palette's first item.
    if (!focusWidget() && Run([this] { return session_.focusPaletteItem(FirstPaletteItem(state())); }))
        ShowPaletteFocus();
    if (const QScreen* screen = this->screen(); screen && !property("centred").toBool()) {
        setProperty("centred", true);
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

// FormCloseQuery: a running transfer is told to stop; the window closes as
// soon as it has wound down, so nothing it still uses is freed under it.
// A changed program is asked about first, once the transfer has run out.
void TFrmMain::closeEvent(QCloseEvent* event) {
    if (transfer_) transfer_->setAbortFlag();
    const auto confirm = [this] {
        bool mayClose = false;
        Run([&] { mayClose = ConfirmDiscard(); }, During::Drag);
        return mayClose;
    };
    switch (closeRequests_.request(transferRunning(), ContentOf(state()), confirm)) {
    case CloseRequests::Answer::AfterTransfer:
    case CloseRequests::Answer::Stay:
        event->ignore();
        return;
    case CloseRequests::Answer::Confirmed:
        emit closeConfirmed();
        break;
    case CloseRequests::Answer::Decided:  // announced by the session end
        break;
    }
    event->accept();
}

void TFrmMain::commitData(QSessionManager& manager) {
    const bool mayAsk = manager.allowsInteraction();
    if (!sessionEnds(mayAsk)) manager.cancel();
    if (mayAsk) manager.release();
}

bool TFrmMain::sessionEnds(bool mayAsk) {
    if (transfer_) transfer_->setAbortFlag();
    // With no question allowed nothing changes, so it is decided even while
    // a command (a dialog) is open; a question is a command of its own.
    const auto confirm = [this] {
        bool mayGo = false;
        Run([&] { mayGo = ConfirmDiscard(); }, During::Drag);
        return mayGo;
    };
    switch (closeRequests_.sessionEnds(ContentOf(state()), mayAsk, confirm)) {
    case SessionEnd::Outcome::Keep:
        emit sessionEndsUnasked();
        return true;
    case SessionEnd::Outcome::LetGo:
        emit closeConfirmed();
        return true;
    case SessionEnd::Outcome::Cancel:
        break;
    }
    return false;
}

void TFrmMain::FlatScrollbar1Scroll() {
    Run([this] { return session_.scrollGrid(c_.FlatScrollbar1->value()); });
}

// A wheel or touchpad over the grid moves it (the session says how far).
void TFrmMain::GridWheelTurned(QPoint angleDelta, QPoint pixelDelta) {
    const auto along = [](QPoint d) { return std::abs(d.x()) >= std::abs(d.y()) ? d.x() : d.y(); };
    // A touchpad's pixels are the screen's; the grid scrolls in design units.
    Run([&] { return session_.turnWheel(along(angleDelta), ToDesign(along(pixelDelta))); });
}

void TFrmMain::FlatScrollbar2Scroll() {
    Run([this] {
        const Outcome moved = session_.setTransferPosition(c_.FlatPanel3->FlatScrollbar2->value());
        document_->noteTransferPosition(state().view.transferPosition);
        return moved;
    });
}

void TFrmMain::Open1Click() {
    Run([this] {
        if (!ConfirmDiscard()) return;
        const QString fileName = ChooseProgramToOpen(this, document_->dialogFolder(currentFile()));
        if (!fileName.isEmpty()) OpenChecked(fileName);
    });
}

bool TFrmMain::OpenFile(const QString& fileName) {
    bool opened = false;
    Run([&] { opened = ConfirmDiscard() && OpenChecked(fileName); });
    return opened;
}

bool TFrmMain::OpenChecked(const QString& fileName) {
    FileStamp stamp;
    const std::optional<ProgramRecord> record = ReadProgramForOpen(this, fileName, state().workingRecord(), &stamp);
    if (!record) return false;
    session_.openProgram(*record, LocalFileName(AbsoluteFileName(fileName)));
    RememberFile(stamp);
    document_->noteUsed(fileName);
    return true;
}

void TFrmMain::RememberFile(const FileStamp& stamp) {
    fileStamp_ = stamp;
    stampedFile_ = session_.currentFile();
}

bool TFrmMain::RestoreProgram(const ProgramRecord& record) {
    bool restored = false;
    Run([&] {
        // As before Open: a program already changed (one restored a moment
        // ago) is asked about first.
        if (!ConfirmDiscard()) return;
        session_.restoreProgram(record);
        restored = true;
    });
    return restored;
}

bool TFrmMain::ConfirmDiscard() {
    return ::ConfirmDiscard(this, session_.changed(), [this] { return SaveProgram(); });
}

bool TFrmMain::SaveProgram() {
    const QString fileName = currentFile();
    if (fileName.isEmpty()) return SaveProgramAs();
    const FileStamp remembered = stampedFile_ == session_.currentFile() ? fileStamp_ : FileStamp{};
    if (CompareWithDisk(remembered, session_.currentFile()) == DiskState::ChangedElsewhere) {
        switch (AskOverwriteChanged(this, ReadableFileName(BareFileName(fileName)))) {
        case TFrmAsk::Answer::Yes:
            break;
        case TFrmAsk::Answer::No:
            return SaveProgramAs();
        case TFrmAsk::Answer::Cancel:
            return false;
        }
    }
    FileStamp stamp;
    if (!SaveProgramFile(this, state(), fileName, /*askOverwrite=*/false, &stamp)) return false;
    session_.savedAs(session_.currentFile());
    RememberFile(stamp);
    document_->noteUsed(fileName);  // back to the top of the recent list
    return true;
}

bool TFrmMain::SaveProgramAs() {
    const QString fileName = ChooseProgramToSave(this, document_->dialogFolder(currentFile()), currentFile());
    FileStamp stamp;
    if (fileName.isEmpty() || !SaveProgramFile(this, state(), fileName, true, &stamp)) return false;
    session_.savedAs(LocalFileName(AbsoluteFileName(fileName)));
    RememberFile(stamp);
    document_->noteUsed(fileName);
    return true;
}

// Save As. A saved program no longer needs its recovery file: the re-show tells it.
void TFrmMain::Close1Click() {
    Run([this] { SaveProgramAs(); });
}

void TFrmMain::Exit1Click() { close(); }

void TFrmMain::Undo1Click() {
    Run([this] { return session_.undo(); });
}

void TFrmMain::Redo1Click() {
    Run([this] { return session_.redo(); });
}

void TFrmMain::InitialMenu1Click() {
    Run([this] { return session_.resetMenus(); });
}

void TFrmMain::InitialTime1Click() {
    Run([this] { return session_.resetTimes(); });
}

void TFrmMain::extShow1Click() {
    Run([this] { ShowListing(this, EncodeMenus(state())); });
}

void TFrmMain::DataSend1Click() {
    Run([this] {
        // While the overlay covers the window the keyboard is on its abort button,
        // as the mouse can reach nothing else; afterwards it goes back.
        focusBeforeTransfer_ = QApplication::focusWidget();
        transfer_->DataSend1Click();
        if (transferRunning())
            if (auto* abort = c_.ClientArea->findChild<QWidget*>(QStringLiteral("FlatButton1"))) abort->setFocus();
    });
}

// The simulator runs the bytes a transfer would send, read once as it opens.
void TFrmMain::Simulate1Click() {
    Run([this] { ShowSimulation(this, EncodeMenus(state())); });
}

void TFrmMain::Usage1Click() {
    Run([this] { ShowUsage(this); });
}

void TFrmMain::Abort1Click() {
    Run([this] { ShowAboutBox(this); });
}

// ---- The document: the title, New, plain Save, the recent files, printing.

void TFrmMain::SyncTitle() {
    const QString title = DocumentTitle(currentFile());
    if (windowTitle() != title) setWindowTitle(title);
    setWindowModified(session_.changed());
}

void TFrmMain::ShowRecentFiles() {
    shownRecentFiles_ = document_->recentFiles();
    FillRecentMenu(c_.Recent1, shownRecentFiles_, c_.ClearRecent1,
                   [this](const QString& path) { OpenRecentFile(path); });
}

void TFrmMain::ClearRecentFiles() {
    Run([this] { document_->clearRecentFiles(); });
}

void TFrmMain::New1Click() {
    Run([this] { return ConfirmDiscard() ? session_.newProgram() : Outcome{}; });
}

// A file that is gone or refused shows its message and leaves the list.
void TFrmMain::OpenRecentFile(const QString& fileName) {
    Run([&] {
        if (ConfirmDiscard() && !OpenChecked(fileName)) document_->forgetRecentFile(fileName);
    });
}

void TFrmMain::Save1Click() {
    Run([this] { SaveProgram(); });
}

// Printing and export read the program only; they run as commands so they
// are refused like every command during a transfer or a drag (the view they
// show again afterwards is unchanged).
void TFrmMain::Print1Click() {
    Run([this] {
        PrintProgramAsked(this, state(), HeadingFor(currentFile()), document_->dialogFolder(currentFile()));
    });
}

void TFrmMain::ExportPdf1Click() {
    Run([this] { ExportPdfAsked(this, state(), HeadingFor(currentFile()), document_->dialogFolder(currentFile())); });
}

// ---- A program file dropped from a file manager opens as Open opens it.

QString TFrmMain::AcceptDroppedFile(QDropEvent* event) {
    const QString file = takesCommands() ? DroppedProgramFile(event->mimeData()) : QString();
    if (file.isEmpty()) {
        event->ignore();
        return {};
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    return file;
}

// An ignored enter makes the cursor show the refusal for the whole visit.
void TFrmMain::dragEnterEvent(QDragEnterEvent* event) { AcceptDroppedFile(event); }

void TFrmMain::dragMoveEvent(QDragMoveEvent* event) { AcceptDroppedFile(event); }

void TFrmMain::dropEvent(QDropEvent* event) {
    const QString file = AcceptDroppedFile(event);
    // Opened after the drop has ended: a message box inside the drop would
    // keep the file manager waiting for its answer.
    if (!file.isEmpty()) QTimer::singleShot(0, this, [this, file] { OpenFile(file); });
}

// ---- The palette's drag, the value dialogs and the grid's context menu.

// The press and the moves only measure how far the hand moved before a drag
// starts: screen pixels, not the design's, so a drag starts as easily at any zoom.
void TFrmMain::PaletteMouseDown(int, Qt::MouseButton button, QPoint pos) {
    Run([&] { return session_.pressItem(ToButton(button), pos.x(), pos.y()); }, During::Drag);
}

void TFrmMain::PaletteMouseMove(int item, QPoint pos, QPoint globalPos) {
    Outcome moved;
    Run([&] { return moved = session_.moveItem(item, pos.x(), pos.y()); }, During::Drag);
    if (moved.changes.drag && session_.draggedItem() == item) BeginDrag(item, globalPos);
}

// The drop: the pressed item receives the release because it holds the mouse.
void TFrmMain::PaletteMouseUp(int, Qt::MouseButton button) {
    Outcome dropped;
    Run([&] {
        dropped = session_.releaseItem(ToButton(button));
        if (dropped.changes.drag) dragPanel_->end();
        return dropped;
    }, During::Drag);
    TellRefusal(dropped, /*atCell=*/true);
}

void TFrmMain::TellStatus(const QString& text, int ms) { AnnounceInStatusBar(statusBar(), text, ms); }

void TFrmMain::TellRefusal(const Outcome& outcome, bool atCell) {
    if (outcome.why == PlaceRefusal::None) return;
    const QString text = QString::fromUtf8(outcome.text());
    TellStatus(text, kRefusalShownMs);
    if (atCell) ShowTipAt(grid_->cellWidget(outcome.refusedCell), text, kRefusalShownMs);
}

void TFrmMain::BeginDrag(int item, QPoint globalPos) {
    const PaletteItem& source = Item(item);
    const QString caption = QString::fromStdString(DragPanelCaption(state(), source));
    const QWidget* itemWidget = c_.palette.items[static_cast<std::size_t>(item)];
    const QRect itemRect(ToDesign(itemWidget->mapTo(c_.ClientArea, QPoint(0, 0))), DesignGeometry(itemWidget).size());
    dragPanel_->begin(source, itemRect, ToDesign(c_.ClientArea->mapFromGlobal(globalPos)), caption);
}

// The dragged icon in the visible coordinates of the grid's scroll box.
Rect TFrmMain::PanelRectInGrid() const {
    const int shown = ShownMenu(state());
    return dragPanel_->rectIn(c_.ScrollBoxes[static_cast<std::size_t>(shown >= 0 ? shown : 0)]);
}

// Called by the hook for every mouse event of the application.
void TFrmMain::TrackDrag(QPoint globalPos) {
    if (session_.draggedItem() < 0) return;
    dragPanel_->follow(ToDesign(c_.ClientArea->mapFromGlobal(globalPos)));
    Run([this] { return session_.aimDrag(PanelRectInGrid()); }, During::Drag);
}

void TFrmMain::TimeItemDblClick(int item) { EditValue(item, /*fromDoubleClick=*/true); }

void TFrmMain::RepeatItemDblClick(int item) { EditValue(item, /*fromDoubleClick=*/true); }

void TFrmMain::EditValue(int item, bool fromDoubleClick) {
    const CellCode code = Item(item).code;
    Run([&] {
        int value = session_.beginValueEdit(item, fromDoubleClick);
        std::optional<int> chosen;
        if (ItemKind(code) == kind::kTime) {
            if (ShowTimeDialog(this, QString::fromUtf8(TimeDialogCaption(ItemIndex(code))), value)) chosen = value;
        } else if (ShowRepeatDialog(this, value)) {
            chosen = value;
        }
        return session_.endValueEdit(item, chosen);
    });
}

void TFrmMain::CellMouseDown(CellRef cell, Qt::MouseButton button, QPoint globalPos) {
    // The mouse takes over from an item carried by the keyboard.
    if (session_.keys().carried >= 0) Run([this] { return session_.endCarry(); });
    // A left press picks the cell's Step; with Shift, the Steps up to it.
    if (button == Qt::LeftButton) {
        const bool extend = QGuiApplication::keyboardModifiers() & Qt::ShiftModifier;
        Run([&] { return session_.selectSteps(cell, extend); });
    }
    if (button != Qt::RightButton) return;
    OpenCellPopup(cell, globalPos);
}

void TFrmMain::OpenCellPopup(CellRef cell, QPoint globalPos) {
    if (!Run([&] { return session_.aimPopup(cell); })) return;
    c_.N4->setEnabled(session_.canClear(cell));
    c_.PopupMenu1->popup(globalPos);
}

void TFrmMain::ValueLabelMouseDown(int, int step, Qt::MouseButton button, QPoint globalPos) {
    if (button != Qt::RightButton) return;
    if (const auto cell = ValueLabelPopupCell(state(), step)) CellMouseDown(*cell, button, globalPos);
}

void TFrmMain::N4Click() {
    Run([this] { return session_.clearItem(); });
}

void TFrmMain::N6Click() {
    Run([this] { return session_.deleteStep(); });
}

void TFrmMain::N7Click() {
    Run([this] { return session_.insertStep(); });
}

// ---- Whole Steps: the clipboard's two kinds, the selection, a Step dragged
// by its number.

void TFrmMain::TellStepRefusal(const Outcome& outcome, CellRef at) {
    if (outcome.done()) return;
    const QString text = QString::fromUtf8(outcome.text());
    TellStatus(text, kRefusalShownMs);
    const CellRef cell = outcome.refusedCell.menu >= 0 ? outcome.refusedCell : at;
    if (cell.menu == ShownMenu(state())) ShowTipAt(grid_->cellWidget(cell), text, kRefusalShownMs);
}

void TFrmMain::CutSteps(CellRef at) {
    Outcome cut;
    Run([&] {
        cut = session_.cutSteps(at);
        if (cut.done()) PutStepsOnClipboard(QGuiApplication::clipboard(), session_);
        return cut;
    });
    TellStepRefusal(cut, at);
}

void TFrmMain::CopySteps(CellRef at) {
    Outcome copied;
    Run([&] {
        copied = session_.copySteps(at);
        if (copied.done()) PutStepsOnClipboard(QGuiApplication::clipboard(), session_);
        return copied;
    });
    TellStepRefusal(copied, at);
}

void TFrmMain::CopyWholeMenu() {
    Outcome copied;
    Run([&] {
        copied = session_.copyWholeMenu(state().popupTarget.menu);
        if (copied.done()) PutStepsOnClipboard(QGuiApplication::clipboard(), session_);
        return copied;
    });
    TellStepRefusal(copied, state().popupTarget);
}

void TFrmMain::PasteSteps(CellRef at) {
    Outcome pasted;
    Run([&] { return pasted = session_.pasteSteps(at, StepsFromClipboard(QGuiApplication::clipboard())); });
    TellStepRefusal(pasted, at);
}

void TFrmMain::DuplicateSteps(CellRef at) {
    Outcome duplicated;
    Run([&] { return duplicated = session_.duplicateSteps(at); });
    TellStepRefusal(duplicated, at);
}

void TFrmMain::StepNumberPressed(int menu, int step, QPoint globalPos) {
    stepDrag_ = takesCommands() ? StepNumberDrag{menu, step, globalPos, false} : StepNumberDrag{};
}

void TFrmMain::StepNumberMoved(int menu, int x, QPoint globalPos) {
    if (stepDrag_.menu != menu) return;
    if (!stepDrag_.moving && (globalPos - stepDrag_.press).manhattanLength() <= 10) return;
    stepDrag_.moving = true;
    grid_->ShowDropBoundary(menu, StepBoundaryAt(state(), menu, x));
}

void TFrmMain::StepNumberReleased(int menu, int x, Qt::KeyboardModifiers modifiers) {
    const StepNumberDrag drag = std::exchange(stepDrag_, {});
    grid_->ShowDropBoundary(-1, -1);
    if (drag.menu != menu) return;
    const CellRef from{menu, Row::Action, drag.step};
    if (!drag.moving) {
        Run([&] { return session_.selectSteps(from, modifiers & Qt::ShiftModifier); });
        return;
    }
    Outcome moved;
    Run([&] {
        return moved = session_.moveSteps(from, StepBoundaryAt(state(), menu, x), modifiers & Qt::ControlModifier);
    });
    TellStepRefusal(moved, from);
}

// ---- The keyboard: moving over the palette and the grid, picking an item
// up and dropping it, the value dialogs, Clear and the context menu, the tab
// switches and the Tab order. Every key runs the same session command as its
// mouse twin, so the keys compose nothing the mouse could not.

void TFrmMain::PaletteKeyPressed(int item, QKeyEvent* event) {
    event->accept();
    const KeyMeaning key = MeaningOfKey(event);
    switch (key.action) {
    case KeyAction::Move:
        if (Run([&] { return session_.movePaletteFocus(item, key.nav); })) ShowPaletteFocus();
        return;
    case KeyAction::StepTab:
        if (Run([&] { return session_.stepPaletteTab(key.tabStep); })) ShowPaletteFocus();
        return;
    case KeyAction::EditValue:
        if (!HasValueDialog(Item(item).code)) break;
        EditValue(item, /*fromDoubleClick=*/false);
        return;
    case KeyAction::Activate: {
        // The focus goes to the item's row in the grid.
        Outcome picked;
        Run([&] { return picked = session_.pickUp(item); });
        if (picked.done()) ShowGridFocus();
        return;
    }
    default:
        break;
    }
    event->ignore();
}

void TFrmMain::CellKeyPressed(CellRef cell, QKeyEvent* event) {
    event->accept();
    // While an item is carried only the moves, the drop and its cancel work.
    const KeyMeaning key = CellKeyMeaning(MeaningOfKey(event), session_.keys().carried >= 0);
    switch (key.action) {
    case KeyAction::Move:
        if (Run([&] { return session_.moveGridFocus(cell, key.nav); })) ShowGridFocus();
        return;
    case KeyAction::Activate:
        DropCarried(cell);
        return;
    case KeyAction::Cancel:
        if (Run([this] { return session_.endCarry(); })) ShowPaletteFocus();
        return;
    case KeyAction::Clear:
        Run([&] { return session_.clearCell(cell); });  // when 消去 would be enabled
        return;
    case KeyAction::ContextMenu: {
        const QWidget* widget = grid_->cellWidget(cell);
        OpenCellPopup(cell, widget->mapToGlobal(QPoint(widget->width() / 2, widget->height() / 2)));
        return;
    }
    case KeyAction::StepTab:
        if (Run([&] { return session_.stepMenuTab(key.tabStep); })) ShowGridFocus();
        return;
    case KeyAction::Select:
        if (Run([&] { return session_.extendSelection(cell, key.tabStep); })) ShowGridFocus();
        return;
    default:
        break;
    }
    event->ignore();
}

void TFrmMain::ShowPaletteFocus() {
    const int item = session_.keys().paletteItem;
    if (PaletteItemShown(state(), item))
        c_.palette.items[static_cast<std::size_t>(item)]->setFocus(Qt::OtherFocusReason);
}

// The state was shown first: a carried item's words are on the cell before
// the focus comes, so a screen reader says at once whether it may be dropped here.
void TFrmMain::ShowGridFocus() {
    const CellRef cell = session_.keys().gridCell;
    FlatImage* widget = grid_->cellWidget(cell);
    if (widget && cell.menu == ShownMenu(state())) widget->setFocus(Qt::OtherFocusReason);
}

// The mouse's own drop on the cell; refused, nothing changes and the carrying goes on.
void TFrmMain::DropCarried(CellRef cell) {
    const int back = session_.keys().carried;
    Outcome dropped;
    Run([&] { return dropped = session_.dropCarried(cell); });
    if (dropped.refusal == Refusal::NotHere) {
        TellRefusal(dropped, /*atCell=*/false);
        // Told again, so a screen reader says the refusal and its reason.
        QAccessibleEvent refused(grid_->cellWidget(cell), QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&refused);
        return;
    }
    if (!dropped.done()) return;
    // The palette item that takes the focus back says what now stands where,
    // until the next change of the window renews its description.
    c_.palette.items[static_cast<std::size_t>(back)]->setAccessibleDescription(
        QStringLiteral("置きました: ") + CellAccessibleName(state(), cell));
    ShowPaletteFocus();
}

// After a page or a menu was hidden, the focus goes on in the same place.
void TFrmMain::KeepFocusShown() {
    const QWidget* focused = QApplication::focusWidget();
    if (!focused || focused->isVisible() || focused->window() != this) return;
    // A carry on a menu no longer shown was ended by the session.
    if (ZoneOf(c_, focused) == FocusZone::Grid && FocusOn(FocusZone::Grid)) return;
    FocusOn(FocusZone::Palette);
}

bool TFrmMain::FocusOn(FocusZone zone) {
    switch (zone) {
    // Tab moves the session's focus too; while the window shows a command's
    // result (a page was hidden) only the widget's focus follows the session.
    case FocusZone::Palette: {
        const int item = session_.keys().paletteItem;
        if (routing_ == 0) Run([&] { return session_.focusPaletteItem(item); });
        if (!PaletteItemShown(state(), session_.keys().paletteItem)) return false;
        ShowPaletteFocus();
        return true;
    }
    case FocusZone::Grid: {
        const CellRef cell = session_.gridFocusCell();
        if (!grid_->cellWidget(cell) || !c_.ScrollBoxes[static_cast<std::size_t>(cell.menu)]->isVisible())
            return false;
        if (routing_ == 0) Run([&] { return session_.focusCell(cell); });
        if (FlatImage* widget = grid_->cellWidget(cell)) widget->setFocus(Qt::OtherFocusReason);
        return true;
    }
    default: {
        QWidget* control = ZoneControl(c_, zone);
        if (!control->isVisible()) return false;
        control->setFocus(Qt::TabFocusReason);
        return true;
    }
    }
}

bool TFrmMain::focusNextPrevChild(bool next) {
    if (syncDepth_ > 0) return true;     // syncView() puts the focus right when it ends
    if (transferRunning()) return true;  // the abort button keeps it while the overlay shows
    for (const FocusZone zone : ZonesFrom(ZoneOf(c_, QApplication::focusWidget()), next))
        if (FocusOn(zone)) return true;
    return false;
}
