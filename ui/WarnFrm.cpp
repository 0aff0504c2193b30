#include "ui/WarnFrm.h"
// placeholder: replaced by the transfer notice
bool ShowTransferNotice(QWidget*) { return false; }
