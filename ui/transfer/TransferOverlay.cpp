#include "ui/transfer/TransferOverlay.h"

#include <algorithm>

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "model/tabrules.h"
#include "transfer/timegauge.h"
#include "transfer/transferwords.h"
#include "ui/support/Artwork.h"
#include "ui/support/ZoomMap.h"
#include "ui/widgets/FlatGauge.h"
#include "ui/windows/DigitDialog.h"
#include "ui/windows/WarnFrm.h"

using namespace kerumina;

namespace {

// Overlay layout; the patch panel lies exactly on the transfer-position panel.
constexpr QRect kPatchPanel{6, 4, 218, 491};
constexpr QRect kCaption{262, 150, 240, 30};
constexpr QRect kGauge{262, 196, 500, 24};
// Same row as the gauge, which ends at 262 + 500 = 762, leaving a gap of 10 pixels.
constexpr QRect kTimeLeft{772, 196, 120, 24};
constexpr QRect kAbortButton{262, 250, 140, 56};

QFrame* BlackPanel(QWidget* parent, const char* name) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    // A plain child widget does not fill its own background; without this the window below would
    // show through the black.
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, Qt::black);
    pal.setColor(QPalette::WindowText, Qt::white);
    panel->setPalette(pal);
    return panel;
}

}  // namespace

// A filled square with a thin black outline.
class TransferOverlay::Patch : public QWidget {
public:
    // Spares Qt from clearing the background first, which holds only as long as paintEvent covers
    // the whole rectangle.
    explicit Patch(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }
    QColor colour() const { return colour_; }
    // Paints at once: the colour is on the screen before the next tick.
    void setColour(Colour c) {
        colour_ = c == Colour::White ? Qt::white : Qt::black;
        // repaint() paints before it returns, whereas update() would wait for the event loop and
        // could merge two colours into one paint.
        repaint();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), colour_);
        p.setPen(Qt::black);
        // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle's size,
        // so it is shrunk to keep them inside the widget.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    QColor colour_ = Qt::black;
};

