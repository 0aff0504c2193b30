// Saving into a file the user chose: through links, and with nothing left behind.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "files/filestamp.h"
#include "files/savetarget.h"
#include "tests/files/diskfiles.h"

namespace kerumina {
namespace {

using testing::Bytes;
using testing::Get;
using testing::Names;
using testing::Put;
using testing::ScratchFolder;
using testing::Text;

// Looks at the name itself, so a dangling link counts as a link too. A name that does not exist
// gives false.
bool IsLink(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// Moves both times back by the given seconds. Links are not followed: ageing a link changes the
// link's own time and leaves its target's alone.
void AgeFile(const std::string& path, int seconds) {
    const timespec times[2] = {{::time(nullptr) - seconds, 0}, {::time(nullptr) - seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
}

TEST(SaveTarget, ALinkIsWrittenThroughAndStaysALink) {
    ScratchFolder folder;
    ASSERT_EQ(::mkdir((folder / "real").c_str(), 0700), 0);
    ASSERT_EQ(::mkdir((folder / "class").c_str(), 0700), 0);
    Put(folder / "real/prog.dat", Text("old"));
    // A chain: class/link.dat → class/hop.dat → ../real/prog.dat
    ASSERT_EQ(::symlink("../real/prog.dat", (folder / "class/hop.dat").c_str()), 0);
    // Each relative target is read from the folder its link lies in, so "../real/prog.dat" starts
    // at class. Resolving it from the working directory would miss the file.
    ASSERT_EQ(::symlink("hop.dat", (folder / "class/link.dat").c_str()), 0);

    const WriteOutcome outcome = SaveUserFile(folder / "class/link.dat", Text("new program"));
    ASSERT_TRUE(outcome.ok) << outcome.reason;
    EXPECT_TRUE(IsLink(folder / "class/link.dat"));
    EXPECT_TRUE(IsLink(folder / "class/hop.dat"));
    EXPECT_EQ(Get(folder / "real/prog.dat"), Text("new program"));
    // Neither folder may show a leftover temporary, whichever of them the save used for it.
    EXPECT_EQ(Names(folder / "class"), (std::vector<std::string>{"hop.dat", "link.dat"}));
    EXPECT_EQ(Names(folder / "real"), (std::vector<std::string>{"prog.dat"}));
    // What the save remembers is what the link shows.
    EXPECT_EQ(CompareWithDisk(outcome.stamp, folder / "class/link.dat"), DiskState::AsRemembered);
}

TEST(SaveTarget, ADanglingLinkIsRefusedAndKept) {
    ScratchFolder folder;
    ASSERT_EQ(::symlink("gone/prog.dat", (folder / "link.dat").c_str()), 0);
    const WriteOutcome outcome = SaveUserFile(folder / "link.dat", Text("new program"));
    EXPECT_FALSE(outcome.ok);
    EXPECT_NE(outcome.reason.find("does not exist"), std::string::npos) << outcome.reason;
    EXPECT_TRUE(IsLink(folder / "link.dat"));
    // The save must neither put a plain file in the link's place nor leave a temporary behind.
    EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"link.dat"});
}

// /proc takes no new file, not even from root.
TEST(SaveTarget, ALinkIntoAFolderNotWritableIsRefused) {
    ScratchFolder folder;
    const Bytes before = Get("/proc/version");
    ASSERT_EQ(::symlink("/proc/version", (folder / "link.dat").c_str()), 0);
    const WriteOutcome outcome = SaveUserFile(folder / "link.dat", Text("new program"));
    EXPECT_FALSE(outcome.ok);
    // The caller gets the system's error number as well as a text for the user.
    EXPECT_NE(outcome.error, 0);
    EXPECT_FALSE(outcome.reason.empty());
    EXPECT_TRUE(IsLink(folder / "link.dat"));
    EXPECT_EQ(Get("/proc/version"), before);
    EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"link.dat"});
}

TEST(SaveTarget, OnlyStaleTemporariesOfTheOwnPatternAreSwept) {
    ScratchFolder folder;
    Put(folder / "user.dat", Text("user's"));
    // Each name fails a different condition for sweeping: age, lock, pattern or file type. The
    // first two would otherwise qualify.
    const std::vector<std::string> kept = {
        ".kerumina-save-fresh1",  // a living editor may have just made it
        ".kerumina-save-Locked",  // a living editor is writing it
        ".kerumina-save-abc",     // not six characters
        ".kerumina-save-link00",  // a link, perhaps to a user's file
        "prog.dat.RQpclP",        // the crash copy's pattern, or a user's name
        "prog.dat.backup",
        "kerumina-save-Abc123",
        "user.dat",
    };
    // These two are the ones that must go: right pattern, regular files, old and unlocked. Being
    // empty makes no difference.
    Put(folder / ".kerumina-save-Abc123", Text("half a program"));
    Put(folder / ".kerumina-save-empty0", {});
    Put(folder / ".kerumina-save-fresh1", Text("x"));
    Put(folder / ".kerumina-save-Locked", Text("x"));
    Put(folder / ".kerumina-save-abc", Text("x"));
    ASSERT_EQ(::symlink("user.dat", (folder / ".kerumina-save-link00").c_str()), 0);
    Put(folder / "prog.dat.RQpclP", Text("x"));
    Put(folder / "prog.dat.backup", Text("x"));
    Put(folder / "kerumina-save-Abc123", Text("x"));
    // Everything made so far gets an hour old except fresh1, whose recent time is its only
    // protection. The rest must survive for other reasons than their age.
    for (const char* old : {".kerumina-save-Abc123", ".kerumina-save-empty0", ".kerumina-save-Locked",
                            ".kerumina-save-abc", ".kerumina-save-link00", "prog.dat.RQpclP", "prog.dat.backup",
                            "kerumina-save-Abc123", "user.dat"})
        AgeFile(folder / old, 3600);
    const int holder = ::open((folder / ".kerumina-save-Locked").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    // An flock belongs to the open file, so the sweep's own descriptor runs into it although both
    // are in one process. It must stay held until the save is over.
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);

    // A save in that folder sweeps on its way; its own temporary is gone after it.
    ASSERT_TRUE(SaveUserFile(folder / "prog.dat", Text("saved")).ok);
    ::close(holder);
    // The saved file is the one new name. Sorting is needed because the folder's names are
    // compared in order.
    std::vector<std::string> expected = kept;
    expected.push_back("prog.dat");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(folder.path()), expected);
    EXPECT_EQ(Get(folder / "user.dat"), Text("user's"));
    EXPECT_EQ(Get(folder / "prog.dat"), Text("saved"));
}

// The name must be the exact prefix followed by exactly six characters. "RQ.clP" has the right
// length but is refused for its dot, and a user's file name in front of the six characters does
// not count as the prefix.
TEST(SaveTarget, TemporaryNames) {
    EXPECT_TRUE(IsSaveTemporaryName(".kerumina-save-RQpclP"));
    EXPECT_FALSE(IsSaveTemporaryName(".kerumina-save-RQpcl"));
    EXPECT_FALSE(IsSaveTemporaryName(".kerumina-save-RQpclPx"));
    EXPECT_FALSE(IsSaveTemporaryName(".kerumina-save-RQ.clP"));
    EXPECT_FALSE(IsSaveTemporaryName("prog.dat.RQpclP"));
}

}  // namespace
}  // namespace kerumina
