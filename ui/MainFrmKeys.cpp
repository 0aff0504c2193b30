// The main window's keyboard: moving over the palette and the grid, picking
// an item up and dropping it, the value dialogs, Clear and the context menu,
// the tab switches and the Tab order. Every key runs the same core call as
// its mouse twin, so the keys compose nothing the mouse could not.

#include <optional>

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>

#include "model/keyboard.h"
#include "model/palette.h"
#include "model/placement.h"
#include "model/stepedit.h"
#include "ui/AccessibleNames.h"
#include "ui/widgets/FlatImage.h"
#include "ui/widgets/FlatTab.h"
#include "ui/widgets/GridScrollBox.h"
#include "ui/GridView.h"
#include "ui/MainFrm.h"
#include "ui/transfer/TransferPanel.h"

namespace {

using namespace kerumina;

// The focus zones in Tab order.
enum Zone { kPaletteTabsZone, kPaletteZone, kMenuTabsZone, kGridZone, kGridBarZone, kTransferBarZone, kZoneCount };

bool Plain(const QKeyEvent* event) { return (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier; }

std::optional<NavKey> NavKeyOf(const QKeyEvent* event) {
    if (!Plain(event)) return std::nullopt;
    switch (event->key()) {
    case Qt::Key_Left:
        return NavKey::Left;
    case Qt::Key_Right:
        return NavKey::Right;
    case Qt::Key_Up:
        return NavKey::Up;
    case Qt::Key_Down:
        return NavKey::Down;
    case Qt::Key_Home:
        return NavKey::Home;
    case Qt::Key_End:
        return NavKey::End;
    default:
        return std::nullopt;
    }
}

bool IsActivate(const QKeyEvent* event) {
    return Plain(event) &&
           (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space);
}

// Ctrl+PageDown: +1, Ctrl+PageUp: -1, otherwise 0.
int TabStepOf(const QKeyEvent* event) {
    if (event->modifiers() != Qt::ControlModifier) return 0;
    if (event->key() == Qt::Key_PageDown) return 1;
    if (event->key() == Qt::Key_PageUp) return -1;
    return 0;
}

bool IsContextMenuKey(const QKeyEvent* event) {
    return (event->key() == Qt::Key_Menu && Plain(event)) ||
           (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
}

const PaletteItem& Item(int item) { return kPaletteItems[static_cast<std::size_t>(item)]; }

bool HasValueDialog(CellCode code) { return ItemKind(code) == kind::kTime || ItemKind(code) == kind::kRepeat; }

}  // namespace

void TFrmMain::ConnectKeys() {
    for (int i = 0; i < kPaletteItemCount; ++i) {
        connect(palette.items[static_cast<std::size_t>(i)], &FlatImage::keyPressed, this,
                [this, i](QKeyEvent* event) { PaletteKeyPressed(i, event); });
    }
    connect(grid_, &GridView::cellKeyPressed, this, &TFrmMain::CellKeyPressed);
    // Carrying ends when the focus leaves the grid (a click, Tab, another window).
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (keys_.carried >= 0 && ZoneOf(now) != kGridZone) EndCarrying(false);
    });
}

void TFrmMain::PaletteKeyPressed(int item, QKeyEvent* event) {
    Run([&] {
        event->accept();
        if (const auto key = NavKeyOf(event)) {
            FocusPaletteItem(MovePaletteFocus(state_, item, *key));
        } else if (const int step = TabStepOf(event); step != 0) {
            // Through the tab control's handler, so every visibility rule applies.
            if (const int next = StepTabSelection(state_.paletteTabs, step); next >= 0) FlatTab1->setTabIndex(next);
            FocusPaletteItem(FirstPaletteItem(state_));
        } else if (event->key() == Qt::Key_F2 && Plain(event) && HasValueDialog(Item(item).code)) {
            EditValue(item);
        } else if (IsActivate(event)) {
            PickUp(item);
        } else {
            event->ignore();
        }
    });
}

