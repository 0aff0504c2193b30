/*
 * Drives one RobotSim by display frames or single steps and keeps the trail it leaves. A new track
 * or car position goes through restart, which builds a fresh simulation. Both frame and
 * stepToNextStep move the car through advance, so the trail follows either way.
 */
#include "sim/simrun.h"

#include <cmath>

#include "model/captions.h"
#include "sim/simwords.h"
#include "transfer/listing.h"

namespace kerumina {

std::vector<SimListRow> SimListRows(const MenuBytes& menus) {
    std::vector<SimListRow> rows;
    const MenuEntries entries = DecodeMenus(menus);
    for (int menu = kMenuMain; menu <= kMenuSub2; ++menu) {
        rows.push_back({simwords::kMenuHeadings[static_cast<std::size_t>(menu)], true, {}});
        for (const MenuEntry& e : entries[static_cast<std::size_t>(menu)]) {
            std::string line = ListingLine(e);
            if (line.empty()) continue;
            std::string text;
            for (const char c : line) text += c == '\t' ? std::string("  ") : std::string(1, c);
            // The row carries the entry's index from 0, since headings and skipped entries shift
            // row positions: number 3 gives entry 2.
            rows.push_back({std::move(text), false, {menu, e.number - 1}});
        }
    }
    return rows;
}

Pose TurnedCar(const Pose& pose, int notches) {
    constexpr double kWheelStepDegrees = 5.0;
    // Adding 360 keeps a small right turn from going negative: heading 0 and -1 notch give 355.
    return {pose.x, pose.y, std::fmod(pose.heading + notches * kWheelStepDegrees + 360.0, 360.0)};
}

SimRun::SimRun(const MenuBytes& menus) : menus_(menus) { useTrack(BuiltInTrack("oval")); }

void SimRun::useTrack(Track track) {
    track_ = std::move(track);
    start_ = track_.startPose;
    restart();
}

bool SimRun::placeCar(const Pose& pose) {
    if (!carPlaceable()) return false;
    start_ = pose;
    restart();
    return true;
}

void SimRun::restart() {
    running_ = false;
    sim_ = std::make_unique<RobotSim>(menus_, track_, start_);
    // The trail is never empty, because advance measures from its last point.
    trail_.assign(1, {start_.x, start_.y});
    owedTicks_ = 0.0;
}

bool SimRun::start() {
    if (sim_->finished() || running_) return false;
    running_ = true;
    owedTicks_ = 0.0;
    return true;
}

int SimRun::frame(double elapsedMs) {
    if (!running_) return 0;
    // The fraction is carried to the next frame: 16 ms at speed 4 owes 6.4 ticks, so 6 run and 0.4
    // waits.
    owedTicks_ += elapsedMs * speed_ / robot::kTickMs;
    const auto ticks = static_cast<int>(owedTicks_);
    owedTicks_ -= ticks;
    advance(ticks);
    if (sim_->finished()) running_ = false;
    return ticks;
}

void SimRun::advance(long long ticks) {
    for (long long i = 0; i < ticks && sim_->tick(); ++i) {
        const Pose p = sim_->pose();
        const double dx = p.x - trail_.back().x, dy = p.y - trail_.back().y;
        // Forward travel is 1 mm a tick, so about every second tick adds a point.
        if (dx * dx + dy * dy >= kTrailStepMm * kTrailStepMm) trail_.push_back({p.x, p.y});
    }
}

void SimRun::stepToNextStep() {
    running_ = false;
    // startDueSteps can add an event without moving the car, so the loop halts before the new step
    // moves it.
    const std::size_t events = sim_->trace().size();
    while (sim_->startDueSteps() && sim_->trace().size() == events) advance(1);
}

StepRef SimRun::shownStep() const {
    const auto& trace = sim_->trace();
    return trace.empty() ? StepRef{} : trace.back().step;
}

std::string SimRun::status() const {
    const Pose pose = sim_->pose();
    // The end is tested first, because running_ is false for a finished run and a paused one
    // alike.
    const char* state = sim_->end() == SimEnd::ProgramEnd  ? "終了"
                        : sim_->end() == SimEnd::TimeLimit ? "時間切れ"
                        : running_                         ? "実行中"
                                                           : "停止中";
    return std::string(state) + "  " + FormatFixed(sim_->seconds(), 2) + " 秒  x " + FormatFixed(pose.x, 1) + "  y " +
           FormatFixed(pose.y, 1) + "  向き " + FormatFixed(pose.heading, 1) + "°";
}

}  // namespace kerumina
