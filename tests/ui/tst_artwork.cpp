// Every picture the editor can ask for is compiled in, is a valid vector
// drawing of its design size and renders to something visible.

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QResource>
#include <QSet>
#include <QSvgRenderer>
#include <QTest>

#include "model/editorstate.h"
#include "model/palette.h"
#include "transfer/wording.h"
#include "ui/AccessibleNames.h"
#include "ui/support/Artwork.h"
#include "ui/app/Language.h"

using kerumina::Picture;

Q_DECLARE_METATYPE(Picture)

namespace {

// Mean grey of a sensor square of a light-sensor picture (18 x 18 at x, 8),
// its border left out.
int MeanGrey(const QImage& image, int x) {
    int sum = 0, n = 0;
    for (int y = 10; y < 24; ++y)
        for (int i = x + 2; i < x + 16; ++i, ++n) sum += qGray(image.pixel(i, y));
    return sum / n;
}

// Distinct colours in an image, stopping early once there are enough to tell
// a drawing from a blank fill.
int DistinctColours(const QImage& image, int enough = 3) {
    QSet<QRgb> seen;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            seen.insert(image.pixel(x, y));
            if (seen.size() >= enough) return enough;
        }
    return seen.size();
}

// The width, height and viewBox written in the file itself, so a drawing that
// renders at the right size only through scaling is still caught.
bool DeclaresSize(const QString& path, QSize size) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QString svg = QString::fromUtf8(file.readAll());
    const QString w = QString::number(size.width()), h = QString::number(size.height());
    return svg.contains(QStringLiteral("width=\"%1\"").arg(w)) && svg.contains(QStringLiteral("height=\"%1\"").arg(h)) &&
           svg.contains(QStringLiteral("viewBox=\"0 0 %1 %2\"").arg(w, h));
}

}  // namespace

class TestArtwork : public QObject {
    Q_OBJECT
private slots:
    void pictureLoads_data();
    void pictureLoads();
    void picturesAreDistinctFiles();
    void pixmapFollowsPixelRatio_data();
    void pixmapFollowsPixelRatio();
    void pixmapIsCached();
    void otherArtworkLoads_data();
    void otherArtworkLoads();
    void missingFileGivesNullPixmap();
    void textNamesOneFamily();
    void bakedPicturesAreTheirDrawings();
    void sensorPicturesShowWhatIsSent();
};

void TestArtwork::pictureLoads_data() {
    QTest::addColumn<Picture>("picture");
    QTest::addColumn<QSize>("size");
    // Sizes the grid geometry and the palette layout are built on.
    const QList<QPair<Picture, QSize>> expected = {
        {Picture::EmptyCell, {57, 56}},        {Picture::BlockedCell, {57, 56}},
        {Picture::EmptyMarker, {29, 28}},      {Picture::BlockedMarker, {29, 28}},
        {Picture::RepeatMarker, {28, 28}},     {Picture::RepeatStartMarker, {28, 28}},
        {Picture::Forward, {55, 54}},          {Picture::LeftTurn, {55, 55}},
        {Picture::RightTurn, {55, 55}},        {Picture::Stop, {55, 55}},
        {Picture::SensorReference, {55, 55}},  {Picture::Repeat, {55, 56}},
        {Picture::RepeatStart, {55, 56}},      {Picture::Sub1Call, {55, 55}},
        {Picture::Sub2Call, {55, 55}},         {Picture::Touch, {55, 55}},
        {Picture::RowTitleMainMarker, {29, 29}}, {Picture::RowTitleMainAction, {29, 57}},
        {Picture::RowTitleSub1Marker, {28, 28}}, {Picture::RowTitleSub2Marker, {28, 28}},
        {Picture::RowTitleSubAction, {28, 55}},  {Picture::RowTitleCondition, {29, 58}},
        {Picture::TransferTarget, {110, 109}},
    };
    QSet<int> listed;
    for (const auto& [picture, size] : expected) {
        listed.insert(static_cast<int>(picture));
        QTest::addRow("picture %d", static_cast<int>(picture)) << picture << size;
    }
    for (int j = 0; j < 9; ++j) {
        listed.insert(static_cast<int>(kerumina::TimePicture(j)));
        QTest::addRow("time %d", j) << kerumina::TimePicture(j) << QSize(56, 56);
    }
    for (int j = 0; j < 8; ++j) {
        listed.insert(static_cast<int>(kerumina::SensorPicture(j)));
        QTest::addRow("sensor %d", j) << kerumina::SensorPicture(j) << QSize(55, 55);
    }
    // A picture id added later without a row here fails the test below.
    for (int i = 0; i < kerumina::kPictureCount; ++i)
        if (!listed.contains(i)) QTest::addRow("unlisted %d", i) << static_cast<Picture>(i) << QSize();
}

