#pragma once
// A label that reports mouse presses (the grid's ValueLabels open the
// context menu of their cell).

#include <QLabel>
#include <QPoint>

class TntLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void pressed(Qt::MouseButton button, QPoint globalPos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
