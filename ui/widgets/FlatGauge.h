#pragma once
// The transfer overlay's progress gauge. Before a transfer knows its size the
// gauge's range is 0..0, which Qt would draw as a moving "busy" bar; this
// gauge stays empty and still instead.

#include <QProgressBar>

class FlatGauge : public QProgressBar {
    Q_OBJECT
public:
    using QProgressBar::QProgressBar;

protected:
    void paintEvent(QPaintEvent* event) override;
};
