#pragma once
// The scroll box of one RobotMenu: a clipping window onto the wide grid area.
// Its horizontal position has one owner, the core's scroll position of the
// menu, shown through setOffset(). It is deliberately not a Qt scroll area:
// nothing of the box can move the view on its own, no key, no wheel, no
// focused child scrolled into view. A wheel over it is only reported.

#include <QPoint>
#include <QWidget>

class GridScrollBox : public QWidget {
    Q_OBJECT
public:
    explicit GridScrollBox(QWidget* parent = nullptr);

    // The grid area; the box takes ownership and shows its left part at first.
    void setWidget(QWidget* content);
    QWidget* widget() const { return content_; }

    // The only way the view moves; held within 0 .. area width - box width.
    void setOffset(int x);
    // How far the area is scrolled, as the user sees it.
    int offset() const { return content_ ? -content_->x() : 0; }

signals:
    // A wheel or touchpad turn over the grid: angle (1/8 degree) and pixel deltas.
    void wheelTurned(QPoint angleDelta, QPoint pixelDelta);

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    QWidget* content_ = nullptr;
};
