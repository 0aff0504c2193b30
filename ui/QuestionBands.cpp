/*
 * Supplies the painted bands and the buttons of a question dialog; the caller places the bands,
 * while a button gets its place here.
 */
#include "ui/QuestionBands.h"

#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

QPixmap QuestionBand(QSize size, QColor fill, qreal ratio, bool withTriangle) {
    // The pixmap is sized in device pixels: 489 x 83 at a ratio of 1.5 becomes 734 x 125. Setting
    // the ratio before painting keeps the drawing below in logical coordinates.
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(fill);
    if (withTriangle) {
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath triangle;
        triangle.moveTo(30, 21);
        triangle.lineTo(49, 55);
        triangle.lineTo(11, 55);
        triangle.closeSubpath();
        p.setPen(QPen(QColor(120, 90, 0), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(255, 214, 0));
        p.drawPath(triangle);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawRoundedRect(QRectF(28.5, 31, 3, 14), 1.2, 1.2);
        p.drawEllipse(QPointF(30, 49.5), 1.9, 1.9);
    }
    return pixmap;
}

QPushButton* QuestionButton(QWidget* parent, const char* name, const QString& text, QRect place) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(place);
    // Keeps the focused button from becoming the dialog's default, which the caller chooses with
    // setDefault.
    button->setAutoDefault(false);
    return button;
}