void TestArtwork::pictureLoads() {
    QFETCH(Picture, picture);
    QFETCH(QSize, size);
    QVERIFY2(size.isValid(), "picture id has no expected size in this test");
    QCOMPARE(ArtworkSize(picture), size);

    const QString path = ArtworkPath(picture);
    QVERIFY2(QFile::exists(path), qPrintable(path));
    QSvgRenderer renderer(path);
    QVERIFY2(renderer.isValid(), qPrintable(path));
    QCOMPARE(renderer.defaultSize(), size);
    QCOMPARE(renderer.viewBox(), QRect(QPoint(0, 0), size));
    QVERIFY2(DeclaresSize(path, size), qPrintable(path));

    const QPixmap pixmap = ArtworkPixmap(picture, 1.0);
    QCOMPARE(pixmap.size(), size);
    QVERIFY2(DistinctColours(pixmap.toImage()) >= 2, "renders as a blank fill");
}

void TestArtwork::picturesAreDistinctFiles() {
    // Two ids on one file would show, say, the left turn for the right turn.
    QHash<QString, int> owner;
    QSet<QByteArray> contents;
    for (int i = 0; i < kerumina::kPictureCount; ++i) {
        const QString path = ArtworkPath(static_cast<Picture>(i));
        QVERIFY2(!owner.contains(path), qPrintable(QStringLiteral("%1 used by %2 and %3").arg(path).arg(owner[path]).arg(i)));
        owner.insert(path, i);
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        const QByteArray bytes = file.readAll();
        QVERIFY2(!contents.contains(bytes), qPrintable(path + QStringLiteral(" repeats another drawing")));
        contents.insert(bytes);
    }
}

void TestArtwork::pixmapFollowsPixelRatio_data() {
    QTest::addColumn<Picture>("picture");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSize>("requested");
    QTest::addColumn<QSize>("logical");
    QTest::addColumn<QSize>("device");
    QTest::addRow("cell 1x") << Picture::EmptyCell << 1.0 << QSize() << QSize(57, 56) << QSize(57, 56);
    QTest::addRow("cell 2x") << Picture::BlockedCell << 2.0 << QSize() << QSize(57, 56) << QSize(114, 112);
    QTest::addRow("target 1.5x") << Picture::TransferTarget << 1.5 << QSize() << QSize(110, 109) << QSize(165, 164);
    QTest::addRow("item at drag size 2x") << Picture::Forward << 2.0 << QSize(55, 55) << QSize(55, 55) << QSize(110, 110);
}

void TestArtwork::pixmapFollowsPixelRatio() {
    QFETCH(Picture, picture);
    QFETCH(qreal, ratio);
    QFETCH(QSize, requested);
    QFETCH(QSize, logical);
    QFETCH(QSize, device);
    const QPixmap pixmap = ArtworkPixmap(picture, ratio, requested);
    QCOMPARE(pixmap.size(), device);
    QCOMPARE(pixmap.devicePixelRatio(), ratio);
    QCOMPARE(pixmap.deviceIndependentSize().toSize(), logical);
}

void TestArtwork::pixmapIsCached() {
    const QPixmap first = ArtworkPixmap(Picture::Touch, 2.0);
    QCOMPARE(ArtworkPixmap(Picture::Touch, 2.0).cacheKey(), first.cacheKey());
    // a different ratio or size is a different entry, not the cached one
    QVERIFY(ArtworkPixmap(Picture::Touch, 1.0).cacheKey() != first.cacheKey());
    QVERIFY(ArtworkPixmap(Picture::Touch, 2.0, QSize(30, 30)).cacheKey() != first.cacheKey());
    QVERIFY(ArtworkPixmap(Picture::Stop, 2.0).cacheKey() != first.cacheKey());
}

void TestArtwork::otherArtworkLoads_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::addRow("drag cursor") << ":/cursors/drag.svg" << QSize(32, 32);
    QTest::addRow("palette cursor") << ":/cursors/palette.svg" << QSize(32, 32);
    QTest::addRow("value dialog") << ":/dialogs/value-background.svg" << QSize(298, 298);
    QTest::addRow("about box") << ":/dialogs/about.svg" << QSize(427, 318);
    QTest::addRow("transfer notice") << ":/dialogs/notice.svg" << QSize(464, 312);
    QTest::addRow("abort button") << ":/buttons/abort.svg" << QSize(100, 40);
    QTest::addRow("application icon") << ":/kerumina.svg" << QSize(128, 128);
}

