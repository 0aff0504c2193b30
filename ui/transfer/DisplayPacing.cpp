#include "ui/transfer/DisplayPacing.h"

#include <cstdlib>

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#ifdef KERUMINA_HAVE_XCB
#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>
#endif

DisplayPacing::DisplayPacing(std::function<void()> frameShown) : frameShown_(std::move(frameShown)) {}

// On X11 a repaint only queues requests; one round trip makes sure the server
// has drawn them before the tick's time starts to run. QGuiApplication::sync()
// is no substitute: it processes pending events before and after its round
// trip, so a queued close or menu command would run inside the tick.
void DisplayPacing::sync() {
#ifdef KERUMINA_HAVE_XCB
    // The offscreen platform answers this interface too, without a connection.
    static xcb_connection_t* const connection = [] {
        auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        return QGuiApplication::platformName() == QLatin1String("xcb") && x11 ? x11->connection() : nullptr;
    }();
    if (connection) std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
#endif
}

// On Wayland a commit shows at the compositor's next frame, up to a frame
// after the repaint, and nothing like the X11 round trip waits for it. The
// frame callback of the commit (delivered as the window's UpdateRequest)
// says when it is on the screen.
void DisplayPacing::followFramesOf(QWidget* widget) {
    if (following_ || !QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return;
    QWindow* window = widget->window()->windowHandle();
    if (!window) return;  // not shown yet: the next transfer tries again
    window_ = window;
    window->installEventFilter(this);
    following_ = true;
}

void DisplayPacing::awaitFrame() {
    if (!window_) return;
    waiting_ = true;
    window_->requestUpdate();
}

bool DisplayPacing::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::UpdateRequest && waiting_) {
        waiting_ = false;
        frameShown_();
    }
    return false;  // the window repaints as usual
}
