// Frame pacing of the simulation window: opens it on a line follower, runs
// it at x4 and reports the intervals between painted frames of the track
// view. Run on a real display or Xvfb (bench/sim_frames.sh).
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "ui/windows/SimFrm.h"

namespace {

class PaintClock : public QObject {
public:
    std::vector<qint64> stamps;  // nanoseconds
    QElapsedTimer clock;
    // The stamp is taken before the view handles the event. The base class's filter returns false,
    // so the paint still reaches the view; returning true here would swallow it and nothing would
    // be drawn.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) stamps.push_back(clock.nsecsElapsed());
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 5;
    kerumina::MenuBytes menus;
    menus.main = {0x20, 0x08, 0xA3, 0x07, 0x22, 0x06, 0x11, 5, 0x05, 255};
    TFrmSim window(menus);
    window.resize(1100, 560);
    window.show();
    PaintClock paints;
    window.TrackView->installEventFilter(&paints);
    // The clock first starts in this callback, so stamps taken while the window was opening mean
    // nothing and are cleared before it starts.
    QTimer::singleShot(500, &window, [&] {
        paints.stamps.clear();
        paints.clock.start();
        window.Speed4->setChecked(true);
        window.RunButtonClick();
    });
    // Counted from the same moment as the start above, so the run lasts about `seconds` in full.
    QTimer::singleShot(500 + seconds * 1000, &app, &QApplication::quit);
    app.exec();

    std::vector<double> ms;
    // Starts at 1 because n stamps give n - 1 intervals; with no stamp or just one the loop is
    // skipped.
    for (std::size_t i = 1; i < paints.stamps.size(); ++i)
        ms.push_back(static_cast<double>(paints.stamps[i] - paints.stamps[i - 1]) / 1e6);
    // The mean, the percentiles and back() below all need at least one interval.
    if (ms.empty()) {
        std::printf("no frames painted\n");
        return 1;
    }
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    double sum = 0;
    for (double v : ms) sum += v;
    // The limit is 25.05 ms, one and a half frames at 60 Hz.
    const auto late = std::count_if(ms.begin(), ms.end(), [](double v) { return v > 1.5 * 16.7; });
    // The p95 index stays in range for every size: 100 intervals give index 95, a single one gives
    // 0.
    std::printf("frames %zu  mean %.2f ms  median %.2f  p95 %.2f  max %.2f  over 25 ms %ld  simulated %.2f s\n",
                ms.size() + 1, sum / ms.size(), sorted[sorted.size() / 2], sorted[sorted.size() * 95 / 100],
                sorted.back(), static_cast<long>(late), window.sim().seconds());
    return 0;
}
