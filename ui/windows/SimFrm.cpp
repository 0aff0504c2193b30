/*
 * Runs a robot program on a track and shows it as a painted floor view beside a listing that marks
 * the current Step. The timer and the step button both go through advance, which ticks the
 * RobotSim, extends the trail and lets Show copy the state into the widgets. Restart builds a new
 * simulation for each reset, track change or new start pose, and the handlers rely on one being
 * there. The view does not move the car itself: it emits the wanted pose, and the window takes it
 * only before the first tick.
 */
#include "ui/windows/SimFrm.h"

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
#include <cmath>

#include "transfer/listing.h"
#include "ui/support/Fonts.h"

using namespace kerumina;

namespace {

constexpr int kFrameMs = 16;          // about the display's 60 frames a second
constexpr double kTrailStepMm = 2.0;  // a trail point at most this far from the last
constexpr double kWheelStepDegrees = 5.0;

// One image pixel stands for one millimetre of floor, which lets the view use a single scale for
// the image and the car. Walls are painted red in place of their grey.
QImage FloorImage(const Track& track) {
    QImage image(track.width(), track.height(), QImage::Format_RGB32);
    for (int y = 0; y < track.height(); ++y) {
        // Format_RGB32 holds each pixel in 32 bits, so a scan line can be written as an array of
        // QRgb.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < track.width(); ++x) {
            const int g = track.grey(x, y);
            line[x] = track.wall(x, y) ? qRgb(200, 40, 40) : qRgb(g, g, g);
        }
    }
    return image;
}

QString MenuHeading(int menu) {
    return menu == kMenuMain ? QStringLiteral("メニュー") : menu == kMenuSub1 ? QStringLiteral("サブメニュー 1")
                                                                            : QStringLiteral("サブメニュー２");
}

}  // namespace

// --- the track view ----------------------------------------------------------

SimTrackView::SimTrackView(QWidget* parent) : QWidget(parent) {
    setObjectName("TrackView");
    setMinimumSize(360, 240);
    // Qt no longer clears the widget before painting, so paintEvent has to fill the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// The track is turned into an image once here; repaints only scale it.
void SimTrackView::setTrack(const Track& track) {
    floor_ = FloorImage(track);
    update();
}

void SimTrackView::setCar(const Pose& pose, bool leftBlack, bool rightBlack, bool bumper) {
    pose_ = pose;
    leftBlack_ = leftBlack;
    rightBlack_ = rightBlack;
    bumper_ = bumper;
    update();
}

// Widget pixels per millimetre. The smaller ratio wins so that the whole floor fits: a 720 x 480
// widget with an 1800 x 800 floor gives 0.4 and 0.6, so 0.4 is used. Without a floor it is 1.0,
// which avoids dividing by zero.
double SimTrackView::scale() const {
    if (floor_.isNull()) return 1.0;
    return std::min(static_cast<double>(width()) / floor_.width(), static_cast<double>(height()) / floor_.height());
}

QPointF SimTrackView::toWidget(double x, double y) const { return {x * scale(), y * scale()}; }

// The inverse of toWidget. The floor starts at the widget's top left corner, so no offset is
// needed in either direction.
QPointF SimTrackView::toFloor(QPointF p) const { return {p.x() / scale(), p.y() / scale()}; }

void SimTrackView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (floor_.isNull()) return;
    const double s = scale();
    painter.drawImage(QRectF(0, 0, floor_.width() * s, floor_.height() * s), floor_);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(s, s);  // from here on in millimetres

    // Pen widths are divided by the scale to stay constant on screen: at 0.4 this pen is 5 mm
    // wide, which is drawn as 2 pixels.
    painter.setPen(QPen(QColor(30, 120, 255), 2.0 / s));
    painter.drawPolyline(trail_);

    QPolygonF body;
    for (const FloorPoint& p : BodyCornersAt(pose_)) body << QPointF(p.x, p.y);
    painter.setPen(QPen(Qt::darkBlue, 1.5 / s));
    painter.setBrush(QColor(255, 200, 0, 150));
    painter.drawPolygon(body);
    // Drawing the bumper relies on BodyCornersAt giving the two front corners first.
    painter.setPen(QPen(bumper_ ? Qt::red : Qt::darkGray, 5.0 / s));
    painter.drawLine(body[0], body[1]);  // the bumper along the front edge

    painter.setPen(QPen(Qt::black, 1.0 / s));
    // The radius is in millimetres, so unlike the outlines the sensor dots grow and shrink with
    // the floor.
    const auto sensor = [&](FloorPoint p, bool black) {
        painter.setBrush(black ? QColor(Qt::black) : QColor(Qt::white));
        painter.drawEllipse(QPointF(p.x, p.y), 6.0, 6.0);
    };
    sensor(LeftSensorAt(pose_), leftBlack_);
    sensor(RightSensorAt(pose_), rightBlack_);
}

