// The yardstick for the editor's start-up: the smallest Qt Widgets window of
// the same size, shown until its first paint.
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

#include "bench/startup_window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("File"));
    auto* client = new QLabel(QStringLiteral("Hello"));
    client->setFixedSize(901, 507);
    window.setCentralWidget(client);
    QuitAfterFirstPaint quit;
    client->installEventFilter(&quit);
    window.show();
    return QApplication::exec();
}
