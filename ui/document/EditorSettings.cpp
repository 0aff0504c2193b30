/*
 * Reads and writes the editor's settings as one INI file. File names go out as byte arrays and are
 * turned back into names on reading; the two numbers are fitted to their allowed values on
 * reading, so a hand-edited file cannot bring in others.
 */
#include "ui/document/EditorSettings.h"

#include <QSettings>
#include <algorithm>
#include <QStandardPaths>
#include <QVariantList>

#include "model/zoom.h"
#include "ui/document/FileNames.h"

namespace {

const QString kRecentKey = QStringLiteral("recentFiles");
const QString kFolderKey = QStringLiteral("lastFolder");
const QString kTransferPositionKey = QStringLiteral("transferPosition");
const QString kZoomKey = QStringLiteral("zoom");

// Names are kept as the system's bytes; a file written by an older editor
// holds them as text.
QString NameOf(const QVariant& value) {
    return value.typeId() == QMetaType::QByteArray ? FileNameFromBytes(value.toByteArray()) : value.toString();
}

QStringList NamesOf(const QVariant& value) {
    QVariantList items;
    // A text list with one entry comes back from an INI file as a bare string, so a lone value
    // counts as a list of one. A missing key is invalid and gives an empty list.
    if (value.typeId() == QMetaType::QVariantList)
        items = value.toList();
    else if (value.typeId() == QMetaType::QStringList)
        for (const QString& text : value.toStringList()) items.append(text);
    else if (value.isValid())
        items.append(value);
    QStringList names;
    for (const QVariant& item : items)
        if (const QString name = NameOf(item); !name.isEmpty()) names.append(name);
    return names;
}

QVariantList BytesOf(const QStringList& names) {
    QVariantList items;
    for (const QString& name : names) items.append(FileNameBytes(name));
    return items;
}

}  // namespace

QString EditorSettingsFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/kerumina/kerumina.ini");
}

EditorSettings ReadEditorSettings() {
    const QSettings file(EditorSettingsFile(), QSettings::IniFormat);
    // A file that does not exist yet is no error: the reads below then fall back to their
    // defaults.
    if (file.status() != QSettings::NoError) return {};
    EditorSettings settings;
    settings.recentFiles = NamesOf(file.value(kRecentKey));
    settings.lastFolder = NameOf(file.value(kFolderKey));
    // A stored 250 becomes 100 and -5 becomes 0; text that is no number reads as 0.
    settings.transferPosition = std::clamp(file.value(kTransferPositionKey, 0).toInt(), 0, 100);
    settings.zoomPercent = kerumina::NearestZoom(file.value(kZoomKey, 100).toInt()).percent;
    return settings;
}

bool WriteEditorSettings(const EditorSettings& settings) {
    QSettings file(EditorSettingsFile(), QSettings::IniFormat);
    // A file that cannot be read is not overwritten with what little is known.
    if (file.status() != QSettings::NoError) return false;
    file.setValue(kRecentKey, BytesOf(settings.recentFiles));
    file.setValue(kFolderKey, FileNameBytes(settings.lastFolder));
    file.setValue(kTransferPositionKey, settings.transferPosition);
    file.setValue(kZoomKey, settings.zoomPercent);
    // setValue changes only what is held in memory; sync writes the file, so the status returned
    // next covers the write as well.
    file.sync();
    return file.status() == QSettings::NoError;
}
