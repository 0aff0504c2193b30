// Whether a plain save would write over a program another editor saved.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "files/durablewrite.h"
#include "files/filestamp.h"
#include "files/loadprogram.h"
#include "files/programfile.h"
#include "tests/files/diskfiles.h"

namespace kerumina {
namespace {

using testing::Bytes;
using testing::Get;
using testing::Put;
using testing::ScratchFolder;

// A program file; `mark` tells programs apart.
Bytes Program(std::uint8_t mark) {
    // Only the last byte varies, so all marked programs have the same size and only their content
    // tells them apart.
    Bytes bytes = RecordFileBytes(ProgramRecord{});
    bytes.back() = mark;
    return bytes;
}

// Sets the file's times a minute back, so that a later write surely moves them.
void AgeFile(const std::string& path) {
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // Both times go back by 60 seconds and lose their fraction. The kernel still sets the inode's
    // change time to the present, which utimensat cannot choose.
    const timespec times[2] = {{st.st_atim.tv_sec - 60, 0}, {st.st_mtim.tv_sec - 60, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// What happens to the file between taking the stamp and comparing, and the state the comparison
// must then give.
struct Case {
    const char* name;
    std::function<void(const ScratchFolder&, const std::string&)> meanwhile;
    DiskState expected;
};

TEST(FileStamp, ChangesMadeElsewhereSinceTheFileWasRead) {
    const Case cases[] = {
        {"untouched", [](auto&, auto&) {}, DiskState::AsRemembered},
        {"touched, content equal",
         [](auto&, const std::string& file) { ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), nullptr, 0), 0); },
         DiskState::AsRemembered},
        {"equal copy renamed over it",
         [](const ScratchFolder& f, const std::string& file) {
             // The rename puts a different inode with the same bytes at the path, so a new file
             // identity alone must not count as a change.
             Put(f / "other", Get(file));
             ASSERT_EQ(::rename((f / "other").c_str(), file.c_str()), 0);
         },
         DiskState::AsRemembered},
        {"another program renamed over it",
         [](const ScratchFolder& f, const std::string& file) {
             // Same size again, but other content, so this rename does count.
             Put(f / "other", Program(2));
             ASSERT_EQ(::rename((f / "other").c_str(), file.c_str()), 0);
         },
         DiskState::ChangedElsewhere},
        {"rewritten in place, same size, time put back",
         [](auto&, const std::string& file) {
             // The times are noted before the rewrite and put back after it. Size, inode and
             // modification time then all match the file as it was, and the change must still be
             // noticed.
             struct stat st {};
             ASSERT_EQ(::stat(file.c_str(), &st), 0);
             Put(file, Program(3));
             const timespec times[2] = {st.st_atim, st.st_mtim};
             ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
         },
         DiskState::ChangedElsewhere},
        {"cut short", [](auto&, const std::string& file) { Put(file, Bytes(100, 1)); }, DiskState::ChangedElsewhere},
        {"deleted", [](auto&, const std::string& file) { ASSERT_EQ(::unlink(file.c_str()), 0); }, DiskState::Gone},
        {"a folder now",
         [](auto&, const std::string& file) {
             // The name is taken again, so this is a change and not the Gone of the case before.
             ASSERT_EQ(::unlink(file.c_str()), 0);
             ASSERT_EQ(::mkdir(file.c_str(), 0700), 0);
         },
         DiskState::ChangedElsewhere},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Once as read by Open, once as written by a save.
        for (const bool written : {false, true}) {
            SCOPED_TRACE(written ? "written" : "read");
            ScratchFolder folder;
            const std::string file = folder / "prog.dat";
            FileStamp stamp;
            // A stamp has two sources, the outcome of a write and the result of a load, and each
            // change is tried against both.
            if (written) {
                const WriteOutcome outcome = WriteFileDurably(file, Program(1));
                ASSERT_TRUE(outcome.ok);
                stamp = outcome.stamp;
            } else {
                Put(file, Program(1));
                const LoadedProgram loaded = LoadProgram(file, ProgramRecord{});
                ASSERT_TRUE(loaded.ok());
                stamp = loaded.stamp;
            }
            ASSERT_TRUE(stamp.known);
            // Either source must give the same stamp as one taken freshly from the path.
            EXPECT_EQ(stamp, StampOfFile(file));
            // Ageing comes after the stamp, so even the untouched case meets a file whose times
            // have moved since. It comes before the change, so a later write gets clearly newer
            // times.
            AgeFile(file);
            c.meanwhile(folder, file);
            EXPECT_EQ(CompareWithDisk(stamp, file), c.expected);
        }
    }
}

TEST(FileStamp, NothingRememberedAsksNothing) {
    ScratchFolder folder;
    Put(folder / "prog.dat", Program(1));
    // A default stamp matches any file, here an existing one, so a document that was never read or
    // saved raises no question.
    EXPECT_EQ(CompareWithDisk(FileStamp{}, folder / "prog.dat"), DiskState::AsRemembered);
}

TEST(FileStamp, ALinkIsComparedByItsTarget) {
    ScratchFolder folder;
    Put(folder / "real.dat", Program(1));
    // The link's text is relative and resolves from the folder the link lies in.
    ASSERT_EQ(::symlink("real.dat", (folder / "link.dat").c_str()), 0);
    const FileStamp stamp = LoadProgram(folder / "link.dat", ProgramRecord{}).stamp;
    EXPECT_EQ(CompareWithDisk(stamp, folder / "link.dat"), DiskState::AsRemembered);
    // Only the target is rewritten. The link itself stays as it was, so a comparison that did not
    // follow it would see no change.
    Put(folder / "real.dat", Program(4));
    EXPECT_EQ(CompareWithDisk(stamp, folder / "link.dat"), DiskState::ChangedElsewhere);
}

}  // namespace
}  // namespace kerumina
