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
#include "model/valuedialog.h"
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

}  // namespace

void TFrmMain::ConnectKeys() {
    for (int i = 0; i < kPaletteItemCount; ++i) {
        connect(palette.items[static_cast<std::size_t>(i)], &FlatImage::keyPressed, this,
                [this, i](QKeyEvent* event) { PaletteKeyPressed(i, event); });
    }
    connect(grid_, &GridView::cellKeyPressed, this, &TFrmMain::CellKeyPressed);
    // Carrying ends when the focus leaves the grid (a click, Tab, another
    // window). A focus the window moves itself while showing a command's
    // result is not the user's: the session has settled the carry already.
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (routing_ == 0 && session_.keys().carried >= 0 && ZoneOf(now) != kGridZone)
            Run([this] { return session_.endCarry(); });
    });
}

void TFrmMain::PaletteKeyPressed(int item, QKeyEvent* event) {
    event->accept();
    if (const auto key = NavKeyOf(event)) {
        if (Run([&] { return session_.movePaletteFocus(item, *key); })) ShowPaletteFocus();
    } else if (const int step = TabStepOf(event); step != 0) {
        if (Run([&] { return session_.stepPaletteTab(step); })) ShowPaletteFocus();
    } else if (event->key() == Qt::Key_F2 && Plain(event) && HasValueDialog(Item(item).code)) {
        EditValue(item, /*fromDoubleClick=*/false);
    } else if (IsActivate(event)) {
        // Enter or Space: the focus goes to the item's row in the grid.
        Outcome picked;
        Run([&] { return picked = session_.pickUp(item); });
        if (picked.done()) ShowGridFocus();
    } else {
        event->ignore();
    }
}

void TFrmMain::CellKeyPressed(CellRef cell, QKeyEvent* event) {
    event->accept();
    const bool carrying = session_.keys().carried >= 0;
    if (carrying && IsActivate(event)) {
        DropCarried(cell);
    } else if (const auto key = NavKeyOf(event)) {
        if (Run([&] { return session_.moveGridFocus(cell, *key); })) ShowGridFocus();
    } else if (carrying && event->key() == Qt::Key_Escape) {
        if (Run([this] { return session_.endCarry(); })) ShowPaletteFocus();
    } else if (carrying) {
        event->ignore();
    } else if (event->key() == Qt::Key_Delete && Plain(event)) {
        // Clear, when its menu item would be enabled.
        Run([&] { return session_.clearCell(cell); });
    } else if (IsContextMenuKey(event)) {
        const QWidget* widget = grid_->cellWidget(cell);
        OpenCellPopup(cell, widget->mapToGlobal(QPoint(widget->width() / 2, widget->height() / 2)));
    } else if (const int step = TabStepOf(event); step != 0) {
        if (Run([&] { return session_.stepMenuTab(step); })) ShowGridFocus();
    } else {
        event->ignore();
    }
}

void TFrmMain::ShowPaletteFocus() {
    const int item = session_.keys().paletteItem;
    if (PaletteItemShown(state(), item)) palette.items[static_cast<std::size_t>(item)]->setFocus(Qt::OtherFocusReason);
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
        // Told again, so a screen reader says the refusal ("…はここには置けません").
        QAccessibleEvent refused(grid_->cellWidget(cell), QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&refused);
        return;
    }
    if (!dropped.done()) return;
    // The palette item that takes the focus back says what now stands where,
    // until the next change of the window renews its description.
    palette.items[static_cast<std::size_t>(back)]->setAccessibleDescription(
        QStringLiteral("置きました: ") + CellAccessibleName(state(), cell));
    ShowPaletteFocus();
}

// After a page or a menu was hidden, the focus goes on in the same place.
void TFrmMain::KeepFocusShown() {
    const QWidget* focused = QApplication::focusWidget();
    if (!focused || focused->isVisible() || focused->window() != this) return;
    // A carry on a menu no longer shown was ended by the session.
    const int zone = ZoneOf(focused);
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
    // Tab moves the session's focus too; while the window shows a command's
    // result (a page was hidden) only the widget's focus follows the session.
    case kPaletteZone: {
        const int item = session_.keys().paletteItem;
        if (routing_ == 0) Run([&] { return session_.focusPaletteItem(item); });
        if (!PaletteItemShown(state(), session_.keys().paletteItem)) return false;
        ShowPaletteFocus();
        return true;
    }
    case kGridZone: {
        const CellRef cell = session_.gridFocusCell();
        if (!grid_->cellWidget(cell) || !ScrollBoxes[static_cast<std::size_t>(cell.menu)]->isVisible()) return false;
        if (routing_ == 0) Run([&] { return session_.focusCell(cell); });
        if (FlatImage* widget = grid_->cellWidget(cell)) widget->setFocus(Qt::OtherFocusReason);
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
