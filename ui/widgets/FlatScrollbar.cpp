#include "ui/widgets/FlatScrollbar.h"

#include <QKeyEvent>
#include <QPainter>

#include "ui/widgets/FlatImage.h"

FlatScrollbar::FlatScrollbar(const QString& accessibleName, QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(accessibleName);
    // Qt tells assistive tools of every new value itself; the description follows it.
    connect(this, &QAbstractSlider::valueChanged, this, &FlatScrollbar::describe);
    connect(this, &QAbstractSlider::rangeChanged, this, &FlatScrollbar::describe);
}

void FlatScrollbar::setDescriber(std::function<QString(int)> describe) {
    describer_ = std::move(describe);
    this->describe();
}

void FlatScrollbar::describe() {
    const QString words = describer_ ? describer_(value()) : QString::number(value());
    if (accessibleDescription() != words) setAccessibleDescription(words);
}

// Left and Up lower the value, Right and Down raise it, whatever the style
// or the layout direction would make of them.
void FlatScrollbar::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() & ~Qt::KeypadModifier) {
        QScrollBar::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up: setValue(value() - keyStep()); break;
    case Qt::Key_Right:
    case Qt::Key_Down: setValue(value() + keyStep()); break;
    case Qt::Key_PageUp: setValue(value() - keyPageStep()); break;
    case Qt::Key_PageDown: setValue(value() + keyPageStep()); break;
    case Qt::Key_Home: setValue(minimum()); break;
    case Qt::Key_End: setValue(maximum()); break;
    default: event->ignore(); return;
    }
    event->accept();
}

void FlatScrollbar::paintEvent(QPaintEvent* event) {
    QScrollBar::paintEvent(event);
    if (!hasFocus()) return;
    // The same blue band as the palette's and the grid's, at the bar's edge:
    // the bar is too thin to hold it inside.
    QPainter painter(this);
    FlatImage::PaintFocusFrame(painter, rect().adjusted(-3, -3, 3, 3));
}

void FlatScrollbar::focusInEvent(QFocusEvent* event) {
    QScrollBar::focusInEvent(event);
    update();
}

void FlatScrollbar::focusOutEvent(QFocusEvent* event) {
    QScrollBar::focusOutEvent(event);
    update();
}
