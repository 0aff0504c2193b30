#pragma once
// Answering a modal window from a test: the answer runs once the window is
// up; should it leave the window open (a failed check), the window is closed
// so the test fails instead of hanging.

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

inline void WhenModal(std::function<void(QWidget*)> answer) {
    QTimer::singleShot(0, [answer] {
        QPointer<QWidget> modal = QApplication::activeModalWidget();
        if (!modal) {
            WhenModal(answer);
            return;
        }
        answer(modal);
        if (modal && QApplication::activeModalWidget() == modal) modal->close();
    });
}
