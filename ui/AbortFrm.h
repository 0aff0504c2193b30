#pragma once
class QWidget;
// The about box, modal.
void ShowAboutBox(QWidget* mainWindow);