TransferOverlay::TransferOverlay(QWidget* clientArea, std::function<void()> abortClicked) : client_(clientArea) {
    if (!client_) return;
    FlatPanel4 = BlackPanel(client_, "FlatPanel4");
    FlatPanel4->setFrameShape(QFrame::Box);
    FlatPanel4->setGeometry(client_->rect());
    FlatPanel4->hide();

    FlatPanel6 = new QLabel(QString::fromUtf8(transferwords::kTransferring), FlatPanel4);
    FlatPanel6->setObjectName("FlatPanel6");
    PlaceAt(FlatPanel6, kCaption);
    SetDesignFont(FlatPanel6, 19, true);
    FlatPanel6->setStyleSheet("color: white; background: black;");
    FlatPanel6->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    FlatGauge1 = new FlatGauge(FlatPanel4);
    FlatGauge1->setObjectName("FlatGauge1");
    PlaceAt(FlatGauge1, kGauge);
    FlatGauge1->setRange(0, 0);
    FlatGauge1->setStyleSheet(
        "QProgressBar { color: white; background: black; border: 1px solid white; text-align: center; }"
        " QProgressBar::chunk { background: #2f6fd0; }");

    timeLeft_ = new QLabel(FlatPanel4);
    timeLeft_->setObjectName("TimeLeft");
    PlaceAt(timeLeft_, kTimeLeft);
    timeLeft_->setStyleSheet("color: white; background: black;");

    FlatButton1 = new QToolButton(FlatPanel4);
    FlatButton1->setObjectName("FlatButton1");
    PlaceAt(FlatButton1, kAbortButton);
    FlatButton1->setText(QString::fromUtf8(transferwords::kAbort));
    SetDesignFont(FlatButton1, 19, true);
    FlatButton1->setAutoRaise(true);
    connect(FlatButton1, &QToolButton::clicked, this, std::move(abortClicked));  // FlatButton1Click
    // Escape is the abort button's key; it works only while the overlay shows the button.
    FlatButton1->setShortcut(QKeySequence(Qt::Key_Escape));

    FlatPanel5 = BlackPanel(FlatPanel4, "FlatPanel5");
    PlaceAt(FlatPanel5, kPatchPanel);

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

// The panels are children of the client area and are left to it. The notice belongs to the
// top-level window, so it is deleted here, disconnected first so that its closing cannot call back
// into a half-destroyed overlay.
TransferOverlay::~TransferOverlay() {
    if (notice_) {
        notice_->disconnect(this);
        delete notice_;
    }
}

// The patches lie exactly over the two transfer-position pictures, wherever
// the transfer-position panel has moved them.
void TransferOverlay::placePatches(const EditorState& state) {
    // At their design size whatever the zoom: the robot's sensors do not grow.
    const TransferPatchPlaces places = TransferPatchesAt(state, UiZoom());
    const QRect clockRect(places.clock.left, places.clock.top, places.clock.width, places.clock.height);
    const QRect dataRect(places.data.left, places.data.top, places.data.width, places.data.height);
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
void TransferOverlay::showAbortGlyph() {
    const QSize size = Zoomed(QSize(130, 52));
    if (!FlatButton1->icon().isNull() && FlatButton1->iconSize() == size) return;
    const QPixmap glyph = SvgPixmap(QStringLiteral(":/buttons/abort.svg"), size, FlatPanel4->devicePixelRatioF());
    if (glyph.isNull()) return;  // the caption shows instead
    FlatButton1->setIcon(glyph);
    FlatButton1->setIconSize(size);
    FlatButton1->setToolButtonStyle(Qt::ToolButtonIconOnly);
}

void TransferOverlay::show(const EditorState& state) {
    placePatches(state);
    showAbortGlyph();
    FlatPanel4->setGeometry(client_->rect());
    FlatPanel4->raise();
    FlatPanel4->show();
    FlatGauge1->setRange(0, 0);
    FlatGauge1->setValue(0);
    // Wider than the notice: its outline would show at the notice's sides.
    FlatGauge1->hide();
    timeLeft_->clear();
    shownTimeLeft_.clear();
    wholeMs_ = -1;
    Image2->hide();
    Image1->hide();
}

void TransferOverlay::askNotice(const QString& duration, std::function<void(bool ok)> answered) {
    notice_ = new TFrmWarn(FlatPanel4->window(), duration);
    notice_->setAttribute(Qt::WA_DeleteOnClose);
    notice_->setWindowModality(Qt::ApplicationModal);
    notice_->centreOn(FlatPanel4->window());
    connect(notice_, &QDialog::finished, this, [this, answered = std::move(answered)](int result) {
        // Acceptance alone is not enough: the notice must also report its OK click, and any other
        // way of closing counts as a refusal.
        const bool ok = result == QDialog::Accepted && notice_ && notice_->okClicked();
        // Cleared before the callback runs, because the answer may end the transfer at once and
        // nothing may then reach the closing dialog.
        notice_ = nullptr;  // it deletes itself once closed
        answered(ok);
    });
    notice_->show();
    notice_->FlatButton1->setFocus();
}

void TransferOverlay::dismissNotice() {
    // With the notice as the timer's context, the call is dropped if the notice is destroyed
    // first. The rejection travels through finished, so the callback gets false as for a cancel.
    if (notice_) QTimer::singleShot(0, notice_, &QDialog::reject);
}

void TransferOverlay::showGauge() {
    wholeMs_ = -1;
    FlatGauge1->setRange(0, 0);
    FlatGauge1->setValue(0);
    FlatGauge1->show();
}

void TransferOverlay::showPatches() {
    Shape4->setColour(Colour::Black);
    Shape5->setColour(Colour::Black);
    Shape4->show();
    Shape5->show();
    // The repaint inside setColour() does nothing while a patch is hidden, so both are painted
    // again once shown; the caller counts on black being painted on return.
    Shape4->repaint();
    Shape5->repaint();
}

void TransferOverlay::paintPatches(const SignalStep& step) {
    if (step.clockChanged) Shape4->setColour(step.clock);
    if (step.dataChanged) Shape5->setColour(step.data);
}

// Colours stay as they are; repainting one patch is enough to give the window something to commit,
// which brings the next frame callback.
void TransferOverlay::repaintPatches() { Shape4->repaint(); }

QColor TransferOverlay::clockColour() const { return Shape4->colour(); }
QColor TransferOverlay::dataColour() const { return Shape5->colour(); }

void TransferOverlay::showTimeLeft(qint64 ms) {
    // Both round towards "not yet done": the tenths up, the percentage down,
    // so 100 % and 残り 0.0 秒 come together and only at the end. (A gauge
    // counted in bytes was full before the last patterns, or never.)
    ms = std::max<qint64>(ms, 0);
    wholeMs_ = std::max(wholeMs_, ms);
    if (wholeMs_ > 0) {
        FlatGauge1->setRange(0, static_cast<int>(wholeMs_));
        FlatGauge1->setValue(static_cast<int>(wholeMs_ - ms));
        FlatGauge1->setFormat(QStringLiteral("%1%").arg(GaugePercent(wholeMs_, ms)));
    }
    const QString text = QString::fromStdString(transferwords::TimeLeftText(ms));
    if (text != shownTimeLeft_) {  // a label update is cheap, but not free
        shownTimeLeft_ = text;
        timeLeft_->setText(text);
    }
}

void TransferOverlay::hide() {
    if (!FlatPanel4) return;
    Shape4->hide();
    Shape5->hide();
    // The pictures were hidden by show(), and a later transfer starts from this same state.
    Image2->show();
    Image1->show();
    FlatPanel4->hide();
}
