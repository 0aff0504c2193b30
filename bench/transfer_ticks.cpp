// Runs one real transfer of a full program (MenuMain and both sub menus full)
// on the current Qt platform and reports how long each tick really lasted and
// how much of the wall time the process spent on the CPU.
//
// A tick is measured from its start (its colours painted) to the end of its
// wait; the interval is from one tick's start to the next one's, painting
// included, which is what the robot's sensors see.

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include "model/editorstate.h"
#include "transfer/menubytes.h"
#include "transfer/signal.h"
#include "ui/transfer/TransferCommand.h"
#include "ui/windows/WarnFrm.h"

using namespace kerumina;

namespace {

EditorState FullProgram() {
    EditorState state = MakeStartupState();
    for (int m = 0; m < kMenuCount; ++m) {
        RobotMenu& menu = state.menus[static_cast<std::size_t>(m)];
        for (int s = 0; s < menu.stepCount; ++s) {
            const auto i = static_cast<std::size_t>(s);
            const int j = (s + m) % 9;
            menu.actions[i].code = BasicItemCode((s + m) % 4);
            menu.conditions[i].code = TimeItemCode(j);
            menu.values[i].value = StartTimePreset(j);
        }
    }
    state.menus[kMenuMain].markers[2].code = kRepeatStartCode;
    state.menus[kMenuMain].markers[20].code = kRepeatCode;
    return state;
}

double ProcessCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

struct Stats {
    double min, median, p99, max;
};

Stats Summarise(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double q) { return ms[std::min(ms.size() - 1, std::size_t(q * double(ms.size() - 1) + 0.5))]; };
    return {ms.front(), at(0.5), at(0.99), ms.back()};
}

void Print(const char* what, const std::vector<double>& ms) {
    const Stats s = Summarise(ms);
    std::printf("%-9s n=%zu  min %.3f  median %.3f  p99 %.3f  max %.3f ms\n", what, ms.size(), s.min, s.median, s.p99,
                s.max);
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("kerumina-bench");

    QWidget window;
    window.resize(901, 507);
    const EditorState state = FullProgram();
    TransferCommand transfer(&window, state);
    window.show();

    const MenuBytes transmitted = TransmissionBytes(state);
    std::printf("platform %s, %zu bytes, %d ticks expected\n", qPrintable(QGuiApplication::platformName()),
                transmitted.totalSize(), SignalTickCount(transmitted));

    // The ticks that follow a pause start no interval of their own.
    std::vector<bool> afterPause;
    for (const SignalStep& step : RecordSignal(transmitted)) {
        if (step.kind == SignalStep::Kind::Pause && !afterPause.empty()) afterPause.back() = true;
        if (step.kind == SignalStep::Kind::Tick) afterPause.push_back(false);
    }

    QElapsedTimer clock;
    clock.start();
    std::vector<double> tickMs, intervalMs;
    qint64 lastShown = -1;
    std::size_t shown = 0;
    QObject::connect(&transfer, &TransferCommand::tickShown, [&] {
        const qint64 now = clock.nsecsElapsed();
        if (shown > 0 && !afterPause[shown - 1]) intervalMs.push_back(double(now - lastShown) / 1e6);
        lastShown = now;
        ++shown;
    });
    QObject::connect(&transfer, &TransferCommand::tickFinished, [&](qint64 ns) { tickMs.push_back(double(ns) / 1e6); });

    double cpuStart = 0;
    qint64 wallStart = 0;
    QObject::connect(&transfer, &TransferCommand::finished, &app, [&] {
        const double wall = double(clock.nsecsElapsed() - wallStart) / 1e9;
        const double cpu = ProcessCpuSeconds() - cpuStart;
        Print("tick", tickMs);
        Print("interval", intervalMs);
        std::printf("wall %.2f s  cpu %.2f s  cpu share %.1f %%\n", wall, cpu, 100.0 * cpu / wall);
        QApplication::quit();
    });

    QTimer::singleShot(200, &window, [&] {
        transfer.DataSend1Click();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* notice = qobject_cast<TFrmWarn*>(w); notice && notice->isVisible()) {
                cpuStart = ProcessCpuSeconds();
                wallStart = clock.nsecsElapsed();
                notice->FlatButton1->click();
            }
    });
    return QApplication::exec();
}
