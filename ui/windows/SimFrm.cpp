/*
 * Animates a simulated robot car on a floor picture, beside a list of the steps of its program.
 * TFrmSim passes button clicks, timer frames and drags to run_, which owns the state of the run,
 * and Show then copies that state into the widgets. SimTrackView holds only what it needs for
 * drawing; a drag or wheel turn is sent out as poseDragged, and the car moves on screen only once
 * the window hands the new pose back through setCar. A new track goes through useTrack, which
 * stops the timer, swaps the floor and restarts the run.
 */
#include "ui/windows/SimFrm.h"

#include <cmath>

#include <QButtonGroup>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "sim/simwords.h"
#include "ui/support/ZoomMap.h"

using namespace kerumina;

namespace {

constexpr int kFrameMs = 16;  // about the display's 60 frames a second

// The first QImage only borrows the memory of rgba. The conversion to another format makes an
// image with its own pixels, which is what may outlive this function.
QImage FloorImage(const Track& track) {
    const std::vector<std::uint8_t> rgba = FloorPicture(track);
    return QImage(rgba.data(), track.width(), track.height(), track.width() * 4, QImage::Format_RGBA8888)
        .convertToFormat(QImage::Format_RGB32);
}

QString Text(const char* words) { return QString::fromUtf8(words); }

}  // namespace

// --- the track view ----------------------------------------------------------

SimTrackView::SimTrackView(QWidget* parent) : QWidget(parent) {
    setObjectName("TrackView");
    FixSizeAt(this, kDesignSize);
    // Qt no longer clears the background before painting, so paintEvent has to fill the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SimTrackView::setTrack(const Track& track) {
    floor_ = FloorImage(track);
    // floorPixmap compares only size and pixel ratio, so without this a new track of the same size
    // would still show the old floor.
    floorShown_ = QPixmap();
    update();
}

void SimTrackView::setCar(const Pose& pose, bool leftBlack, bool rightBlack, bool bumper) {
    pose_ = pose;
    leftBlack_ = leftBlack;
    rightBlack_ = rightBlack;
    bumper_ = bumper;
    update();
}

// Design pixels per millimetre, without the zoom. The smaller ratio makes the whole floor fit
// undistorted: a 1200 x 1000 floor in an 800 x 600 area would give min(0.67, 0.6) = 0.6. Without a
// floor, 1.0 avoids a division by zero.
double SimTrackView::scale() const {
    if (floor_.isNull()) return 1.0;
    return std::min(static_cast<double>(kDesignSize.width()) / floor_.width(),
                    static_cast<double>(kDesignSize.height()) / floor_.height());
}

// Millimetres to widget pixels: at scale 0.5 and 150 percent, 100 mm become 75 pixels.
QPointF SimTrackView::toWidget(double x, double y) const {
    const double zoom = UiZoom().percent / 100.0;
    return {x * scale() * zoom, y * scale() * zoom};
}

// The way back from toWidget, but by whole design pixels: at scale 0.5 the result moves in steps
// of 2 mm.
QPointF SimTrackView::toFloor(QPointF p) const {
    const QPoint design = ToDesign(p.toPoint());
    return {design.x() / scale(), design.y() / scale()};
}

