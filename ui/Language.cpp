#include "ui/Language.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>

#include "ui/Fonts.h"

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
    QFont font = QApplication::font();
    font.setFamilies(UiFontFamilies());
    QApplication::setFont(font);
}

void SetUpLanguage(QApplication& app) {
    InstallQtTranslations(app);
    UseEditorFonts();
}
