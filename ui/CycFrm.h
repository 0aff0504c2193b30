#pragma once
class QWidget;
// The repeat count dialog: true and the new count only on OK.
bool ShowRepeatDialog(QWidget* mainWindow, int& value);
