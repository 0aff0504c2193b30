/*
 * Places a dialog by its outer frame, estimated from the main window's: CentreFrameOn and
 * AlignTopRightWith work out a frame corner, and MoveFrameTo turns it into a client-area position.
 * The main window should already have its frame, since the margins are read from it.
 */
#include "ui/support/WindowPlacement.h"

#include <QMargins>
#include <QRect>
#include <QWidget>

namespace {

QMargins FrameMargins(const QWidget* dialog, const QWidget* mainWindow) {
    if (dialog->windowFlags() & Qt::FramelessWindowHint) return {};
    const QRect outer = mainWindow->frameGeometry();
    const QRect inner = mainWindow->geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

QSize FrameSize(const QWidget* dialog, const QMargins& margins) {
    return dialog->size().grownBy(margins);
}

}  // namespace

void MoveFrameTo(QWidget* dialog, QPoint frameTopLeft, const QWidget* mainWindow) {
    const QMargins margins = mainWindow ? FrameMargins(dialog, mainWindow) : QMargins{};
    // An 8-pixel left border and a frame wanted at x 100 put the client area at x 108; the size
    // stays as it was.
    dialog->setGeometry(QRect(frameTopLeft + QPoint(margins.left(), margins.top()), dialog->size()));
}

void CentreFrameOn(QWidget* dialog, const QWidget* mainWindow) {
    if (!mainWindow) return;
    const QSize frame = FrameSize(dialog, FrameMargins(dialog, mainWindow));
    const QRect main = mainWindow->frameGeometry();
    MoveFrameTo(dialog, main.topLeft() + QPoint((main.width() - frame.width()) / 2, (main.height() - frame.height()) / 2),
                mainWindow);
}

void AlignTopRightWith(QWidget* dialog, const QWidget* mainWindow) {
    if (!mainWindow) return;
    const QSize frame = FrameSize(dialog, FrameMargins(dialog, mainWindow));
    const QRect main = mainWindow->frameGeometry();
    // left() + width() is used because QRect::right() lies one pixel further in.
    MoveFrameTo(dialog, QPoint(main.left() + main.width() - frame.width(), main.top()), mainWindow);
}
