#pragma once
#include "transfer/menubytes.h"
class QWidget;
// The listing window, modal; placed where the previous one stood.
void ShowListing(QWidget* mainWindow, const kerumina::MenuBytes& menus);
