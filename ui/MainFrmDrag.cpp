// The main window's side of a palette drag and of the grid's context menu:
// the press, move and release of the items, the drag panel that follows the
// hook, the value dialogs of the double-clicks, and the popup commands.

#include <QLabel>
#include <QMenu>

#include "model/palette.h"
#include "model/presets.h"
#include "model/stepedit.h"
#include "ui/windows/CycFrm.h"
#include "ui/DragPanel.h"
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
    Run([&] {
        const Outcome dropped = session_.releaseItem(ToButton(button));
        if (dropped.changes.drag) dragPanel_->end();
        return dropped;
    }, During::Drag);
}

void TFrmMain::BeginDrag(int item, QPoint globalPos) {
    const PaletteItem& source = Item(item);
    const QString caption = QString::fromStdString(DragPanelCaption(state(), source));
    const QWidget* itemWidget = palette.items[static_cast<std::size_t>(item)];
    dragPanel_->begin(source, QRect(itemWidget->mapTo(ClientArea, QPoint(0, 0)), itemWidget->size()),
                      ClientArea->mapFromGlobal(globalPos), caption);
}

// The dragged icon in the visible coordinates of the grid's scroll box.
Rect TFrmMain::PanelRectInGrid() const {
    const int shown = ShownMenu(state());
    return dragPanel_->rectIn(ScrollBoxes[static_cast<std::size_t>(shown >= 0 ? shown : 0)]);
}

// Called by the hook for every mouse event of the application.
void TFrmMain::TrackDrag(QPoint globalPos) {
    if (session_.draggedItem() < 0) return;
    dragPanel_->follow(ClientArea->mapFromGlobal(globalPos));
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
