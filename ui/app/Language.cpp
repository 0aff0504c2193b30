#include "ui/app/Language.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QStringList>
#include <QTranslator>

#include "ui/support/Fonts.h"

bool InstallQtTranslations(QApplication& app) {
    // The editor speaks Japanese whatever the session's language, so the
    // catalogue is chosen by name rather than by the user's locale.
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QApplication::installTranslator(translator);
}

void UseEditorFonts() {
    // Qt's dialogs and the message boxes read in one face that holds every
    // character rather than in a Japanese face patched with other glyphs; the
    // editor's own windows keep their designed face.
    QStringList families = InstalledUiFontFamilies();
    const QString everyCharacter = QStringLiteral("Noto Sans CJK JP");
    families.removeAll(everyCharacter);
    families.prepend(everyCharacter);
    QFont font = QApplication::font();
    font.setFamilies(families);
    QApplication::setFont(font);
}

void SetUpLanguage(QApplication& app) {
    InstallQtTranslations(app);
    UseEditorFonts();
}
