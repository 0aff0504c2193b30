#pragma once
#include <QString>

#include "ui/windows/DigitDialog.h"

class QWidget;

// The time setting dialog: three digits of tenths of a second, 5..255.
class TTimeFrm : public DigitDialog {
    Q_OBJECT
public:
    // Shows the low 8 bits of `value` (300 shows 0, 4, 4), not clamped.
    TTimeFrm(const QString& caption, int value, QWidget* parent = nullptr);

private:
    void FlatSpeedButton1Click() { ChangeDigit(0, +1); }
    void FlatSpeedButton2Click() { ChangeDigit(0, -1); }
    void FlatSpeedButton3Click() { ChangeDigit(1, +1); }
    void FlatSpeedButton4Click() { ChangeDigit(1, -1); }
    void FlatSpeedButton5Click() { ChangeDigit(2, +1); }
    void FlatSpeedButton6Click() { ChangeDigit(2, -1); }
    void FlatButton1Click() { OkClick(); }
    void FlatButton2Click() { CancelClick(); }
};

// The time setting dialog: true and the new value (tenths of a second) only on OK.
bool ShowTimeDialog(QWidget* mainWindow, const QString& caption, int& value);
