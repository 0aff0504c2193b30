#pragma once
// The drag panel (Panel1): the dragged palette item under the pointer, with
// its picture (FlatImage31) and, for a time or repeat item, its caption
// (Label155). It only shows where the item goes; the pressed item keeps the
// mouse and the session decides the drop.

#include <QPoint>
#include <QRect>
#include <QString>

#include "model/dragpanel.h"
#include "model/geometry.h"
#include "model/palette.h"

class FlatImage;
class QLabel;
class QWidget;

class DragPanel {
public:
    explicit DragPanel(QWidget* clientArea);  // built hidden

    // The drag starts: a marker item's small picture centred on the cursor,
    // any other item exactly over the palette item (itemRect), grabbed where
    // it was pressed. `caption` is a time item's seconds, empty for a repeat.
    void begin(const kerumina::PaletteItem& item, QRect itemRect, QPoint cursor, const QString& caption);
    // The pointer moved. Rectangles and points here are in the client area's design units.
    void follow(QPoint cursor);
    void end();
    // The panel's rectangle in the coordinates of `box` (a grid scroll box).
    kerumina::Rect rectIn(const QWidget* box) const;

    QWidget* Panel1;
    FlatImage* FlatImage31;
    QLabel* Label155;

private:
    QWidget* clientArea_;
    kerumina::DragPanelPlace place_;
};
