#pragma once
#include <QDialog>

class QLabel;
class QPushButton;
class QWidget;

// The about box: one picture, the licence line and an OK button.
class TFrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAbout(QWidget* parent = nullptr);
    QLabel* TntImage1;
    QLabel* Label1;  // the licence
    QPushButton* FlatButton1;

private:
    void FlatButton1Click() { accept(); }
};

// The about box, modal.
void ShowAboutBox(QWidget* mainWindow);
