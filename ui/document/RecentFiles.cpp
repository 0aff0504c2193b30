#include "ui/document/RecentFiles.h"

#include <QFileInfo>

#include "files/recentlist.h"

namespace {

std::vector<std::string> Utf8(const QStringList& list) {
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(list.size()));
    for (const QString& entry : list) out.push_back(entry.toStdString());
    return out;
}

QStringList Strings(const std::vector<std::string>& list) {
    QStringList out;
    for (const std::string& entry : list) out.append(QString::fromStdString(entry));
    return out;
}

std::string Key(const std::string& fileName) { return RecentFileKey(QString::fromStdString(fileName)).toStdString(); }

}  // namespace

QString RecentFileKey(const QString& fileName) {
    const QFileInfo info(fileName);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

QStringList WithoutRecentFile(const QStringList& list, const QString& fileName) {
    return Strings(kerumina::WithoutRecentFile(Utf8(list), fileName.toStdString(), Key));
}

QStringList WithRecentFile(const QStringList& list, const QString& fileName) {
    return Strings(kerumina::WithRecentFile(Utf8(list), fileName.toStdString(), Key));
}

QString RecentFileCaption(int index, const QString& fileName) {
    return QString::fromStdString(kerumina::RecentFileCaption(static_cast<std::size_t>(index),
                                                              QFileInfo(fileName).fileName().toStdString(), true));
}
