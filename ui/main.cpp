#include <QApplication>

#include "ui/MainFrm.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("kerumina");
    QApplication::setApplicationDisplayName("ケルミナ");
    TFrmMain window;
    window.show();
    return QApplication::exec();
}
