#pragma once
// Shared by the start-up programs: show a window, and end the process as soon
// as its first paint has been delivered. The end is immediate: taking the
// window down again is no part of a start, and would weigh a window of many
// controls against the yardstick's one label.

#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

class QuitAfterFirstPaint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // After this paint has run to its end and reached the backing store.
            QTimer::singleShot(0, qApp, [] {
                std::fflush(nullptr);
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    bool seen_ = false;
};
