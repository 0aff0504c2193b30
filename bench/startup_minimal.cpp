// The yardstick for the editor's start-up: the smallest Qt Widgets window of
// the same size with a menu and one Japanese caption, shown until its first
// paint. With --editor-face the window reads in the editor's own face instead
// of Qt's default one, so the cost of the face itself is measured apart from
// the cost of the editor's window.
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

#include "bench/startup_window.h"
#include "ui/support/Fonts.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (QApplication::arguments().contains(QStringLiteral("--editor-face"))) QApplication::setFont(UiFont(11));
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("ファイル (&F)"));
    auto* client = new QLabel(QStringLiteral("ロボットのプログラムを作ります"));
    client->setFixedSize(901, 507);
    window.setCentralWidget(client);
    QuitAfterFirstPaint quit;
    client->installEventFilter(&quit);
    window.show();
    return QApplication::exec();
}