// The core's floor, one pixel per millimetre, brought down once to the pixels
// it covers on the screen, so it is as sharp at 200 % as the picture allows.
const QPixmap& SimTrackView::floorPixmap() {
    const qreal ratio = devicePixelRatioF();
    // Physical screen pixels per millimetre: scale 0.5 at 150 percent on a screen of ratio 2 gives
    // 1.5, so a floor 1000 mm wide is drawn 1500 pixels wide.
    const double perMm = scale() * UiZoom().percent / 100.0 * ratio;
    const QSize shown(qRound(floor_.width() * perMm), qRound(floor_.height() * perMm));
    if (floorShown_.size() != shown || floorShown_.devicePixelRatio() != ratio) {
        // The pixmap must come out at exactly the size in shown, or the comparison above would
        // fail and the floor would be scaled again at every paint. The aspect ratio still holds,
        // as both sides use the same factor.
        floorShown_ = QPixmap::fromImage(floor_.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        floorShown_.setDevicePixelRatio(ratio);
    }
    return floorShown_;
}

void SimTrackView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (floor_.isNull()) return;
    // Drawn before the painter is scaled, because the pixmap already has its final size.
    painter.drawPixmap(0, 0, floorPixmap());
    painter.setRenderHint(QPainter::Antialiasing);
    const double s = scale() * UiZoom().percent / 100.0;
    painter.scale(s, s);  // from here on in millimetres, at the zoom

    // Pen widths are now in millimetres too. Dividing by the scale keeps lines equally thick on
    // any floor: at scale 0.5 a width of 2.0 * px is 4 mm, which is 2 design pixels.
    const double px = 1.0 / scale();  // one design pixel in millimetres
    painter.setPen(QPen(QColor(30, 120, 255), 2.0 * px));
    painter.drawPolyline(trail_);

    QPolygonF body;
    for (const FloorPoint& p : BodyCornersAt(pose_)) body << QPointF(p.x, p.y);
    painter.setPen(QPen(Qt::darkBlue, 1.5 * px));
    painter.setBrush(QColor(255, 200, 0, 150));
    painter.drawPolygon(body);
    painter.setPen(QPen(bumper_ ? Qt::red : Qt::darkGray, 5.0 * px));
    // Relies on BodyCornersAt listing the two front corners first.
    painter.drawLine(body[0], body[1]);  // the bumper along the front edge

    painter.setPen(QPen(Qt::black, 1.0 * px));
    const auto sensor = [&](FloorPoint p, bool black) {
        painter.setBrush(black ? QColor(Qt::black) : QColor(Qt::white));
        // The radius is 6 mm on the floor, so unlike the pens the circles shrink with a larger
        // floor.
        painter.drawEllipse(QPointF(p.x, p.y), 6.0, 6.0);
    };
    sensor(LeftSensorAt(pose_), leftBlack_);
    sensor(RightSensorAt(pose_), rightBlack_);
}

void SimTrackView::mousePressEvent(QMouseEvent* event) {
    if (!draggable_ || event->button() != Qt::LeftButton) return;
    const QPointF at = toFloor(event->position());
    QPolygonF body;
    for (const FloorPoint& p : BodyCornersAt(pose_)) body << QPointF(p.x, p.y);
    // A drag starts only from a press on the car's body, not from elsewhere on the floor.
    if (!body.containsPoint(at, Qt::OddEvenFill)) return;
    dragging_ = true;
    // The offset in millimetres from the car's position to the pointer; without it the car would
    // jump to the pointer at the first move.
    grab_ = at - QPointF(pose_.x, pose_.y);
}

void SimTrackView::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) return;
    const QPointF at = toFloor(event->position()) - grab_;
    // The position comes from the pointer and the fixed offset, not from adding up moves, so
    // rounding doesn't build up. The heading stays as it was.
    emit poseDragged({at.x(), at.y(), pose_.heading});
}

void SimTrackView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) dragging_ = false;
}

void SimTrackView::wheelEvent(QWheelEvent* event) {
    if (!draggable_) return;
    // Qt reports 120 for one notch of a common wheel, so 240 gives 2 and -120 gives -1.
    const int notches = event->angleDelta().y() / 120;
    if (notches == 0) return;
    emit poseDragged(TurnedCar(pose_, notches));
}

// --- the window ----------------------------------------------------------------

