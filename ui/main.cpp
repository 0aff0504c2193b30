#include <QApplication>
#include <QIcon>

#include "ui/MainFrm.h"
#include "ui/RecoveryFile.h"
#include "ui/RecoveryStart.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("kerumina");
    // No display name: the platform would append it to every window's
    // title, and each window's caption must read exactly as designed.
    // The main window has no icon of its own; the application's shows.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/kerumina.svg")));
    TFrmMain window;
    window.show();
    RecoveryFile recovery(RecoveryFile::defaultFolder());
    StartRecovery(window, recovery);
    return QApplication::exec();
}
