#include "ui/MainFrm.h"

#include <QCloseEvent>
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

#include "model/presets.h"
#include "model/record.h"
#include "model/tabrules.h"
#include "transfer/menubytes.h"
#include "ui/windows/AbortFrm.h"
#include "ui/AccessibleNames.h"
#include "ui/support/Cursors.h"
#include "ui/document/DocumentFile.h"
#include "ui/document/FileCommands.h"
#include "ui/widgets/FlatImage.h"
#include "ui/widgets/FlatScrollbar.h"
#include "ui/widgets/FlatTab.h"
#include "ui/support/Fonts.h"
#include "ui/widgets/GridScrollBox.h"
#include "ui/GridView.h"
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
    : QMainWindow(parent), state_(MakeStartupState(QFontMetrics(GridLabelFont()).height())) {
    // The tab handlers stay idle until the grid is built.
    state_.startupGuard = true;
    setObjectName(QStringLiteral("FrmMain"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFont(UiFont(11));

    LoadCursors();
    hook_ = std::make_unique<MouseHook>([this](QPoint global) { TrackDrag(global); });
    drag_ = {};

    document_ = new DocumentFile(this);
    BuildMenus();
    BuildLayout();  // BuildGrid and the palette with it
    state_.startupGuard = false;
    ConnectPalette();
    ConnectKeys();
    ApplyColours();
    setWindowIcon(QIcon());
    setAcceptDrops(true);  // program files from a file manager

    // Built last: its overlay lies above every other control of the client area.
    transfer_ = new TransferCommand(ClientArea, state_, this);
    connect(transfer_, &TransferCommand::finished, this, [this] {
        if (closeAfterTransfer_) close();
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
    if (drag_.dragging) QGuiApplication::restoreOverrideCursor();
}

void TFrmMain::BuildMenus() {
    BuildFileMenu();

    Edit1 = menuBar()->addMenu(QStringLiteral("編集 (&E)"));
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Undo1 = Edit1->addAction(QStringLiteral("元に戻す (&U)"), this, &TFrmMain::Undo1Click);
    Undo1->setShortcut(QKeySequence::Undo);
    Redo1 = Edit1->addAction(QStringLiteral("やり直し (&R)"), this, &TFrmMain::Redo1Click);
    Redo1->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    Edit1->addSeparator()->setObjectName(QStringLiteral("N2"));
    InitialMenu1 = Edit1->addAction(QStringLiteral("メニュー初期化 (&P)"), this, &TFrmMain::InitialMenu1Click);
    InitialTime1 = Edit1->addAction(QStringLiteral("時間初期化(&T)"), this, &TFrmMain::InitialTime1Click);
    Edit1->addSeparator()->setObjectName(QStringLiteral("N3"));
    extShow1 = Edit1->addAction(QStringLiteral("テキスト表示(&Z)"), this, &TFrmMain::extShow1Click);

    Perform1 = menuBar()->addMenu(QStringLiteral("実行 (&R)"));
    Perform1->setObjectName(QStringLiteral("Perform1"));
    DataSend1 = Perform1->addAction(QStringLiteral("メニュー転送 (&T)"), this, &TFrmMain::DataSend1Click);
    Simulate1 = Perform1->addAction(QStringLiteral("シミュレーション (&S)"), this, &TFrmMain::Simulate1Click);

    Help1 = menuBar()->addMenu(QStringLiteral("ヘルプ (&H)"));
    Help1->setObjectName(QStringLiteral("Help1"));
    Abort1 = Help1->addAction(QStringLiteral("バージョン情報 (&A)"), this, &TFrmMain::Abort1Click);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N4 = PopupMenu1->addAction(QStringLiteral("消去 (&X)"), this, &TFrmMain::N4Click);
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N5"));
    N6 = PopupMenu1->addAction(QStringLiteral("１行削除 (&Y)"), this, &TFrmMain::N6Click);
    N7 = PopupMenu1->addAction(QStringLiteral("１行挿入 (&Z)"), this, &TFrmMain::N7Click);

    const std::pair<QAction*, const char*> names[] = {
        {Undo1, "Undo1"}, {Redo1, "Redo1"},
        {InitialMenu1, "InitialMenu1"}, {InitialTime1, "InitialTime1"}, {extShow1, "extShow1"},
        {DataSend1, "DataSend1"}, {Simulate1, "Simulate1"}, {Abort1, "Abort1"}, {N4, "N4"}, {N6, "N6"}, {N7, "N7"},
    };
    for (const auto& [action, name] : names) action->setObjectName(QLatin1String(name));
}

void TFrmMain::BuildLayout() {
    ClientArea = new QWidget(this);
    ClientArea->setObjectName(QStringLiteral("ClientArea"));
    ClientArea->setFixedSize(901, 507);
    setCentralWidget(ClientArea);

    FlatPanel3 = new TransferPanel(state_, ClientArea);
    connect(FlatPanel3->FlatScrollbar2, &QScrollBar::valueChanged, this, &TFrmMain::FlatScrollbar2Scroll);

    FlatTab1 = new FlatTab(state_.paletteTabs, FlatTab::Side::Left, ClientArea);
    FlatTab1->setObjectName(QStringLiteral("FlatTab1"));
    FlatTab1->setGeometry(232, 4, 655, 241);
    FlatTab1->setTabWidth(30);
    FlatTab1->setTabSpacing(1);
    FlatTab1->setTabFont(UiFont(14, true));
    FlatTab1->setSelector([this](int index) { Run([&] { SelectPaletteTab(state_, index); }); });
    // A transfer's overlay keeps clicks off the tabs; presses from keys and
    // screen readers are refused the same way, and while a drag holds the mouse.
    const auto takesPresses = [this] { return takesCommands(); };
    FlatTab1->setPressGate(takesPresses);
    palette = BuildPalettePages(FlatTab1, state_);

    FlatTab2 = new FlatTab(state_.menuTabs, FlatTab::Side::Top, ClientArea);
    FlatTab2->setObjectName(QStringLiteral("FlatTab2"));
    FlatTab2->setGeometry(263, 261, 625, 237);
    FlatTab2->setTabHeight(20);
    FlatTab2->setTabFont(UiFont(14));
    FlatTab2->setSelector([this](int index) { Run([&] { SelectMenuTab(state_, index); }); });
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
    FlatScrollbar1 = new FlatScrollbar(QStringLiteral("グリッドのスクロール"), ClientArea);
    FlatScrollbar1->setObjectName(QStringLiteral("FlatScrollbar1"));
    FlatScrollbar1->setGeometry(264, 480, 622, 17);
    FlatScrollbar1->setSingleStep(1);
    FlatScrollbar1->setPageStep(30);
    FlatScrollbar1->setKeyStep(grid::kStepPitch);  // an arrow key moves the grid by a Step, as a wheel notch does
    FlatScrollbar1->setDescriber([](int position) { return FirstStepShownWords(position); });
    // The wheel over the bar scrolls as it does over the grid, a Step a notch.
    FlatScrollbar1->installEventFilter(new WheelToGrid(this));
    connect(FlatScrollbar1, &QScrollBar::valueChanged, this, &TFrmMain::FlatScrollbar1Scroll);

    BuildDragPanel();

    // BuildGrid, in its order.
    Undo1->setEnabled(false);
    Redo1->setEnabled(false);
    FlatTab1->setTabIndex(0);
    FlatTab2->setTabIndex(0);
    FlatTab1->setTabHeight((FlatTab1->height() - FlatTab1->tabSpacing()) / 2);
    FlatTab1->resize(FlatTab1->width(), FlatTab1->tabSpacing() + 2 * FlatTab1->tabHeight() + 1);
    ApplyColours();  // the scroll boxes' colours pass on to the grid areas
    grid_ = new GridView(ScrollBoxes, GridLabelFont(), this);
    grid_->BuildGrid(state_);
    connect(grid_, &GridView::cellPressed, this, &TFrmMain::CellMouseDown);
    connect(grid_, &GridView::valueLabelPressed, this, &TFrmMain::ValueLabelMouseDown);
    PlaceRowTitles();
}

void TFrmMain::BuildDragPanel() {
    Panel1 = new QWidget(ClientArea);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(800, 125, 55, 55);
    // The pressed item keeps the mouse; the panel only shows where it goes.
    Panel1->setAttribute(Qt::WA_TransparentForMouseEvents);
    Panel1->hide();
    FlatImage31 = new FlatImage(Panel1);
    FlatImage31->setObjectName(QStringLiteral("FlatImage31"));
    FlatImage31->setGeometry(0, 0, 55, 55);
    Label155 = new QLabel(Panel1);
    Label155->setObjectName(QStringLiteral("Label155"));
    const int labelHeight = QFontMetrics(UiFont(12, true)).height();
    Label155->setGeometry(0, 55 - labelHeight, 55, labelHeight);
    Label155->setAlignment(Qt::AlignCenter);
    Label155->setFont(UiFont(12, true));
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

bool TFrmMain::takesCommands() const { return !transferRunning() && !drag_.dragging; }

void TFrmMain::syncView() {
    if (state_.startupGuard) return;
    // Hiding a page or a box moves no focus while this runs; KeepFocusShown() does it after.
    ++syncDepth_;
    AimCarried();
    const ViewState& view = state_.view;
    palette.pages[0]->setVisible(view.basicPageVisible);
    palette.pages[1]->setVisible(view.advancedPageVisible);
    palette.items[kSensorReferenceItem]->setVisible(view.sensorReferenceItemVisible);
    for (int m = 0; m < kMenuCount; ++m) {
        GridScrollBox* box = ScrollBoxes[static_cast<std::size_t>(m)];
        box->setVisible(view.menuBoxVisible[static_cast<std::size_t>(m)]);
        box->setOffset(state_.menus[static_cast<std::size_t>(m)].scrollPos);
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
    grid_->Sync(state_);
    SyncPaletteLabels(palette, state_);
    SyncAccessibleNames(state_, palette, *grid_, FlatTab1, FlatTab2, keys_);
    Undo1->setEnabled(state_.undoEnabled);
    Redo1->setEnabled(state_.redoEnabled);
    SyncTitle();
    FlatTab1->update();
    FlatTab2->update();
    if (--syncDepth_ == 0) KeepFocusShown();
    emit synced();
}

// FormShow: the grid scroll bar fits the menu shown.
void TFrmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (event->spontaneous()) return;
    Run([this] {
        if (const int shown = ShownMenu(state_); shown >= 0) SyncGridScrollbar(state_, shown);
    });
    // At start the keyboard is on the palette's first item.
    if (!focusWidget()) FocusPaletteItem(FirstPaletteItem(state_));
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
    if (transferRunning()) {
        closeAfterTransfer_ = true;
        event->ignore();
        return;
    }
    closeAfterTransfer_ = false;
    // The close a session end sends after its own question (or after none was allowed).
    if (sessionEnd_.decided(state_)) {
        event->accept();
        return;
    }
    if (!ConfirmDiscard(this, state_, document_)) {
        event->ignore();
        return;
    }
    emit closeConfirmed();
    event->accept();
}

void TFrmMain::commitData(QSessionManager& manager) {
    const bool mayAsk = manager.allowsInteraction();
    if (!sessionEnds(mayAsk)) manager.cancel();
    if (mayAsk) manager.release();
}

bool TFrmMain::sessionEnds(bool mayAsk) {
    if (transfer_) transfer_->setAbortFlag();
    switch (sessionEnd_.decide(this, state_, mayAsk, document_)) {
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
    Run([this] { ScrollGrid(state_, FlatScrollbar1->value()); });
}

// A wheel or touchpad over the grid moves the flat bar, which moves the box.
// While a drag holds the mouse the grid stays still, so the hit test matches
// what is on the screen; while the keys carry an item it moves only with the
// carried item, so the red frame stays in view for the drop.
void TFrmMain::GridWheelTurned(QPoint angleDelta, QPoint pixelDelta) {
    Run([&] {
        if (!state_.view.gridScrollbarVisible || keys_.carried >= 0) return;
        const auto along = [](QPoint d) { return std::abs(d.x()) >= std::abs(d.y()) ? d.x() : d.y(); };
        int step = 0;
        if (!pixelDelta.isNull()) {
            step = -along(pixelDelta);
        } else {
            // A notch moves the grid by one Step, so a turn of the wheel crosses
            // MenuMain in a few notches (the bar's own single step is one pixel).
            // High-resolution wheels send parts of a notch; they move by as much
            // of a Step and keep what is left of a pixel for the next event.
            wheelRemainder_ += along(angleDelta) * grid::kStepPitch;
            step = -(wheelRemainder_ / kWheelNotch);
            wheelRemainder_ %= kWheelNotch;
        }
        if (step != 0) FlatScrollbar1->setValue(FlatScrollbar1->value() + step);
    });
}

void TFrmMain::FlatScrollbar2Scroll() {
    SetTransferPosition(state_, FlatPanel3->FlatScrollbar2->value());
    FlatPanel3->SyncPositions();
    FlatPanel3->repaint();  // at once, not at the next paint event
}

void TFrmMain::Open1Click() {
    Run([this] {
        if (ConfirmDiscard(this, state_, document_)) ::Open1Click(this, state_, document_);
    });
}

bool TFrmMain::OpenFile(const QString& fileName) {
    bool opened = false;
    Run([&] {
        opened = ConfirmDiscard(this, state_, document_) && OpenProgramFile(this, state_, fileName);
        if (opened) document_->setCurrentFile(fileName);
    });
    return opened;
}

// A saved program no longer needs its recovery file: the re-sync tells it.
void TFrmMain::Close1Click() {
    Run([this] { ::Close1Click(this, state_, document_); });
}

void TFrmMain::Exit1Click() { close(); }

void TFrmMain::Undo1Click() {
    Run([this] { kerumina::Undo(state_); });
}

void TFrmMain::Redo1Click() {
    Run([this] { kerumina::Redo(state_); });
}

void TFrmMain::InitialMenu1Click() {
    Run([this] { ResetMenus(state_); });
}

void TFrmMain::InitialTime1Click() {
    Run([this] { ResetTimes(state_); });
}

void TFrmMain::extShow1Click() {
    Run([this] { ShowListing(this, EncodeMenus(state_)); });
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
    Run([this] { ShowSimulation(this, EncodeMenus(state_)); });
}

void TFrmMain::Abort1Click() {
    Run([this] { ShowAboutBox(this); });
}
