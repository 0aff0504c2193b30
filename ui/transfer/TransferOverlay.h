#pragma once
// The transfer's widgets over the main window's client area: the black panel
// FlatPanel4 with its caption, gauge, time left and abort button, the notice,
// and the two patches on the transfer-position pictures. It shows what it is
// told; when and for how long is the transfer loop's business.

#include <functional>

#include <QColor>
#include <QFrame>
#include <QObject>
#include <QPointer>
#include <QString>

#include "model/editorstate.h"
#include "transfer/signal.h"

class QLabel;
class QProgressBar;
class QToolButton;
class TFrmWarn;

// A QObject only as the context of its connections: they end with it.
class TransferOverlay : public QObject {
public:
    // Builds the widgets on `clientArea`, hidden. `abortClicked` runs on the
    // abort button (and its Escape key).
    TransferOverlay(QWidget* clientArea, std::function<void()> abortClicked);
    ~TransferOverlay() override;  // closes an open notice unanswered; the widgets stay with the window

    // False once the client area is gone (or was never given).
    bool exists() const { return !FlatPanel4.isNull(); }
    QWidget* clientArea() const { return client_; }

    // Covers the client area; the patches lie on the pictures where `state`
    // has them, hidden until showPatches; the gauge hides behind the notice.
    void show(const kerumina::EditorState& state);
    // Asks with the notice, without a nested event loop: `answered(ok)` runs
    // once it closes, ok only when its OK button was clicked.
    void askNotice(const QString& duration, std::function<void(bool ok)> answered);
    // An open notice closes as cancelled, from the event loop.
    void dismissNotice();

    // The gauge, empty. It shows the share of the transfer's time gone: the
    // first time left shown after this is the whole; the gauge is full
    // exactly when the time left shown is 0.
    void showGauge();
    void showPatches();  // both black, painted now
    // Paints the tick's changed colours at once (the display may still lag).
    void paintPatches(const kerumina::SignalStep& step);
    // Paints them again as they are: on Wayland a window hears of the next
    // frame only when it has committed something for it.
    void repaintPatches();
    QColor clockColour() const;
    QColor dataColour() const;
    void showTimeLeft(qint64 ms);  // "残り 1.3 秒", tenths rounded up, and the gauge with it
    void hide();                   // the pictures again in place of the patches

private:
    class Patch;  // the ClockPatch or the DataPatch
    void placePatches(const kerumina::EditorState& state);
    void showAbortGlyph();

    QPointer<QWidget> client_;
    QPointer<QFrame> FlatPanel4;  // everything below is its child
    QLabel* FlatPanel6 = nullptr;
    QProgressBar* FlatGauge1 = nullptr;
    QLabel* timeLeft_ = nullptr;
    QToolButton* FlatButton1 = nullptr;
    QFrame* FlatPanel5 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Image2 = nullptr;
    Patch* Shape4 = nullptr;  // ClockPatch
    Patch* Shape5 = nullptr;  // DataPatch
    QPointer<TFrmWarn> notice_;
    QString shownTimeLeft_;
    qint64 wholeMs_ = -1;  // the transfer's time, once the first time left is shown
};
