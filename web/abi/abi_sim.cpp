// The simulation window's part of the facade: one SimRun over the program
// the session holds when the window opens. Like the rest of the facade it
// decides nothing: the run, its pacing, its words and the Track built from a
// picture's pixels are the core's. Texts and pixels come back through the
// simulator's own buffer, kerumina_sim_out() and kerumina_sim_out_size().
#include <cstdio>
#include <memory>
#include <string>

#include "model/editsession.h"
#include "sim/simrun.h"
#include "sim/simwords.h"
#include "transfer/menubytes.h"
#include "web/abi/abi_shared.h"
#include "web/abi/kerumina_abi.h"

using namespace kerumina;


namespace {

std::unique_ptr<SimRun> run;
std::string out;

void Text(const std::string& value) {
    out += '"';
    for (const char c : value) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    out += '"';
}
void Key(const char* name) {
    if (out.back() != '{') out += ',';
    Text(name);
    out += ':';
}
// Doubles to the last bit, so the page shows exactly what the core computed.
void Number(double value) {
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.17g", value);
    out += digits;
}
void Point(double x, double y) {
    out += '[';
    Number(x);
    out += ',';
    Number(y);
    out += ']';
}

}  // namespace

extern "C" {

const char* KERUMINA_EXPORT(kerumina_sim_out)(void) { return out.data(); }
size_t KERUMINA_EXPORT(kerumina_sim_out_size)(void) { return out.size(); }

// Opens the run on the session's program, on the oval, and writes the
// window's words, its tracks and its list rows (JSON).
void KERUMINA_EXPORT(kerumina_sim_open)(void) {
    run = std::make_unique<SimRun>(EncodeMenus(AbiSession().state()));
    out = "{";
    Key("title");
    Text(simwords::kTitle);
    Key("tracks");
    out += '[';
    for (std::size_t i = 0; i < simwords::kTrackNames.size(); ++i) {
        if (i) out += ',';
        Text(simwords::kTrackNames[i]);
    }
    out += ']';
    const std::pair<const char*, const char*> words[] = {
        {"openPicture", simwords::kOpenPicture},
        {"openPictureTitle", simwords::kOpenPictureTitle},
        {"unreadable", simwords::kUnreadablePicture},
        {"run", simwords::kRun},
        {"pause", simwords::kPause},
        {"step", simwords::kStep},
        {"reset", simwords::kReset},
        {"touch", simwords::kTouch},
        {"speed1", simwords::kSpeed1},
        {"speed4", simwords::kSpeed4},
        {"close", simwords::kClose},
    };
    for (const auto& [name, text] : words) {
        Key(name);
        Text(text);
    }
    Key("rows");
    out += '[';
    for (const SimListRow& row : SimListRows(run->menus())) {
        if (out.back() != '[') out += ',';
        out += '[';
        Text(row.text);
        out += ',' + std::to_string(row.step.menu) + ',' + std::to_string(row.step.entry) + ']';
    }
    out += "]}";
}

void KERUMINA_EXPORT(kerumina_sim_close)(void) { run.reset(); }

// A built-in track by its place in the track choice.
void KERUMINA_EXPORT(kerumina_sim_use_track)(int index) {
    run->useTrack(BuiltInTrack(BuiltInTrackNames().at(static_cast<std::size_t>(index))));
}

// A picture the page decoded: 8-bit RGBA rows without gaps. 0 when it is
// the track now; otherwise the reason is in the buffer.
int KERUMINA_EXPORT(kerumina_sim_use_picture)(int width, int height, const uint8_t* rgba) {
    out = TrackSizeProblem(width, height);
    if (!out.empty()) return -1;
    run->useTrack(TrackFromRgba(width, height, rgba, static_cast<std::size_t>(width) * 4));
    return 0;
}

// The floor as the window paints it: width x height RGBA pixels.
void KERUMINA_EXPORT(kerumina_sim_floor)(void) {
    const std::vector<std::uint8_t> rgba = FloorPicture(run->track());
    out.assign(rgba.begin(), rgba.end());
}

// What the window shows now (JSON).
void KERUMINA_EXPORT(kerumina_sim_state)(void) {
    const RobotSim& sim = run->sim();
    const Pose pose = sim.pose();
    out = "{";
    Key("size");
    Point(run->track().width(), run->track().height());
    Key("pose");
    out += '[';
    Number(pose.x);
    out += ',';
    Number(pose.y);
    out += ',';
    Number(pose.heading);
    out += ']';
    Key("body");
    out += '[';
    for (const FloorPoint& p : BodyCornersAt(pose)) {
        if (out.back() != '[') out += ',';
        Point(p.x, p.y);
    }
    out += ']';
    const FloorPoint left = LeftSensorAt(pose), right = RightSensorAt(pose);
    Key("sensors");
    out += '[';
    Point(left.x, left.y);
    out += ',';
    Point(right.x, right.y);
    out += ']';
    Key("black");
    out += std::string("[") + (sim.leftReading() < sim.threshold() ? "true" : "false") + ',' +
           (sim.rightReading() < sim.threshold() ? "true" : "false") + ']';
    Key("bumper");
    out += sim.bumperTouching() ? "true" : "false";
    Key("running");
    out += run->running() ? "true" : "false";
    Key("finished");
    out += sim.finished() ? "true" : "false";
    Key("placeable");
    out += run->carPlaceable() ? "true" : "false";
    Key("ticks");
    out += std::to_string(sim.ticks());
    Key("seconds");
    Number(sim.seconds());
    Key("step");
    out += '[' + std::to_string(run->shownStep().menu) + ',' + std::to_string(run->shownStep().entry) + ']';
    Key("trail");
    out += std::to_string(run->trail().size());
    Key("status");
    Text(run->status());
    out += '}';
}

// The trail's points from `from` on (JSON), for the page to add to its path.
void KERUMINA_EXPORT(kerumina_sim_trail)(int from) {
    out = "[";
    const auto& trail = run->trail();
    for (std::size_t i = from < 0 ? 0 : static_cast<std::size_t>(from); i < trail.size(); ++i) {
        if (out.back() != '[') out += ',';
        Point(trail[i].x, trail[i].y);
    }
    out += ']';
}

int KERUMINA_EXPORT(kerumina_sim_start)(void) { return run->start() ? 1 : 0; }
void KERUMINA_EXPORT(kerumina_sim_pause)(void) { run->pause(); }
void KERUMINA_EXPORT(kerumina_sim_step)(void) { run->stepToNextStep(); }
void KERUMINA_EXPORT(kerumina_sim_reset)(void) { run->restart(); }
void KERUMINA_EXPORT(kerumina_sim_touch)(void) { run->pressTouch(); }
void KERUMINA_EXPORT(kerumina_sim_speed)(int speed) { run->setSpeed(speed); }
int KERUMINA_EXPORT(kerumina_sim_place)(double x, double y, double heading) {
    return run->placeCar({x, y, heading}) ? 1 : 0;
}
// The wheel over the car before a run: notches to the left (negative: right).
int KERUMINA_EXPORT(kerumina_sim_turn)(int notches) {
    return run->placeCar(TurnedCar(run->sim().pose(), notches)) ? 1 : 0;
}
// A frame of the display, `elapsedMs` after the one before: the ticks it advanced.
int KERUMINA_EXPORT(kerumina_sim_frame)(double elapsedMs) { return run->frame(elapsedMs); }
// A fixed number of ticks, whatever the clock says (what the tests drive).
void KERUMINA_EXPORT(kerumina_sim_advance)(int ticks) { run->advance(ticks); }

}  // extern "C"
