/*
 * Turns a mouse press on the label into a signal with the button and the screen position.
 */
#include "ui/widgets/TntLabel.h"

#include <QMouseEvent>

void TntLabel::mousePressEvent(QMouseEvent* event) {
    emit pressed(event->button(), event->globalPosition().toPoint());
}
