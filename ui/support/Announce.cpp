#include "ui/support/Announce.h"

#include <QAccessible>
#include <QStatusBar>
#include <QToolTip>

void AnnounceInStatusBar(QStatusBar* bar, const QString& text, int ms) {
    if (text.isEmpty()) return;
    bar->showMessage(text, ms);
    // The bar's name carries the sentence; the alert makes a reader say it.
    bar->setAccessibleName(text);
    QAccessibleEvent alert(bar, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void ShowTipAt(QWidget* widget, const QString& text, int ms) {
    if (!widget || !widget->isVisible() || text.isEmpty()) return;
    QToolTip::showText(widget->mapToGlobal(QPoint(widget->width() / 2, widget->height() / 2)), text, widget, {}, ms);
}
