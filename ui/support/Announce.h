#pragma once
// A sentence the window tells for a few seconds: in the status bar, read out
// by screen readers, and at a widget as a tooltip.

class QStatusBar;
class QString;
class QWidget;

void AnnounceInStatusBar(QStatusBar* bar, const QString& text, int ms);
// A tooltip at the middle of `widget`, when it is shown.
void ShowTipAt(QWidget* widget, const QString& text, int ms);
