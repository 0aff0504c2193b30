/*
 * Shows the dragged item in one panel that is built once and reused for every drag. begin fills
 * and places it and keeps the grab in `place_`, follow moves it from that record, and end hides
 * it. Positions are computed in design units and applied through PlaceAt; rectIn converts back for
 * a grid box.
 */
#include "ui/DragPanel.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>

#include "ui/support/Cursors.h"
#include "ui/support/Fonts.h"
#include "ui/support/ZoomMap.h"
#include "ui/widgets/FlatImage.h"

using namespace kerumina;

// The widgets are children of `clientArea`, directly or through Panel1, so Qt deletes them with it
// and this class needs no destructor.
DragPanel::DragPanel(QWidget* clientArea) : clientArea_(clientArea) {
    Panel1 = new QWidget(clientArea);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    PlaceAt(Panel1, QRect(800, 125, 55, 55));
    // The pressed item keeps the mouse; the panel only shows where it goes.
    Panel1->setAttribute(Qt::WA_TransparentForMouseEvents);
    Panel1->hide();
    FlatImage31 = new FlatImage(Panel1);
    FlatImage31->setObjectName(QStringLiteral("FlatImage31"));
    PlaceAt(FlatImage31, QRect(0, 0, 55, 55));
    Label155 = new QLabel(Panel1);
    Label155->setObjectName(QStringLiteral("Label155"));
    const int labelHeight = QFontMetrics(UiFont(12, true)).height();  // at the design's size
    PlaceAt(Label155, QRect(0, 55 - labelHeight, 55, labelHeight));
    Label155->setAlignment(Qt::AlignCenter);
    SetDesignFont(Label155, 12, true);
}

void DragPanel::begin(const PaletteItem& item, QRect itemRect, QPoint cursor, const QString& caption) {
    const int k = ItemKind(item.code);
    Panel1->hide();
    // The caption may still be showing from the drag before, so it is hidden first and shown again
    // only for time and repeat items.
    Label155->hide();
    if (k == kind::kTime || k == kind::kRepeat) {
        Label155->setText(caption);
        Label155->show();
    }
    FlatImage31->setPicture(DragPicture(item));

    // follow depends on this result, so begin has to run before it.
    place_ = StartDragPanel(item, {itemRect.x(), itemRect.y(), itemRect.width(), itemRect.height()}, cursor.x(),
                            cursor.y());
    const QRect panel(place_.panel.left, place_.panel.top, place_.panel.width, place_.panel.height);
    PlaceAt(Panel1, panel);
    PlaceAt(FlatImage31, QRect(0, 0, panel.width(), panel.height()));
    const Rect label =
        PlaceValueLabel({0, 0, panel.width(), panel.height()}, DesignGeometry(Label155).height(), 0, 0);
    PlaceAt(Label155, label);
    Label155->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    Panel1->raise();
    // Qt keeps override cursors on a stack: each begin needs exactly one end, or the drag cursor
    // stays on the whole application.
    QGuiApplication::setOverrideCursor(ScreenCursor(kDragCursor));
    Panel1->show();
}

void DragPanel::follow(QPoint cursor) {
    const Rect panel = FollowDragPanel(place_, cursor.x(), cursor.y());
    PlaceAt(Panel1, panel);
}

void DragPanel::end() {
    QGuiApplication::restoreOverrideCursor();
    Panel1->hide();
}

Rect DragPanel::rectIn(const QWidget* box) const {
    // Panel1's position is relative to `clientArea_`, which must be an ancestor of `box` for
    // mapFrom. The mapping is done in widget pixels and only its result is turned into design
    // units.
    const QPoint topLeft = ToDesign(box->mapFrom(clientArea_, Panel1->pos()));
    const QRect panel = DesignGeometry(Panel1);
    return {topLeft.x(), topLeft.y(), panel.width(), panel.height()};
}