void TFrmMain::CellKeyPressed(CellRef cell, QKeyEvent* event) {
    if (keys_.carried >= 0 && IsActivate(event)) {
        // The drop is a command of its own: what it tells a screen reader
        // comes after its sync, so no later sync of this key takes it back.
        event->accept();
        DropCarried(cell);
        return;
    }
    Run([&] {
        event->accept();
        const bool carrying = keys_.carried >= 0;
        if (const auto key = NavKeyOf(event)) {
            FocusGridCell(MoveGridFocus(state_, cell, *key, carrying));
        } else if (carrying && event->key() == Qt::Key_Escape) {
            EndCarrying(true);
        } else if (carrying) {
            event->ignore();
        } else if (event->key() == Qt::Key_Delete && Plain(event)) {
            // Clear, when its menu item would be enabled.
            state_.popupTarget = cell;
            if (CanClear(state_, cell)) N4Click();
        } else if (IsContextMenuKey(event)) {
            const QWidget* widget = grid_->cellWidget(cell);
            OpenCellPopup(cell, widget->mapToGlobal(QPoint(widget->width() / 2, widget->height() / 2)));
        } else if (const int step = TabStepOf(event); step != 0) {
            if (const int next = StepTabSelection(state_.menuTabs, step); next >= 0) FlatTab2->setTabIndex(next);
            FocusGridCell(GridFocusCell(state_, keys_.gridCell));
        } else {
            event->ignore();
        }
    });
}

void TFrmMain::FocusPaletteItem(int item) {
    if (!PaletteItemShown(state_, item)) item = FirstPaletteItem(state_);
    if (item < 0) return;
    keys_.paletteItem = item;
    palette.items[static_cast<std::size_t>(item)]->setFocus(Qt::OtherFocusReason);
}

// The grid scrolls through its flat bar until the cell is wholly in view.
void TFrmMain::FocusGridCell(CellRef cell) {
    FlatImage* widget = grid_->cellWidget(cell);
    if (!widget || cell.menu != ShownMenu(state_)) return;
    keys_.gridCell = cell;
    // A carried item's words are on the cell before the focus comes, so a
    // screen reader says at once whether it may be dropped here.
    SyncCellDescriptions(state_, *grid_, keys_);
    // Focus first: the scroll's re-sync then finds the focus where it belongs.
    widget->setFocus(Qt::OtherFocusReason);
    if (const int position = ScrollToShow(state_, cell); position != FlatScrollbar1->value())
        FlatScrollbar1->setValue(position);
    AimCarried();
    grid_->SyncTargetFrames(state_.dropTarget);
}

// Enter or Space on a palette item: the focus goes to the item's row in the grid.
void TFrmMain::PickUp(int item) {
    if (!PaletteItemShown(state_, item)) return;
    const Row row = *ItemRow(Item(item).code);  // every palette item has one
    const CellRef cell = GridFocusCell(state_, {keys_.gridCell.menu, row, keys_.gridCell.index});
    if (cell.row != row || !grid_->cellWidget(cell)) return;  // no such row in the menu shown
    keys_.carried = item;
    keys_.paletteItem = item;
    FocusGridCell(cell);
}

// The mouse's own drop on the aimed cell; refused, nothing changes and the carrying goes on.
void TFrmMain::DropCarried(CellRef cell) {
    const PaletteItem& item = Item(keys_.carried);
    AimAt(state_, item.code, cell);
    if (!state_.dropTarget.valid()) {
        // Told again, so a screen reader says the refusal ("…はここには置けません").
        QAccessibleEvent refused(grid_->cellWidget(cell), QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&refused);
        return;
    }
    const int back = keys_.carried;
    const bool dropped = Run([&] {
        DropOnTarget(state_, item.code, DragPicture(item));
        keys_.carried = -1;
    });
    if (!dropped) return;
    // The palette item that takes the focus back says what now stands where,
    // until the next change of the window renews its description.
    palette.items[static_cast<std::size_t>(back)]->setAccessibleDescription(
        QStringLiteral("置きました: ") + CellAccessibleName(state_, cell));
    FocusPaletteItem(back);
}

