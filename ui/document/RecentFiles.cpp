/*
 * Adapts the core's recent list, which works on byte strings, to QStringList and fills the menu
 * from it. Each change converts the list to bytes, lets the core edit it with Key as its notion of
 * sameness, and converts the result back.
 */
#include "ui/document/RecentFiles.h"

#include <QAction>
#include <QDir>
#include <QMenu>

#include "files/recentlist.h"
#include "ui/document/FileNames.h"
#include "ui/windows/MsgFrm.h"

namespace {

// The core's list holds the system's bytes of each name.
std::vector<std::string> Bytes(const QStringList& list) {
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(list.size()));
    for (const QString& entry : list) out.push_back(LocalFileName(entry));
    return out;
}

QStringList Names(const std::vector<std::string>& list) {
    QStringList out;
    for (const std::string& entry : list) out.append(FileNameFromBytes(entry));
    return out;
}

// Goes through QString because the links are resolved there; an existing file reached through a
// link gets the same key as its real path.
std::string Key(const std::string& fileName) { return LocalFileName(RecentFileKey(FileNameFromBytes(fileName))); }

}  // namespace

QString RecentFileKey(const QString& fileName) { return CanonicalFileName(fileName); }

QStringList WithoutRecentFile(const QStringList& list, const QString& fileName) {
    return Names(kerumina::WithoutRecentFile(Bytes(list), LocalFileName(fileName), Key));
}

QStringList WithRecentFile(const QStringList& list, const QString& fileName) {
    return Names(kerumina::WithRecentFile(Bytes(list), LocalFileName(fileName), Key));
}

QString RecentFileCaption(int index, const QString& fileName) {
    return QString::fromStdString(kerumina::RecentFileCaption(
        static_cast<std::size_t>(index), ReadableFileName(BareFileName(fileName)).toStdString(), true));
}

void FillRecentMenu(QMenu* menu, const QStringList& files, QAction* clearList,
                    const std::function<void(const QString&)>& open) {
    // clear() deletes actions the menu owns and no other widget shows, so `clearList` must belong
    // to another object to be added again below.
    menu->clear();
    for (int i = 0; i < files.size(); ++i) {
        const QString path = files[i];
        // The lambda keeps its own copies, as it runs long after this call, and opens the real
        // path rather than the caption.
        QAction* entry = menu->addAction(RecentFileCaption(i, path), menu, [open, path] { open(path); });
        entry->setObjectName(QStringLiteral("Recent%1").arg(i + 1));
        entry->setToolTip(QDir::toNativeSeparators(ReadableFileName(path)));
        entry->setStatusTip(QDir::toNativeSeparators(ReadableFileName(path)));
    }
    menu->addSeparator();
    menu->addAction(clearList);
    menu->menuAction()->setEnabled(!files.isEmpty());
}
