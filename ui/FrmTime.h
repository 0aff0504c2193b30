#pragma once
#include <QString>
class QWidget;
// The time setting dialog: true and the new value (tenths of a second) only on OK.
bool ShowTimeDialog(QWidget* mainWindow, const QString& caption, int& value);
