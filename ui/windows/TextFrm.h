#pragma once
#include <QDialog>
#include <QString>
#include <QStringList>

#include "transfer/menubytes.h"

class QPlainTextEdit;
class QWidget;

// The program as text: one numbered line per entry, in a memo that fills the window.
class TFrmText : public QDialog {
    Q_OBJECT
public:
    explicit TFrmText(QWidget* parent = nullptr);
    QPlainTextEdit* FlatMemo1;
};

// The listing's lines as `memo` shows them: a line too wide goes on, from an
// entry that no longer fits, on a line of its own under the second column.
QString FitListing(const QStringList& lines, const QPlainTextEdit* memo);

// The listing window, modal; placed where the previous one stood.
void ShowListing(QWidget* mainWindow, const kerumina::MenuBytes& menus);