void TFrmMain::EndCarrying(bool backToPalette) {
    const int back = keys_.carried;
    keys_.carried = -1;
    ClearDropTarget(state_);
    grid_->SyncTargetFrames(state_.dropTarget);
    SyncCellDescriptions(state_, *grid_, keys_);
    if (backToPalette) FocusPaletteItem(back);
}

// The red frame shows on the focused cell whenever CanPlace accepts the carried item there.
void TFrmMain::AimCarried() {
    if (keys_.carried >= 0) AimAt(state_, Item(keys_.carried).code, keys_.gridCell);
}

// After a page or a menu was hidden, the focus goes on in the same place.
void TFrmMain::KeepFocusShown() {
    const QWidget* focused = QApplication::focusWidget();
    if (!focused || focused->isVisible() || focused->window() != this) return;
    const int zone = ZoneOf(focused);
    if (zone == kGridZone && keys_.carried >= 0) EndCarrying(false);
    if (zone == kGridZone && FocusZone(kGridZone)) return;
    FocusZone(kPaletteZone);
}

int TFrmMain::ZoneOf(const QWidget* widget) const {
    if (!widget) return -1;
    for (const FlatImage* item : palette.items)
        if (widget == item) return kPaletteZone;
    for (const GridScrollBox* box : ScrollBoxes)
        if (box->isAncestorOf(widget)) return kGridZone;
    if (widget == FlatTab1) return kPaletteTabsZone;
    if (widget == FlatTab2) return kMenuTabsZone;
    if (widget == FlatScrollbar1) return kGridBarZone;
    if (widget == FlatPanel3->FlatScrollbar2) return kTransferBarZone;
    return -1;
}

bool TFrmMain::FocusZone(int zone) {
    switch (zone) {
    case kPaletteZone: {
        const int item = PaletteItemShown(state_, keys_.paletteItem) ? keys_.paletteItem : FirstPaletteItem(state_);
        if (item < 0) return false;
        FocusPaletteItem(item);
        return true;
    }
    case kGridZone: {
        const CellRef cell = GridFocusCell(state_, keys_.gridCell);
        if (!grid_->cellWidget(cell) || !ScrollBoxes[static_cast<std::size_t>(cell.menu)]->isVisible()) return false;
        FocusGridCell(cell);
        return true;
    }
    case kPaletteTabsZone:
    case kMenuTabsZone:
    case kGridBarZone:
    case kTransferBarZone: {
        QWidget* control = zone == kPaletteTabsZone ? static_cast<QWidget*>(FlatTab1)
                           : zone == kMenuTabsZone  ? static_cast<QWidget*>(FlatTab2)
                           : zone == kGridBarZone   ? static_cast<QWidget*>(FlatScrollbar1)
                                                    : static_cast<QWidget*>(FlatPanel3->FlatScrollbar2);
        if (!control->isVisible()) return false;
        control->setFocus(Qt::TabFocusReason);
        return true;
    }
    default:
        return false;
    }
}

bool TFrmMain::focusNextPrevChild(bool next) {
    if (syncDepth_ > 0) return true;     // syncView() puts the focus right when it ends
    if (transferRunning()) return true;  // the abort button keeps it while the overlay shows
    const int at = ZoneOf(QApplication::focusWidget());
    const int from = at >= 0 ? at : (next ? kZoneCount - 1 : 0);
    for (int i = 1; i <= kZoneCount; ++i) {
        const int zone = ((from + (next ? i : -i)) % kZoneCount + kZoneCount) % kZoneCount;
        if (FocusZone(zone)) return true;
    }
    return false;
}
