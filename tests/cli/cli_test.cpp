// kerumina-cli against hand-derived outputs: one folder per program under
// cases/, one expected file per command ("@FILE@" stands for the path).

#include "cli/cli.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "transfer/menubytes.h"

namespace kerumina {
namespace {

namespace fs = std::filesystem;

// The folder comes from the build as a string literal.
const fs::path kCases = KERUMINA_CLI_CASES;

struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the command line inside the test process, with string streams in place of the real ones.
// The arguments start at the command, without a program name.
CliRun Cli(std::vector<std::string> args) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunCli(args, out, err);
    return {status, out.str(), err.str()};
}

// Binary mode keeps the bytes of program.dat as they are. A file that cannot be opened reads as an
// empty string.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The search resumes behind the inserted text, so a replacement that contains the pattern is not
// replaced again. The pattern must not be empty, since an empty one matches everywhere and the
// loop would not end.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

struct GoldenCase {
    std::string program;
    std::string command;
    int status;
};

class CliGolden : public ::testing::TestWithParam<GoldenCase> {};

// The command's name also picks the expected file, for example list.txt. Standard error must stay
// empty even where check exits with 1 for its findings.
TEST_P(CliGolden, PrintsTheExpectedOutput) {
    const GoldenCase& c = GetParam();
    const std::string file = (kCases / c.program / "program.dat").string();
    const CliRun run = Cli({c.command, file});
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, Replace(ReadText(kCases / c.program / (c.command + ".txt")), "@FILE@", file));
}

// Three programs times five commands, three cases for the foreign program and one simulation: 19
// in all.
std::vector<GoldenCase> AllGoldenCases() {
    std::vector<GoldenCase> cases;
    for (const char* program : {"worked-example", "empty", "sub-menus-called-twice"})
        for (const char* command : {"list", "bytes", "wire", "dump", "check"}) cases.push_back({program, command, 0});
    for (const char* command : {"bytes", "wire"}) cases.push_back({"foreign", command, 0});
    cases.push_back({"foreign", "check", 1});
    // The run on the oval for the default 120 s; the browser's run is checked against it.
    cases.push_back({"worked-example", "simulate", 0});
    return cases;
}

// GoogleTest allows letters, digits and underscores in these names, so dashes are replaced:
// "worked-example" with "list" becomes worked_example_list.
INSTANTIATE_TEST_SUITE_P(Cases, CliGolden, ::testing::ValuesIn(AllGoldenCases()), [](const auto& info) {
    std::string name = info.param.program + "_" + info.param.command;
    for (char& ch : name)
        if (ch == '-') ch = '_';
    return name;
});

// The signal as the transmitter's tables describe it, built from the bytes of
// the wire output: an oracle independent of the sequencer.
std::string ExpectedTimeline(const std::string& wireLine) {
    std::vector<int> wire;
    std::istringstream hex(wireLine);
    for (std::string b; hex >> b;) wire.push_back(std::stoi(b, nullptr, 16));

    std::string out;
    // Both patches start black; row keeps the latest colours, and a 0 leaves that patch unchanged.
    // A row is written even when nothing changes, so the opening separator gives BB, BB, WB, WW.
    char clock = 'B';
    char data = 'B';
    auto row = [&](char c, char d) {
        if (c) clock = c;
        if (d) data = d;
        out += {clock, data, '\n'};
    };
    auto separator = [&] { row('B', 0), row(0, 'B'), row('W', 0), row(0, 'W'); };
    auto start = [&] { row('B', 'W'), row('W', 0), row(0, 'B'), row('B', 0); };
    // Highest bit first, three rows a bit: data is set, then the clock goes white and back to
    // black. A byte thus takes 24 rows.
    auto byte = [&](int b) {
        for (int bit = 7; bit >= 0; --bit) row(0, (b >> bit) & 1 ? 'W' : 'B'), row('W', 0), row('B', 0);
    };
    // Wire: 03 T2 02 T1 01 TM; each header starts a menu.
    std::vector<std::vector<int>> menus;
    // The next header expected is 3, then 2, then 1, and its first appearance opens a new menu.
    // The first byte must therefore be 03, or there is no menu to append to. Once three menus
    // exist, all further bytes belong to the last.
    for (int b : wire) {
        if (menus.size() < 3 && b == 3 - static_cast<int>(menus.size())) menus.push_back({b});
        else menus.back().push_back(b);
    }
    separator();
    for (std::size_t m = 0; m < menus.size(); ++m) {
        start();
        for (int b : menus[m]) byte(b);
        separator();
        // A pause follows the first two menus, not the last. The header is not counted, so an
        // empty sub menu gives (20 - 0) * 4, the line "P 80".
        if (m < 2) out += "P " + std::to_string((20 - static_cast<int>(menus[m].size() - 1)) * 4) + "\n";
    }
    row('W', 0), row(0, 'B');
    return out;
}

class CliTimeline : public ::testing::TestWithParam<std::string> {};

