#pragma once
// Copied Steps on the system clipboard, in the editor's own kind (so another
// running editor pastes them) and as the listing's plain text (for a
// worksheet). The core makes and checks both; this only carries the bytes.

#include <string>

#include <QString>

namespace kerumina {
class EditSession;
}
class QClipboard;

// What the session copied last, as both kinds.
void PutStepsOnClipboard(QClipboard* clipboard, const kerumina::EditSession& session);
// The clipboard's bytes for a paste: the editor's own kind, else its plain
// text (which the session then refuses, saying why); empty when it holds neither.
std::string StepsFromClipboard(const QClipboard* clipboard);
// The kind's name as the clipboard knows it.
QString StepsMimeType();
