#include "ui/document/RecentFiles.h"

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
