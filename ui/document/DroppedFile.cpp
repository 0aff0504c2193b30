#include "ui/document/DroppedFile.h"

#include <QFile>
#include <QList>
#include <QMimeData>
#include <QUrl>

#include "files/regularfile.h"

QString DroppedProgramFile(const QMimeData* data) {
    if (!data || !data->hasUrls()) return {};
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.constFirst().isLocalFile()) return {};
    const QString path = urls.constFirst().toLocalFile();
    return kerumina::IsRegularFile(QFile::encodeName(path).toStdString(), kerumina::Links::Follow) ? path : QString();
}