// The press is tested against the turned body in floor coordinates, so a click beside a slanted
// car does not pick it up.
void SimTrackView::mousePressEvent(QMouseEvent* event) {
    if (!draggable_ || event->button() != Qt::LeftButton) return;
    const QPointF at = toFloor(event->position());
    QPolygonF body;
    for (const FloorPoint& p : BodyCornersAt(pose_)) body << QPointF(p.x, p.y);
    if (!body.containsPoint(at, Qt::OddEvenFill)) return;
    dragging_ = true;
    // Keeping the offset from the car's position to the pointer stops the car from jumping under
    // the mouse. With the car at (100, 50) and a press at (110, 45) it is (10, -5); moving to
    // (160, 95) then asks for (150, 100).
    grab_ = at - QPointF(pose_.x, pose_.y);
}

void SimTrackView::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) return;
    const QPointF at = toFloor(event->position()) - grab_;
    // Only a request: pose_ stays as it is until the window answers through setCar.
    emit poseDragged({at.x(), at.y(), pose_.heading});
}

void SimTrackView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) dragging_ = false;
}

void SimTrackView::wheelEvent(QWheelEvent* event) {
    if (!draggable_) return;
    // Qt reports 120 for one notch of a common wheel; a smaller delta divides to 0 and is ignored.
    const int notches = event->angleDelta().y() / 120;
    if (notches == 0) return;
    // Adding 360 first keeps the result from going negative: one notch down from 0 gives 355, and
    // one notch up from 358 gives 3.
    const double heading = std::fmod(pose_.heading + notches * kWheelStepDegrees + 360.0, 360.0);
    emit poseDragged({pose_.x, pose_.y, heading});
}

// --- the window ----------------------------------------------------------------

TFrmSim::TFrmSim(const MenuBytes& menus, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), menus_(menus) {
    setObjectName("FrmSim");
    setWindowTitle(QStringLiteral("シミュレーション"));
    setFont(UiFont(12));

    TrackView = new SimTrackView(this);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    ListBox1->setFont(UiFont(12));
    ListBox1->setMinimumWidth(320);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setFocusPolicy(Qt::NoFocus);
    ListBox1->setAttribute(Qt::WA_TransparentForMouseEvents);  // the running Step alone is selected

    TrackBox = new QComboBox(this);
    TrackBox->setObjectName("TrackBox");
    TrackBox->addItem(QStringLiteral("楕円コース"), QStringLiteral("oval"));
    TrackBox->addItem(QStringLiteral("T字コース"), QStringLiteral("tee"));
    TrackBox->addItem(QStringLiteral("壁の箱"), QStringLiteral("box"));
    TrackBox->addItem(QStringLiteral("PNG を開く…"), QString());

    const auto button = [this](const QString& text, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        return b;
    };
    RunButton = button(QStringLiteral("実行"), "RunButton");
    PauseButton = button(QStringLiteral("一時停止"), "PauseButton");
    StepButton = button(QStringLiteral("ステップ"), "StepButton");
    ResetButton = button(QStringLiteral("リセット"), "ResetButton");
    TouchButton = button(QStringLiteral("タッチ"), "TouchButton");
    Speed1 = new QRadioButton(QStringLiteral("×1"), this);
    Speed1->setObjectName("Speed1");
    Speed4 = new QRadioButton(QStringLiteral("×4"), this);
    Speed4->setObjectName("Speed4");
    Speed1->setChecked(true);
    auto* speeds = new QButtonGroup(this);
    speeds->addButton(Speed1);
    speeds->addButton(Speed4);
    StatusLabel = new QLabel(this);
    StatusLabel->setObjectName("StatusLabel");

    auto* controls = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(TrackBox), static_cast<QWidget*>(RunButton),
                       static_cast<QWidget*>(PauseButton), static_cast<QWidget*>(StepButton),
                       static_cast<QWidget*>(ResetButton), static_cast<QWidget*>(Speed1),
                       static_cast<QWidget*>(Speed4), static_cast<QWidget*>(TouchButton)})
        controls->addWidget(w);
    controls->addStretch();
    auto* left = new QVBoxLayout;
    left->addWidget(TrackView, 1);
    left->addLayout(controls);
    left->addWidget(StatusLabel);
    auto* top = new QHBoxLayout(this);
    top->addLayout(left, 1);
    top->addWidget(ListBox1);

    timer_ = new QTimer(this);
    // Precise timing keeps the frames even; the simulated speed does not depend on it, since
    // AnimationTick measures the time that really passed.
    timer_->setTimerType(Qt::PreciseTimer);
    timer_->setInterval(kFrameMs);
    connect(timer_, &QTimer::timeout, this, &TFrmSim::AnimationTick);
    connect(RunButton, &QPushButton::clicked, this, &TFrmSim::RunButtonClick);
    connect(PauseButton, &QPushButton::clicked, this, &TFrmSim::PauseButtonClick);
    connect(StepButton, &QPushButton::clicked, this, &TFrmSim::StepButtonClick);
    connect(ResetButton, &QPushButton::clicked, this, &TFrmSim::ResetButtonClick);
    // sim_ is looked up at each click, so the button keeps working after Restart has replaced the
    // simulation.
    connect(TouchButton, &QPushButton::clicked, this, [this] { sim_->pressTouch(); });
    // Unlike currentIndexChanged, activated also fires when the same item is chosen again, so a
    // second PNG can be opened straight after the first.
    connect(TrackBox, &QComboBox::activated, this, &TFrmSim::TrackBoxChange);
    connect(TrackView, &SimTrackView::poseDragged, this, [this](Pose pose) {
        if (sim_->ticks() != 0 || running()) return;  // the start pose is set before a run only
        // Stored as the new start, so a later reset returns to the dragged pose. Every mouse move
        // of a drag passes here and builds a fresh simulation.
        start_ = pose;
        Restart();
    });

    FillListing();
    // Must come last: it ends in Show, which uses the timer, the view, the list and the status
    // label.
    useTrack(BuiltInTrack("oval"));
}