void TestArtwork::otherArtworkLoads() {
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QSvgRenderer renderer(path);
    QVERIFY2(renderer.isValid(), qPrintable(path));
    QCOMPARE(renderer.defaultSize(), size);
    QVERIFY2(DeclaresSize(path, size), qPrintable(path));
    const QPixmap pixmap = SvgPixmap(path, size, 2.0);
    QCOMPARE(pixmap.size(), size * 2);
    QVERIFY2(DistinctColours(pixmap.toImage()) >= 2, "renders as a blank fill");
}

void TestArtwork::missingFileGivesNullPixmap() {
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Cannot open file"));
    QVERIFY(SvgPixmap(QStringLiteral(":/no/such.svg"), QSize(10, 10), 1.0).isNull());
}

// The renderer takes a font-family attribute whole, as one family name: a
// list never matches, and its text is drawn in the default face with a
// fallback found by a search of the whole system, for every picture.
void TestArtwork::textNamesOneFamily() {
    const QRegularExpression family(QStringLiteral("font-family\\s*[=:]\\s*\"?([^\";>]*)"));
    int files = 0, families = 0;
    QDirIterator it(QStringLiteral(":/"), {QStringLiteral("*.svg")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.startsWith(QLatin1String(":/qt-project.org"))) continue;
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        ++files;
        const QString svg = QString::fromUtf8(file.readAll());
        for (const auto& match : family.globalMatch(svg)) {
            ++families;
            const QString name = match.captured(1).trimmed();
            QVERIFY2(!name.isEmpty() && !name.contains(u',') && !name.contains(u'\''),
                     qPrintable(path + QStringLiteral(": ") + name));
        }
    }
    QVERIFY(files > 40);
    QVERIFY(families > 0);
}

// The pictures rendered by the build are, pixel for pixel, what the editor
// would draw from the drawings now (in its own fonts), and a picture at its
// design size and a ratio of 1 is taken from them.
void TestArtwork::bakedPicturesAreTheirDrawings() {
    UseEditorFonts();
    QResource blob(QString::fromLatin1(kBakedPicturesPath));
    QVERIFY(blob.isValid());
    QCOMPARE(blob.compressionAlgorithm(), QResource::NoCompression);
    QCOMPARE(blob.size(), BakedPicturesSize());
    for (int i = 0; i < kerumina::kPictureCount; ++i) {
        const auto picture = static_cast<Picture>(i);
        const QImage drawn = RenderSvg(ArtworkPath(picture), ArtworkSize(picture));
        QCOMPARE(drawn.format(), QImage::Format_ARGB32_Premultiplied);
        QVERIFY2(BakedPicture(picture) == drawn, qPrintable(ArtworkPath(picture)));
        const QImage shown = ArtworkPixmap(picture, 1.0).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QVERIFY2(shown == drawn, qPrintable(ArtworkPath(picture)));
    }
}

// Every light-sensor picture is drawn as the core says it looks (white, black
// or hatched squares, the word under them), and a reader hears the listing's
// words for the same item.
void TestArtwork::sensorPicturesShowWhatIsSent() {
    UseEditorFonts();
    const kerumina::EditorState state = kerumina::MakeStartupState();
    for (int j = 0; j < 8; ++j) {
        const Picture picture = kerumina::SensorPicture(j);
        const kerumina::SensorLook& look = kerumina::kSensorLooks[j];
        const QImage image = RenderSvg(ArtworkPath(picture), ArtworkSize(picture));
        QVERIFY(!image.isNull());
        const auto patch = [](int grey) {
            return grey > 240 ? kerumina::SensorPatch::White
                              : grey < 15 ? kerumina::SensorPatch::Black : kerumina::SensorPatch::Hatched;
        };
        const QByteArray where = ArtworkPath(picture).toUtf8();
        QVERIFY2(patch(MeanGrey(image, 7)) == look.left, where.constData());
        QVERIFY2(patch(MeanGrey(image, 30)) == look.right, where.constData());
        QFile file(ArtworkPath(picture));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString svg = QString::fromUtf8(file.readAll());
        QVERIFY2(svg.contains(u'>' + QString::fromUtf8(look.caption) + QStringLiteral("</text>")), where.constData());
        QCOMPARE(PaletteItemAccessibleName(state, 13 + j), QString::fromStdString(kerumina::wording::Light(j)));
    }
}

QTEST_MAIN(TestArtwork)
#include "tst_artwork.moc"
