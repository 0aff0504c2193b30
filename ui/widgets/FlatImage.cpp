#include "ui/widgets/FlatImage.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "ui/support/Artwork.h"
#include "ui/support/ZoomMap.h"

namespace {
const QColor kFocusColour(0, 90, 220);
}  // namespace

FlatImage::FlatImage(QWidget* parent) : QWidget(parent) {
    // Opaque: the picture covers the whole control.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void FlatImage::setPicture(kerumina::Picture picture) {
    if (picture_ == picture) return;
    picture_ = picture;
    update();
}

void FlatImage::fitToPicture() {
    if (!picture_) return;
    const QSize size = ArtworkSize(*picture_);
    if (size.isValid()) PlaceAt(this, QRect(DesignGeometry(this).topLeft(), size));
}

void FlatImage::setFill(QColor colour) {
    fill_ = colour;
    update();
}

void FlatImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (fill_) {
        painter.fillRect(rect(), *fill_);
        return;
    }
    painter.fillRect(rect(), Qt::white);
    if (picture_) painter.drawPixmap(0, 0, ArtworkPixmap(*picture_, devicePixelRatioF(), size()));
    if (showsFocus_ && hasFocus()) PaintFocusFrame(painter, rect());
}

// Two pixels wide, three in from the edge, where the red target frame is not.
void FlatImage::PaintFocusFrame(QPainter& painter, const QRect& area) {
    const int in = Zoomed(3);
    const int band = Zoomed(2);
    const QRect outer = area.adjusted(in, in, -in, -in);
    const QRect inner = outer.adjusted(band, band, -band, -band);
    for (const QRect& band : QRegion(outer).subtracted(QRegion(inner))) painter.fillRect(band, kFocusColour);
}

void FlatImage::keyPressEvent(QKeyEvent* event) {
    event->ignore();
    emit keyPressed(event);
}

void FlatImage::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void FlatImage::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void FlatImage::mousePressEvent(QMouseEvent* event) {
    emit pressed(event->button(), event->position().toPoint(), event->globalPosition().toPoint());
}

void FlatImage::mouseMoveEvent(QMouseEvent* event) {
    emit moved(event->position().toPoint(), event->globalPosition().toPoint());
}

void FlatImage::mouseReleaseEvent(QMouseEvent* event) {
    emit released(event->button(), event->position().toPoint());
}

// The second press of a double-click comes as the double-click and then as a
// press again, so the press handler sees it after the double-click handler.
void FlatImage::mouseDoubleClickEvent(QMouseEvent* event) {
    emit doubleClicked();
    mousePressEvent(event);
}
