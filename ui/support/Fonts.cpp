#include "ui/support/Fonts.h"

#include <QFontDatabase>
#include <QHash>

const QStringList& UiFontFamilies() {
    static const QStringList families{
        QStringLiteral("MS UI Gothic"),     QStringLiteral("IPAGothic"),
        QStringLiteral("IPAPGothic"),       QStringLiteral("Noto Sans CJK JP"),
        QStringLiteral("Noto Sans JP"),     QStringLiteral("VL Gothic"),
        QStringLiteral("TakaoGothic"),      QStringLiteral("Droid Sans Fallback"),
    };
    return families;
}

const QStringList& InstalledUiFontFamilies() {
    static const QStringList installed = [] {
        // One listing of the system's families; asking for each family apart
        // would have fontconfig match every name.
        const QStringList system = QFontDatabase::families();
        QStringList found;
        for (const QString& family : UiFontFamilies())
            if (system.contains(family, Qt::CaseInsensitive)) found << family;
        return found.isEmpty() ? UiFontFamilies() : found;
    }();
    return installed;
}

QFont UiFont(int pixelSize, bool bold) {
    static QHash<int, QFont> made;
    const int key = pixelSize * 2 + (bold ? 1 : 0);
    if (const auto it = made.constFind(key); it != made.constEnd()) return *it;
    QFont font;
    font.setFamilies(InstalledUiFontFamilies());
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    // Captions are pixel-placed; hinting keeps them crisp at these small sizes.
    font.setHintingPreference(QFont::PreferFullHinting);
    made.insert(key, font);
    return font;
}
