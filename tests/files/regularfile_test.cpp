// What counts as a regular file, with links followed (a dropped file) and
// refused (the recovery folder).
#include "files/regularfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/files/diskfiles.h"

namespace kerumina {
namespace {

// The pipe is only looked up, not opened, or the test could hang waiting for a writer.
TEST(IsRegularFile, EachKindOfNameWithAndWithoutLinks) {
    testing::ScratchFolder f;
    testing::Put(f / "file", testing::Text("x"));
    ASSERT_EQ(::mkdir((f / "folder").c_str(), 0700), 0);
    ASSERT_EQ(::mkfifo((f / "pipe").c_str(), 0600), 0);
    ASSERT_EQ(::symlink((f / "file").c_str(), (f / "link-to-file").c_str()), 0);
    ASSERT_EQ(::symlink((f / "folder").c_str(), (f / "link-to-folder").c_str()), 0);
    ASSERT_EQ(::symlink((f / "missing").c_str(), (f / "dangling").c_str()), 0);
    // The two answers differ in one row, the link to a file. A link to anything else is no regular
    // file either way.
    const struct {
        const char* name;
        bool followed;
        bool refused;
    } cases[] = {
        {"file", true, true},      {"link-to-file", true, false},
        {"folder", false, false},  {"link-to-folder", false, false},
        {"pipe", false, false},    {"dangling", false, false},
        {"missing", false, false}, {"file/below", false, false},
    };
    // "missing" is never created, so "dangling" points at nothing. "file/below" uses a plain file
    // as a folder, so the lookup itself fails; that must give false, just like a name that does
    // not exist.
    for (const auto& c : cases) {
        EXPECT_EQ(IsRegularFile(f / c.name, Links::Follow), c.followed) << c.name;
        EXPECT_EQ(IsRegularFile(f / c.name, Links::Refuse), c.refused) << c.name;
    }
    EXPECT_FALSE(IsRegularFile("", Links::Follow));
    EXPECT_FALSE(IsRegularFile("/dev/null", Links::Follow));  // a device
}

}  // namespace
}  // namespace kerumina