TFrmSim::TFrmSim(const MenuBytes& menus, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), run_(menus) {
    setObjectName("FrmSim");
    setWindowTitle(Text(simwords::kTitle));
    SetDesignFont(this, 12);

    TrackView = new SimTrackView(this);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    SetDesignFont(ListBox1, 12);
    ListBox1->setMinimumWidth(Zoomed(260));
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setFocusPolicy(Qt::NoFocus);
    ListBox1->setAttribute(Qt::WA_TransparentForMouseEvents);  // the running Step alone is selected

    TrackBox = new QComboBox(this);
    TrackBox->setObjectName("TrackBox");
    const std::vector<std::string> tracks = BuiltInTrackNames();
    // The shown text and the core's name are paired by index, so kTrackNames needs an entry for
    // each built-in track, in the same order.
    for (std::size_t i = 0; i < tracks.size(); ++i)
        TrackBox->addItem(Text(simwords::kTrackNames[i]), QString::fromStdString(tracks[i]));
    // The empty data is how TrackBoxChange tells this entry from the built-in tracks.
    TrackBox->addItem(Text(simwords::kOpenPicture), QString());

    const auto button = [this](const QString& text, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        return b;
    };
    RunButton = button(Text(simwords::kRun), "RunButton");
    PauseButton = button(Text(simwords::kPause), "PauseButton");
    StepButton = button(Text(simwords::kStep), "StepButton");
    ResetButton = button(Text(simwords::kReset), "ResetButton");
    TouchButton = button(Text(simwords::kTouch), "TouchButton");
    Speed1 = new QRadioButton(Text(simwords::kSpeed1), this);
    Speed1->setObjectName("Speed1");
    Speed4 = new QRadioButton(Text(simwords::kSpeed4), this);
    Speed4->setObjectName("Speed4");
    // Set before the signals are connected, so this doesn't reach run_.
    Speed1->setChecked(true);
    auto* speeds = new QButtonGroup(this);
    speeds->addButton(Speed1);
    speeds->addButton(Speed4);
    StatusLabel = new QLabel(this);
    StatusLabel->setObjectName("StatusLabel");

    auto* controls = new QHBoxLayout;
    for (QWidget* w :
         {static_cast<QWidget*>(TrackBox), static_cast<QWidget*>(RunButton), static_cast<QWidget*>(PauseButton),
          static_cast<QWidget*>(StepButton), static_cast<QWidget*>(ResetButton), static_cast<QWidget*>(Speed1),
          static_cast<QWidget*>(Speed4), static_cast<QWidget*>(TouchButton)})
        controls->addWidget(w);
    controls->addStretch();
    auto* left = new QVBoxLayout;
    left->addWidget(TrackView, 1);
    left->addLayout(controls);
    left->addWidget(StatusLabel);
    auto* top = new QHBoxLayout(this);
    top->addLayout(left, 1);
    top->addWidget(ListBox1, 1);
    // The style's margins and spacing are screen pixels; these are design ones.
    top->setContentsMargins(Zoomed(9), Zoomed(9), Zoomed(9), Zoomed(9));
    for (QBoxLayout* box :
         {static_cast<QBoxLayout*>(top), static_cast<QBoxLayout*>(left), static_cast<QBoxLayout*>(controls)})
        box->setSpacing(Zoomed(6));

    timer_ = new QTimer(this);
    timer_->setTimerType(Qt::PreciseTimer);
    timer_->setInterval(kFrameMs);
    connect(timer_, &QTimer::timeout, this, &TFrmSim::AnimationTick);
    connect(RunButton, &QPushButton::clicked, this, &TFrmSim::RunButtonClick);
    connect(PauseButton, &QPushButton::clicked, this, &TFrmSim::PauseButtonClick);
    connect(StepButton, &QPushButton::clicked, this, &TFrmSim::StepButtonClick);
    connect(ResetButton, &QPushButton::clicked, this, &TFrmSim::ResetButtonClick);
    connect(TouchButton, &QPushButton::clicked, this, [this] { run_.pressTouch(); });
    // One connection serves both speeds: the group allows one checked button, so choosing Speed1
    // switches Speed4 off and sets speed 1.
    connect(Speed4, &QRadioButton::toggled, this, [this](bool on) { run_.setSpeed(on ? 4 : 1); });
    // activated also fires when the current entry is chosen again, so another picture can be
    // opened from the same entry.
    connect(TrackBox, &QComboBox::activated, this, &TFrmSim::TrackBoxChange);
    connect(TrackView, &SimTrackView::poseDragged, this, [this](Pose pose) {
        if (run_.placeCar(pose)) Show();  // the start pose is set before a run only
    });

    // The order matters: Restart ends in Show, which looks up the list's rows and places the car
    // on the floor set here.
    FillListing();
    TrackView->setTrack(run_.track());
    Restart();
    resize(Zoomed(kDesignSize));
}

TFrmSim::~TFrmSim() = default;

bool TFrmSim::running() const { return run_.running(); }

// One row per entry of each RobotMenu, under the menu's heading.
void TFrmSim::FillListing() {
    ListBox1->clear();
    rows_.clear();
    QFont bold = ListBox1->font();
    bold.setBold(true);
    for (const SimListRow& row : SimListRows(run_.menus())) {
        if (!row.heading) {
            // The count before adding is the row the entry will get. Headings take rows as well,
            // so with one heading at row 0 the first entry below it is row 1.
            rows_[{row.step.menu, row.step.entry}] = ListBox1->count();
            ListBox1->addItem(QString::fromStdString(row.text));
            continue;
        }
        auto* heading = new QListWidgetItem(QString::fromStdString(row.text), ListBox1);
        // Without flags the heading can be neither selected nor used, which leaves the selection
        // to the steps.
        heading->setFlags(Qt::NoItemFlags);
        // Not selectable, yet drawn in the list's own text colour rather than as disabled.
        heading->setForeground(ListBox1->palette().brush(QPalette::Active, QPalette::Text));
        heading->setFont(bold);
    }
}

