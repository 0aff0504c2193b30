// The main window's side of a palette drag and of the grid's context menu:
// the press, move and release of the items, the drag panel that follows the
// hook, the value dialogs of the double-clicks, and the popup commands.

#include <QAccessible>
#include <QStatusBar>
#include <QToolTip>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>

#include "model/palette.h"
#include "model/presets.h"
#include "model/stepedit.h"
#include "ui/windows/CycFrm.h"
#include "ui/support/Cursors.h"
#include "ui/widgets/FlatImage.h"
#include "ui/windows/FrmTime.h"
#include "ui/widgets/GridScrollBox.h"
#include "ui/GridView.h"
#include "ui/MainFrm.h"

namespace {

using namespace kerumina;

MouseButton ToButton(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton: return MouseButton::Left;
    case Qt::RightButton: return MouseButton::Right;
    default: return MouseButton::Middle;
    }
}

bool IsMarkerKind(CellCode code) { return ItemKind(code) == kind::kRepeat || ItemKind(code) == kind::kRepeatStart; }

const PaletteItem& Item(int item) { return kPaletteItems[static_cast<std::size_t>(item)]; }

}  // namespace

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
        if (dropped.changes.drag) {
            QGuiApplication::restoreOverrideCursor();
            Panel1->hide();
        }
        return dropped;
    }, During::Drag);
    TellRefusal(dropped, /*atCell=*/true);
}

// How long a refusal stays in the status bar and at the cell.
constexpr int kRefusalShownMs = 5000;

void TFrmMain::TellStatus(const QString& text, int ms) {
    if (text.isEmpty()) return;
    statusBar()->showMessage(text, ms);
    // The bar's name carries the sentence; the alert makes a reader say it.
    statusBar()->setAccessibleName(text);
    QAccessibleEvent alert(statusBar(), QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void TFrmMain::TellRefusal(const Outcome& outcome, bool atCell) {
    if (outcome.why == PlaceRefusal::None) return;
    const QString text = QString::fromUtf8(outcome.text());
    TellStatus(text, kRefusalShownMs);
    QWidget* cell = grid_->cellWidget(outcome.refusedCell);
    if (atCell && cell && cell->isVisible())
        QToolTip::showText(cell->mapToGlobal(QPoint(cell->width() / 2, cell->height() / 2)), text, cell, {},
                           kRefusalShownMs);
}

void TFrmMain::BeginDrag(int item, QPoint globalPos) {
    const PaletteItem& source = Item(item);
    const int k = ItemKind(source.code);
    Panel1->hide();
    Label155->hide();
    if (k == kind::kTime) {
        // The caption of the item's own preset.
        const auto j = static_cast<std::size_t>(TimePresetOf(source.code));
        Label155->setText(palette.timeLabels[j]->text());
        Label155->show();
    } else if (k == kind::kRepeat) {
        Label155->setText(QString());
        Label155->show();
    }
    FlatImage31->setPicture(DragPicture(source));

    const QPoint cursor = ClientArea->mapFromGlobal(globalPos);
    QRect panel;
    if (IsMarkerKind(source.code)) {
        // The small marker picture, centred on the cursor.
        panel.setSize(QSize(28, 28));
        grabOffset_ = QPoint(panel.width() / 2, 0);
        panel.moveTopLeft(cursor - grabOffset_ - QPoint(0, panel.height() / 2));
    } else {
        // Exactly over the item, grabbed where it was pressed.
        const QWidget* itemWidget = palette.items[static_cast<std::size_t>(item)];
        panel = QRect(itemWidget->mapTo(ClientArea, QPoint(0, 0)), itemWidget->size());
        grabOffset_ = cursor - panel.topLeft();
    }
    Panel1->setGeometry(panel);
    FlatImage31->setGeometry(0, 0, panel.width(), panel.height());
    const Rect label = PlaceValueLabel({0, 0, panel.width(), panel.height()}, Label155->height(), 0, 0);
    Label155->setGeometry(label.left, label.top, label.width, label.height);
    Label155->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    Panel1->raise();
    QGuiApplication::setOverrideCursor(ScreenCursor(kDragCursor));
    Panel1->show();
}

// The dragged icon in the visible coordinates of the grid's scroll box.
Rect TFrmMain::PanelRectInGrid() const {
    const int shown = ShownMenu(state());
    const GridScrollBox* box = ScrollBoxes[static_cast<std::size_t>(shown >= 0 ? shown : 0)];
    const QPoint topLeft = box->mapFrom(ClientArea, Panel1->pos());
    return {topLeft.x(), topLeft.y(), Panel1->width(), Panel1->height()};
}

// Called by the hook for every mouse event of the application.
void TFrmMain::TrackDrag(QPoint globalPos) {
    const int item = session_.draggedItem();
    if (item < 0) return;
    QPoint topLeft = ClientArea->mapFromGlobal(globalPos) - grabOffset_;
    if (IsMarkerKind(Item(item).code)) topLeft.ry() -= Panel1->height() / 2;
    Panel1->move(topLeft);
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
    if (button != Qt::RightButton) return;
    OpenCellPopup(cell, globalPos);
}

void TFrmMain::OpenCellPopup(CellRef cell, QPoint globalPos) {
    if (!Run([&] { return session_.aimPopup(cell); })) return;
    N4->setEnabled(session_.canClear(cell));
    PopupMenu1->popup(globalPos);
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
