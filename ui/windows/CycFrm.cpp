/*
 * Sets up DigitDialog as the repeat count dialog and runs it. RepeatLayout() takes limits, digit
 * words and unit from RepeatDialogRules() and adds the positions and object names. The base
 * constructor builds the panels and buttons from that layout, so the TFrmCyc constructor only has
 * to connect them. ShowRepeatDialog() is the entry point and hands the number back through its
 * reference.
 */
#include "ui/windows/CycFrm.h"

#include <memory>

#include <QAbstractButton>

#include "model/valuedialog.h"

namespace {

DigitDialogLayout RepeatLayout() {
    DigitDialogLayout layout;
    const kerumina::ValueDialogRules rules = kerumina::RepeatDialogRules();
    layout.minimum = rules.minimum;
    layout.maximum = rules.maximum;
    layout.titleWidth = 272;
    layout.panelX = {72, 116, 160};
    layout.panelY = 87;
    layout.panelNames = {"FlatPanel7", "FlatPanel8", "FlatPanel9"};
    // Listed in pairs, plus before minus, from the left digit: the base class names the buttons of
    // digit p from entries 2p and 2p + 1, so digit 1 gets entries 2 and 3.
    layout.digitButtonNames = {"FlatSpeedButton7",  "FlatSpeedButton8",  "FlatSpeedButton9",
                               "FlatSpeedButton10", "FlatSpeedButton11", "FlatSpeedButton12"};
    layout.digitWords = {QString::fromUtf8(rules.digitWords[0]), QString::fromUtf8(rules.digitWords[1]),
                         QString::fromUtf8(rules.digitWords[2])};
    // Also selects whether the value is read out as a time or as a repeat count.
    layout.tenths = rules.tenths;
    layout.unitText = QString::fromUtf8(rules.unit);
    layout.unitPos = {209, 177};
    layout.unitPixelSize = 19;
    layout.decimalPoint = false;
    layout.okName = "FlatSpeedButton1";
    layout.cancelName = "FlatSpeedButton2";
    layout.buttonsY = 240;
    return layout;
}

}  // namespace

TFrmCyc::TFrmCyc(int value, QWidget* parent)
    : DigitDialog(RepeatLayout(), QString::fromStdString(kerumina::RepeatDialogRules().title), value, parent) {
    setObjectName("FrmCyc");
    const auto connectDigit = [this](int position, void (TFrmCyc::*plus)(), void (TFrmCyc::*minus)()) {
        connect(panel(position)->plusButton(), &QAbstractButton::clicked, this, plus);
        connect(panel(position)->minusButton(), &QAbstractButton::clicked, this, minus);
    };
    // Position 0 is the hundreds digit, 1 the tens and 2 the units.
    connectDigit(0, &TFrmCyc::FlatSpeedButton7Click, &TFrmCyc::FlatSpeedButton8Click);
    connectDigit(1, &TFrmCyc::FlatSpeedButton9Click, &TFrmCyc::FlatSpeedButton10Click);
    connectDigit(2, &TFrmCyc::FlatSpeedButton11Click, &TFrmCyc::FlatSpeedButton12Click);
    connect(okButton(), &QAbstractButton::clicked, this, &TFrmCyc::FlatButton3Click);
    connect(cancelButton(), &QAbstractButton::clicked, this, &TFrmCyc::FlatButton4Click);
}

bool ShowRepeatDialog(QWidget* mainWindow, int& value) {
    const auto dialog = std::make_unique<TFrmCyc>(value, mainWindow);
    dialog->centreOver(mainWindow);
    // On any other close the caller's value stays untouched.
    if (dialog->exec() != QDialog::Accepted) return false;
    // OkClick() stored this number from the three captions before accepting: 0, 1, 2 gives 12.
    value = dialog->value();
    return true;
}
