// The durable write: a failure at any point leaves the old file byte for byte
// and no temporary file behind.
#include "files/durablewrite.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/files/diskfiles.h"

namespace kerumina {
namespace {

using testing::Bytes;

// Two seeds give bytes that differ at every position, so a file mixing old and new content matches
// neither pattern.
Bytes Pattern(std::size_t size, std::uint8_t seed) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(seed + i * 7);
    return bytes;
}

// A write call that passes `budget` bytes, in pieces of at most `piece`, then fails with `error`
// (0: makes no more progress).
WriteCall FailingAfter(std::size_t budget, std::size_t piece, int error) {
    // The count lives on the heap because the callable outlives this function, and copies of it
    // must draw on one budget.
    auto left = std::make_shared<std::size_t>(budget);
    return [left, piece, error](int fd, const void* data, std::size_t size) -> ssize_t {
        if (*left == 0) {
            if (error == 0) return 0;
            errno = error;
            return -1;
        }
        // A budget of 512 in pieces of 100 gives five full writes, then one of 12, then the error.
        // The caller therefore has to cope with short writes as well.
        const std::size_t n = std::min({size, piece, *left});
        const ssize_t written = ::write(fd, data, n);
        // Only bytes the kernel accepted are taken off the budget.
        if (written > 0) *left -= static_cast<std::size_t>(written);
        return written;
    };
}

TEST(DurableWrite, ReplacesTheTargetAndLeavesNothingElse) {
    testing::ScratchFolder folder;
    const std::string target = folder / "prog.dat";
    testing::Put(target, Pattern(739, 1));
    ::chmod(target.c_str(), 0640);
    const Bytes fresh = Pattern(739, 2);
    const WriteOutcome outcome = WriteFileDurably(target, fresh);
    ASSERT_TRUE(outcome.ok) << outcome.reason;
    EXPECT_EQ(testing::Get(target), fresh);
    // The folder listing shows that no temporary file stayed beside the target.
    EXPECT_EQ(testing::Names(folder.path()), std::vector<std::string>{"prog.dat"});
    struct stat st {};
    ::stat(target.c_str(), &st);
    EXPECT_EQ(st.st_mode & 07777, 0640u) << "the old file's mode is kept";
    // Here no old file exists to take a mode from, so the one passed in must be used.
    ASSERT_TRUE(WriteFileDurably(folder / "copy.dat", fresh, 0600).ok);
    ::stat((folder / "copy.dat").c_str(), &st);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

// A link planted at the target's name is replaced, never written through.
TEST(DurableWrite, LinkAtTheTargetIsReplacedNotFollowed) {
    testing::ScratchFolder folder;
    const Bytes precious = Pattern(100, 9);
    testing::Put(folder / "precious", precious);
    ::symlink((folder / "precious").c_str(), (folder / "copy.dat").c_str());
    ASSERT_TRUE(WriteFileDurably(folder / "copy.dat", Pattern(739, 3), 0600).ok);
    EXPECT_EQ(testing::Get(folder / "precious"), precious);
    // lstat looks at the name itself. stat would follow a surviving link and report a regular file
    // too.
    struct stat st {};
    ::lstat((folder / "copy.dat").c_str(), &st);
    EXPECT_TRUE(S_ISREG(st.st_mode));
}

TEST(DurableWrite, FailureAfterAnyNumberOfBytesLeavesTheOldFile) {
    struct Fault {
        std::size_t budget;
        std::size_t piece;
        int error;
    };
    // The budgets put the failure at the first byte, after one byte, one byte before the end, and
    // in the middle of a file written in short pieces.
    const Fault faults[] = {
        {0, 739, ENOSPC}, {1, 739, ENOSPC}, {738, 739, ENOSPC}, {512, 100, EIO},
        {300, 739, 0},  // a write that stops making progress counts as a full disk
        {100, 1, EDQUOT},
    };
    for (const Fault& f : faults) {
        SCOPED_TRACE(std::to_string(f.budget) + " bytes, then errno " + std::to_string(f.error));
        testing::ScratchFolder folder;
        const std::string target = folder / "prog.dat";
        const Bytes old = Pattern(739, 5);
        testing::Put(target, old);
        const WriteOutcome outcome = WriteFileDurably(target, Pattern(739, 6), -1, FailingAfter(f.budget, f.piece, f.error));
        EXPECT_FALSE(outcome.ok);
        // A write that returns 0 sets no errno, so the outcome has to supply ENOSPC itself.
        EXPECT_EQ(outcome.error, f.error == 0 ? ENOSPC : f.error);
        EXPECT_FALSE(outcome.reason.empty());
        EXPECT_EQ(testing::Get(target), old);
        EXPECT_EQ(testing::Names(folder.path()), std::vector<std::string>{"prog.dat"});
    }
}

// The real kernel refusing: a file size limit (EFBIG) in a child process.
TEST(DurableWrite, FileSizeLimitLeavesTheOldFile) {
    testing::ScratchFolder folder;
    const std::string target = folder / "prog.dat";
    const Bytes old = Pattern(739, 5);
    testing::Put(target, old);
    // The lowered limit holds for a whole process and its hard part cannot be raised again without
    // privilege, so only a child takes it on.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The signal's default action would kill the child; ignored, the write fails with EFBIG
        // instead.
        std::signal(SIGXFSZ, SIG_IGN);
        // 500 lies below the 739 bytes to be written, so the limit is hit partway through the
        // file.
        const rlimit limit{500, 500};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // The child reports through its exit status alone. Leaving by _exit skips destructors and
        // exit handlers, so the folder is still there for the parent's checks.
        const WriteOutcome outcome = WriteFileDurably(target, Pattern(739, 6));
        ::_exit(!outcome.ok && outcome.error == EFBIG ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the write did not fail with EFBIG";
    EXPECT_EQ(testing::Get(target), old);
    EXPECT_EQ(testing::Names(folder.path()), std::vector<std::string>{"prog.dat"});
}

// A full disk for real: a small tmpfs, filled up. Mounting needs root (or a
// user namespace); elsewhere the case is skipped.
TEST(DurableWrite, FullDiskLeavesTheOldFile) {
    testing::ScratchFolder folder;
    const std::string disk = folder / "disk";
    ::mkdir(disk.c_str(), 0700);
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "no tmpfs could be mounted: " << std::strerror(errno);
    const std::string target = disk + "/prog.dat";
    const Bytes old = Pattern(739, 5);
    testing::Put(target, old);
    testing::Put(disk + "/filler", Pattern(1 << 20, 1));  // as much as fits
    // The old file was stored before the filler took the remaining space, so it is whole when this
    // write begins.
    const WriteOutcome outcome = WriteFileDurably(target, Pattern(739, 6));
    // Content and names are read before the unmount, because the files vanish with the tmpfs. The
    // checks wait until after it, so a failed one leaves no mount behind.
    const Bytes after = testing::Get(target);
    const auto names = testing::Names(disk);
    ::umount(disk.c_str());
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.error, ENOSPC);
    EXPECT_EQ(after, old);
    EXPECT_EQ(names, (std::vector<std::string>{"filler", "prog.dat"}));
}

TEST(DurableWrite, TemporaryNames) {
    // A temporary name is the target's name, a dot and six more characters. The refused ones have
    // five characters, a slash among the six, another separator, or another file's name in front.
    EXPECT_TRUE(IsTemporaryNameOf("prog.dat.RQpclP", "prog.dat"));
    EXPECT_FALSE(IsTemporaryNameOf("prog.dat.RQpcl", "prog.dat"));
    EXPECT_FALSE(IsTemporaryNameOf("prog.dat.RQpcl/", "prog.dat"));
    EXPECT_FALSE(IsTemporaryNameOf("prog.datxRQpclP", "prog.dat"));
    EXPECT_FALSE(IsTemporaryNameOf("other.dat.RQpclP", "prog.dat"));
}

}  // namespace
}  // namespace kerumina