TEST_P(CliTimeline, FollowsThePatternsAndBitsOfTheWireBytes) {
    const std::string file = (kCases / GetParam() / "program.dat").string();
    const CliRun wire = Cli({"wire", file});
    const CliRun timeline = Cli({"timeline", file});
    // Fatal, because the expected signal is built from this output.
    ASSERT_EQ(wire.status, 0);
    EXPECT_EQ(timeline.status, 0);
    EXPECT_EQ(timeline.out, ExpectedTimeline(wire.out));
}

INSTANTIATE_TEST_SUITE_P(Cases, CliTimeline, ::testing::Values("worked-example", "sub-menus-called-twice", "foreign"),
                         [](const auto& info) { return Replace(info.param, "-", "_"); });

TEST(CliTimeline, WorkedExampleHasTheDocumentedLength) {
    const CliRun run = Cli({"timeline", (kCases / "worked-example" / "program.dat").string()});
    // 102 + 24 x 11 ticks and the two pauses after the empty sub menus.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 366 + 2);
    EXPECT_EQ(run.out.substr(0, 12), "BB\nBB\nWB\nWW\n");
}

// Not even the separators are sent. ExpectedTimeline would still write them, so this program is
// tested here and not among the instances above.
TEST(CliTimeline, EmptyProgramSendsNothing) {
    const CliRun run = Cli({"timeline", (kCases / "empty" / "program.dat").string()});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
}

// Gives each test a fresh folder of valid and broken inputs. The process id in its name keeps test
// processes running side by side apart.
class CliBadInput : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("kerumina-cli-test-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        const std::string valid = ReadText(kCases / "worked-example" / "program.dat");
        // The 13 replaced characters keep the length, so nothing but the letter case of the
        // signature differs.
        Write("lower.dat", "tesvorin v1.0" + valid.substr(13));
        // One byte short of the 739 that a program file needs, with its signature intact.
        Write("short.dat", valid.substr(0, 738));
        Write("empty.dat", "");
        // Both too short and without a full signature; the signature is the reason expected.
        Write("text.dat", "Tesvorin V1.");
        Write("valid.dat", valid);
        Write("foreign.dat", ReadText(kCases / "foreign" / "program.dat"));
        fs::create_directory(dir_ / "folder.dat");
        // Opening a pipe without a writer for reading normally blocks, so a command has to look at
        // the file type first or this test would hang.
        ASSERT_EQ(::mkfifo((dir_ / "pipe.dat").c_str(), 0600), 0);
    }
    void TearDown() override { fs::remove_all(dir_); }
    void Write(const std::string& name, const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the bytes are on file before
        // a command reads them.
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    fs::path dir_;
};

TEST_F(CliBadInput, EveryCommandRefusesWithOneLineNamingFileAndReason) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"missing.dat", "no such file"},
        {"folder.dat", "is a folder"},
        {"pipe.dat", "not a regular file"},
        {"lower.dat", "not a program file (bad signature)"},
        {"text.dat", "not a program file (bad signature)"},
        {"empty.dat", "not a program file (bad signature)"},
        {"short.dat", "not a program file (shorter than 739 bytes)"},
    };
    for (const auto& [name, reason] : cases) {
        // Seven files times six commands make 42 runs, hence the command and name in each failure
        // message.
        for (const char* command : {"list", "bytes", "wire", "dump", "timeline", "check"}) {
            const CliRun run = Cli({command, Path(name)});
            EXPECT_EQ(run.status, kExitBadInput) << command << " " << name;
            EXPECT_EQ(run.out, "") << command << " " << name;
            EXPECT_EQ(run.err, "kerumina-cli: " + Path(name) + ": " + reason + "\n") << command << " " << name;
        }
    }
}

TEST_F(CliBadInput, CheckGoesOnPastBadFilesAndReportsTheWorstStatus) {
    const CliRun clean = Cli({"check", Path("valid.dat"), Path("valid.dat")});
    EXPECT_EQ(clean.status, kExitOk);
    EXPECT_EQ(clean.out, "");

    const CliRun found = Cli({"check", Path("valid.dat"), Path("foreign.dat")});
    EXPECT_EQ(found.status, kExitFindings);
    EXPECT_EQ(found.out, Replace(ReadText(kCases / "foreign" / "check.txt"), "@FILE@", Path("foreign.dat")));

    // The missing file stands between two readable ones and the last file is valid, so the status
    // can come neither from stopping early nor from the last file alone.
    const CliRun mixed = Cli({"check", Path("foreign.dat"), Path("missing.dat"), Path("valid.dat")});
    EXPECT_EQ(mixed.status, kExitBadInput);
    EXPECT_EQ(mixed.out, found.out);
    EXPECT_EQ(mixed.err, "kerumina-cli: " + Path("missing.dat") + ": no such file\n");
}

