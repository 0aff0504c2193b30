/*
 * Shows the dragged palette item's picture moving with the pointer. begin() fills, sizes and shows
 * the panel and keeps its starting placement in place_; follow() works out each new position from
 * that, and end() hides the panel. Each begin() needs one end(), since Qt stacks override cursors.
 */
#include "ui/DragPanel.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>

#include "ui/support/Cursors.h"
#include "ui/support/Fonts.h"
#include "ui/widgets/FlatImage.h"

using namespace kerumina;

DragPanel::DragPanel(QWidget* clientArea) : clientArea_(clientArea) {
    Panel1 = new QWidget(clientArea);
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

void DragPanel::begin(const PaletteItem& item, QRect itemRect, QPoint cursor, const QString& caption) {
    const int k = ItemKind(item.code);
    Panel1->hide();
    // Hidden first so that an item without a caption does not show the one from the drag before.
    Label155->hide();
    if (k == kind::kTime || k == kind::kRepeat) {
        Label155->setText(caption);
        Label155->show();
    }
    FlatImage31->setPicture(DragPicture(item));

    place_ = StartDragPanel(item, {itemRect.x(), itemRect.y(), itemRect.width(), itemRect.height()}, cursor.x(),
                            cursor.y());
    const QRect panel(place_.panel.left, place_.panel.top, place_.panel.width, place_.panel.height);
    Panel1->setGeometry(panel);
    FlatImage31->setGeometry(0, 0, panel.width(), panel.height());
    // Coordinates are local to the panel, hence the 0, 0 origin; the height is the one the
    // constructor took from the font.
    const Rect label = PlaceValueLabel({0, 0, panel.width(), panel.height()}, Label155->height(), 0, 0);
    Label155->setGeometry(label.left, label.top, label.width, label.height);
    Label155->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    Panel1->raise();
    QGuiApplication::setOverrideCursor(ScreenCursor(kDragCursor));
    Panel1->show();
}

void DragPanel::follow(QPoint cursor) {
    const Rect panel = FollowDragPanel(place_, cursor.x(), cursor.y());
    // Moves without resizing; the size set in begin() holds for the whole drag.
    Panel1->move(panel.left, panel.top);
}

void DragPanel::end() {
    QGuiApplication::restoreOverrideCursor();
    Panel1->hide();
}

Rect DragPanel::rectIn(const QWidget* box) const {
    // mapFrom needs clientArea_ to be an ancestor of box. With box at (100, 50) in the client area
    // and the panel at (130, 90), the result starts at (30, 40).
    const QPoint topLeft = box->mapFrom(clientArea_, Panel1->pos());
    return {topLeft.x(), topLeft.y(), Panel1->width(), Panel1->height()};
}
