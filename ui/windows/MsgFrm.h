#pragma once
#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

// The overwrite question of Save As: a white band with a warning triangle and
// the question, a grey band with はい (Y) (accept) and いいえ (N) (reject).
class TFrmMsg : public QDialog {
    Q_OBJECT
public:
    explicit TFrmMsg(QWidget* parent = nullptr);
    // Asks whether `fullFileName` may be overwritten; the full name is the tooltip.
    void askAbout(const QString& fullFileName);

    QLabel* TntImage1;
    QLabel* TntImage2;
    QLabel* TntLabel2;
    QPushButton* FlatButton1;
    QPushButton* FlatButton2;
};

// The name after the last '/' of a full file name (all of it when there is none).
QString BareFileName(const QString& fullFileName);

// The overwrite question; true when the user chose はい (Y).
bool ConfirmOverwrite(QWidget* mainWindow, const QString& fullFileName);
