#pragma once
// The flat scroll bars of the main window: the grid's (FlatScrollbar1) and
// the transfer position's (FlatScrollbar2). The keys go the way the arrows
// point, by a step of the bar's own choosing; a focus frame like the other
// controls' shows where the keys go, and a screen reader hears the bar's
// name, its value and what the value means.

#include <functional>

#include <QScrollBar>
#include <QString>

class FlatScrollbar : public QScrollBar {
    Q_OBJECT
public:
    FlatScrollbar(const QString& accessibleName, QWidget* parent);

    // What an arrow key moves; the bar's single step when never set.
    void setKeyStep(int step) { keyStep_ = step; }
    int keyStep() const { return keyStep_ > 0 ? keyStep_ : singleStep(); }
    // What PageUp and PageDown move (the page step otherwise, which also
    // sizes the thumb and the trough's click).
    void setKeyPageStep(int step) { keyPageStep_ = step; }
    int keyPageStep() const { return keyPageStep_ > 0 ? keyPageStep_ : pageStep(); }
    // Words for the value, read as the description ("ステップ 8 から表示").
    void setDescriber(std::function<QString(int)> describe);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void describe();

    int keyStep_ = 0;
    int keyPageStep_ = 0;
    std::function<QString(int)> describer_;
};
