#include "ui/transfer/TransferCommand.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <optional>
#include <thread>

#include "model/tabrules.h"
#include "transfer/debugdump.h"
#include "transfer/menubytes.h"
#include "transfer/signal.h"
#include "ui/support/Artwork.h"
#include "ui/windows/DigitDialog.h"
#include "ui/widgets/FlatGauge.h"
#include "ui/windows/WarnFrm.h"

#ifdef KERUMINA_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

using namespace kerumina;
using namespace std::chrono_literals;

namespace {

// Overlay layout; the patch panel lies exactly on the transfer-position panel.
constexpr QRect kPatchPanel{6, 4, 218, 491};
constexpr QRect kCaption{262, 150, 240, 30};
constexpr QRect kGauge{262, 196, 500, 24};
constexpr QRect kTimeLeft{772, 196, 120, 24};
constexpr QRect kAbortButton{262, 250, 140, 56};

// The timer is armed this much before the deadline; the rest is polled on the
// monotonic clock, which a millisecond timer alone cannot hit.
constexpr qint64 kPollNs = 1'000'000;

// How long a tick waits on Wayland for the frame that shows its colours
// before it runs anyway (a hidden window gets no frames).
constexpr qint64 kFrameWaitNs = 250'000'000;

// A filled square with a thin black outline: the ClockPatch or the DataPatch.
class Patch : public QWidget {
public:
    explicit Patch(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }
    QColor colour() const { return colour_; }
    // Paints at once: the colour is on the screen before the next tick.
    void setColour(Colour c) {
        colour_ = c == Colour::White ? Qt::white : Qt::black;
        repaint();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), colour_);
        p.setPen(Qt::black);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    QColor colour_ = Qt::black;
};

// On X11 a repaint only queues requests; one round trip makes sure the server
// has drawn them before the tick's time starts to run. QGuiApplication::sync()
// is no substitute: it processes pending events before and after its round
// trip, so a queued close or menu command would run inside the tick.
void SyncWithDisplay() {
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
// says when it is on the screen: the tick's time then starts from there, so
// a colour committed late in a frame still shows for a whole tick.
class FrameShown : public QObject {
public:
    FrameShown(QWindow* window, QObject* owner, std::function<void()> shown)
        : QObject(owner), window_(window), shown_(std::move(shown)) {
        window->installEventFilter(this);
    }
    void await() {
        if (!window_) return;
        waiting_ = true;
        window_->requestUpdate();
    }
    void cancel() { waiting_ = false; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::UpdateRequest && waiting_) {
            waiting_ = false;
            shown_();
        }
        return false;  // the window repaints as usual
    }

private:
    QPointer<QWindow> window_;
    std::function<void()> shown_;
    bool waiting_ = false;
};

QFrame* BlackPanel(QWidget* parent, const char* name) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, Qt::black);
    pal.setColor(QPalette::WindowText, Qt::white);
    panel->setPalette(pal);
    return panel;
}

// The dump is a diagnostic: a file that cannot be written never stops the transfer.
bool WriteDebugDump(const MenuBytes& transmitted) {
    const QString path = TransferCommand::debugDumpPath();
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const std::string text = DebugDumpText(transmitted);
    file.write(text.data(), static_cast<qint64>(text.size()));
    return file.commit();
}

}  // namespace

struct TransferCommand::Impl {
    enum class Phase { Idle, Notice, PreRoll, Tick, Pause };

    TransferCommand* q;
    const EditorState& state;
    QPointer<QWidget> client;
    QPointer<QFrame> FlatPanel4;  // everything below is its child
    QLabel* FlatPanel6 = nullptr;
    QProgressBar* FlatGauge1 = nullptr;
    QLabel* timeLeft = nullptr;
    QToolButton* FlatButton1 = nullptr;
    QFrame* FlatPanel5 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Image2 = nullptr;
    Patch* Shape4 = nullptr;  // ClockPatch
    Patch* Shape5 = nullptr;  // DataPatch
    QPointer<TFrmWarn> notice;
    FrameShown* frameShown = nullptr;  // Wayland only

