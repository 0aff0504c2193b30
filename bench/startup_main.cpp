// Start-up of the editor: build the main window, wait for its first paint, exit.
#include "bench/startup_window.h"
#include "ui/MainFrm.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    TFrmMain window;
    QuitAfterFirstPaint quit;
    window.centralWidget()->installEventFilter(&quit);
    window.show();
    return QApplication::exec();
}