// Gives -1 for a step that has no row; Show then clears the selection.
int TFrmSim::rowOf(StepRef step) const {
    const auto it = rows_.find({step.menu, step.entry});
    return it == rows_.end() ? -1 : it->second;
}

void TFrmSim::useTrack(const Track& track) {
    timer_->stop();
    run_.useTrack(track);
    // The view is given the track that run_ now holds, so the floor drawn is the one being driven
    // on.
    TrackView->setTrack(run_.track());
    Restart();
}

void TFrmSim::Restart() {
    timer_->stop();
    run_.restart();
    // No real trace has this length, so Show renews the selection even if the new trace is as long
    // as the last one shown.
    shownTrace_ = static_cast<std::size_t>(-1);  // the selection follows the new run's trace
    Show();
}

// Moves the run by a given number of ticks, independent of the clock and the timer.
void TFrmSim::advance(int ticks) {
    run_.advance(ticks);
    Show();
}

void TFrmSim::RunButtonClick() {
    // When the run refuses to start, the timer and the clock are left alone.
    if (!run_.start()) return;
    // The clock and lastFrameMs_ start again together, so time spent paused isn't owed: after a
    // pause of 5 seconds the first frame passes on roughly 16 ms, not 5000.
    clock_.start();
    lastFrameMs_ = 0;
    timer_->start();
    Show();
}

void TFrmSim::PauseButtonClick() {
    timer_->stop();
    run_.pause();
    Show();
}

// To the start of the next Step (or the end of the run).
void TFrmSim::StepButtonClick() {
    // The timer stops first, so that no animation frame carries the run on past the step reached
    // here.
    timer_->stop();
    run_.stepToNextStep();
    Show();
}

void TFrmSim::ResetButtonClick() { Restart(); }

// The run owes the real time since the last frame; the core turns it into ticks.
void TFrmSim::AnimationTick() {
    const qint64 now = clock_.elapsed();
    // Passes on the measured time, not a fixed 16 ms: frames at 16 and 50 ms hand over 16 and then
    // 34, so a late timer doesn't slow the car.
    run_.frame(static_cast<double>(now - lastFrameMs_));
    lastFrameMs_ = now;
    // The run can end within this frame. The timer then stops, and Show still draws the final
    // state.
    if (!run_.running()) timer_->stop();
    Show();
}

void TFrmSim::TrackBoxChange(int index) {
    const QString name = TrackBox->itemData(index).toString();
    if (!name.isEmpty()) {
        useTrack(BuiltInTrack(name.toStdString()));
        return;
    }
    const QString path =
        QFileDialog::getOpenFileName(this, Text(simwords::kOpenPictureTitle), QString(), QStringLiteral("PNG (*.png)"));
    // A cancelled dialog, like an unreadable picture below, leaves the current track in use.
    if (path.isEmpty()) return;
    const TrackResult loaded = LoadTrackPng(path.toStdString());
    if (!loaded.ok) {
        QMessageBox::warning(this, windowTitle(),
                             Text(simwords::kUnreadablePicture) + QString::fromStdString(loaded.error));
        return;
    }
    useTrack(loaded.track);
}

// Copies the whole visible state from run_ to the widgets, so a handler that changes the run calls
// this last.
void TFrmSim::Show() {
    const RobotSim& sim = run_.sim();
    QPolygonF trail;
    for (const FloorPoint& p : run_.trail()) trail << QPointF(p.x, p.y);
    TrackView->setTrail(trail);
    // A sensor counts as black only strictly below the threshold; a reading equal to it is drawn
    // white.
    TrackView->setCar(sim.pose(), sim.leftReading() < sim.threshold(), sim.rightReading() < sim.threshold(),
                      sim.bumperTouching());
    TrackView->setDraggable(run_.carPlaceable());

    // The selection is renewed only when the length of the trace has changed, so other frames
    // leave the list and its scrolling alone.
    if (sim.trace().size() != shownTrace_) {
        shownTrace_ = sim.trace().size();
        const int row = rowOf(run_.shownStep());
        if (row < 0)
            ListBox1->clearSelection();
        else
            ListBox1->setCurrentRow(row);
    }
    StatusLabel->setText(QString::fromStdString(run_.status()));
}

// exec returns only when the window is closed; the run and its timer then end with the local
// window object.
void ShowSimulation(QWidget* mainWindow, const MenuBytes& menus) {
    TFrmSim window(menus, mainWindow);
    window.exec();
}
