#pragma once
// Answering a modal window from a test: the answer runs once the window is
// up; should it leave the window open (a failed check), the window is closed
// so the test fails instead of hanging. The wait is bounded: a window that
// never comes fails the test's own checks, it does not poll on into the next.

#include <functional>

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

// The next modal window of class `className` (any modal window when null),
// answered by `act` once it is open. The wait belongs to `scope`, an object
// that lives for one test, so it never outlives what `act` writes to. After
// `tries` polls 10 ms apart without such a window, whatever modal window is
// open is closed so that no test hangs.
inline void WhenModalOf(QObject* scope, const char* className, std::function<void(QWidget*)> act, int tries = 300) {
    QTimer::singleShot(10, scope, [=] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && (!className || modal->inherits(className))) {
            const QPointer<QWidget> guard(modal);
            act(modal);
            // A failed check inside `act` returns early: close the window anyway.
            if (guard && QApplication::activeModalWidget() == guard && guard->isVisible()) guard->close();
        } else if (tries > 0) {
            WhenModalOf(scope, className, act, tries - 1);
        } else if (modal) {
            modal->close();
        }
    });
}
