#pragma once
// What the editor remembers between runs: the recent program files, the
// folder last used for one, the window's zoom and the transfer position (the robot's own
// measure, which no program file holds). One settings file in the user's configuration
// folder; when it cannot be read the editor starts with empty defaults, and
// when it cannot be written the editor goes on without remembering.

#include <QString>
#include <QStringList>

struct EditorSettings {
    QStringList recentFiles;  // most recent first
    QString lastFolder;
    int transferPosition = 0;  // 0 .. 100
    int zoomPercent = 100;     // the window's zoom, one of its steps
};

// <user configuration folder>/kerumina/kerumina.ini
QString EditorSettingsFile();
EditorSettings ReadEditorSettings();
// False when the file could not be written; nothing else happens then.
bool WriteEditorSettings(const EditorSettings& settings);
