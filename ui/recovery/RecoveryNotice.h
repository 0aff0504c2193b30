#pragma once
// The notice that the recovery copy cannot be saved, in the look of the
// editor's questions: a white band with the warning triangle and the text,
// a grey band with OK. It does not hold the window up: work goes on while
// it shows.

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

class TFrmCopyNotice : public QDialog {
    Q_OBJECT
public:
    TFrmCopyNotice(const QString& reason, QWidget* parent = nullptr);

    QLabel* TntImage1;
    QLabel* TntImage2;
    QLabel* TntLabel2;  // "復元用のコピーを保存できません。"
    QLabel* TntLabel3;  // the reason
    QPushButton* FlatButton1;  // OK
};

// Shows the notice beside `mainWindow` without waiting for it; it goes when
// closed. Returns it, for tests.
TFrmCopyNotice* ShowCopyNotice(QWidget* mainWindow, const QString& reason);
