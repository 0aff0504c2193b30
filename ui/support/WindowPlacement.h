#pragma once
// Placing a dialog before it is shown. Its frame is not known until the
// window manager has decorated it, so it is taken to be the main window's
// (the same window manager draws both); a frameless dialog has none. The
// client area is then placed, which every window manager honours alike.

#include <QPoint>

class QWidget;

// Puts the dialog's frame with its top-left corner at `frameTopLeft`.
void MoveFrameTo(QWidget* dialog, QPoint frameTopLeft, const QWidget* mainWindow);
// Centres the dialog's frame on the main window's frame.
void CentreFrameOn(QWidget* dialog, const QWidget* mainWindow);
// Puts the dialog's frame with its top-right corner on the main window's.
void AlignTopRightWith(QWidget* dialog, const QWidget* mainWindow);
