#pragma once
class QWidget;
// The transfer notice; true only when its OK button was clicked.
bool ShowTransferNotice(QWidget* mainWindow);
