#pragma once
// Qt's own texts (file dialogs, standard buttons, the memo's context menu)
// in the editor's language, and in the editor's fonts, whose fallback has a
// glyph for every character the editor shows.

class QApplication;

// Loads Qt's Japanese catalogue into `app`; false when it is not installed.
bool InstallQtTranslations(QApplication& app);
// Gives the application font the editor's families at the platform's size,
// so that Qt's dialogs and message boxes use the same fallback.
void UseEditorFonts();
// Both, once at start.
void SetUpLanguage(QApplication& app);
