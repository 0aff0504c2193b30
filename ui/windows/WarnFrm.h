#pragma once
// The transfer notice: how to get the robot ready (a picture, with its words
// for readers), where the robot stands, how long the transfer takes, and the
// OK button that starts the transfer.

#include <QDialog>

class QLabel;
class QPushButton;

class TFrmWarn : public QDialog {
    Q_OBJECT
public:
    // `duration`: "転送時間: 約 15 秒", or empty when it is not known.
    explicit TFrmWarn(QWidget* parent = nullptr, const QString& duration = {});
    // Centres the notice on `mainWindow` (when given).
    void centreOn(QWidget* mainWindow);
    bool okClicked() const { return okClicked_; }

    QLabel* Image1;
    QLabel* WhereLabel;     // where the robot's sensors go
    QLabel* DurationLabel;  // how long the transfer takes
    QPushButton* FlatButton1;  // "OK"

private:
    void FlatButton1Click();
    bool okClicked_ = false;
};

// The transfer notice shown modally; true only when its OK button was clicked.
bool ShowTransferNotice(QWidget* mainWindow, const QString& duration = {});
