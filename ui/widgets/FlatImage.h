#pragma once
// An image control: shows one picture of the artwork at its own size, or a
// plain fill, and reports the mouse and the keys. It remembers the picture it
// shows, so setting the same picture again costs nothing. With the keyboard
// focus it shows a blue frame inside its edge, clear of the red target frame.

#include <QColor>
#include <QKeyEvent>
#include <QPoint>
#include <QWidget>
#include <optional>

#include "model/picture.h"

class QPainter;

class FlatImage : public QWidget {
    Q_OBJECT
public:
    explicit FlatImage(QWidget* parent = nullptr);

    void setPicture(kerumina::Picture picture);
    std::optional<kerumina::Picture> picture() const { return picture_; }
    // Takes its picture's design size (the row titles size themselves).
    void fitToPicture();
    // A plain square of one colour instead of a picture.
    void setFill(QColor colour);
    // Whether it draws its own focus frame (the grid's cells have one drawn over them).
    void setShowsFocus(bool shows) { showsFocus_ = shows; }
    // The keyboard focus frame inside `area`.
    static void PaintFocusFrame(QPainter& painter, const QRect& area);

signals:
    // Positions are in this control's coordinates, global ones on the screen.
    void pressed(Qt::MouseButton button, QPoint pos, QPoint globalPos);
    void moved(QPoint pos, QPoint globalPos);
    void released(Qt::MouseButton button, QPoint pos);
    void doubleClicked();
    // Handlers accept the event to keep it; otherwise it goes on to the parent.
    void keyPressed(QKeyEvent* event);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    std::optional<kerumina::Picture> picture_;
    std::optional<QColor> fill_;
    bool showsFocus_ = true;
};