TFrmSim::~TFrmSim() = default;

bool TFrmSim::running() const { return timer_->isActive(); }

// One row per entry of each RobotMenu, with the listing's own wording; entries
// the listing gives no line keep no row.
void TFrmSim::FillListing() {
    ListBox1->clear();
    rows_.clear();
    const MenuEntries entries = DecodeMenus(menus_);
    for (int menu = kMenuMain; menu <= kMenuSub2; ++menu) {
        // Giving the list as parent appends the heading at once, so it is already counted when the
        // rows below are recorded.
        auto* heading = new QListWidgetItem(MenuHeading(menu), ListBox1);
        heading->setFlags(Qt::NoItemFlags);
        // Not selectable, yet drawn in the list's own text colour rather than as disabled.
        heading->setForeground(ListBox1->palette().brush(QPalette::Active, QPalette::Text));
        QFont bold = ListBox1->font();
        bold.setBold(true);
        heading->setFont(bold);
        for (const MenuEntry& e : entries[static_cast<std::size_t>(menu)]) {
            const std::string line = ListingLine(e);
            if (line.empty()) continue;
            QString text = QString::fromStdString(line);
            text.replace(QLatin1Char('\t'), QStringLiteral("  "));
            // Taken before addItem, when the count equals the index the new row will get: with
            // only the first heading present, the first entry is row 1. Entry numbers start at 1
            // while the steps looked up in rowOf start at 0.
            rows_[{menu, e.number - 1}] = ListBox1->count();
            ListBox1->addItem(text);
        }
    }
}

// Gives -1 for a step without a row, which Show turns into an empty selection.
int TFrmSim::rowOf(StepRef step) const {
    const auto it = rows_.find({step.menu, step.entry});
    return it == rows_.end() ? -1 : it->second;
}

void TFrmSim::useTrack(const Track& track) {
    timer_->stop();
    track_ = track;
    // A start pose dragged on the previous track is dropped here. Both track_ and start_ have to
    // be set before Restart, which builds the simulation from them.
    start_ = track_.startPose;
    TrackView->setTrack(track_);
    Restart();
}

void TFrmSim::Restart() {
    timer_->stop();
    sim_ = std::make_unique<RobotSim>(menus_, track_, start_);
    trail_.clear();
    // The trail must never be empty, because advance measures from its last point.
    trail_ << QPointF(start_.x, start_.y);
    shownTrace_ = 0;
    pendingTicks_ = 0.0;
    Show();
}

// Ends early once tick returns false. The widgets are refreshed once for the whole batch, not for
// each tick, and also when the batch is 0.
void TFrmSim::advance(int ticks) {
    for (int i = 0; i < ticks && sim_->tick(); ++i) {
        const Pose p = sim_->pose();
        // A point is added only when the car is at least kTrailStepMm from the last one, so
        // standing still or turning on the spot does not lengthen the trail.
        if (QLineF(trail_.last(), QPointF(p.x, p.y)).length() >= kTrailStepMm) trail_ << QPointF(p.x, p.y);
    }
    Show();
}

