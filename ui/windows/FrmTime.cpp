/*
 * Builds the time setting dialog on the shared DigitDialog body and runs it modally. TimeLayout
 * combines the model's limits, words and unit with this dialog's own positions and names. The
 * constructor wires the six digit buttons to handlers that all end in ChangeDigit, and
 * ShowTimeDialog hands the result back to its caller only after an accepted run.
 */
#include "ui/windows/FrmTime.h"

#include <memory>

#include <QAbstractButton>

#include "model/valuedialog.h"

namespace {

DigitDialogLayout TimeLayout() {
    DigitDialogLayout layout;
    const kerumina::ValueDialogRules rules = kerumina::TimeDialogRules(0);
    layout.minimum = rules.minimum;
    layout.maximum = rules.maximum;
    layout.titleWidth = 281;
    layout.panelX = {72, 112, 160};
    layout.panelY = 79;
    layout.panelNames = {"FlatPanel4", "FlatPanel5", "FlatPanel6"};
    layout.digitButtonNames = {"FlatSpeedButton1", "FlatSpeedButton2", "FlatSpeedButton3",
                               "FlatSpeedButton4", "FlatSpeedButton5", "FlatSpeedButton6"};
    layout.digitWords = {QString::fromUtf8(rules.digitWords[0]), QString::fromUtf8(rules.digitWords[1]),
                         QString::fromUtf8(rules.digitWords[2])};
    layout.tenths = rules.tenths;
    layout.unitText = QString::fromUtf8(rules.unit);
    layout.unitPos = {201, 169};
    layout.unitPixelSize = 15;
    layout.decimalPoint = true;
    layout.okName = "FlatSpeedButton8";
    layout.cancelName = "FlatSpeedButton7";
    layout.buttonsY = 232;
    return layout;
}

}  // namespace

// The mask wraps rather than clamps: 256 opens as 0 and -1 as 255, so the first value shown can
// lie below the dialog's minimum.
TTimeFrm::TTimeFrm(const QString& caption, int value, QWidget* parent)
    : DigitDialog(TimeLayout(), caption, value & 0xFF, parent) {
    setObjectName("TimeFrm");
    // Position counts from the left, 0 for hundreds, and must match the position that the two
    // handlers pass to ChangeDigit.
    const auto connectDigit = [this](int position, void (TTimeFrm::*plus)(), void (TTimeFrm::*minus)()) {
        connect(panel(position)->plusButton(), &QAbstractButton::clicked, this, plus);
        connect(panel(position)->minusButton(), &QAbstractButton::clicked, this, minus);
    };
    connectDigit(0, &TTimeFrm::FlatSpeedButton1Click, &TTimeFrm::FlatSpeedButton2Click);
    connectDigit(1, &TTimeFrm::FlatSpeedButton3Click, &TTimeFrm::FlatSpeedButton4Click);
    connectDigit(2, &TTimeFrm::FlatSpeedButton5Click, &TTimeFrm::FlatSpeedButton6Click);
    connect(okButton(), &QAbstractButton::clicked, this, &TTimeFrm::FlatButton1Click);
    connect(cancelButton(), &QAbstractButton::clicked, this, &TTimeFrm::FlatButton2Click);
}

bool ShowTimeDialog(QWidget* mainWindow, const QString& caption, int& value) {
    // Destroyed here on every way out; the main window is its parent so that
    // window managers keep it over the main window where it is placed.
    const auto dialog = std::make_unique<TTimeFrm>(caption, value, mainWindow);
    dialog->centreOver(mainWindow);
    // Any result but Accepted leaves the caller's value untouched.
    if (dialog->exec() != QDialog::Accepted) return false;
    // The dialog is closed by now but still alive, so its value can still be read.
    value = dialog->value();
    return true;
}
