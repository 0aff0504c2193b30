#pragma once
// The editor's main window for each test function of a window test: made,
// shown and exposed before the function (init), deleted after it (cleanup).
// A test class derives from MainWindowTest; one that needs more set-up around
// every function declares its own init or cleanup and calls these first.
// Protected slots: Qt Test calls init and cleanup by name, and runs none of
// them as a test function.

#include <QObject>
#include <QTest>

#include "ui/MainFrm.h"

class MainWindowTest : public QObject {
    Q_OBJECT

protected slots:
    void init() {
        window_ = new TFrmMain;
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_));
    }
    void cleanup() {
        delete window_;
        window_ = nullptr;
    }

protected:
    TFrmMain* window_ = nullptr;
};
