#pragma once
// The artwork compiled into the editor: every picture id of the core maps to a
// vector file under resources/, rendered sharp at the screen's pixel ratio.

#include <QPixmap>
#include <QSize>
#include <QString>

#include "model/picture.h"

// Resource path of a picture, e.g. ":/cells/empty.svg".
QString ArtworkPath(kerumina::Picture picture);
// Design size of a picture in device-independent pixels (e.g. 57 x 56 for a cell).
QSize ArtworkSize(kerumina::Picture picture);
// The picture rendered at `size` (its design size when empty) for a device
// pixel ratio; rendered once and cached.
QPixmap ArtworkPixmap(kerumina::Picture picture, qreal devicePixelRatio, QSize size = {});
// Any other resource SVG rendered the same way (dialog backgrounds, cursors).
QPixmap SvgPixmap(const QString& path, QSize size, qreal devicePixelRatio);
