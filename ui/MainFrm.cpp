#include "ui/MainFrm.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QSessionManager>
#include <QSignalBlocker>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>

#include "model/menucaptions.h"
#include "model/programcontent.h"
#include "model/windowwords.h"
#include "transfer/menubytes.h"
#include "ui/windows/AbortFrm.h"
#include "ui/windows/AskFrm.h"
#include "ui/windows/MsgFrm.h"
#include "ui/AccessibleNames.h"
#include "ui/support/Cursors.h"
#include "ui/document/DocumentFile.h"
#include "ui/document/FileCommands.h"
#include "ui/widgets/FlatImage.h"
#include "ui/widgets/FlatScrollbar.h"
#include "ui/widgets/FlatTab.h"
#include "ui/support/Fonts.h"
#include "ui/widgets/GridScrollBox.h"
#include "ui/DragPanel.h"
#include "ui/GridView.h"
#include "ui/MenuTable.h"
#include "ui/support/MouseHook.h"
#include "ui/windows/SimFrm.h"
#include "ui/windows/TextFrm.h"
#include "ui/transfer/TransferCommand.h"
#include "ui/transfer/TransferPanel.h"
#include "ui/document/UnsavedChanges.h"

namespace {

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

using namespace kerumina;

// What the grid's flat bar shows, for a screen reader: the first Step whose
// left edge is in view.
QString FirstStepShownWords(int position) {
    const int step = std::max(0, (position - grid::StepX(0) + grid::kStepPitch - 1) / grid::kStepPitch);
    return QStringLiteral("ステップ %1 から表示").arg(step + 1);
}

// The grid's labels use the font of the palette's time labels.
QFont GridLabelFont() { return UiFont(12, true); }

void SetBackground(QWidget* widget, QColor colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

}  // namespace

TFrmMain::TFrmMain(QWidget* parent)
    : QMainWindow(parent), session_(QFontMetrics(GridLabelFont()).height()) {
    setObjectName(QStringLiteral("FrmMain"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFont(UiFont(11));

    LoadCursors();
    hook_ = std::make_unique<MouseHook>([this](QPoint global) { TrackDrag(global); });

    document_ = std::make_unique<DocumentFile>();
    BuildMenus();
    BuildLayout();  // BuildGrid and the palette with it
    ConnectPalette();
    ConnectKeys();
    ApplyColours();
    setWindowIcon(QIcon());
    setAcceptDrops(true);  // program files from a file manager

    // Built last: its overlay lies above every other control of the client area.
    transfer_ = new TransferCommand(ClientArea, state(), this);
    connect(transfer_, &TransferCommand::finished, this, [this] {
        if (closeRequests_.waitsForTransfer()) close();
        if (focusBeforeTransfer_ && focusBeforeTransfer_->isVisible()) focusBeforeTransfer_->setFocus();
    }, Qt::QueuedConnection);
    connect(qApp, &QGuiApplication::commitDataRequest, this, &TFrmMain::commitData, Qt::DirectConnection);

    // A fixed window: the client area is exactly 901 x 507 below the menu bar.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    syncView();
}

TFrmMain::~TFrmMain() {
    // The hook goes first, so no mouse event reaches a half-destroyed window;
    // nor does a focus change while the controls are taken down.
    hook_.reset();
    disconnect(focusWatch_);
    if (session_.drag().dragging) QGuiApplication::restoreOverrideCursor();
}

// The menu bar and the grid's context menu, as tables.
void TFrmMain::BuildMenus() {
    const auto Caption = [](const char* name) {
        const std::string_view caption = MenuCaption(name);
        return QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
    };
    const auto command = [this](void (TFrmMain::*handler)()) { return [this, handler] { (this->*handler)(); }; };
    const auto key = [](QKeyCombination combination) { return QList<QKeySequence>{QKeySequence(combination)}; };
    const auto menu = [this](const char* name, const QString& caption) {
        QMenu* made = menuBar()->addMenu(caption);
        made->setObjectName(QLatin1String(name));
        return made;
    };

    File1 = menu("File1", Caption("File1"));
    Recent1 = new QMenu(Caption("Recent1"), File1);
    Recent1->setObjectName(QStringLiteral("Recent1"));
    Recent1->menuAction()->setObjectName(QStringLiteral("Recent1"));
    Recent1->setToolTipsVisible(true);
    ClearRecent1 = new QAction(Caption("ClearRecent1"), this);
    ClearRecent1->setObjectName(QStringLiteral("ClearRecent1"));
    connect(ClearRecent1, &QAction::triggered, this, [this] { Run([this] { document_->clearRecentFiles(); }); });
    const MenuLine file[] = {
        {&New1, "New1", Caption("New1"), key(Qt::CTRL | Qt::Key_N), command(&TFrmMain::New1Click)},
        {&Open1, "Open1", Caption("Open1"), key(Qt::CTRL | Qt::Key_O), command(&TFrmMain::Open1Click)},
        {nullptr, "Recent1", {}, {}, {}, Recent1},
        {&Save1, "Save1", Caption("Save1"), key(Qt::CTRL | Qt::Key_S), command(&TFrmMain::Save1Click)},
        {&Close1, "Close1", Caption("Close1"), key(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
         command(&TFrmMain::Close1Click)},
        {nullptr, "N1"},
        {&Print1, "Print1", Caption("Print1"), key(Qt::CTRL | Qt::Key_P), command(&TFrmMain::Print1Click)},
        {&ExportPdf1, "ExportPdf1", Caption("ExportPdf1"), {}, command(&TFrmMain::ExportPdf1Click)},
        {nullptr, "N8"},
        // Through closeEvent, like the close button.
        {&Exit1, "Exit1", Caption("Exit1"), key(Qt::CTRL | Qt::Key_Q), command(&TFrmMain::Exit1Click)},
    };
    FillMenu(File1, file, this);
    FillRecentMenu();

    const MenuLine edit[] = {
        {&Undo1, "Undo1", Caption("Undo1"), {QKeySequence::Undo}, command(&TFrmMain::Undo1Click)},
        {&Redo1, "Redo1", Caption("Redo1"),
         {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
         command(&TFrmMain::Redo1Click)},
        {nullptr, "N2"},
        {&InitialMenu1, "InitialMenu1", Caption("InitialMenu1"), {}, command(&TFrmMain::InitialMenu1Click)},
        {&InitialTime1, "InitialTime1", Caption("InitialTime1"), {}, command(&TFrmMain::InitialTime1Click)},
        {nullptr, "N3"},
        {&extShow1, "extShow1", Caption("extShow1"), {}, command(&TFrmMain::extShow1Click)},
    };
    Edit1 = menu("Edit1", Caption("Edit1"));
    FillMenu(Edit1, edit, this);

    const MenuLine perform[] = {
        {&DataSend1, "DataSend1", Caption("DataSend1"), {}, command(&TFrmMain::DataSend1Click)},
        {&Simulate1, "Simulate1", Caption("Simulate1"), {}, command(&TFrmMain::Simulate1Click)},
    };
    Perform1 = menu("Perform1", Caption("Perform1"));
    FillMenu(Perform1, perform, this);

    const MenuLine help[] = {
        {&Abort1, "Abort1", Caption("Abort1"), {}, command(&TFrmMain::Abort1Click)},
    };
    Help1 = menu("Help1", Caption("Help1"));
    FillMenu(Help1, help, this);

    const MenuLine popup[] = {
        {&N4, "N4", Caption("N4"), {}, command(&TFrmMain::N4Click)},
        {nullptr, "N5"},
        {&N6, "N6", Caption("N6"), {}, command(&TFrmMain::N6Click)},
        {&N7, "N7", Caption("N7"), {}, command(&TFrmMain::N7Click)},
    };
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    FillMenu(PopupMenu1, popup, this);
}

void TFrmMain::BuildLayout() {
    ClientArea = new QWidget(this);
    ClientArea->setObjectName(QStringLiteral("ClientArea"));
    ClientArea->setFixedSize(901, 507);
    setCentralWidget(ClientArea);

    FlatPanel3 = new TransferPanel(state(), ClientArea);
    connect(FlatPanel3->FlatScrollbar2, &QScrollBar::valueChanged, this, &TFrmMain::FlatScrollbar2Scroll);

    FlatTab1 = new FlatTab(state().paletteTabs, FlatTab::Side::Left, ClientArea);
    FlatTab1->setObjectName(QStringLiteral("FlatTab1"));
    FlatTab1->setGeometry(232, 4, 655, 241);
    FlatTab1->setTabWidth(30);
    FlatTab1->setTabSpacing(1);
    FlatTab1->setTabFont(UiFont(14, true));
    FlatTab1->setSelector([this](int index) { Run([&] { return session_.selectPaletteTab(index); }); });
    // A transfer's overlay keeps clicks off the tabs; presses from keys and
    // screen readers are refused the same way, and while a drag holds the mouse.
    const auto takesPresses = [this] { return takesCommands(); };
    FlatTab1->setPressGate(takesPresses);
    palette = BuildPalettePages(FlatTab1, state());

    FlatTab2 = new FlatTab(state().menuTabs, FlatTab::Side::Top, ClientArea);
    FlatTab2->setObjectName(QStringLiteral("FlatTab2"));
    FlatTab2->setGeometry(263, 261, 625, 237);
    FlatTab2->setTabHeight(20);
    FlatTab2->setTabFont(UiFont(14));
    FlatTab2->setSelector([this](int index) { Run([&] { return session_.selectMenuTab(index); }); });
    FlatTab2->setPressGate(takesPresses);
    for (int m = 0; m < kMenuCount; ++m) {
        auto* box = new GridScrollBox(FlatTab2);
        box->setObjectName(QStringLiteral("ScrollBox%1").arg(m + 1));
        box->setGeometry(1, 21, grid::kBoxWidth, grid::kBoxHeight);
        connect(box, &GridScrollBox::wheelTurned, this, &TFrmMain::GridWheelTurned);
        ScrollBoxes[static_cast<std::size_t>(m)] = box;
    }

    FlatImage28 = new FlatImage(ClientArea);
    FlatImage28->setObjectName(QStringLiteral("FlatImage28"));
    FlatImage29 = new FlatImage(ClientArea);
    FlatImage29->setObjectName(QStringLiteral("FlatImage29"));
    FlatImage30 = new FlatImage(ClientArea);
    FlatImage30->setObjectName(QStringLiteral("FlatImage30"));

    // It lies over the bottom 17 pixels of the scroll boxes, in place of their own bar.
    FlatScrollbar1 = new FlatScrollbar(QString::fromUtf8(windowwords::kGridScrollName), ClientArea);
    FlatScrollbar1->setObjectName(QStringLiteral("FlatScrollbar1"));
    FlatScrollbar1->setGeometry(264, 480, 622, 17);
    FlatScrollbar1->setSingleStep(1);
    FlatScrollbar1->setPageStep(30);
    FlatScrollbar1->setKeyStep(grid::kStepPitch);  // an arrow key moves the grid by a Step, as a wheel notch does
    FlatScrollbar1->setDescriber([](int position) { return FirstStepShownWords(position); });
    // The wheel over the bar scrolls as it does over the grid, a Step a notch.
    FlatScrollbar1->installEventFilter(new WheelToGrid(this));
    connect(FlatScrollbar1, &QScrollBar::valueChanged, this, &TFrmMain::FlatScrollbar1Scroll);

    dragPanel_ = std::make_unique<DragPanel>(ClientArea);
    Panel1 = dragPanel_->Panel1;
    FlatImage31 = dragPanel_->FlatImage31;
    Label155 = dragPanel_->Label155;

    // BuildGrid, in its order.
    Undo1->setEnabled(false);
    Redo1->setEnabled(false);
    FlatTab1->setTabHeight((FlatTab1->height() - FlatTab1->tabSpacing()) / 2);
    FlatTab1->resize(FlatTab1->width(), FlatTab1->tabSpacing() + 2 * FlatTab1->tabHeight() + 1);
    ApplyColours();  // the scroll boxes' colours pass on to the grid areas
    grid_ = new GridView(ScrollBoxes, GridLabelFont(), this);
    grid_->BuildGrid(state());
    connect(grid_, &GridView::cellPressed, this, &TFrmMain::CellMouseDown);
    connect(grid_, &GridView::valueLabelPressed, this, &TFrmMain::ValueLabelMouseDown);
    PlaceRowTitles();
}

void TFrmMain::PlaceRowTitles() {
    const FlatImage* marker = grid_->menu(kMenuMain).markerCells[0];
    const FlatImage* action = grid_->menu(kMenuMain).actionCells[0];
    const FlatImage* condition = grid_->menu(kMenuMain).conditionCells[0];
    // From unscrolled scroll-box coordinates to the client area (the three boxes lie on one place).
    const GridScrollBox* box = ScrollBoxes[kMenuMain];
    const auto clientY = [this, box](const QWidget* cell) { return box->mapTo(ClientArea, cell->pos()).y(); };
    FlatImage28->setGeometry(232, clientY(marker), 29, 29);
    FlatImage28->setPicture(Picture::RowTitleMainMarker);
    FlatImage28->fitToPicture();
    FlatImage29->setGeometry(232, clientY(action), 29, 57);
    FlatImage29->setPicture(Picture::RowTitleMainAction);
    FlatImage29->fitToPicture();
    FlatImage30->setGeometry(232, clientY(condition), 29, 58);
    FlatImage30->setPicture(Picture::RowTitleCondition);
    FlatImage30->fitToPicture();
}

void TFrmMain::ConnectPalette() {
    for (int i = 0; i < kPaletteItemCount; ++i) {
        FlatImage* item = palette.items[static_cast<std::size_t>(i)];
        connect(item, &FlatImage::pressed, this,
                [this, i](Qt::MouseButton button, QPoint pos, QPoint) { PaletteMouseDown(i, button, pos); });
        connect(item, &FlatImage::moved, this,
                [this, i](QPoint pos, QPoint global) { PaletteMouseMove(i, pos, global); });
        connect(item, &FlatImage::released, this,
                [this, i](Qt::MouseButton button, QPoint) { PaletteMouseUp(i, button); });
        const int k = ItemKind(kPaletteItems[static_cast<std::size_t>(i)].code);
        if (k == kind::kTime) connect(item, &FlatImage::doubleClicked, this, [this, i] { TimeItemDblClick(i); });
        if (k == kind::kRepeat) connect(item, &FlatImage::doubleClicked, this, [this, i] { RepeatItemDblClick(i); });
    }
}

void TFrmMain::ApplyColours() {
    SetBackground(ClientArea, QColor(230, 230, 230));
    FlatTab1->setBackground(QColor(232, 242, 235));
    FlatTab1->setUnselectedColour(QColor(213, 233, 219));
    const QColor menuColours[] = {{201, 229, 253}, {150, 206, 253}, {100, 183, 253}};
    for (int m = 0; m < kMenuCount; ++m) {
        GridScrollBox* box = ScrollBoxes[static_cast<std::size_t>(m)];
        SetBackground(box, menuColours[m]);
        if (QWidget* area = box->widget()) SetBackground(area, menuColours[m]);
    }
    FlatTab2->setBackground(QColor(210, 229, 253));
    FlatTab2->setUnselectedColour(QColor(150, 206, 253));
    FlatTab2->setPositionColours({menuColours[0], menuColours[1], menuColours[2]});
    SetBackground(FlatPanel3, QColor(253, 251, 218));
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
    return QFile::decodeName(QByteArray::fromStdString(session_.currentFile()));
}

void TFrmMain::syncView() {
    if (!grid_) return;  // still being built
    // Hiding a page or a box moves no focus while this runs; KeepFocusShown() does it after.
    ++syncDepth_;
    const EditorState& current = state();
    const ViewState& view = current.view;
    palette.pages[0]->setVisible(view.basicPageVisible);
    palette.pages[1]->setVisible(view.advancedPageVisible);
    palette.items[kSensorReferenceItem]->setVisible(view.sensorReferenceItemVisible);
    for (int m = 0; m < kMenuCount; ++m) {
        GridScrollBox* box = ScrollBoxes[static_cast<std::size_t>(m)];
        box->setVisible(view.menuBoxVisible[static_cast<std::size_t>(m)]);
        box->setOffset(current.menus[static_cast<std::size_t>(m)].scrollPos);
    }
    {
        const QSignalBlocker blocker(FlatScrollbar1);
        FlatScrollbar1->setRange(view.gridScrollbar.minimum, view.gridScrollbar.maximum);
        FlatScrollbar1->setValue(view.gridScrollbar.position);
    }
    FlatScrollbar1->setVisible(view.gridScrollbarVisible);
    if (FlatImage28->picture() != view.markerRowTitle) {
        FlatImage28->setPicture(view.markerRowTitle);
        FlatImage28->fitToPicture();
    }
    if (FlatImage29->picture() != view.actionRowTitle) {
        FlatImage29->setPicture(view.actionRowTitle);
        FlatImage29->fitToPicture();
    }
    if (FlatPanel3->FlatScrollbar2->value() != view.transferPosition) {
        const QSignalBlocker blocker(FlatPanel3->FlatScrollbar2);
        FlatPanel3->FlatScrollbar2->setValue(view.transferPosition);
    }
    FlatPanel3->SyncPositions();
    if (shownTransferPosition_ != view.transferPosition) {
        shownTransferPosition_ = view.transferPosition;
        FlatPanel3->repaint();  // at once, not at the next paint event
    }
    grid_->Sync(current);
    SyncPaletteLabels(palette, current);
    SyncAccessibleNames(current, palette, *grid_, FlatTab1, FlatTab2, session_.keys());
    Undo1->setEnabled(current.undoEnabled);
    Redo1->setEnabled(current.redoEnabled);
    SyncTitle();
    if (shownRecentFiles_ != document_->recentFiles()) FillRecentMenu();
    FlatTab1->update();
    FlatTab2->update();
    if (--syncDepth_ == 0) KeepFocusShown();
    emit synced();
}

// FormShow: the grid scroll bar fits the menu shown.
void TFrmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (event->spontaneous()) return;
    Run([this] { return session_.showGrid(); });
    // At start the keyboard is on the palette's first item.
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
    Run([this] { return session_.scrollGrid(FlatScrollbar1->value()); });
}

// A wheel or touchpad over the grid moves it (the session says how far).
void TFrmMain::GridWheelTurned(QPoint angleDelta, QPoint pixelDelta) {
    const auto along = [](QPoint d) { return std::abs(d.x()) >= std::abs(d.y()) ? d.x() : d.y(); };
    Run([&] { return session_.turnWheel(along(angleDelta), along(pixelDelta)); });
}

void TFrmMain::FlatScrollbar2Scroll() {
    Run([this] { return session_.setTransferPosition(FlatPanel3->FlatScrollbar2->value()); });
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
    session_.openProgram(*record, QFile::encodeName(QFileInfo(fileName).absoluteFilePath()).toStdString());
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
        switch (AskOverwriteChanged(this, BareFileName(fileName))) {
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
    session_.savedAs(QFile::encodeName(QFileInfo(fileName).absoluteFilePath()).toStdString());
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
            if (auto* abort = ClientArea->findChild<QWidget*>(QStringLiteral("FlatButton1"))) abort->setFocus();
    });
}

// The simulator runs the bytes a transfer would send, read once as it opens.
void TFrmMain::Simulate1Click() {
    Run([this] { ShowSimulation(this, EncodeMenus(state())); });
}

void TFrmMain::Abort1Click() {
    Run([this] { ShowAboutBox(this); });
}
