#include "ui/transfer/DisplayPacing.h"

#include <cstdlib>
#include <string>

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "transfer/frameplan.h"

#ifdef KERUMINA_HAVE_XCB
#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>
#endif

namespace {

#ifdef KERUMINA_HAVE_XCB
xcb_connection_t* X11Connection() {
    // The offscreen platform answers this interface too, without a connection.
    static xcb_connection_t* const connection = [] {
        auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        return QGuiApplication::platformName() == QLatin1String("xcb") && x11 ? x11->connection() : nullptr;
    }();
    return connection;
}
#endif

// A compositing manager owns the selection _NET_WM_CM_S<screen> while it runs.
bool CompositorRuns() {
#ifdef KERUMINA_HAVE_XCB
    xcb_connection_t* const connection = X11Connection();
    if (!connection) return false;
    const int screens = xcb_setup_roots_length(xcb_get_setup(connection));
    for (int screen = 0; screen < screens; ++screen) {
        const std::string name = "_NET_WM_CM_S" + std::to_string(screen);
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(name.size()), name.data()), nullptr);
        const xcb_atom_t selection = atom ? atom->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(atom);
        if (selection == XCB_ATOM_NONE) continue;  // never named: never owned
        xcb_get_selection_owner_reply_t* owner =
            xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr);
        const bool owned = owner && owner->owner != XCB_NONE;
        std::free(owner);
        if (owned) return true;
    }
#endif
    return false;
}

kerumina::WindowSystem CurrentWindowSystem() {
    const QString platform = QGuiApplication::platformName();
    if (platform.startsWith(QLatin1String("wayland"))) return kerumina::WindowSystem::Wayland;
    if (platform == QLatin1String("xcb")) return kerumina::WindowSystem::X11;
    return kerumina::WindowSystem::Other;
}

}  // namespace

DisplayPacing::DisplayPacing(std::function<void()> frameShown) : frameShown_(std::move(frameShown)) {
    frameTimer_.setSingleShot(true);
    frameTimer_.setTimerType(Qt::PreciseTimer);
    connect(&frameTimer_, &QTimer::timeout, this, [this] { x11Frame(); });
    clock_.start();
}

// On X11 a repaint only queues requests; one round trip makes sure the server
// has drawn them before the tick's time starts to run. QGuiApplication::sync()
// is no substitute: it processes pending events before and after its round
// trip, so a queued close or menu command would run inside the tick.
void DisplayPacing::sync() {
#ifdef KERUMINA_HAVE_XCB
    if (xcb_connection_t* const connection = X11Connection())
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
#endif
}

// On Wayland a commit shows at the compositor's next frame, up to a frame
// after the repaint, and nothing like the X11 round trip waits for it. The
// frame callback of the commit (delivered as the window's UpdateRequest)
// says when it is on the screen. An X11 compositing manager likewise shows
// what the server has drawn only at a frame of its own, and tells nobody:
// there the frames are those of the screen's refresh rate, counted from the
// first paint the server has drawn, each taken once the server has drawn the
// paint before it. (Qt's update requests on X11 come every few
// milliseconds, not once a refresh.) Asked again at every transfer: a
// compositing manager can come and go.
void DisplayPacing::followFramesOf(QWidget* widget) {
    const kerumina::WindowSystem system = CurrentWindowSystem();
    if (system == kerumina::WindowSystem::Wayland && following_) return;
    const bool compositor = system == kerumina::WindowSystem::X11 && CompositorRuns();
    QWindow* window = kerumina::ColourClockFor(system, compositor) == kerumina::ColourClock::Frames
                          ? widget->window()->windowHandle()
                          : nullptr;  // not shown yet: the next transfer tries again
    if (window_ && window_ != window) window_->removeEventFilter(this);
    if (window && window_ != window) window->installEventFilter(this);
    window_ = window;
    following_ = window != nullptr;
    x11Frames_ = following_ && system == kerumina::WindowSystem::X11;
    if (x11Frames_) {
        const QScreen* screen = window->screen();
        frameNs_ = kerumina::FramePeriodNs(screen && screen->refreshRate() > 1 ? screen->refreshRate() : 60.0);
        firstFrame_ = -1;
    }
}

void DisplayPacing::awaitFrame() {
    if (!window_) return;
    waiting_ = true;
    if (!x11Frames_) return window_->requestUpdate();
    const qint64 now = clock_.nsecsElapsed();
    if (firstFrame_ < 0) {
        sync();
        firstFrame_ = clock_.nsecsElapsed();
        return frameTimer_.start(0);
    }
    const qint64 next = firstFrame_ + ((now - firstFrame_) / frameNs_ + 1) * frameNs_;
    frameTimer_.start(static_cast<int>((next - now + 500'000) / 1'000'000));
}

// The refresh nearest to now, which the timer meant (it fires to the
// millisecond, and may be late when the loop is busy).
qint64 DisplayPacing::frameAgeNs() const {
    if (!x11Frames_ || firstFrame_ < 0) return 0;
    qint64 age = (clock_.nsecsElapsed() - firstFrame_) % frameNs_;
    if (2 * age > frameNs_) age -= frameNs_;
    return age;
}

void DisplayPacing::cancelFrame() {
    waiting_ = false;
    frameTimer_.stop();
}

void DisplayPacing::x11Frame() {
    if (!waiting_) return;
    waiting_ = false;
    sync();
    frameShown_();
}

bool DisplayPacing::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::UpdateRequest && waiting_ && !x11Frames_) {
        waiting_ = false;
        frameShown_();
    }
    return false;  // the window repaints as usual
}
