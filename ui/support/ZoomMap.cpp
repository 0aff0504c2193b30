/*
 * Converts between design units and widget pixels through one shared zoom, `g_zoom`. PlaceAt,
 * FixSizeAt and SetDesignFont record the design values as dynamic properties on the widget, and
 * Apply turns whatever is recorded into geometry, size and font. Because the records stay in
 * design units, ApplyZoom can run at zoom after zoom without rounding errors adding up. Setting
 * the zoom moves nothing by itself: ApplyZoom has to follow for widgets already placed.
 */
#include "ui/support/ZoomMap.h"

#include <QVariant>
#include <QWidget>

#include "ui/support/Fonts.h"

namespace {

kerumina::Zoom g_zoom;

constexpr const char* kDesignRect = "designRect";
constexpr const char* kDesignSize = "designSize";
constexpr const char* kDesignFont = "designFont";  // pixel size x 2, + 1 when bold

int Back(int length) {
    const int scaled = length * 100;
    const int half = g_zoom.percent / 2;
    // Integer division truncates toward zero, so half the divisor is added away from zero to round
    // to the nearest. At 150 percent, 100 gives (10000 + 75) / 150 = 67, and -100 gives -67.
    return (scaled >= 0 ? scaled + half : scaled - half) / g_zoom.percent;
}

void Apply(QWidget* widget) {
    if (const QVariant rect = widget->property(kDesignRect); rect.isValid()) {
        const QRect place = Zoomed(rect.toRect());
        if (widget->geometry() != place) widget->setGeometry(place);
    }
    // Comes after the rectangle, so a widget with both records ends up with the fixed size.
    if (const QVariant size = widget->property(kDesignSize); size.isValid())
        widget->setFixedSize(Zoomed(size.toSize()));
    if (const QVariant font = widget->property(kDesignFont); font.isValid()) {
        const int key = font.toInt();
        // Undoes the packing of SetDesignFont: 11 pixels bold is stored as 23, and 23 / 2 = 11
        // with remainder 1.
        widget->setFont(ZoomedFont(key / 2, key % 2 == 1));
    }
}

}  // namespace

kerumina::Zoom UiZoom() { return g_zoom; }
void SetUiZoom(kerumina::Zoom zoom) { g_zoom = kerumina::NearestZoom(zoom.percent); }

int Zoomed(int designLength) { return kerumina::Zoomed(designLength, g_zoom); }
QSize Zoomed(QSize design) { return {Zoomed(design.width()), Zoomed(design.height())}; }
QPoint Zoomed(QPoint design) { return {Zoomed(design.x()), Zoomed(design.y())}; }
// Edges are zoomed, not the size, so neighbours that touch in the design touch on the screen.
QRect Zoomed(const QRect& design) {
    const int left = Zoomed(design.left());
    const int top = Zoomed(design.top());
    return {left, top, Zoomed(design.left() + design.width()) - left, Zoomed(design.top() + design.height()) - top};
}
QRect Zoomed(const kerumina::Rect& design) {
    return Zoomed(QRect(design.left, design.top, design.width, design.height));
}

int ToDesign(int widgetLength) { return Back(widgetLength); }
QPoint ToDesign(QPoint widget) { return {Back(widget.x()), Back(widget.y())}; }
kerumina::Rect ToDesign(const QRect& widget) {
    const int left = Back(widget.left());
    const int top = Back(widget.top());
    return {left, top, Back(widget.left() + widget.width()) - left, Back(widget.top() + widget.height()) - top};
}

QFont ZoomedFont(int designPixelSize, bool bold) { return UiFont(Zoomed(designPixelSize), bold); }

void PlaceAt(QWidget* widget, const QRect& design) {
    widget->setProperty(kDesignRect, design);
    Apply(widget);
}

QRect DesignGeometry(const QWidget* widget) {
    // The record is exact; reading back from pixels can be off by rounding.
    if (const QVariant rect = widget->property(kDesignRect); rect.isValid()) return rect.toRect();
    const kerumina::Rect back = ToDesign(widget->geometry());
    return {back.left, back.top, back.width, back.height};
}

void FixSizeAt(QWidget* widget, QSize design) {
    widget->setProperty(kDesignSize, design);
    Apply(widget);
}

void SetDesignFont(QWidget* widget, int designPixelSize, bool bold) {
    widget->setProperty(kDesignFont, designPixelSize * 2 + (bold ? 1 : 0));
    Apply(widget);
}

// Scales the current values and records nothing, so a second call would zoom the window again.
void ZoomBuiltWindow(QWidget* window) {
    if (g_zoom.percent == kerumina::kZoomDesignPercent) return;
    const auto zoomFont = [](QWidget* widget) {
        if (!widget->testAttribute(Qt::WA_SetFont)) return;  // inherited: zoomed with its parent
        QFont font = widget->font();
        // A font set in points reports a pixel size of -1 and is scaled by its point size instead.
        if (font.pixelSize() > 0)
            font.setPixelSize(Zoomed(font.pixelSize()));
        else if (font.pointSizeF() > 0)
            font.setPointSizeF(font.pointSizeF() * g_zoom.percent / 100.0);
        widget->setFont(font);
    };
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (child->isWindow()) continue;
        child->setGeometry(Zoomed(child->geometry()));
        zoomFont(child);
    }
    zoomFont(window);
    // Equal limits mean a fixed size, which a plain resize could not get past.
    if (window->minimumSize() == window->maximumSize())
        window->setFixedSize(Zoomed(window->minimumSize()));
    else
        window->resize(Zoomed(window->size()));
}

void ApplyZoom(QWidget* root) {
    Apply(root);
    for (QWidget* child : root->findChildren<QWidget*>()) Apply(child);
}
