// The recovery file's cost on the window thread per change: comparing the
// content, copying the program's bytes and handing them to the writer
// thread. The durable write itself runs on the writer thread; its time is
// measured too, for comparison.

#include <benchmark/benchmark.h>
#include <chrono>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "model/editorstate.h"
#include "ui/recovery/RecoveryFile.h"

namespace {

using namespace kerumina;

// Each call sees a different program: the first ActionCell flips between two codes.
void Flip(EditorState& state, int i) {
    state.menus[kMenuMain].actions[0].code = (i & 1) != 0 ? kForwardCode : kStopCode;
}

// What every command pays when nothing changed (a tab click, a scroll).
void BM_NoteWithoutChange(benchmark::State& bench) {
    QTemporaryDir dir;
    RecoveryFile recovery(dir.path());
    EditorState state = MakeStartupState();
    Flip(state, 1);
    recovery.noteChange(state);
    for (auto _ : bench) recovery.noteChange(state);
    recovery.discard();
}
BENCHMARK(BM_NoteWithoutChange);

// A change: compare, copy the bytes, hand them to the writer (which may
// still be writing the one before: the newest replaces what waits).
void BM_NoteChange(benchmark::State& bench) {
    QTemporaryDir dir;
    RecoveryFile recovery(dir.path());
    EditorState state = MakeStartupState();
    int i = 0;
    for (auto _ : bench) {
        Flip(state, ++i);
        recovery.noteChange(state);
    }
    recovery.discard();
}
BENCHMARK(BM_NoteChange);

// A change handed to an idle writer: everything the window thread does for
// one change. Timed by hand around that call only; the writer is drained
// between changes, outside the timing.
void BM_NoteChangeToIdleWriter(benchmark::State& bench) {
    QTemporaryDir dir;
    RecoveryFile recovery(dir.path());
    EditorState state = MakeStartupState();
    int i = 0;
    for (auto _ : bench) {
        Flip(state, ++i);
        const auto begin = std::chrono::steady_clock::now();
        recovery.noteChange(state);
        const auto end = std::chrono::steady_clock::now();
        bench.SetIterationTime(std::chrono::duration<double>(end - begin).count());
        recovery.flush();
    }
    recovery.discard();
}
BENCHMARK(BM_NoteChangeToIdleWriter)->UseManualTime();

// For comparison: one durable write of the file (synced, renamed, folder synced), waited for.
void BM_WriteAndWait(benchmark::State& bench) {
    QTemporaryDir dir;
    RecoveryFile recovery(dir.path());
    EditorState state = MakeStartupState();
    int i = 0;
    for (auto _ : bench) {
        Flip(state, ++i);
        recovery.noteChange(state);
        recovery.flush();
    }
    recovery.discard();
}
BENCHMARK(BM_WriteAndWait)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
