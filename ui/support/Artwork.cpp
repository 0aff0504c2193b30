/*
 * Turns SVG drawings from the resources into pixels and keeps the finished pixmaps. ArtworkPixmap
 * and SvgPixmap both go through Render, which looks in one shared cache, then tries the baked
 * image if the caller allowed it, and otherwise draws with RenderSvg. Baked pictures are found by
 * adding up sizes from the artwork table, so the table and the blob must agree in order and
 * dimensions. The cache has no lock and holds QPixmaps, so those two calls belong on the GUI
 * thread.
 */
#include "ui/support/Artwork.h"

#include <QHash>
#include <QPainter>
#include <QResource>
#include <QSvgRenderer>

#include <array>
#include <cmath>
#include <cstring>
#include <optional>

#include "model/artwork.h"

using kerumina::Picture;

namespace {

using Entry = kerumina::PictureArt;
const auto& kArtwork = kerumina::kPictureArt;

const Entry& EntryOf(Picture picture) { return kerumina::ArtOf(picture); }

struct CacheKey {
    QString path;
    QSize size;
    int dprPercent;  // the ratio in hundredths, so 1.25 and 1.5 are distinct keys
    bool operator==(const CacheKey&) const = default;
};

size_t qHash(const CacheKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.path, key.size.width(), key.size.height(), key.dprPercent);
}

// Nothing is evicted: an entry for each distinct path, size and ratio stays in memory until the
// process ends.
QHash<CacheKey, QPixmap>& Cache() {
    static QHash<CacheKey, QPixmap> cache;
    return cache;
}

qsizetype PictureBytes(const Entry& entry) { return qsizetype(entry.width) * entry.height * 4; }

// `baked`: the picture this is, when the build's rendering of it may stand in.
QPixmap Render(const QString& path, QSize size, qreal dpr, std::optional<Picture> baked = {}) {
    if (dpr <= 0) dpr = 1;
    if (!size.isValid() || size.isEmpty()) size = QSvgRenderer(path).defaultSize();
    const CacheKey key{path, size, static_cast<int>(std::lround(dpr * 100))};
    if (auto it = Cache().constFind(key); it != Cache().constEnd()) return *it;

    QImage image = baked ? BakedPicture(*baked) : QImage();
    // Drawn in device pixels: 57 x 56 at a ratio of 1.5 becomes 86 x 84, as 85.5 rounds away from
    // zero.
    if (image.isNull())
        image = RenderSvg(path, QSize(std::lround(size.width() * dpr), std::lround(size.height() * dpr)));
    // A failure is not cached, so the next call tries again.
    if (image.isNull()) return {};
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    pixmap.setDevicePixelRatio(dpr);
    Cache().insert(key, pixmap);
    return pixmap;
}

}  // namespace

QString ArtworkPath(Picture picture) {
    return QStringLiteral(":/") + QString::fromLatin1(EntryOf(picture).name) + QStringLiteral(".svg");
}

QSize ArtworkSize(Picture picture) {
    const Entry& e = EntryOf(picture);
    return {e.width, e.height};
}

QPixmap ArtworkPixmap(Picture picture, qreal devicePixelRatio, QSize size) {
    if (!size.isValid() || size.isEmpty()) size = ArtworkSize(picture);
    const bool designed = size == ArtworkSize(picture) && std::lround(devicePixelRatio * 100) == 100;
    return Render(ArtworkPath(picture), size, devicePixelRatio, designed ? std::optional(picture) : std::nullopt);
}

QPixmap SvgPixmap(const QString& path, QSize size, qreal devicePixelRatio) {
    return Render(path, size, devicePixelRatio);
}

QImage RenderSvg(const QString& path, QSize pixelSize) {
    QSvgRenderer renderer(path);
    if (!renderer.isValid() || pixelSize.isEmpty()) return {};
    QImage image(pixelSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixelSize)));
    return image;
}

QImage BakedPicture(Picture picture) {
    static const QResource blob(QString::fromLatin1(kBakedPicturesPath));
    // Checked once per process. Compressed bytes could not be reached by offset, and a size other
    // than the table's sum would make the offsets wrong; in both cases Render gets a null image
    // and draws the picture itself.
    static const bool usable = blob.isValid() && blob.compressionAlgorithm() == QResource::NoCompression &&
                               blob.size() == BakedPicturesSize();
    if (!usable) return {};
    const auto index = static_cast<std::size_t>(picture);
    if (index >= kArtwork.size()) return {};
    qsizetype offset = 0;
    // A 57 x 56 picture takes 12768 bytes, so the one after it starts that much further on.
    for (std::size_t i = 0; i < index; ++i) offset += PictureBytes(kArtwork[i]);
    const Entry& entry = kArtwork[index];
    // Copied out: a resource's bytes carry no alignment an image may rely on.
    QImage image(entry.width, entry.height, QImage::Format_ARGB32_Premultiplied);
    // One copy is enough, since rows of four-byte pixels carry no padding.
    std::memcpy(image.bits(), blob.data() + offset, static_cast<std::size_t>(PictureBytes(entry)));
    return image;
}

qsizetype BakedPicturesSize() {
    qsizetype total = 0;
    for (const Entry& entry : kArtwork) total += PictureBytes(entry);
    return total;
}
