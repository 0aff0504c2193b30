/*
 * Scrolls a wide child by moving it to a negative x inside the box, so the child's position is the
 * only record of the offset.
 */
#include "ui/widgets/GridScrollBox.h"

#include <algorithm>

#include <QWheelEvent>

#include "ui/support/ZoomMap.h"

GridScrollBox::GridScrollBox(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

void GridScrollBox::setWidget(QWidget* content) {
    content_ = content;
    content_->setParent(this);
    content_->move(0, 0);
    // setParent hides a widget, so it has to be shown again.
    content_->show();
}

void GridScrollBox::setOffset(int x) {
    if (!content_) return;
    const int limit = std::max(0, content_->width() - width());
    // An area 1000 wide in a box of 400 allows 0 to 600; a narrower area stays at 0.
    const int offset = std::clamp(Zoomed(x), 0, limit);  // x in design units
    if (content_->x() != -offset) content_->move(-offset, 0);
}

void GridScrollBox::wheelEvent(QWheelEvent* event) {
    event->accept();
    emit wheelTurned(event->angleDelta(), event->pixelDelta());
}
