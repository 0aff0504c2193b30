#pragma once
// The simulation window's run, apart from any widget, so that the desktop
// and the browser drive it alike: the track, where the car starts, the
// simulation, the trail it leaves, and how the display's frames advance it
// (the real time since the last frame, times the speed, in whole ticks).

#include <memory>
#include <string>
#include <vector>

#include "sim/robotsim.h"
#include "sim/track.h"

namespace kerumina {

// One line of the window's program list: a menu's heading, or an entry.
struct SimListRow {
    std::string text;
    bool heading = false;
    StepRef step;  // the entry's, invalid for a heading
};

// Each RobotMenu's heading, then its entries in the listing's own wording
// (tabs as two spaces); an entry without a listing line has no row.
std::vector<SimListRow> SimListRows(const MenuBytes& menus);

// The car turned by wheel notches before a run (positive: to the left).
Pose TurnedCar(const Pose& pose, int notches);

class SimRun {
public:
    // On the oval, the car at its start.
    explicit SimRun(const MenuBytes& menus);

    // Uses a track; the car goes to its start and the run starts again.
    void useTrack(Track track);
    // Puts the car somewhere else before the run (false once it has begun).
    bool placeCar(const Pose& pose);
    bool carPlaceable() const { return sim_->ticks() == 0 && !running_; }
    // リセット: the run from the start again, paused.
    void restart();

    // 実行: false when the run is over (nothing to run) or already running.
    bool start();
    // 一時停止.
    void pause() { running_ = false; }
    bool running() const { return running_; }
    // ×1 or ×4.
    void setSpeed(int speed) { speed_ = speed; }
    int speed() const { return speed_; }
    // A frame of the display while running: the run owes it `elapsedMs` of
    // real time times the speed and advances by the whole ticks of that;
    // it stops running once the program ends. Answers the ticks advanced.
    int frame(double elapsedMs);
    // Advances by this many ticks at most (the trail follows).
    void advance(long long ticks);
    // ステップ: pauses and runs to the start of the next Step (or the end).
    void stepToNextStep();
    // タッチ.
    void pressTouch() { sim_->pressTouch(); }

    const RobotSim& sim() const { return *sim_; }
    const Track& track() const { return track_; }
    const Pose& startPose() const { return start_; }
    const MenuBytes& menus() const { return menus_; }
    // The car's path so far: a point at most kTrailStepMm from the one before.
    const std::vector<FloorPoint>& trail() const { return trail_; }
    // The entry the list shows selected: the one that started last (none
    // once the run is over).
    StepRef shownStep() const;
    // "停止中  1.20 秒  x 600.0  y 650.0  向き 0.0°".
    std::string status() const;

    static constexpr double kTrailStepMm = 2.0;

private:
    MenuBytes menus_;
    Track track_;
    Pose start_;
    std::unique_ptr<RobotSim> sim_;
    std::vector<FloorPoint> trail_;
    bool running_ = false;
    int speed_ = 1;
    double owedTicks_ = 0.0;  // real time owed to the simulation, in ticks
};

}  // namespace kerumina
