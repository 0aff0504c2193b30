#include "ui/document/DroppedFile.h"

#include <QList>
#include <QMimeData>
#include <QUrl>

#include "files/regularfile.h"
#include "ui/document/FileNames.h"

QString DroppedProgramFile(const QMimeData* data) {
    if (!data || !data->hasUrls()) return {};
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.constFirst().isLocalFile()) return {};
    // Byte for byte: toLocalFile would read the escaped bytes as UTF-8.
    const QString path = FileNameOfUrl(urls.constFirst().toEncoded());
    return kerumina::IsRegularFile(LocalFileName(path), kerumina::Links::Follow) ? path : QString();
}
