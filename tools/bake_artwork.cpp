// Renders every picture at its design size for a pixel ratio of 1 into one
// blob that the editor compiles in (see kBakedPicturesPath): the pictures in
// the order of their ids, each as premultiplied ARGB rows. Run by the build;
// the editor checks the blob's size against its own table before using it.
//
// Usage: kerumina_bake_artwork <output file>

#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>

#include <cstdio>

#include "ui/Artwork.h"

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
