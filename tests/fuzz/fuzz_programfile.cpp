// Feeds arbitrary bytes through everything an Open sets going (the reader, the
// rebuild of the window state, the encoder, the listing) and through what the
// command-line tool adds (dump, signal, check, a short simulation). Any crash, sanitizer report or
// broken round trip is a finding.

#include <cstddef>
#include <cstdint>
#include <span>

#include "files/programcheck.h"
#include "files/programfile.h"
#include "model/record.h"
#include "sim/robotsim.h"
#include "sim/track.h"
#include "transfer/debugdump.h"
#include "transfer/listing.h"
#include "transfer/menubytes.h"
#include "transfer/signal.h"

using namespace kerumina;

namespace {

void Require(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    EditorState state = MakeStartupState();
    const ProgramRecord before = state.workingRecord();
    const ReadResult result = ReadProgramFile(std::span(data, size), state.workingRecord());
    if (result != ReadResult::Ok) {
        Require(state.workingRecord() == before);
        return 0;
    }
    RefreshFromRecord(state, /*fromUndo=*/false);

    // Whatever the file held, the window keeps its codes, presets and count
    // exactly, and a save writes them back unchanged.
    const ProgramRecord read = state.workingRecord();
    const ProgramRecord saved = CaptureRecord(state, /*packAllPlaces=*/true);
    Require(saved.timePresets == read.timePresets);
    Require(saved.repeatCount == read.repeatCount);
    for (int m = 0; m < kMenuCount; ++m) {
        const ConstRecordMenu a = MenuOf(read, m);
        const ConstRecordMenu b = MenuOf(saved, m);
        for (std::size_t i = 0; i < a.markers.size(); ++i) Require(a.markers[i] == b.markers[i]);
        for (std::size_t i = 0; i < a.actions.size(); ++i) {
            Require(a.actions[i] == b.actions[i]);
            Require(a.conditions[i] == b.conditions[i]);
            Require((a.values[i] & 0xFF) == (b.values[i] & 0xFF));
        }
    }
    Require(ProgramFileBytes(state).size() == kProgramFileSize);

    const MenuBytes encoded = EncodeMenus(state);
    (void)ListProgram(encoded);
    const MenuBytes menus = TransmissionBytes(encoded);
    (void)WireBytes(menus);
    // What kerumina-cli adds on top: the dump, the signal and the check.
    (void)DebugDumpText(menus);
    const std::vector<SignalStep> steps = RecordSignal(menus);
    Require(!steps.empty() && steps.back().kind == SignalStep::Kind::End);
    (void)RenderTimeline(steps);
    (void)CheckProgram(read);

    // A few simulated seconds in the walled box: any program, calls and
    // repeats included, must end within its time limit.
    static const Track box = BuiltInTrack("box");
    RobotSim sim(encoded, box, box.startPose, /*limitSeconds=*/2);
    sim.run();
    Require(sim.finished() && sim.ticks() <= 2 * 1000 / robot::kTickMs + 1);
    return 0;
}
