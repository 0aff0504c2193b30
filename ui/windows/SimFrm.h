#pragma once
// The simulation window: the program as the robot receives it, run on a
// virtual track. It takes the MenuBytes once, when it opens, and never
// touches the editor's program.

#include <map>
#include <memory>

#include <QDialog>
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QPolygonF>
#include <QWidget>

#include "sim/robotsim.h"
#include "sim/simrun.h"
#include "sim/track.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTimer;

// The floor, the trail and the car; the car is dragged to place it before a run.
// It is laid out in design units (kDesignSize) and painted at the editor's zoom;
// presses go back to design units before they meet the floor.
class SimTrackView : public QWidget {
    Q_OBJECT
public:
    explicit SimTrackView(QWidget* parent = nullptr);
    void setTrack(const kerumina::Track& track);
    // What to draw: the car's pose, its sensors and bumper, and the trail.
    void setCar(const kerumina::Pose& pose, bool leftBlack, bool rightBlack, bool bumper);
    void setTrail(const QPolygonF& trail) { trail_ = trail; }
    void setDraggable(bool draggable) { draggable_ = draggable; }
    // Widget point of a floor point, and back (through the nearest design pixel).
    QPointF toWidget(double x, double y) const;
    QPointF toFloor(QPointF widgetPoint) const;
    static constexpr QSize kDesignSize{600, 400};

signals:
    // The user dragged the car (left button) or turned it (wheel).
    void poseDragged(kerumina::Pose pose);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    double scale() const;  // design pixels per millimetre
    const QPixmap& floorPixmap();
    QImage floor_;        // one pixel per millimetre, as the core paints it
    QPixmap floorShown_;  // the floor at the shown size and pixel ratio
    QPolygonF trail_;
    kerumina::Pose pose_;
    bool leftBlack_ = false;
    bool rightBlack_ = false;
    bool bumper_ = false;
    bool draggable_ = true;
    bool dragging_ = false;
    QPointF grab_;  // floor offset of the press from the car's centre
};

class TFrmSim : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSim(const kerumina::MenuBytes& menus, QWidget* parent = nullptr);
    // The window's size in design units; it opens at this size × the zoom.
    static constexpr QSize kDesignSize{940, 480};
    ~TFrmSim() override;

    SimTrackView* TrackView;
    QListWidget* ListBox1;     // the program, one line per entry, the running one selected
    QComboBox* TrackBox;       // the built-in tracks and "PNG を開く…"
    QPushButton* RunButton;    // 実行
    QPushButton* PauseButton;  // 一時停止
    QPushButton* StepButton;   // ステップ
    QPushButton* ResetButton;  // リセット
    QPushButton* TouchButton;  // タッチ
    QRadioButton* Speed1;      // ×1
    QRadioButton* Speed4;      // ×4
    QLabel* StatusLabel;

    const kerumina::RobotSim& sim() const { return run_.sim(); }
    bool running() const;
    // The row of ListBox1 that shows an entry, or -1.
    int rowOf(kerumina::StepRef step) const;
    // Uses a track (the built-in ones by name); the run starts again.
    void useTrack(const kerumina::Track& track);
    // Advances the run by this many ticks at most, as a frame of animation does.
    void advance(int ticks);

    void RunButtonClick();
    void PauseButtonClick();
    void StepButtonClick();
    void ResetButtonClick();

private:
    void TrackBoxChange(int index);
    void AnimationTick();
    void FillListing();
    void Restart();
    void Show();  // brings the view, the listing and the status up to date

    kerumina::SimRun run_;                     // the track, the car's start, the run, its trail and pacing
    std::map<std::pair<int, int>, int> rows_;  // (menu, entry) -> row of ListBox1
    QTimer* timer_;
    QElapsedTimer clock_;
    qint64 lastFrameMs_ = 0;
    std::size_t shownTrace_ = 0;
};

// Opens the window modally on these MenuBytes (the main window encodes them).
void ShowSimulation(QWidget* mainWindow, const kerumina::MenuBytes& menus);
