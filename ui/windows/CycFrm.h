#pragma once
#include "ui/windows/DigitDialog.h"

class QWidget;

// The repeat count dialog: three digits, 1..255.
class TFrmCyc : public DigitDialog {
    Q_OBJECT
public:
    // Shows `value` whole (300 shows 3, 0, 0), not clamped.
    explicit TFrmCyc(int value, QWidget* parent = nullptr);

private:
    void FlatSpeedButton7Click() { ChangeDigit(0, +1); }
    void FlatSpeedButton8Click() { ChangeDigit(0, -1); }
    void FlatSpeedButton9Click() { ChangeDigit(1, +1); }
    void FlatSpeedButton10Click() { ChangeDigit(1, -1); }
    void FlatSpeedButton11Click() { ChangeDigit(2, +1); }
    void FlatSpeedButton12Click() { ChangeDigit(2, -1); }
    void FlatButton3Click() { OkClick(); }
    void FlatButton4Click() { CancelClick(); }
};

// The repeat count dialog: true and the new count only on OK.
bool ShowRepeatDialog(QWidget* mainWindow, int& value);
