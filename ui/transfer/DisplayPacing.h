#pragma once
// When a painted change has reached the screen. A repaint only hands the
// pixels to the window system: on X11 they are drawn once the server has
// read its queue, on Wayland they show at the compositor's next frame.

#include <functional>

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QWidget;
class QWindow;

// A QObject to be the event filter of the window whose frames it follows.
class DisplayPacing : public QObject {
public:
    // `frameShown` runs when a frame awaited with awaitFrame is on the screen.
    explicit DisplayPacing(std::function<void()> frameShown);

    // X11: returns once the server has drawn every request so far. Elsewhere
    // it returns at once.
    void sync();

    // Wayland, and X11 while a compositing manager runs: from now on follows
    // the frames of `widget`'s window (once it has one); elsewhere nothing.
    void followFramesOf(QWidget* widget);
    bool followsFrames() const { return following_; }
    // The next frame runs `frameShown`: ask right after the repaint.
    void awaitFrame();
    void cancelFrame();
    // How long ago the frame just heard of was shown: under an X11
    // compositing manager the refresh's time, not the timer's; 0 elsewhere.
    qint64 frameAgeNs() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void x11Frame();

    std::function<void()> frameShown_;
    QPointer<QWindow> window_;
    bool following_ = false;
    bool waiting_ = false;
    bool x11Frames_ = false;  // following an X11 compositing manager
    QTimer frameTimer_;       // X11: to the next refresh
    QElapsedTimer clock_;
    qint64 frameNs_ = 0;
    qint64 firstFrame_ = -1;  // X11: when the first paint was drawn
};
