#include "ui/document/RecentFiles.h"

#include <QAction>
#include <QDir>
#include <QMenu>

#include "ui/document/FileNames.h"
#include "ui/windows/MsgFrm.h"

QString RecentFileKey(const QString& fileName) { return CanonicalFileName(fileName); }

QStringList WithoutRecentFile(const QStringList& list, const QString& fileName) {
    const QString key = RecentFileKey(fileName);
    QStringList kept;
    for (const QString& entry : list)
        if (RecentFileKey(entry) != key) kept.append(entry);
    return kept;
}

QStringList WithRecentFile(const QStringList& list, const QString& fileName) {
    QStringList result = WithoutRecentFile(list, fileName);
    result.prepend(RecentFileKey(fileName));
    while (result.size() > kRecentFileLimit) result.removeLast();
    return result;
}

QString RecentFileCaption(int index, const QString& fileName) {
    // An ampersand in a name would otherwise become a second mnemonic.
    QString name = ReadableFileName(BareFileName(fileName));
    name.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return QStringLiteral("&%1 %2").arg(index + 1).arg(name);
}

void FillRecentMenu(QMenu* menu, const QStringList& files, QAction* clearList,
                    const std::function<void(const QString&)>& open) {
    menu->clear();
    for (int i = 0; i < files.size(); ++i) {
        const QString path = files[i];
        QAction* entry = menu->addAction(RecentFileCaption(i, path), menu, [open, path] { open(path); });
        entry->setObjectName(QStringLiteral("Recent%1").arg(i + 1));
        entry->setToolTip(QDir::toNativeSeparators(ReadableFileName(path)));
        entry->setStatusTip(QDir::toNativeSeparators(ReadableFileName(path)));
    }
    menu->addSeparator();
    menu->addAction(clearList);
    menu->menuAction()->setEnabled(!files.isEmpty());
}