    QTimer timer;
    QElapsedTimer clock;
    Phase phase = Phase::Idle;
    bool abort = false;
    std::optional<SignalSequencer> sequencer;
    qint64 tickStart = 0;
    qint64 deadline = 0;
    qint64 tickNs = std::chrono::nanoseconds(std::chrono::milliseconds(kTickMs)).count();
    QString shownTimeLeft;

    Impl(TransferCommand* owner, QWidget* area, const EditorState& s) : q(owner), state(s), client(area) {
        timer.setSingleShot(true);
        timer.setTimerType(Qt::PreciseTimer);
        clock.start();
        build();
    }

    qint64 now() const { return clock.nsecsElapsed(); }
    void build();
    void placePatches();
    void showAbortGlyph();
    void start();
    void noticeClosed(bool ok);
    void preRollDone();
    void advance();
    void showTick(const SignalStep& step);
    void arm();
    void onTimeout();
    void updateTimeLeft();
    void finish();
    void frameWasShown();
};

void TransferCommand::Impl::build() {
    if (!client) return;
    FlatPanel4 = BlackPanel(client, "FlatPanel4");
    FlatPanel4->setFrameShape(QFrame::Box);
    FlatPanel4->setGeometry(client->rect());
    FlatPanel4->hide();

    FlatPanel6 = new QLabel(QStringLiteral("転送中"), FlatPanel4);
    FlatPanel6->setObjectName("FlatPanel6");
    FlatPanel6->setGeometry(kCaption);
    FlatPanel6->setFont(JapaneseFont(19, true));
    FlatPanel6->setStyleSheet("color: white; background: black;");
    FlatPanel6->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    FlatGauge1 = new FlatGauge(FlatPanel4);
    FlatGauge1->setObjectName("FlatGauge1");
    FlatGauge1->setGeometry(kGauge);
    FlatGauge1->setRange(0, 0);
    FlatGauge1->setStyleSheet(
        "QProgressBar { color: white; background: black; border: 1px solid white; text-align: center; }"
        " QProgressBar::chunk { background: #2f6fd0; }");

    timeLeft = new QLabel(FlatPanel4);
    timeLeft->setObjectName("TimeLeft");
    timeLeft->setGeometry(kTimeLeft);
    timeLeft->setStyleSheet("color: white; background: black;");

    FlatButton1 = new QToolButton(FlatPanel4);
    FlatButton1->setObjectName("FlatButton1");
    FlatButton1->setGeometry(kAbortButton);
    FlatButton1->setText(QStringLiteral("転送中止"));
    FlatButton1->setFont(JapaneseFont(19, true));
    FlatButton1->setAutoRaise(true);
    QObject::connect(FlatButton1, &QToolButton::clicked, q, &TransferCommand::setAbortFlag);  // FlatButton1Click
    // Escape is the abort button's key; it works only while the overlay shows the button.
    FlatButton1->setShortcut(QKeySequence(Qt::Key_Escape));

    FlatPanel5 = BlackPanel(FlatPanel4, "FlatPanel5");
    FlatPanel5->setGeometry(kPatchPanel);

    const QPixmap target = ArtworkPixmap(Picture::TransferTarget, FlatPanel4->devicePixelRatioF(),
                                         {kTransferImageRect.width, kTransferImageRect.height});
    Image2 = new QLabel(FlatPanel5);
    Image2->setObjectName("Image2");
    Image1 = new QLabel(FlatPanel5);
    Image1->setObjectName("Image1");
    Image2->setPixmap(target);
    Image1->setPixmap(target);
    Shape4 = new Patch(FlatPanel5);
    Shape4->setObjectName("Shape4");
    Shape5 = new Patch(FlatPanel5);
    Shape5->setObjectName("Shape5");
    Shape4->hide();
    Shape5->hide();
}

// The patches lie exactly over the two transfer-position pictures, wherever
// the transfer-position panel has moved them.
void TransferCommand::Impl::placePatches() {
    const QRect clockRect(kTransferImageRect.left, ClockImageTop(state), kTransferImageRect.width,
                          kTransferImageRect.height);
    const QRect dataRect(kTransferImageRect.left, DataImageTop(state), kTransferImageRect.width,
                         kTransferImageRect.height);
    Image2->setGeometry(clockRect);
    Image2->show();
    Shape4->hide();
    Shape4->setGeometry(Image2->geometry());
    Image1->setGeometry(dataRect);
    Image1->show();
    Shape5->hide();
    Shape5->setGeometry(Image1->geometry());
}

