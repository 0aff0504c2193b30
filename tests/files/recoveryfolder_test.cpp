// The recovery folder's rules, state by state: what is offered, what is
// deleted, and what must be left exactly as it was.
#include "files/recoveryfolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include "files/programfile.h"
#include "model/placement.h"
#include "tests/files/diskfiles.h"

namespace kerumina {
namespace {

using testing::Bytes;
using Clock = std::chrono::steady_clock;

// Three well-formed ids that differ in their last two digits. The first two play other editors;
// kOwn is passed to each scan as the id of the editor doing the scanning.
const std::string kIdA = "0a1b2c3d-0000-4000-8000-00000000000a";
const std::string kIdB = "0a1b2c3d-0000-4000-8000-00000000000b";
const std::string kOwn = "0a1b2c3d-0000-4000-8000-0000000000ff";

// Must give the same bytes on each call: the tests compare files on disk with a freshly built
// Program().
Bytes Program() {
    EditorState state = MakeStartupState();
    state.dropTarget = {0, 0, Row::Action};
    DropOnTarget(state, kForwardCode, Picture::Forward);
    return ProgramFileBytes(state);
}

// The signature and then nothing but 0xFF: readable, but no editing makes it.
Bytes Impossible() {
    // Full length, so that the size cannot be what gives it away. The fill comes first; done after
    // the copy it would wipe out the signature.
    Bytes bytes(kProgramFileSize, 0xFF);
    std::copy(kProgramFileSignature.begin(), kProgramFileSignature.end(), bytes.begin());
    return bytes;
}

// The budget becomes a fixed point in time, counted from the call. A negative one gives a deadline
// that has already passed.
FolderScan Scan(const testing::ScratchFolder& folder, Clock::duration budget = std::chrono::seconds(10)) {
    return ScanRecoveryFolder(folder.path(), kOwn, MakeStartupState().workingRecord(), Clock::now() + budget);
}

// Reads the names in the scan's order and lets go of each orphan on the way, so look at anything
// that needs the copy still held before calling this. For "/tmp/x/a.dat" rfind finds the last
// slash and the name is "a.dat".
std::vector<std::string> Offered(FolderScan& scan) {
    std::vector<std::string> names;
    for (Orphan& o : scan.orphans) {
        names.push_back(o.dat.substr(o.dat.rfind('/') + 1));
        ReleaseOrphan(o, false);
    }
    return names;
}

// One row of the table. The make member is a plain function pointer, so its lambdas cannot capture
// anything. The after list has to be in sorted order, because it is compared element by element
// with the folder's listing.
struct State {
    const char* name;
    void (*make)(const testing::ScratchFolder& f);
    std::vector<std::string> offered;
    std::vector<std::string> after;  // every name in the folder once the scan is over
    std::vector<std::string> notUnderstood = {};
};

std::string A(const char* end) { return kIdA + end; }

// Wherever a copy is offered, its lock is in the after list too, even if the row made none: the
// scan takes the lock to hold the copy, and a release without removal leaves both files. The rows
// call A() while the program starts, so kIdA has to stay defined above them.
const State kStates[] = {
    {"copy without a lock", [](const auto& f) { testing::Put(f / A(".dat"), Program()); }, {A(".dat")},
     {A(".dat"), A(".lock")}},
    {"empty lock", [](const auto& f) {
         testing::Put(f / A(".dat"), Program());
         testing::Put(f / A(".lock"), {});
     }, {A(".dat")}, {A(".dat"), A(".lock")}},
    {"garbage lock", [](const auto& f) {
         testing::Put(f / A(".dat"), Program());
         testing::Put(f / A(".lock"), testing::Text("\xff\xfe garbage"));
     }, {A(".dat")}, {A(".dat"), A(".lock")}},
    {"lock of another host, or of a pid now running", [](const auto& f) {
         // What the lock says does not decide. Nobody holds it, so the copy is offered although
         // the text names another host.
         testing::Put(f / A(".dat"), Program());
         testing::Put(f / A(".lock"), testing::Text("1\nkerumina\nelsewhere\n"));
     }, {A(".dat")}, {A(".dat"), A(".lock")}},
    {"unreadable lock", [](const auto& f) {
         // Mode 0 keeps an ordinary user from opening the lock. Root can open it all the same, so
         // under root this row tests no more than a readable lock.
         testing::Put(f / A(".dat"), Program());
         testing::Put(f / A(".lock"), testing::Text("1\n"));
         ::chmod((f / A(".lock")).c_str(), 0);
     }, {A(".dat")}, {A(".dat"), A(".lock")}},
    {"link at the copy's name", [](const auto& f) {
         // The target is a valid program, so being a link is the one thing that can keep it from
         // being offered. Both the link and its target must survive.
         testing::Put(f / "mine.dat", Program());
         ::symlink((f / "mine.dat").c_str(), (f / A(".dat")).c_str());
     }, {}, {A(".dat"), "mine.dat"}},
    {"pipe at the copy's name", [](const auto& f) { ::mkfifo((f / A(".dat")).c_str(), 0600); }, {}, {A(".dat")}},
    {"folder at the copy's name", [](const auto& f) { ::mkdir((f / A(".dat")).c_str(), 0700); }, {}, {A(".dat")}},
    {"impossible content", [](const auto& f) { testing::Put(f / A(".dat"), Impossible()); }, {}, {}},
    // Not the editor's writing: a later version's may share the folder.
    {"unknown bytes at the copy's name", [](const auto& f) { testing::Put(f / A(".dat"), testing::Text("junk")); },
     {}, {A(".dat")}, {A(".dat")}},
    {"another version's copy", [](const auto& f) {
         Bytes b = Program();
         b[12] = '2';  // "Tesvorin V2.0"
         testing::Put(f / A(".dat"), b);
     }, {}, {A(".dat")}, {A(".dat")}},
    {"cut short", [](const auto& f) {
         Bytes b = Program();
         // The signature at the front is still whole, which marks the bytes as the editor's own
         // writing. That is why this copy is deleted, while the "junk" above is kept and reported.
         b.resize(600);
         testing::Put(f / A(".dat"), b);
     }, {}, {}},
    {"copy one byte longer", [](const auto& f) {
         Bytes b = Program();
         b.push_back(0);
         testing::Put(f / A(".dat"), b);
     }, {}, {}},
    {"foreign files", [](const auto& f) {
         testing::Put(f / "notes.txt", testing::Text("x"));
         testing::Put(f / "photo.dat", testing::Text("x"));
         // The same id in capitals is not a name of the editor's. These four files are passed over
         // by name alone: had their contents been read, the "x" would have shown up in
         // notUnderstood.
         testing::Put(f / "0A1B2C3D-0000-4000-8000-00000000000A.dat", testing::Text("x"));
         testing::Put(f / (kIdA + ".dat.bak"), testing::Text("x"));
     }, {}, {"0A1B2C3D-0000-4000-8000-00000000000A.dat", kIdA + ".dat.bak", "notes.txt", "photo.dat"}},
    {"complete temporary of an ended editor: its copy", [](const auto& f) {
         // No copy exists yet, so the temporary takes the copy's name: afterwards there is a .dat
         // with its lock and no temporary.
         testing::Put(f / A(".dat.kJHvxb"), Program());
     }, {A(".dat")}, {A(".dat"), A(".lock")}},
    {"temporaries cut short or empty", [](const auto& f) {
         Bytes b = Program();
         // Even a piece of the signature, or no bytes at all, counts as a write broken off.
         // Nothing can be recovered from it, so the folder ends up empty, without a lock left
         // over.
         b.resize(5);  // "Tesvo"
         testing::Put(f / A(".dat.kJHvxb"), b);
         testing::Put(f / A(".dat.abcdef"), {});
         Bytes longer = Program();
         longer.resize(300);
         testing::Put(f / A(".dat.ABCDEF"), longer);
     }, {}, {}},
    {"temporary of unknown bytes", [](const auto& f) {
         testing::Put(f / A(".dat"), Program());
         // The strange temporary is reported and kept, but does not stop the good copy beside it
         // from being offered.
         testing::Put(f / A(".dat.kJHvxb"), testing::Text("someone else's"));
     }, {A(".dat")}, {A(".dat"), A(".dat.kJHvxb"), A(".lock")}, {A(".dat.kJHvxb")}},
    {"lock left alone", [](const auto& f) { testing::Put(f / A(".lock"), testing::Text("1\n")); }, {}, {}},
    {"this editor's own files", [](const auto& f) {
         // Both hold a complete program, so nothing but the id keeps them from being offered. The
         // temporary must not be renamed over the copy either.
         testing::Put(f / (kOwn + ".dat"), Program());
         testing::Put(f / (kOwn + ".dat.abcdef"), Program());
     }, {}, {kOwn + ".dat", kOwn + ".dat.abcdef"}},
};

TEST(RecoveryFolder, EachStateOfTheFolder) {
    for (const State& s : kStates) {
        SCOPED_TRACE(s.name);
        testing::ScratchFolder folder;
        s.make(folder);
        // What must not change: every file the editor may not delete keeps its bytes.
        std::vector<std::pair<std::string, Bytes>> kept;
        // Runs before the scan. Names that do not exist yet, such as a lock the scan will make,
        // fail the lstat and are skipped. The check for a regular file also keeps Get away from
        // the pipe, where opening for reading would wait for a writer.
        for (const std::string& name : s.after) {
            struct stat st {};
            if (::lstat((folder / name).c_str(), &st) == 0 && S_ISREG(st.st_mode) && name.find(".lock") == std::string::npos)
                kept.emplace_back(name, testing::Get(folder / name));
        }
        FolderScan scan = Scan(folder);
        EXPECT_TRUE(scan.complete);
        // Offered releases the orphans as well, so the listing after it shows the folder as it is
        // once the locks are let go.
        EXPECT_EQ(Offered(scan), s.offered);
        EXPECT_EQ(testing::Names(folder.path()), s.after);
        EXPECT_EQ(scan.notUnderstood, s.notUnderstood);
        for (const auto& [name, bytes] : kept) EXPECT_EQ(testing::Get(folder / name), bytes) << name;
    }
}

// A copy whose editor runs (here: this process holds its lock) is neither
// offered nor touched, nor is that editor's unfinished write.
TEST(RecoveryFolder, RunningEditorsFilesAreLeftAlone) {
    testing::ScratchFolder folder;
    // The descriptor holds the lock until it is closed. The scan runs in this same process and
    // must still find the lock taken, so it has to belong to the open file; a classic fcntl lock
    // belongs to the process and would not stand in the way.
    const int lock = TakeNewLock(folder / A(".lock"));
    ASSERT_GE(lock, 0);
    testing::Put(folder / A(".dat"), Program());
    testing::Put(folder / A(".dat.Xy12ab"), Program());
    FolderScan scan = Scan(folder);
    EXPECT_EQ(Offered(scan), std::vector<std::string>{});
    EXPECT_EQ(testing::Names(folder.path()), (std::vector<std::string>{A(".dat"), A(".dat.Xy12ab"), A(".lock")}));
    ::close(lock);
    // Once it has ended, the copy is offered; the temporary, complete and no
    // older, has become it.
    scan = Scan(folder);
    EXPECT_EQ(Offered(scan), std::vector<std::string>{A(".dat")});
    EXPECT_EQ(testing::Names(folder.path()), (std::vector<std::string>{A(".dat"), A(".lock")}));
}

// The editor ended between the sync of its temporary and the rename: the
// temporary holds the newer program and is what the next start offers. A
// temporary older than the copy (which cannot come from one editor's writes
// in order, but from a clock set back) goes instead.
TEST(RecoveryFolder, CompleteTemporaryNewerThanTheCopyIsOffered) {
    Bytes newer = Program();
    {
        EditorState state = MakeStartupState();
        state.repeatLabel.value = 7;
        newer = ProgramFileBytes(state);
    }
    // Without a difference the comparison of contents below could not tell which of the two files
    // won.
    ASSERT_NE(newer, Program());
    // Sets access and modification time alike. The ASSERT leaves just the lambda, but the failure
    // still counts against the test.
    const auto at = [](const std::string& name, std::time_t seconds) {
        const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, name.c_str(), times, 0), 0);
    };
    for (const bool temporaryIsNewer : {true, false}) {
        SCOPED_TRACE(temporaryIsNewer);
        testing::ScratchFolder folder;
        testing::Put(folder / A(".dat"), Program());
        testing::Put(folder / A(".dat.Xy12ab"), newer);
        at(folder / A(".dat"), 1'000'000);
        // The copy is dated 1,000,000. At 2,000,000 the temporary is newer and replaces it; at
        // 500,000 it is older and is deleted.
        at(folder / A(".dat.Xy12ab"), temporaryIsNewer ? 2'000'000 : 500'000);
        FolderScan scan = Scan(folder);
        ASSERT_EQ(scan.orphans.size(), 1u);
        // The names left in the folder are the same in both rounds, so the contents are what shows
        // which program was kept.
        EXPECT_EQ(testing::Get(folder / A(".dat")), temporaryIsNewer ? newer : Program());
        EXPECT_EQ(Offered(scan), std::vector<std::string>{A(".dat")});
        EXPECT_EQ(testing::Names(folder.path()), (std::vector<std::string>{A(".dat"), A(".lock")}));
    }
}

// The names the running editor writes (RecoveryFile builds them with these
// two functions) are the ones the scan reads and hands back.
TEST(RecoveryFolder, CopyAndLockNamesAreTheScansOwn) {
    testing::ScratchFolder folder;
    EXPECT_EQ(RecoveryCopyName(folder.path(), kIdA), folder / A(".dat"));
    EXPECT_EQ(RecoveryLockName(folder.path(), kIdA), folder / A(".lock"));
    const int lock = TakeNewLock(RecoveryLockName(folder.path(), kIdB));
    ASSERT_GE(lock, 0);
    testing::Put(RecoveryCopyName(folder.path(), kIdA), Program());
    testing::Put(RecoveryCopyName(folder.path(), kIdB), Program());
    FolderScan scan = Scan(folder);
    ASSERT_EQ(scan.orphans.size(), 1u);  // B's editor still runs
    EXPECT_EQ(scan.orphans[0].dat, RecoveryCopyName(folder.path(), kIdA));
    EXPECT_EQ(scan.orphans[0].lock, RecoveryLockName(folder.path(), kIdA));
    ReleaseOrphan(scan.orphans[0], /*remove=*/true);
    ::close(lock);
}

// Held while offered: a second editor starting meanwhile does not offer it too.
TEST(RecoveryFolder, OfferedCopyIsHeldAndGoesWithItsLock) {
    testing::ScratchFolder folder;
    testing::Put(folder / A(".dat"), Program());
    FolderScan first = Scan(folder);
    ASSERT_EQ(first.orphans.size(), 1u);
    FolderScan second = Scan(folder);
    EXPECT_TRUE(second.orphans.empty());
    // The record read by the scan must encode back to the very bytes that were on disk.
    EXPECT_EQ(RecordFileBytes(first.orphans[0].record), Program());
    ReleaseOrphan(first.orphans[0], /*remove=*/true);
    EXPECT_EQ(testing::Names(folder.path()), std::vector<std::string>{});
}

TEST(RecoveryFolder, SeveralCopiesNewestFirst) {
    testing::ScratchFolder folder;
    testing::Put(folder / A(".dat"), Program());
    testing::Put(folder / (kIdB + ".dat"), Program());
    // A comes first both by name and by order of creation, yet B gets the later time. Only sorting
    // by the time of writing can put B in front.
    const utimbuf older{1000000000, 1000000000};
    const utimbuf newer{1700000000, 1700000000};
    ::utime((folder / A(".dat")).c_str(), &older);
    ::utime((folder / (kIdB + ".dat")).c_str(), &newer);
    FolderScan scan = Scan(folder);
    ASSERT_EQ(scan.orphans.size(), 2u);
    EXPECT_EQ(scan.orphans[0].written, 1700000000);
    EXPECT_EQ(scan.orphans[1].written, 1000000000);
    EXPECT_EQ(Offered(scan), (std::vector<std::string>{kIdB + ".dat", A(".dat")}));
}

// 10,000 junk files: the damaged copies of the editor's names go, the others
// stay; a deadline that has passed ends the scan unfinished.
TEST(RecoveryFolder, TenThousandJunkFiles) {
    testing::ScratchFolder folder;
    char id[40];
    for (int i = 0; i < 5000; ++i) {
        // The fixed part has 24 characters and the padded number 12, so 36 and the closing zero
        // fit into the 40 bytes. For i = 42 the id ends in 000000000042.
        std::snprintf(id, sizeof id, "00000000-0000-4000-8000-%012d", i);
        // It starts like the editor's own writing, so the scan may delete it. Plain "junk" under
        // such a name would be kept.
        testing::Put(folder / (std::string(id) + ".dat"), testing::Text("Tesvorin V1.0 junk"));
        testing::Put(folder / ("junk" + std::to_string(i)), testing::Text("junk"));
    }
    // Has to come before the full scan: it must remove nothing, which leaves all 5,000 damaged
    // copies for the count below.
    FolderScan late = Scan(folder, -std::chrono::seconds(1));
    EXPECT_FALSE(late.complete);
    EXPECT_EQ(late.removed, 0u);
    FolderScan scan = Scan(folder);
    EXPECT_TRUE(scan.complete);
    EXPECT_TRUE(scan.orphans.empty());
    EXPECT_EQ(scan.removed, 5000u);
    EXPECT_EQ(testing::Names(folder.path()).size(), 5000u);
}

TEST(RecoveryFolder, OnlyARealPrivateFolderOfTheUserIsUsed) {
    testing::ScratchFolder folder;
    std::string problem;
    const std::string made = folder / "data/kerumina/recovery";
    // With the mask cleared, the 0700 checked below must come from MakeRecoveryFolder itself and
    // not from the user's settings. The mask belongs to the whole process, so it is put back at
    // once.
    const mode_t mask = ::umask(0);
    EXPECT_TRUE(MakeRecoveryFolder(made, problem)) << problem;
    ::umask(mask);
    struct stat st {};
    ::lstat(made.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    ::symlink(made.c_str(), (folder / "linked").c_str());
    EXPECT_FALSE(IsSafeRecoveryFolder(folder / "linked", problem));
    EXPECT_EQ(problem, "the folder is a link");
    testing::Put(folder / "file", {});
    EXPECT_FALSE(IsSafeRecoveryFolder(folder / "file", problem));
    ::mkdir((folder / "open").c_str(), 0700);
    ::chmod((folder / "open").c_str(), 0777);
    // The separate chmod is needed because mkdir's mode is cut by the umask: under 022, a
    // requested 0777 would become 0755 and nobody else could write.
    EXPECT_FALSE(IsSafeRecoveryFolder(folder / "open", problem));
    EXPECT_EQ(problem, "other users may write in the folder");
    EXPECT_FALSE(MakeRecoveryFolder(folder / "open", problem)) << "an existing folder is checked, not mended";
    // Another owner: only root can make one here.
    if (::geteuid() == 0) {
        ::mkdir((folder / "theirs").c_str(), 0700);
        // The mode is already 0700, so the owner is the only thing left to object to.
        ASSERT_EQ(::chown((folder / "theirs").c_str(), 65534, 65534), 0);
        EXPECT_FALSE(IsSafeRecoveryFolder(folder / "theirs", problem));
        EXPECT_EQ(problem, "the folder belongs to another user");
    }
}

}  // namespace
}  // namespace kerumina
