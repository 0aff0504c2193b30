#include "ui/document/EditorSettings.h"

#include <QSettings>
#include <QStandardPaths>

namespace {

const QString kRecentKey = QStringLiteral("recentFiles");
const QString kFolderKey = QStringLiteral("lastFolder");

}  // namespace

QString EditorSettingsFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/kerumina/kerumina.ini");
}

EditorSettings ReadEditorSettings() {
    const QSettings file(EditorSettingsFile(), QSettings::IniFormat);
    if (file.status() != QSettings::NoError) return {};
    EditorSettings settings;
    settings.recentFiles = file.value(kRecentKey).toStringList();
    settings.recentFiles.removeAll(QString());
    settings.lastFolder = file.value(kFolderKey).toString();
    return settings;
}

bool WriteEditorSettings(const EditorSettings& settings) {
    QSettings file(EditorSettingsFile(), QSettings::IniFormat);
    // A file that cannot be read is not overwritten with what little is known.
    if (file.status() != QSettings::NoError) return false;
    file.setValue(kRecentKey, settings.recentFiles);
    file.setValue(kFolderKey, settings.lastFolder);
    file.sync();
    return file.status() == QSettings::NoError;
}
