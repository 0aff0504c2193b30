#pragma once
#include <QDialog>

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

// The listing window, modal; placed where the previous one stood.
void ShowListing(QWidget* mainWindow, const kerumina::MenuBytes& menus);
