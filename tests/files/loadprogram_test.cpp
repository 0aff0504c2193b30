// The one way a program file is read from disk: what each kind of path gives,
// and that the working record is touched only through the result.
#include "files/loadprogram.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "model/placement.h"
#include "model/record.h"
#include "tests/files/diskfiles.h"

namespace kerumina {
namespace {

using testing::Bytes;

// The startup program with one Forward action placed in it. Each call builds the same bytes, so
// the test can produce the expected content again without keeping it.
Bytes ComposedBytes() {
    EditorState state = MakeStartupState();
    // DropOnTarget takes its place from the state, so the target is set before the call.
    state.dropTarget = {0, 0, Row::Action};
    DropOnTarget(state, kForwardCode, Picture::Forward);
    return ProgramFileBytes(state);
}

// One row per kind of path. The content field is compared only when the failure is BadContent; in
// the other rows it is a filler.
struct Case {
    const char* name;
    // Makes the thing at `path` in `folder`.
    void (*make)(const testing::ScratchFolder& folder, const std::string& path);
    LoadRules rules;
    LoadFailure failure;
    ReadResult content;
};

// Under these rules the table expects a link and a file longer than a program to be refused, both
// of which the default rules accept.
LoadRules Strict() { return {false, true}; }

const Case kCases[] = {
    {"program", [](const auto&, const std::string& p) { testing::Put(p, ComposedBytes()); }, {}, LoadFailure::None,
     ReadResult::Ok},
    {"program read strictly", [](const auto&, const std::string& p) { testing::Put(p, ComposedBytes()); }, Strict(),
     LoadFailure::None, ReadResult::Ok},
    {"longer: the rest ignored", [](const auto&, const std::string& p) {
         Bytes b = ComposedBytes();
         // One byte more than a program; the default rules must read the front part and succeed.
         b.push_back(0);
         testing::Put(p, b);
     }, {}, LoadFailure::None, ReadResult::Ok},
    {"longer, read strictly", [](const auto&, const std::string& p) {
         Bytes b = ComposedBytes();
         // The same bytes under strict rules: the signature is intact, yet the extra byte alone
         // makes the verdict BadSignature.
         b.push_back(0);
         testing::Put(p, b);
     }, Strict(), LoadFailure::BadContent, ReadResult::BadSignature},
    {"cut short", [](const auto&, const std::string& p) {
         Bytes b = ComposedBytes();
         // 600 bytes still hold the whole signature, so the verdict is TooShort. The empty file
         // further down lacks it and gives BadSignature.
         b.resize(600);
         testing::Put(p, b);
     }, {}, LoadFailure::BadContent, ReadResult::TooShort},
    {"garbage", [](const auto&, const std::string& p) { testing::Put(p, testing::Text("not a program\n")); }, {},
     LoadFailure::BadContent, ReadResult::BadSignature},
    {"empty", [](const auto&, const std::string& p) { testing::Put(p, {}); }, {}, LoadFailure::BadContent,
     ReadResult::BadSignature},
    {"missing", [](const auto&, const std::string&) {}, {}, LoadFailure::Missing, ReadResult::Ok},
    {"below a file", [](const auto& f, const std::string&) { testing::Put(f / "file", {}); }, {},
     LoadFailure::Missing, ReadResult::Ok},
    {"folder", [](const auto&, const std::string& p) { ::mkdir(p.c_str(), 0700); }, {}, LoadFailure::Folder,
     ReadResult::Ok},
    {"pipe", [](const auto&, const std::string& p) { ::mkfifo(p.c_str(), 0600); }, {}, LoadFailure::NotRegular,
     ReadResult::Ok},
    {"link to a program, followed", [](const auto& f, const std::string& p) {
         testing::Put(f / "target.dat", ComposedBytes());
         ::symlink((f / "target.dat").c_str(), p.c_str());
     }, {}, LoadFailure::None, ReadResult::Ok},
    {"link to a program, not followed", [](const auto& f, const std::string& p) {
         // The target is a good program, so only the link itself can be the reason for the
         // refusal.
         testing::Put(f / "target.dat", ComposedBytes());
         ::symlink((f / "target.dat").c_str(), p.c_str());
     }, Strict(), LoadFailure::NotRegular, ReadResult::Ok},
    {"link to a pipe", [](const auto& f, const std::string& p) {
         ::mkfifo((f / "pipe").c_str(), 0600);
         ::symlink((f / "pipe").c_str(), p.c_str());
     }, {}, LoadFailure::NotRegular, ReadResult::Ok},
};

TEST(LoadProgram, EachKindOfPathGivesItsReason) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        testing::ScratchFolder folder;
        // This case needs a path whose parent is a regular file. The system then reports a
        // different error than for an absent name, and both must come out as Missing.
        const std::string path = std::string(c.name) == "below a file" ? folder / "file/x.dat" : folder / "x.dat";
        c.make(folder, path);
        const ProgramRecord working = MakeStartupState().workingRecord();
        // A plain blocking open of a pipe without a writer would wait forever, so in the pipe
        // cases a wrong order of checks shows up as a hanging test.
        const LoadedProgram loaded = LoadProgram(path, working, c.rules);
        EXPECT_EQ(loaded.failure, c.failure);
        if (c.failure == LoadFailure::BadContent) {
            EXPECT_EQ(loaded.content, c.content);
        }
        // The expected record starts from the same startup record as the working one, because a
        // read leaves entries that the file does not store as they were.
        EditorState expected = MakeStartupState();
        if (c.failure == LoadFailure::None) {
            ReadProgramFile(ComposedBytes(), expected.workingRecord());
            // Records are compared in their file form, so only what a file stores takes part.
            EXPECT_EQ(RecordFileBytes(loaded.record), RecordFileBytes(expected.workingRecord()));
        }
    }
}

// A file the user may not read: the system's own reason. Root reads anything,
// so this case says nothing when the tests run as root.
TEST(LoadProgram, UnreadableFileGivesTheSystemsReason) {
    if (::geteuid() == 0) GTEST_SKIP() << "root may read a file of mode 000";
    testing::ScratchFolder folder;
    testing::Put(folder / "x.dat", ComposedBytes());
    ::chmod((folder / "x.dat").c_str(), 0);
    const LoadedProgram loaded = LoadProgram(folder / "x.dat", MakeStartupState().workingRecord());
    EXPECT_EQ(loaded.failure, LoadFailure::Unreadable);
    // This is the system's text for EACCES in the default locale.
    EXPECT_EQ(loaded.reason, "Permission denied");
}

// A strict read refuses a file of another size before opening it.
TEST(LoadProgram, StrictReadRefusesOtherSizesUnopened) {
    testing::ScratchFolder folder;
    Bytes bytes = ComposedBytes();
    // The first 739 bytes remain a valid program and zeros follow, so nothing but the size can
    // cause the refusal.
    bytes.resize(2000, 0);
    testing::Put(folder / "x.dat", bytes);
    ::chmod((folder / "x.dat").c_str(), 0);  // could not be opened by a user other than root
    const LoadedProgram loaded = LoadProgram(folder / "x.dat", MakeStartupState().workingRecord(), Strict());
    // For a user other than root an attempt to open the file would end as Unreadable. BadContent
    // shows that the size was judged first.
    EXPECT_EQ(loaded.failure, LoadFailure::BadContent);
    EXPECT_TRUE(loaded.longer);
}

}  // namespace
}  // namespace kerumina
