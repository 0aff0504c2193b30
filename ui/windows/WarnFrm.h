#pragma once
// The transfer notice: how to get the robot ready, and the OK button that
// starts the transfer.

#include <QDialog>

class QLabel;
class QPushButton;

class TFrmWarn : public QDialog {
    Q_OBJECT
public:
    explicit TFrmWarn(QWidget* parent = nullptr);
    // Centres the notice on `mainWindow` (when given).
    void centreOn(QWidget* mainWindow);
    bool okClicked() const { return okClicked_; }

    QLabel* Image1;
    QPushButton* FlatButton1;  // "OK"

private:
    void FlatButton1Click();
    bool okClicked_ = false;
};

// The transfer notice shown modally; true only when its OK button was clicked.
bool ShowTransferNotice(QWidget* mainWindow);
