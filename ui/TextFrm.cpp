#include "ui/TextFrm.h"
// placeholder: replaced by the listing window
void ShowListing(QWidget*, const kerumina::MenuBytes&) {}
