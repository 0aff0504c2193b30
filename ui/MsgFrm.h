#pragma once
#include <QString>
class QWidget;
// The overwrite question; true when the user chose はい（Y）.
bool ConfirmOverwrite(QWidget* mainWindow, const QString& fullFileName);
