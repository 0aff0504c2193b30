// The hit test runs for every mouse message of a drag; it must stay far
// below a frame's time and allocate nothing.

#include <benchmark/benchmark.h>

#include "model/placement.h"
#include "model/tabrules.h"

namespace {

using namespace kerumina;

// MenuMain with a repeat-start marker at position 2; the repeat marker is
// dragged along the marker row, so all 25 MarkerCells are searched and most
// pass the placement rule.
void BM_DropTargetMarkerRow(benchmark::State& bench) {
    EditorState state = MakeStartupState();
    state.menus[kMenuMain].markers[2] = {kRepeatStartCode, Picture::RepeatStartMarker};
    int x = 0;
    for (auto _ : bench) {
        UpdateDropTarget(state, kRepeatCode, {x, 10, 28, 28});
        benchmark::DoNotOptimize(state.dropTarget);
        x = x >= 590 ? 0 : x + 3;
    }
}
BENCHMARK(BM_DropTargetMarkerRow);

// A basic action dragged over the 24 ActionCells of MenuMain.
void BM_DropTargetActionRow(benchmark::State& bench) {
    EditorState state = MakeStartupState();
    int x = 0;
    for (auto _ : bench) {
        UpdateDropTarget(state, kForwardCode, {x, 49, 55, 55});
        benchmark::DoNotOptimize(state.dropTarget);
        x = x >= 560 ? 0 : x + 3;
    }
}
BENCHMARK(BM_DropTargetActionRow);

}  // namespace

BENCHMARK_MAIN();