void TFrmSim::RunButtonClick() {
    // A finished run has to be reset before it can run again; a paused one carries on with the
    // same simulation.
    if (sim_->finished() || running()) return;
    // The clock starts afresh so that time spent paused is not owed to the simulation.
    clock_.start();
    lastFrameMs_ = 0;
    pendingTicks_ = 0.0;
    timer_->start();
}

void TFrmSim::PauseButtonClick() {
    timer_->stop();
    Show();
}

// To the start of the next Step (or the end of the run).
void TFrmSim::StepButtonClick() {
    timer_->stop();
    // A longer trace means that a new event has come. The loop asks startDueSteps before comparing
    // sizes, so an event added there ends it before another tick is run.
    const std::size_t events = sim_->trace().size();
    while (sim_->startDueSteps() && sim_->trace().size() == events) advance(1);
    // Needed even though advance refreshes too, since the loop may end without a single tick.
    Show();
}

void TFrmSim::ResetButtonClick() { Restart(); }

// The simulation owes the real time since the last frame, times the speed.
void TFrmSim::AnimationTick() {
    const qint64 now = clock_.elapsed();
    const int speed = Speed4->isChecked() ? 4 : 1;
    // At ×4 a 16 ms frame owes 64 ms; if a tick were 10 ms, that would be 6.4 ticks, of which 6
    // run now and 0.4 waits for the next frame. Because real time is measured, a late frame is
    // caught up by a larger batch.
    pendingTicks_ += static_cast<double>(now - lastFrameMs_) * speed / robot::kTickMs;
    lastFrameMs_ = now;
    const int ticks = static_cast<int>(pendingTicks_);
    pendingTicks_ -= ticks;
    advance(ticks);
    if (sim_->finished()) timer_->stop();
}

// An item that carries a name selects a built-in track; one without a name asks for a file.
void TFrmSim::TrackBoxChange(int index) {
    const QString name = TrackBox->itemData(index).toString();
    if (!name.isEmpty()) {
        useTrack(BuiltInTrack(name.toStdString()));
        return;
    }
    const QString path =
        QFileDialog::getOpenFileName(this, QStringLiteral("コースを開く"), QString(), QStringLiteral("PNG (*.png)"));
    // Cancelling, like a failed load below, leaves the current track and its simulation in place.
    if (path.isEmpty()) return;
    const TrackResult loaded = LoadTrackPng(path.toStdString());
    if (!loaded.ok) {
        QMessageBox::warning(this, windowTitle(),
                             QStringLiteral("コースを読めません: %1").arg(QString::fromStdString(loaded.error)));
        return;
    }
    useTrack(loaded.track);
}

void TFrmSim::Show() {
    const Pose pose = sim_->pose();
    TrackView->setTrail(trail_);
    // A sensor counts as black when its reading is below the simulation's threshold; a reading
    // equal to it counts as white.
    TrackView->setCar(pose, sim_->leftReading() < sim_->threshold(), sim_->rightReading() < sim_->threshold(),
                      sim_->bumperTouching());
    // The same condition as in the poseDragged handler, so the view offers a drag only when the
    // window would take it.
    TrackView->setDraggable(sim_->ticks() == 0 && !running());

    const auto& trace = sim_->trace();
    // The list is touched only when the trace has changed, not on every frame.
    if (trace.size() != shownTrace_) {
        shownTrace_ = trace.size();
        const int row = trace.empty() ? -1 : rowOf(trace.back().step);
        if (row < 0)
            ListBox1->clearSelection();
        else
            ListBox1->setCurrentRow(row);
    }
    // The end is tested before running(), because the last advance calls Show while the timer is
    // still active; the other way round a finished run would be left reading 実行中.
    const QString state = sim_->end() == SimEnd::ProgramEnd  ? QStringLiteral("終了")
                          : sim_->end() == SimEnd::TimeLimit ? QStringLiteral("時間切れ")
                          : running()                        ? QStringLiteral("実行中")
                                                             : QStringLiteral("停止中");
    StatusLabel->setText(QStringLiteral("%1  %2 秒  x %3  y %4  向き %5°")
                             .arg(state)
                             .arg(sim_->seconds(), 0, 'f', 2)
                             .arg(pose.x, 0, 'f', 1)
                             .arg(pose.y, 0, 'f', 1)
                             .arg(pose.heading, 0, 'f', 1));
}

// Blocks until the window is closed; the simulation goes with it, so each opening starts from the
// beginning on the oval track.
void ShowSimulation(QWidget* mainWindow, const MenuBytes& menus) {
    TFrmSim window(menus, mainWindow);
    window.exec();
}
