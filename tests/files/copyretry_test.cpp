// When a recovery copy that could not be written is tried again: a table of
// a failure, what the folder looked like then, a change some time later and
// what the folder looks like at that change.
#include "files/copyretry.h"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/copyprobe.h"
#include "tests/files/diskfiles.h"

namespace kerumina {
namespace {

using Clock = CopyRetry::Clock;
using std::chrono::milliseconds;

constexpr milliseconds kPause{3000};

CopyProbe Clear() { return {}; }
CopyProbe Full() { return {.room = false}; }
CopyProbe ReadOnly() { return {.writable = false}; }
CopyProbe NoFolder() { return {.folder = false, .writable = false}; }
CopyProbe NoLock() { return {.lock = false}; }

struct Case {
    const char* name;
    CopyProbe atFailure;  // the look right after the failed try
    milliseconds later;   // when the next change comes
    CopyProbe atChange;   // the look at that change
    bool tried;
};

const Case kCases[] = {
    {"full, a change in the pause: no try", Full(), milliseconds(500), Full(), false},
    {"full, the pause over: tried blind", Full(), milliseconds(3000), Full(), true},
    {"full, freed in the pause: at once", Full(), milliseconds(10), Clear(), true},
    {"read-only, still in the pause: no try", ReadOnly(), milliseconds(500), ReadOnly(), false},
    {"read-only, writable again: at once", ReadOnly(), milliseconds(500), Clear(), true},
    {"folder cannot be made, still: no try", NoFolder(), milliseconds(500), NoFolder(), false},
    {"folder can be made again: at once", NoFolder(), milliseconds(500), Clear(), true},
    {"lock cannot be taken, still: no try", NoLock(), milliseconds(500), NoLock(), false},
    {"lock can be taken again: at once", NoLock(), milliseconds(500), Clear(), true},
    {"freed but read-only now: no try", Full(), milliseconds(500), ReadOnly(), false},
    // A cause the look does not see (an I/O error, a quota) may still be
    // there: a clear look is no reason to try before the pause is over.
    {"unseen cause, clear look: no try", Clear(), milliseconds(500), Clear(), false},
    {"unseen cause, the pause over", Clear(), milliseconds(3001), Clear(), true},
};

TEST(CopyRetryTest, TableOfFailuresAndChanges) {
    const Clock::time_point t0{std::chrono::seconds(100)};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CopyRetry retry(kPause);
        EXPECT_TRUE(retry.mayTry(t0));
        retry.failed(t0, c.atFailure);
        EXPECT_TRUE(retry.failing());
        EXPECT_EQ(retry.probeMayHelp(t0 + c.later), !c.atFailure.clear() && c.later < kPause);
        EXPECT_EQ(retry.mayTry(t0 + c.later, c.atChange), c.tried);
        // Without a look only the pause's end lets a try through.
        EXPECT_EQ(retry.mayTry(t0 + c.later), c.later >= kPause);
    }
}

// A try let through by the look that fails again starts a new pause: a disk
// that fills again at once is not written at every change.
TEST(CopyRetryTest, FailureAfterALookRestartsThePause) {
    const Clock::time_point t0{std::chrono::seconds(100)};
    CopyRetry retry(kPause);
    retry.failed(t0, Full());
    ASSERT_TRUE(retry.mayTry(t0 + milliseconds(1000), Clear()));
    retry.failed(t0 + milliseconds(1000), Full());
    EXPECT_EQ(retry.pauseEnds(), t0 + milliseconds(4000));
    EXPECT_FALSE(retry.mayTry(t0 + milliseconds(3500), Full()));
    EXPECT_FALSE(retry.mayTry(t0 + milliseconds(3500)));
    EXPECT_TRUE(retry.mayTry(t0 + milliseconds(4000)));
}

// The failure is told once until a copy is written; the written copy ends
// the notice, and only then is a new failure told again. A removal ends the
// pause but not the notice: no copy has been written.
TEST(CopyRetryTest, TheNoticeIsToldOnceAndEndedByAWrittenCopy) {
    const Clock::time_point t0{std::chrono::seconds(100)};
    CopyRetry retry(kPause);
    EXPECT_FALSE(retry.written());  // nothing was told: nothing to end
    EXPECT_TRUE(retry.failed(t0, Full()));
    EXPECT_FALSE(retry.failed(t0 + milliseconds(4000), Full()));
    retry.removed();
    EXPECT_FALSE(retry.failing());
    EXPECT_TRUE(retry.mayTry(t0 + milliseconds(4001)));
    EXPECT_FALSE(retry.failed(t0 + milliseconds(5000), Clear()));
    EXPECT_TRUE(retry.written());
    EXPECT_FALSE(retry.failing());
    EXPECT_TRUE(retry.mayTry(t0 + milliseconds(5001)));
    EXPECT_FALSE(retry.written());
    EXPECT_TRUE(retry.failed(t0 + milliseconds(6000), ReadOnly()));
}

// The look on a real disk. (A read-only folder needs a file system of its
// own, as root may write in any folder: below.)
TEST(CopyProbeTest, FolderAndLockOnDisk) {
    testing::ScratchFolder scratch;
    const std::string folder = scratch / "recovery";
    const std::string lock = folder + "/0a1b2c3d-0000-4000-8000-0000000000ff.lock";
    // Missing, with its parent there: the writer makes it.
    EXPECT_TRUE(ProbeCopyFolder(folder, lock, 739).clear());
    EXPECT_TRUE(ProbeCopyFolder(scratch / "a/b/recovery", lock, 739).clear());
    // A file where a parent should be: it cannot be made.
    testing::Put(scratch / "data", {1, 2, 3});
    EXPECT_FALSE(ProbeCopyFolder(scratch / "data/recovery", lock, 739).folder);
    // Others may write in it, or it is a link: not used.
    ASSERT_EQ(::mkdir(folder.c_str(), 0777), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    EXPECT_FALSE(ProbeCopyFolder(folder, lock, 739).folder);
    ASSERT_EQ(::chmod(folder.c_str(), 0700), 0);
    EXPECT_TRUE(ProbeCopyFolder(folder, lock, 739).clear());
    ASSERT_EQ(::symlink(folder.c_str(), (scratch / "link").c_str()), 0);
    EXPECT_FALSE(ProbeCopyFolder(scratch / "link", scratch / "link/x.lock", 739).folder);
    // A regular file at the lock's name is replaced; a folder there is not.
    testing::Put(lock, {});
    EXPECT_TRUE(ProbeCopyFolder(folder, lock, 739).lock);
    ASSERT_EQ(::unlink(lock.c_str()), 0);
    ASSERT_EQ(::mkdir(lock.c_str(), 0700), 0);
    const CopyProbe blocked = ProbeCopyFolder(folder, lock, 739);
    EXPECT_TRUE(blocked.folder && blocked.writable && blocked.room);
    EXPECT_FALSE(blocked.lock);
}

// A full disk for real: a small tmpfs filled up shows no room, and room
// again once the filler goes; remounted read-only, it is not writable. Mounting needs root (or a user namespace);
// elsewhere the case is skipped.
TEST(CopyProbeTest, FullAndFreedDisk) {
    testing::ScratchFolder scratch;
    const std::string disk = scratch / "disk";
    ::mkdir(disk.c_str(), 0700);
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k,mode=0700") != 0)
        GTEST_SKIP() << "no tmpfs could be mounted: " << std::strerror(errno);
    const std::string folder = disk + "/recovery";
    const std::string lock = folder + "/0a1b2c3d-0000-4000-8000-0000000000ff.lock";
    const CopyProbe empty = ProbeCopyFolder(folder, lock, 739);
    testing::Put(disk + "/filler", testing::Bytes(1 << 20, 1));  // as much as fits
    const CopyProbe full = ProbeCopyFolder(folder, lock, 739);
    ::unlink((disk + "/filler").c_str());
    const CopyProbe freed = ProbeCopyFolder(folder, lock, 739);
    // Made read-only: no file can be made there, root or not.
    const bool remounted = ::mount("tmpfs", disk.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k") == 0;
    const CopyProbe readOnly = ProbeCopyFolder(folder, lock, 739);
    ::umount(disk.c_str());
    EXPECT_TRUE(empty.clear());
    EXPECT_FALSE(full.room);
    EXPECT_TRUE(full.folder && full.writable && full.lock);
    EXPECT_TRUE(freed.clear());
    if (remounted) EXPECT_FALSE(readOnly.writable);
}

}  // namespace
}  // namespace kerumina
