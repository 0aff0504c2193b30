// Headless simulation speed: simulated seconds per real second of a line
// follower on the oval track (the target is at least 1000).
#include <benchmark/benchmark.h>

#include "sim/robotsim.h"

namespace {

using namespace kerumina;

// sensor reference; repeat 255 x (left turn until the right sensor sees black,
// right turn until it sees white, forward 0.5 s).
MenuBytes LineFollower() {
    MenuBytes menus;
    menus.main = {0x20, 0x08, 0xA3, 0x07, 0x22, 0x06, 0x11, 5, 0x05, 255};
    return menus;
}

void BM_LineFollowerOnOval(benchmark::State& state) {
    const Track oval = BuiltInTrack("oval");
    const MenuBytes menus = LineFollower();
    double simulated = 0.0;
    for (auto _ : state) {
        RobotSim sim(menus, oval, oval.startPose, 120);
        sim.run();
        simulated += sim.seconds();
        benchmark::DoNotOptimize(sim.pose());
    }
    // Divided by the real time the loop took: simulated seconds per real second.
    state.counters["sim_s_per_real_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LineFollowerOnOval)->Unit(benchmark::kMillisecond);

// A car pushing against a wall: every tick tests the whole outline.
void BM_AgainstWallInBox(benchmark::State& state) {
    const Track box = BuiltInTrack("box");
    MenuBytes menus;
    menus.main = {0x01, 0x00, 0x08, 0x00, 0x11, 255};
    double simulated = 0.0;
    for (auto _ : state) {
        RobotSim sim(menus, box, box.startPose, 120);
        sim.run();
        simulated += sim.seconds();
    }
    state.counters["sim_s_per_real_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AgainstWallInBox)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
