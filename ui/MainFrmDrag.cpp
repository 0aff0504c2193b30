// The main window's side of a palette drag and of the grid's context menu:
// the press, move and release of the items, the drag panel that follows the
// hook, the value dialogs of the double-clicks, and the popup commands.

#include <QGuiApplication>
#include <QLabel>
#include <QMenu>

#include "model/palette.h"
#include "model/placement.h"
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

bool IsMarkerKind(CellCode code) { return ItemRow(code) == Row::Marker; }

const PaletteItem& Item(int item) { return kPaletteItems[static_cast<std::size_t>(item)]; }

}  // namespace

void TFrmMain::PaletteMouseDown(int, Qt::MouseButton button, QPoint pos) {
    kerumina::PaletteMouseDown(drag_, ToButton(button), pos.x(), pos.y());
}

void TFrmMain::PaletteMouseMove(int item, QPoint pos, QPoint globalPos) {
    if (kerumina::PaletteMouseMove(drag_, pos.x(), pos.y())) BeginDrag(item, globalPos);
}

// The drop: the pressed item receives the release because it holds the mouse.
void TFrmMain::PaletteMouseUp(int, Qt::MouseButton button) {
    if (!kerumina::PaletteMouseRelease(drag_, ToButton(button))) return;
    QGuiApplication::restoreOverrideCursor();
    Panel1->hide();
    Run([this] {
        if (!DropOnTarget(state_, draggedCode_, draggedPicture_)) ClearDropTarget(state_);
    });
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
    draggedCode_ = source.code;
    draggedPicture_ = DragPicture(source);
    FlatImage31->setPicture(draggedPicture_);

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
    const int shown = ShownMenu(state_);
    const GridScrollBox* box = ScrollBoxes[static_cast<std::size_t>(shown >= 0 ? shown : 0)];
    const QPoint topLeft = box->mapFrom(ClientArea, Panel1->pos());
    return {topLeft.x(), topLeft.y(), Panel1->width(), Panel1->height()};
}

// Called by the hook for every mouse event of the application.
void TFrmMain::TrackDrag(QPoint globalPos) {
    if (!drag_.dragging) return;
    QPoint topLeft = ClientArea->mapFromGlobal(globalPos) - grabOffset_;
    if (IsMarkerKind(draggedCode_)) topLeft.ry() -= Panel1->height() / 2;
    Panel1->move(topLeft);
    UpdateDropTarget(state_, draggedCode_, PanelRectInGrid());
    grid_->SyncTargetFrames(state_.dropTarget);
}

void TFrmMain::TimeItemDblClick(int item) {
    EditValue(item);
    // The press that belongs to this double-click arrives next; it arms nothing.
    drag_.ignoreNextPress = true;
}

void TFrmMain::RepeatItemDblClick(int item) {
    EditValue(item);
    drag_.ignoreNextPress = true;
}

void TFrmMain::EditValue(int item) {
    const CellCode code = Item(item).code;
    int value = 0;
    const bool opened = Run([&] {
        value = BeginValueEdit(state_, code);
        // A pending drag is cancelled before the dialog.
        kerumina::PaletteMouseRelease(drag_, MouseButton::Left);
    });
    if (!opened) return;
    Run([&] {
        if (ItemKind(code) == kind::kTime) {
            const int j = ItemIndex(code);
            if (ShowTimeDialog(this, QString::fromUtf8(TimeDialogCaption(j)), value)) SetTimePreset(state_, j, value);
        } else if (ShowRepeatDialog(this, value)) {
            SetRepeatCount(state_, value);
        }
    });
}

void TFrmMain::CellMouseDown(CellRef cell, Qt::MouseButton button, QPoint globalPos) {
    // The mouse takes over from an item carried by the keyboard.
    if (keys_.carried >= 0) EndCarrying(false);
    if (button != Qt::RightButton) return;
    OpenCellPopup(cell, globalPos);
}

void TFrmMain::OpenCellPopup(CellRef cell, QPoint globalPos) {
    state_.popupTarget = cell;
    N4->setEnabled(CanClear(state_, cell));
    PopupMenu1->popup(globalPos);
}

void TFrmMain::ValueLabelMouseDown(int, int step, Qt::MouseButton button, QPoint globalPos) {
    if (button != Qt::RightButton) return;
    if (const auto cell = ValueLabelPopupCell(state_, step)) CellMouseDown(*cell, button, globalPos);
}

void TFrmMain::N4Click() {
    Run([this] { ClearItem(state_); });
}

void TFrmMain::N6Click() {
    Run([this] { DeleteStep(state_); });
}

void TFrmMain::N7Click() {
    Run([this] { InsertStep(state_); });
}
