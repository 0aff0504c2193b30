/*
 * Holds the recent list, last folder, transfer position and zoom in memory, loaded once by the
 * constructor and written back by store() after a change. As store() writes all four together,
 * each must be loaded first, or saving one would reset the others. The free functions choose a
 * dialog's start folder and build the window title.
 */
#include "ui/document/DocumentFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "files/documenttexts.h"
#include "ui/windows/MsgFrm.h"
#include "ui/document/EditorSettings.h"
#include "ui/document/FileNames.h"
#include "ui/document/RecentFiles.h"

DocumentFile::DocumentFile() {
    const EditorSettings settings = ReadEditorSettings();
    // The settings file may hold more names than the limit; the front of the list, where the
    // latest use stands, is kept.
    recent_ = settings.recentFiles.mid(0, kRecentFileLimit);
    lastFolder_ = settings.lastFolder;
    transferPosition_ = settings.transferPosition;
    zoomPercent_ = settings.zoomPercent;
}

void DocumentFile::noteZoom(int percent) {
    if (percent == zoomPercent_) return;
    zoomPercent_ = percent;
    store();
}

void DocumentFile::noteTransferPosition(int position) {
    if (position == transferPosition_) return;
    transferPosition_ = position;
    store();
}

void DocumentFile::noteUsed(const QString& fileName) {
    recent_ = WithRecentFile(recent_, fileName);
    lastFolder_ = FolderOfFileName(fileName);
    store();
}

void DocumentFile::forgetRecentFile(const QString& fileName) {
    recent_ = WithoutRecentFile(recent_, fileName);
    store();
}

void DocumentFile::clearRecentFiles() {
    recent_.clear();
    store();
}

QString DocumentFile::dialogFolder(const QString& currentFile) const {
    return FileDialogFolder(currentFile, lastFolder_);
}

void DocumentFile::store() { WriteEditorSettings({recent_, lastFolder_, transferPosition_, zoomPercent_}); }

QString FileDialogFolder(const QString& currentFile, const QString& lastFolder) {
    if (!currentFile.isEmpty()) {
        const QString folder = FolderOfFileName(currentFile);
        if (IsFolderName(folder)) return folder;
    }
    // Also reached when there is a current file but its folder failed the check above.
    if (!lastFolder.isEmpty() && IsFolderName(lastFolder)) return AbsoluteFileName(lastFolder);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QDir().mkpath(documents)) return documents;
    return QDir::homePath();
}

QString DocumentTitle(const QString& currentFile) {
    QString name;
    // The readable form of the name: its bytes are not always UTF-8.
    if (!currentFile.isEmpty())
        name = QString::fromStdString(
            kerumina::documenttexts::TitleName(ReadableFileName(BareFileName(currentFile)).toStdString()));
    // Qt reads "[*]" as the placeholder and "[*][*]" as a literal one.
    name.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    // Prefixed only after the escaping, which would double this placeholder too: a file named
    // a[*]b arrives here as a[*][*]b, and just the front one follows the modified state.
    return QStringLiteral("[*]") + QString::fromStdString(kerumina::documenttexts::WindowTitle(name.toStdString()));
}
