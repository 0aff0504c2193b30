#include "ui/AbortFrm.h"
// placeholder: replaced by the about box
void ShowAboutBox(QWidget*) {}
