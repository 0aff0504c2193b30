// Start-up of the editor as main() starts it: Qt's Japanese texts and the
// editor's fonts, the main window, this run's recovery file and the look for
// one left behind; then wait for the first paint and exit.
#include "bench/startup_window.h"
#include "ui/app/Language.h"
#include "ui/MainFrm.h"
#include "ui/recovery/RecoveryFile.h"
#include "ui/recovery/RecoveryStart.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("kerumina");
    SetUpLanguage(app);
    TFrmMain window;
    QuitAfterFirstPaint quit;
    window.centralWidget()->installEventFilter(&quit);
    window.show();
    RecoveryFile recovery(RecoveryFile::defaultFolder());
    StartRecovery(window, recovery);
    return QApplication::exec();
}
