#include "ui/MsgFrm.h"
// placeholder: replaced by the overwrite question
bool ConfirmOverwrite(QWidget*, const QString&) { return false; }
