// Start-up with a crowded recovery folder: the time from main() to the main
// window's first paint, and to the end of the start's offers (the folder
// looked through on its own thread). Prints both in milliseconds and exits.
#include <cstdio>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>

#include "ui/app/Language.h"
#include "ui/MainFrm.h"
#include "ui/recovery/RecoveryFile.h"
#include "ui/recovery/RecoveryStart.h"

namespace {

class FirstPaintClock : public QObject {
public:
    explicit FirstPaintClock(const QElapsedTimer& clock) : clock_(clock) {}
    qint64 painted = -1;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && painted < 0) painted = clock_.elapsed();
        return false;
    }

private:
    const QElapsedTimer& clock_;
};

}  // namespace

int main(int argc, char* argv[]) {
    QElapsedTimer clock;
    clock.start();
    QApplication app(argc, argv);
    QApplication::setApplicationName("kerumina");
    SetUpLanguage(app);
    TFrmMain window;
    FirstPaintClock paint(clock);
    window.centralWidget()->installEventFilter(&paint);
    window.show();
    RecoveryFile recovery(RecoveryFile::defaultFolder());
    QObject::connect(&recovery, &RecoveryFile::offersDone, &app, [&] {
        std::printf("first paint %lld ms, offers done %lld ms\n", static_cast<long long>(paint.painted),
                    static_cast<long long>(clock.elapsed()));
        QCoreApplication::quit();
    });
    StartRecovery(window, recovery);
    return QApplication::exec();
}