// The newline becomes \x0A and the backslash itself \x5C, so a name that really contains the
// characters \x cannot be mistaken for an escape.
TEST(CliNames, ControlCharactersInANameKeepTheErrorOnOneLine) {
    const CliRun run = Cli({"list", "/no/such\nname\\x.dat"});
    EXPECT_EQ(run.status, kExitBadInput);
    EXPECT_EQ(run.err, "kerumina-cli: /no/such\\x0Aname\\x5Cx.dat: no such file\n");
}

TEST(CliUsage, HelpAndBadUsage) {
    const CliRun help = Cli({"--help"});
    EXPECT_EQ(help.status, kExitOk);
    for (const char* command : {"list", "bytes", "wire", "dump", "timeline", "check"})
        EXPECT_NE(help.out.find(std::string("  ") + command + " FILE"), std::string::npos) << command;

    const std::string file = (kCases / "empty" / "program.dat").string();
    // In order: no command, an unknown one, list without a file, list with two, check without any,
    // and an empty command.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {}, {"frobnicate", file}, {"list"}, {"list", file, file}, {"check"}, {""}}) {
        const CliRun run = Cli(args);
        EXPECT_EQ(run.status, kExitBadInput) << ::testing::PrintToString(args);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("kerumina-cli: "), std::string::npos);
    }
}

// The executable itself, where its streams and its arguments matter: a full
// disk on standard output, --version, and -- before names with a dash.
struct ExecutableCase {
    std::string name;
    std::string args;  // for the shell, run in a folder holding -dash.dat
    // When this names a device, the expected output below is not compared.
    std::string stdoutTo;  // "" for a file that is read back
    int status;
    std::string out;
    std::string err;
};

class CliExecutable : public ::testing::TestWithParam<ExecutableCase> {};

TEST_P(CliExecutable, ExitsAndWritesAsExpected) {
    const ExecutableCase& c = GetParam();
    // Tests in one process share this folder name, and a fatal failure returns before the folder
    // is removed; hence the copies may overwrite what is there.
    const fs::path dir = fs::temp_directory_path() / ("kerumina-cli-exe-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::copy_file(kCases / "worked-example" / "program.dat", dir / "-dash.dat", fs::copy_options::overwrite_existing);
    fs::copy_file(kCases / "foreign" / "program.dat", dir / "-foreign.dat", fs::copy_options::overwrite_existing);
    const std::string outFile = (dir / "out.txt").string();
    // Changing into the folder lets the file names begin with a dash, as a full path would not.
    // The path macro must be a string literal, since it is joined to its neighbours.
    const std::string command = "cd '" + dir.string() + "' && '" KERUMINA_CLI_PATH "' " + c.args + " >" +
                                (c.stdoutTo.empty() ? outFile : c.stdoutTo) + " 2>err.txt";
    const int raw = std::system(command.c_str());
    // The exit status has a meaning only if the shell ended normally.
    ASSERT_TRUE(WIFEXITED(raw)) << command;
    EXPECT_EQ(WEXITSTATUS(raw), c.status) << command;
    if (c.stdoutTo.empty()) {
        EXPECT_EQ(ReadText(outFile), c.out) << command;
    }
    EXPECT_EQ(ReadText(dir / "err.txt"), c.err) << command;
    fs::remove_all(dir);
}

// Writes to /dev/full fail with ENOSPC, and this is its English message. The expected status is
// then 2, even for --help and for findings.
const std::string kFull = "kerumina-cli: cannot write the output: No space left on device\n";
// One line per menu: ten bytes for the main menu, then two empty lines for the empty sub menus.
const std::string kDashBytes = "20 08 91 0A 22 05 14 14 15 05\n\n\n";

// With --seconds 0 the simulation still prints its first step and the end line, both at the oval's
// start pose of 600, 650 and heading 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliExecutable,
    ::testing::Values(
        ExecutableCase{"list_to_full_disk", "list -- -dash.dat", "/dev/full", 2, "", kFull},
        ExecutableCase{"check_findings_to_full_disk", "check -- -foreign.dat", "/dev/full", 2, "", kFull},
        ExecutableCase{"help_to_full_disk", "--help", "/dev/full", 2, "", kFull},
        ExecutableCase{"version", "--version", "", 0, "kerumina-cli " KERUMINA_VERSION "\n", ""},
        ExecutableCase{"dash_name_after_double_dash", "bytes -- -dash.dat", "", 0, kDashBytes, ""},
        ExecutableCase{"check_dash_names_after_double_dash", "check -- -dash.dat -dash.dat", "", 0, "", ""},
        ExecutableCase{"dash_name_without_double_dash", "bytes -dash.dat", "", 2, "",
                       "kerumina-cli: unknown option '-dash.dat' (put -- before a file name that begins with a "
                       "dash)\nTry 'kerumina-cli --help'.\n"},
        ExecutableCase{"simulate_options_then_double_dash", "simulate --seconds 0 -- -dash.dat", "", 0,
                       "time_s x_mm y_mm heading_deg step\n0.00 600.0 650.0 0.0 main:01 sensor reference\n"
                       "0.00 600.0 650.0 0.0 end (time limit)\n",
                       ""}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace kerumina
