#pragma once
// The one place where the design's units become the widgets' pixels. Every
// control keeps its place, size and font in design units (model/geometry.h,
// model/palette.h, the layout's numbers); shown, they are multiplied by the
// window's zoom. Points and rectangles the widgets report go back the other
// way before any rule of the core sees them, so hit tests, drags and keys
// work in design units whatever the zoom.

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>

#include "model/geometry.h"
#include "model/zoom.h"

class QWidget;

// The zoom the editor's windows are shown at (one for them all).
kerumina::Zoom UiZoom();
void SetUiZoom(kerumina::Zoom zoom);

// Design → widget.
int Zoomed(int designLength);
QSize Zoomed(QSize design);
QPoint Zoomed(QPoint design);
QRect Zoomed(const QRect& design);
QRect Zoomed(const kerumina::Rect& design);
// Widget → design, to the nearest design pixel.
int ToDesign(int widgetLength);
QPoint ToDesign(QPoint widget);
kerumina::Rect ToDesign(const QRect& widget);

// The font of a design pixel height at the zoom.
QFont ZoomedFont(int designPixelSize, bool bold = false);

// Controls placed in design units: kept on the widget and placed again by
// ApplyZoom at every zoom.
void PlaceAt(QWidget* widget, const QRect& design);
inline void PlaceAt(QWidget* widget, const kerumina::Rect& design) {
    PlaceAt(widget, QRect(design.left, design.top, design.width, design.height));
}
// A widget's place in design units: as placed by PlaceAt, else read back.
QRect DesignGeometry(const QWidget* widget);
void FixSizeAt(QWidget* widget, QSize design);
void SetDesignFont(QWidget* widget, int designPixelSize, bool bold = false);
// Places, sizes and fonts of `root` and everything in it, at the zoom.
void ApplyZoom(QWidget* root);
// A dialog built in design units (places, sizes, its own fonts), shown at the
// zoom: called once, at the end of its building. Its pictures are drawn at
// the zoomed size by the dialog itself (ZoomedSvg).
void ZoomBuiltWindow(QWidget* window);
