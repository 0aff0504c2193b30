#include "ui/support/MouseHook.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWindow>

MouseHook::MouseHook(Callback callback, QObject* parent) : QObject(parent), callback_(std::move(callback)) {
    QCoreApplication::instance()->installEventFilter(this);
}

MouseHook::~MouseHook() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool MouseHook::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        // The application sees one event again for the widget and each parent
        // it propagates to; the window receives it exactly once, first.
        if (watched->isWindowType() && callback_)
            callback_(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        break;
    default:
        break;
    }
    return false;
}
