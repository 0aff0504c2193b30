#pragma once
// The artwork compiled into the editor: every picture id of the core maps to a
// vector file under resources/, rendered sharp at the screen's pixel ratio.

#include <QImage>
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

// The one way a drawing becomes pixels: `pixelSize` device pixels, premultiplied
// ARGB, antialiased. A null image when the file is missing or not a drawing.
QImage RenderSvg(const QString& path, QSize pixelSize);

// The pictures at their design size and a pixel ratio of 1, rendered when the
// editor is built (by RenderSvg, so pixel for pixel what the editor would draw)
// and compiled in: a start draws some fifty pictures, and reading them costs
// a fraction of drawing them. One blob, the pictures in the order of their
// ids, each width x height x 4 bytes.
inline constexpr const char* kBakedPicturesPath = ":/baked/pictures-1x.argb";
// Size of that blob in bytes.
qsizetype BakedPicturesSize();
// A picture as the build rendered it, or a null image when this build carries
// no blob or one that does not fit the table of design sizes.
QImage BakedPicture(kerumina::Picture picture);