// Drawn when the overlay first shows rather than with the window: no start
// of the editor waits for a picture that only a transfer needs.
void TransferCommand::Impl::showAbortGlyph() {
    if (!FlatButton1->icon().isNull()) return;
    const QPixmap glyph = SvgPixmap(QStringLiteral(":/buttons/abort.svg"), {130, 52}, FlatPanel4->devicePixelRatioF());
    if (glyph.isNull()) return;  // the caption shows instead
    FlatButton1->setIcon(glyph);
    FlatButton1->setIconSize({130, 52});
    FlatButton1->setToolButtonStyle(Qt::ToolButtonIconOnly);
}

void TransferCommand::Impl::start() {
    if (phase != Phase::Idle || !FlatPanel4) return;
    abort = false;
    placePatches();
    showAbortGlyph();
    FlatPanel4->setGeometry(client->rect());
    FlatPanel4->raise();
    FlatPanel4->show();
    FlatGauge1->setRange(0, 0);
    FlatGauge1->setValue(0);
    // Wider than the notice: its outline would show at the notice's sides.
    FlatGauge1->hide();
    timeLeft->clear();
    shownTimeLeft.clear();
    Image2->hide();
    Image1->hide();

    // Shown without a nested event loop: the transfer goes on from the
    // notice's finished signal.
    phase = Phase::Notice;
    notice = new TFrmWarn(FlatPanel4->window());
    notice->setAttribute(Qt::WA_DeleteOnClose);
    notice->setWindowModality(Qt::ApplicationModal);
    notice->centreOn(FlatPanel4->window());
    QObject::connect(notice, &QDialog::finished, q, [this](int result) {
        noticeClosed(result == QDialog::Accepted && notice && notice->okClicked());
    });
    notice->show();
    notice->FlatButton1->setFocus();
}

void TransferCommand::Impl::noticeClosed(bool ok) {
    if (phase != Phase::Notice) return;
    notice = nullptr;
    if (!ok || !FlatPanel4) return finish();

    const MenuBytes encoded = EncodeMenus(state);
    FlatGauge1->setRange(0, GaugeMaximum(encoded));
    FlatGauge1->setValue(0);
    FlatGauge1->show();
    if (encoded.allEmpty()) return finish();
    const MenuBytes menus = TransmissionBytes(encoded);

    // Both patches black and on the screen before anything else.
    Shape4->setColour(Colour::Black);
    Shape5->setColour(Colour::Black);
    Shape4->show();
    Shape5->show();
    Shape4->repaint();
    Shape5->repaint();
    SyncWithDisplay();
    if (!frameShown && QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        if (QWindow* window = client->window()->windowHandle())
            frameShown = new FrameShown(window, q, [this] { frameWasShown(); });
    }
    sequencer.emplace(menus);
    WriteDebugDump(menus);
    // The pre-roll: one turn of the event loop lets every pending paint and
    // input event through before the first pattern.
    phase = Phase::PreRoll;
    timer.start(0);
}

void TransferCommand::Impl::showTick(const SignalStep& step) {
    if (step.clockChanged) Shape4->setColour(step.clock);
    if (step.dataChanged) Shape5->setColour(step.data);
    if (step.clockChanged || step.dataChanged) SyncWithDisplay();
    emit q->tickShown(Shape4->colour(), Shape5->colour());
}

