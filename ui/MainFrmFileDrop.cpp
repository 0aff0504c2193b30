// A program file dropped on the main window from a file manager opens as
// Open opens it. The palette's drag is the window's own mouse tracking, not
// Qt's drag and drop, so nothing here meets it.

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include "files/regularfile.h"
#include "ui/MainFrm.h"
#include "ui/document/FileNames.h"

namespace {

// The one local regular file the data names, or an empty string: several
// files, folders, remote places and text are refused.
QString DroppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls()) return {};
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.constFirst().isLocalFile()) return {};
    // Byte for byte: toLocalFile would read the escaped bytes as UTF-8.
    const QString path = FileNameOfUrl(urls.constFirst().toEncoded());
    return kerumina::IsRegularFile(LocalFileName(path), kerumina::Links::Follow) ? path : QString();
}

}  // namespace

QString TFrmMain::AcceptDroppedFile(QDropEvent* event) {
    const QString file = takesCommands() ? DroppedFile(event->mimeData()) : QString();
    if (file.isEmpty()) {
        event->ignore();
        return {};
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    return file;
}

// An ignored enter makes the cursor show the refusal for the whole visit.
void TFrmMain::dragEnterEvent(QDragEnterEvent* event) { AcceptDroppedFile(event); }

void TFrmMain::dragMoveEvent(QDragMoveEvent* event) { AcceptDroppedFile(event); }

void TFrmMain::dropEvent(QDropEvent* event) {
    const QString file = AcceptDroppedFile(event);
    // Opened after the drop has ended: a message box inside the drop would
    // keep the file manager waiting for its answer.
    if (!file.isEmpty()) QTimer::singleShot(0, this, [this, file] { OpenFile(file); });
}
