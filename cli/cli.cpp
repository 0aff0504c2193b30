/*
 * Turns a command line into text on one stream, messages on another and an exit status. RunCli
 * hands the arguments to RunCommand, which settles help, version and usage errors before a program
 * file is opened. The file is then loaded over a fresh startup state, and its encoded menus become
 * a listing, hex lines, a dump, a timeline or a simulation trace; check works on the state's
 * working record instead. No state outlives a call, and RunCli has the last word on the status
 * because it alone flushes the output.
 */
#include "cli/cli.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <charconv>

#include "cli/loadfile.h"
#include "files/programcheck.h"
#include "sim/robotsim.h"
#include "transfer/debugdump.h"
#include "transfer/listing.h"
#include "transfer/menubytes.h"
#include "transfer/signal.h"

namespace kerumina {
namespace {

// The default track and the 120 seconds are repeated here as plain text, while Simulate takes them
// from its own literal and from robot::kDefaultLimitSeconds, so a change there has to be made here
// as well.
constexpr const char* kUsage =
    "Usage: kerumina-cli COMMAND [--] FILE...\n"
    "       kerumina-cli --help | --version\n"
    "Reads a Kerumina program file (.dat) as the editor's Open does.\n"
    "A -- ends the options: every argument after it is a FILE, also one that\n"
    "begins with a dash.\n"
    "\n"
    "Commands:\n"
    "  list FILE       the text listing, one line per line of the listing window\n"
    "  bytes FILE      the MenuBytes of MenuMain, MenuSub1 and MenuSub2, one line each\n"
    "  wire FILE       every byte a transfer sends, in wire order, checksums included\n"
    "  dump FILE       the debug dump a transfer writes (CRLF line ends)\n"
    "  timeline FILE   the signal: clock then data colour per tick (W/B), P <ms> per pause\n"
    "  check FILE...   content the editor could never have produced, one line per finding\n"
    "  simulate FILE [--track NAME|PNG] [--seconds N]\n"
    "                  run the program on a simulated track (oval, tee, box or a PNG\n"
    "                  picture, 1 pixel = 1 mm, red = wall; default oval) for at most\n"
    "                  N simulated seconds (default 120): time, x, y, heading and Step\n"
    "                  at each step change, then the final pose\n"
    "\n"
    "Exit status: 0 success (check: every file clean), 1 check found something,\n"
    "2 a file cannot be read or is not a program file, bad usage, or the output\n"
    "cannot be written.\n";

// The bytes 0x20 and 5 give "20 05" and a newline. No bytes give a bare newline, so the bytes
// command prints three lines even when menus are empty.
std::string HexLine(const Bytes& bytes) {
    std::string line;
    for (const std::uint8_t b : bytes) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned>(b));
        if (!line.empty()) line += ' ';
        line += hex;
    }
    return line + '\n';
}

// Any name not tested here falls through to the timeline, so the caller must have rejected unknown
// commands first, as RunCommand does.
std::string Render(const std::string& command, const EditorState& state) {
    const MenuBytes menus = EncodeMenus(state);
    if (command == "list") {
        std::string text;
        for (const std::string& line : ListProgram(menus)) text += line + '\n';
        return text;
    }
    if (command == "bytes") return HexLine(menus.main) + HexLine(menus.sub1) + HexLine(menus.sub2);
    // A transfer of a program with nothing in it sends nothing and writes no dump.
    if (menus.allEmpty()) return {};
    const MenuBytes transmitted = TransmissionBytes(menus);
    if (command == "wire") return HexLine(WireBytes(transmitted));
    if (command == "dump") return DebugDumpText(transmitted);
    return RenderTimeline(RecordSignal(transmitted));  // timeline
}

// A file name as printed: control characters (a newline in a name would split
// the one line) are shown as \xNN, everything else as given.
std::string Printable(const std::string& path) {
    std::string shown;
    for (const char ch : path) {
        // Where char is signed, bytes from 0x80 up would be negative and pass the test for control
        // characters; the cast keeps UTF-8 names readable.
        const auto byte = static_cast<unsigned char>(ch);
        // The backslash is escaped too, as \x5C, so a name that really contains the text \x0A
        // cannot be mistaken for one with a newline.
        if (byte < 0x20 || byte == 0x7F || ch == '\\') {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(byte));
            shown += escape;
        } else {
            shown += ch;
        }
    }
    return shown;
}

// The arguments after the command: options first, then files; "--" ends the
// options. `valued` names the options that take the next argument as value.
struct Arguments {
    // Kept in the order given, repeats included; the reader decides which one counts.
    std::vector<std::pair<std::string, std::string>> options;
    std::vector<std::string> files;
    std::string error;  // a usage error, empty when the arguments parse
};

// Options and files may be mixed. With --track in `valued`, the arguments --track tee a.dat --
// -b.dat give one option with the value tee and the files a.dat and -b.dat. On an error the lists
// hold only what came before it.
Arguments SplitArguments(const std::vector<std::string>& args, const std::vector<std::string>& valued) {
    Arguments parsed;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone dash and an empty argument are too short to be options and count as files.
        // Testing optionsEnded first makes a second "--" a file as well.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            parsed.files.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (std::find(valued.begin(), valued.end(), arg) == valued.end()) {
            parsed.error =
                "unknown option '" + Printable(arg) + "' (put -- before a file name that begins with a dash)";
            return parsed;
        } else if (i + 1 == args.size()) {
            parsed.error = arg + " needs a value";
            return parsed;
        } else {
            // The value is taken as it stands, even if it begins with a dash: --seconds -5 arrives
            // as "-5" and is left for Simulate to reject.
            parsed.options.emplace_back(arg, args[++i]);
        }
    }
    return parsed;
}