void TransferCommand::Impl::advance() {
    if (!FlatPanel4) return finish();
    for (;;) {
        const SignalStep step = sequencer->next(abort);
        switch (step.kind) {
        case SignalStep::Kind::Progress:
            // The gauge keeps its progress within its range.
            FlatGauge1->setValue(std::min(FlatGauge1->value() + 1, FlatGauge1->maximum()));
            continue;
        case SignalStep::Kind::Tick:
            showTick(step);
            tickStart = now();
            if (abort) {  // an aborted tick returns at once
                emit q->tickFinished(0);
                continue;
            }
            phase = Phase::Tick;
            deadline = tickStart + tickNs;
            if (frameShown && (step.clockChanged || step.dataChanged)) {
                // Not before the colours have been shown: a compositor that
                // is late with its frame would otherwise never show them.
                deadline = tickStart + kFrameWaitNs;
                frameShown->await();
            }
            updateTimeLeft();
            return arm();
        case SignalStep::Kind::Pause:
            if (step.pauseMs <= 0) continue;
            // A pause is a plain wait: it does not look at the abort flag.
            phase = Phase::Pause;
            deadline = now() + qint64{step.pauseMs} * 1'000'000;
            updateTimeLeft();
            return arm();
        case SignalStep::Kind::End: return finish();
        }
    }
}

void TransferCommand::Impl::arm() {
    const qint64 remaining = deadline - now();
    timer.start(remaining > 2 * kPollNs ? static_cast<int>((remaining - kPollNs) / 1'000'000) : 0);
}

void TransferCommand::Impl::onTimeout() {
    switch (phase) {
    case Phase::PreRoll: return advance();
    case Phase::Tick:
    case Phase::Pause: break;
    default: return;
    }
    const auto aborted = [this] { return phase == Phase::Tick && abort; };
    if (!aborted()) {
        if (deadline - now() > 2 * kPollNs) return arm();
        // The last stretch: poll the monotonic clock, so the tick is never short.
        while (now() < deadline) std::this_thread::yield();
    }
    if (phase == Phase::Tick) emit q->tickFinished(now() - tickStart);
    advance();
}

// The tick runs from the frame that shows its colours; should no frame
// callback come (a hidden window), it ends kFrameWaitNs after the repaint.
void TransferCommand::Impl::frameWasShown() {
    if (phase != Phase::Tick || abort) return;
    tickStart = now();
    deadline = tickStart + tickNs;
    arm();
}

void TransferCommand::Impl::updateTimeLeft() {
    qint64 ms = sequencer->pauseMsToCome() + (deadline - now()) / 1'000'000;
    if (!abort) ms += qint64{sequencer->ticksToCome()} * (tickNs / 1'000'000);
    const QString text = QStringLiteral("残り %1 秒").arg(std::max<qint64>(ms, 0) / 1000.0, 0, 'f', 1);
    if (text != shownTimeLeft) {  // a label update is cheap, but not free
        shownTimeLeft = text;
        timeLeft->setText(text);
    }
}

void TransferCommand::Impl::finish() {
    timer.stop();
    if (frameShown) frameShown->cancel();
    sequencer.reset();
    phase = Phase::Idle;
    if (FlatPanel4) {
        Shape4->hide();
        Shape5->hide();
        Image2->show();
        Image1->show();
        FlatPanel4->hide();
    }
    // Last: a receiver may close the main window.
    emit q->finished();
}

TransferCommand::TransferCommand(QWidget* clientArea, const EditorState& state, QObject* parent)
    : QObject(parent), d(new Impl(this, clientArea, state)) {
    connect(&d->timer, &QTimer::timeout, this, [this] { d->onTimeout(); });
}

TransferCommand::~TransferCommand() {
    d->timer.stop();
    if (d->notice) {
        d->notice->disconnect(this);
        delete d->notice;
    }
    delete d;
}

void TransferCommand::DataSend1Click() { d->start(); }

bool TransferCommand::isRunning() const { return d->phase != Impl::Phase::Idle; }

void TransferCommand::setAbortFlag() {
    d->abort = true;
    switch (d->phase) {
    case Impl::Phase::Tick: d->timer.start(0); break;  // the running tick returns at once
    case Impl::Phase::Notice:
        // A close request while the notice is up: answer it as cancelled, from
        // the event loop, so whoever asked sees the transfer still running.
        if (d->notice) QTimer::singleShot(0, d->notice, &QDialog::reject);
        break;
    default: break;
    }
}

bool TransferCommand::abortFlag() const { return d->abort; }

QString TransferCommand::debugDumpPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/Cmd.txt");
}

void TransferCommand::setTickForTesting(std::chrono::nanoseconds tick) { d->tickNs = tick.count(); }
