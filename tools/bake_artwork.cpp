// Renders every picture at its design size for a pixel ratio of 1 into one
// blob that the editor compiles in (see kBakedPicturesPath): the pictures in
// the order of their ids, each as premultiplied ARGB rows. Run by the build;
// the editor checks the blob's size against its own table before using it.
//
// Usage: kerumina_bake_artwork <output file>

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>

#include <cstdio>

#include "ui/support/Artwork.h"

namespace {

// A face a drawing names that this machine lacks would be baked in as some
// fallback face: said, so a build on a bare machine is not taken for right.
void WarnOfMissingFaces() {
    static const QRegularExpression family(QStringLiteral("font-family=\"([^\"]+)\""));
    const QStringList installed = QFontDatabase::families();
    QSet<QString> named;
    for (int i = 0; i < kerumina::kPictureCount; ++i) {
        QFile file(ArtworkPath(static_cast<kerumina::Picture>(i)));
        if (!file.open(QIODevice::ReadOnly)) continue;
        for (const auto& match : family.globalMatch(QString::fromUtf8(file.readAll()))) named.insert(match.captured(1));
    }
    for (const QString& face : named)
        if (!installed.contains(face, Qt::CaseInsensitive))
            std::fprintf(stderr, "kerumina_bake_artwork: warning: the face \"%s\" is not installed; "
                                 "the pictures' text is drawn in a fallback face\n", qPrintable(face));
}

}  // namespace

int main(int argc, char* argv[]) {
    // Fonts, but no window system: text in the drawings needs a GUI application.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: kerumina_bake_artwork <output file>\n", stderr);
        return 2;
    }
    QSaveFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "kerumina_bake_artwork: %s\n", qPrintable(out.errorString()));
        return 1;
    }
    WarnOfMissingFaces();
    for (int i = 0; i < kerumina::kPictureCount; ++i) {
        const auto picture = static_cast<kerumina::Picture>(i);
        const QImage image = RenderSvg(ArtworkPath(picture), ArtworkSize(picture));
        if (image.isNull() || image.bytesPerLine() != image.width() * 4) {
            std::fprintf(stderr, "kerumina_bake_artwork: cannot render %s\n", qPrintable(ArtworkPath(picture)));
            return 1;
        }
        out.write(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
    }
    if (out.size() != BakedPicturesSize() || !out.commit()) {
        std::fprintf(stderr, "kerumina_bake_artwork: %s\n", qPrintable(out.errorString()));
        return 1;
    }
    return 0;
}
