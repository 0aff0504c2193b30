#include "ui/CycFrm.h"
// placeholder: replaced by the repeat count dialog
bool ShowRepeatDialog(QWidget*, int&) { return false; }
