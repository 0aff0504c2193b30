#include "ui/FrmTime.h"
// placeholder: replaced by the time setting dialog
bool ShowTimeDialog(QWidget*, const QString&, int&) { return false; }
