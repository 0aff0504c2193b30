#include "ui/widgets/FlatGauge.h"

#include <QStyleOptionProgressBar>
#include <QStylePainter>

void FlatGauge::paintEvent(QPaintEvent* event) {
    if (minimum() != maximum()) {
        QProgressBar::paintEvent(event);
        return;
    }
    // Drawn as a gauge at its start: frame and background, no chunk, no text.
    QStyleOptionProgressBar option;
    initStyleOption(&option);
    option.minimum = 0;
    option.maximum = 1;
    option.progress = 0;
    option.textVisible = false;
    QStylePainter painter(this);
    painter.drawControl(QStyle::CE_ProgressBar, option);
}