bool Load(const std::string& path, EditorState& state, std::ostream& err) {
    const LoadResult result = LoadProgramFile(path, state);
    if (!result.ok) err << "kerumina-cli: " << Printable(path) << ": " << result.reason << '\n';
    return result.ok;
}

// An unreadable file does not stop the loop, so the findings of the files after it are still
// printed.
int Check(const std::vector<std::string>& files, std::ostream& out, std::ostream& err) {
    bool unreadable = false;
    bool found = false;
    for (const std::string& path : files) {
        // Made anew for each file, so nothing loaded from one can show up in the findings of the
        // next.
        EditorState state = MakeStartupState();
        if (!Load(path, state, err)) {
            unreadable = true;
            continue;
        }
        for (const std::string& finding : CheckProgram(state.workingRecord())) {
            out << Printable(path) << ": " << finding << '\n';
            found = true;
        }
    }
    // An unreadable file outranks findings: with one of each, the status is kExitBadInput.
    return unreadable ? kExitBadInput : found ? kExitFindings : kExitOk;
}

// Returns the status so that callers can report and leave in one statement; nothing is written to
// the normal output.
int UsageError(const std::string& message, std::ostream& err) {
    err << "kerumina-cli: " << message << "\nTry 'kerumina-cli --help'.\n";
    return kExitBadInput;
}

// simulate FILE [--track NAME|PNG] [--seconds N], options in any order.
int Simulate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const Arguments parsed = SplitArguments(args, {"--track", "--seconds"});
    if (!parsed.error.empty()) return UsageError(parsed.error, err);
    if (parsed.files.size() != 1) return UsageError("simulate takes exactly one FILE", err);
    const std::string& file = parsed.files[0];
    std::string trackName = "oval";
    int seconds = robot::kDefaultLimitSeconds;
    constexpr int kMaxSeconds = 24 * 3600;
    // A repeated option overwrites the earlier one, so the last --track or --seconds counts.
    for (const auto& [option, value] : parsed.options) {
        if (option == "--track") {
            trackName = value;
            continue;
        }
        long parsedSeconds = -1;
        const char* const end = value.data() + value.size();
        const auto [stop, error] = std::from_chars(value.data(), end, parsedSeconds);
        // The stop test rejects trailing text such as "12x"; an empty value, a leading plus and a
        // number too big for long come back as errors. The range is checked while the value is
        // still a long, so the cast to int below cannot lose anything.
        if (error != std::errc() || stop != end || parsedSeconds < 0 || parsedSeconds > kMaxSeconds)
            return UsageError("--seconds takes a whole number from 0 to 86400", err);
        seconds = static_cast<int>(parsedSeconds);
    }

    EditorState state = MakeStartupState();
    if (!Load(file, state, err)) return kExitBadInput;
    Track track;
    // Built-in names are tried first, so a picture file named just oval is not read.
    if (IsBuiltInTrack(trackName)) {
        track = BuiltInTrack(trackName);
    } else {
        TrackResult loaded = LoadTrackPng(trackName);
        if (!loaded.ok) {
            err << "kerumina-cli: " << Printable(trackName) << ": not a track name or a readable PNG (" << loaded.error
                << ")\n";
            return kExitBadInput;
        }
        track = std::move(loaded.track);
    }
    const MenuBytes menus = EncodeMenus(state);
    RobotSim sim(menus, track, track.startPose, seconds);
    sim.run();
    // The trace is written after the run has ended, so a long simulation prints nothing until
    // then.
    out << FormatTrace(sim, menus);
    return kExitOk;
}

int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) return UsageError("no command given", err);
    const std::string& command = args[0];
    // Help and version are answered before the other arguments are split, so whatever follows them
    // is ignored.
    if (command == "--help" || command == "-h" || command == "help") {
        out << kUsage;
        return kExitOk;
    }
    if (command == "--version") {
        out << "kerumina-cli " KERUMINA_VERSION "\n";
        return kExitOk;
    }
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (command == "simulate") return Simulate(rest, out, err);
    // Tested before the arguments are split, so a mistyped command is reported as such and not as
    // an unknown option. A new command needs an entry here and a branch in Render.
    if (command != "check" && command != "list" && command != "bytes" && command != "wire" && command != "dump" &&
        command != "timeline")
        return UsageError("unknown command '" + Printable(command) + "'", err);
    // With no valued options, every option is an error for these commands; only "--" is accepted.
    const Arguments parsed = SplitArguments(rest, {});
    if (!parsed.error.empty()) return UsageError(parsed.error, err);
    if (command == "check") {
        if (parsed.files.empty()) return UsageError("check needs at least one FILE", err);
        return Check(parsed.files, out, err);
    }
    if (parsed.files.size() != 1) return UsageError(command + " takes exactly one FILE", err);

    EditorState state = MakeStartupState();
    if (!Load(parsed.files[0], state, err)) return kExitBadInput;
    out << Render(command, state);
    return kExitOk;
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Clears what earlier calls left behind, so that a zero after a failed flush means that no
    // reason is known.
    errno = 0;
    const int status = RunCommand(args, out, err);
    // A full disk or a closed pipe shows only here; the output is then
    // incomplete, whatever the command found.
    out.flush();
    if (!out) {
        // Copied before anything is written to err, since those writes may change errno.
        const int error = errno;
        err << "kerumina-cli: cannot write the output";
        if (error != 0) err << ": " << std::strerror(error);
        err << '\n';
        // Replaces the command's own status, so a check that found something also ends this way
        // when its findings could not be written.
        return kExitBadInput;
    }
    return status;
}

}  // namespace kerumina
