/*
 * Carries copied Steps between the edit session and the system clipboard. A copy goes out as one
 * QMimeData holding two forms, the session's bytes and a text listing; a paste takes back a single
 * form as raw bytes.
 */
#include "ui/StepClipboard.h"

#include <QClipboard>
#include <QMimeData>

#include "model/editsession.h"
#include "transfer/steplisting.h"

QString StepsMimeType() { return QString::fromLatin1(kerumina::kStepsMimeType); }

void PutStepsOnClipboard(QClipboard* clipboard, const kerumina::EditSession& session) {
    if (!clipboard || !session.copied()) return;
    const std::string bytes = session.copiedBytes();
    const std::string text = kerumina::StepsListingText(*session.copied(), session.state());
    auto* data = new QMimeData;  // the clipboard owns it
    data->setData(StepsMimeType(), QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    data->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    clipboard->setMimeData(data);
}

std::string StepsFromClipboard(const QClipboard* clipboard) {
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    if (!data) return {};
    // Tested before the text: a copy made by this editor holds both kinds, and the listing is the
    // one the session refuses.
    if (data->hasFormat(StepsMimeType())) return data->data(StepsMimeType()).toStdString();
    // Enough of a foreign text to be refused by; no more is read.
    if (data->hasText()) return data->text().left(8192).toStdString();
    return {};
}
