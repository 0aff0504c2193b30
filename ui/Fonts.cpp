/*
 * Builds the editor's fonts from one fixed family list.
 */
#include "ui/Fonts.h"

const QStringList& UiFontFamilies() {
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const QStringList families{
        QStringLiteral("MS UI Gothic"),     QStringLiteral("IPAGothic"),
        QStringLiteral("IPAPGothic"),       QStringLiteral("Noto Sans CJK JP"),
        QStringLiteral("Noto Sans JP"),     QStringLiteral("VL Gothic"),
        QStringLiteral("TakaoGothic"),      QStringLiteral("Droid Sans Fallback"),
    };
    return families;
}

QFont UiFont(int pixelSize, bool bold) {
    QFont font;
    font.setFamilies(UiFontFamilies());
    // Pixels, not points, so the height does not change with the screen's resolution setting.
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    // Captions are pixel-placed; hinting keeps them crisp at these small sizes.
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}
