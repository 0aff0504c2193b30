/*
 * Fills a shared table with two cursors drawn from SVG artwork; ScreenCursor answers from it by
 * id, so before LoadCursors has run every id gives the arrow.
 */
#include "ui/support/Cursors.h"

#include <QGuiApplication>
#include <QHash>
#include <QPixmap>
#include <QScreen>

#include "ui/support/Artwork.h"

namespace {

QHash<int, QCursor>& CursorTable() {
    static QHash<int, QCursor> table;
    return table;
}

QCursor LoadCursor(const QString& path) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal dpr = screen ? screen->devicePixelRatio() : 1.0;
    const QPixmap pixmap = SvgPixmap(path, QSize(32, 32), dpr);
    // Artwork that fails to load leaves an arrow under its id, so the table still gets its entry.
    if (pixmap.isNull()) return QCursor(Qt::ArrowCursor);
    return QCursor(pixmap, 0, 0);
}

}  // namespace

void LoadCursors() {
    CursorTable().insert(kDragCursor, LoadCursor(QStringLiteral(":/cursors/drag.svg")));
    CursorTable().insert(kPaletteCursor, LoadCursor(QStringLiteral(":/cursors/palette.svg")));
}

QCursor ScreenCursor(int id) { return CursorTable().value(id, QCursor(Qt::ArrowCursor)); }
