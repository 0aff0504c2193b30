#pragma once
// When a painted change has reached the screen. A repaint only hands the
// pixels to the window system: on X11 they are drawn once the server has
// read its queue, on Wayland they show at the compositor's next frame.

#include <functional>

#include <QObject>
#include <QPointer>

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

    // Wayland: from now on follows the frames of `widget`'s window (once it
    // has one); elsewhere nothing.
    void followFramesOf(QWidget* widget);
    bool followsFrames() const { return following_; }
    // The next frame runs `frameShown`: ask right after the repaint.
    void awaitFrame();
    void cancelFrame() { waiting_ = false; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> frameShown_;
    QPointer<QWindow> window_;
    bool following_ = false;
    bool waiting_ = false;
};
