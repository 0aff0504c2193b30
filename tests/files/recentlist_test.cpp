// The recent list both front ends keep: newest first, each file once, eight at most.
#include "files/recentlist.h"

#include <cctype>
#include <gtest/gtest.h>

namespace kerumina {
namespace {

using List = std::vector<std::string>;

TEST(RecentList, NewestFirstEachOnceEightAtMost) {
    List list;
    for (int i = 1; i <= 9; ++i) list = WithRecentFile(list, "f" + std::to_string(i) + ".dat");
    EXPECT_EQ(list, (List{"f9.dat", "f8.dat", "f7.dat", "f6.dat", "f5.dat", "f4.dat", "f3.dat", "f2.dat"}));
    list = WithRecentFile(list, "f5.dat");
    EXPECT_EQ(list, (List{"f5.dat", "f9.dat", "f8.dat", "f7.dat", "f6.dat", "f4.dat", "f3.dat", "f2.dat"}));
    EXPECT_EQ(WithoutRecentFile(list, "f9.dat").size(), 7u);
    EXPECT_EQ(WithoutRecentFile(list, "other.dat"), list);
}

TEST(RecentList, AKeyTellsTheSameFileUnderAnotherName) {
    const RecentKey lower = [](const std::string& s) {
        std::string k = s;
        for (char& c : k) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return k;
    };
    const List list = WithRecentFile({"a.dat", "B.dat"}, "b.DAT", lower);
    EXPECT_EQ(list, (List{"b.dat", "a.dat"}));  // the key goes in front, the older entry goes
}

TEST(RecentList, CaptionsNumberTheFilesOwnName) {
    EXPECT_EQ(RecentFileCaption(0, "/home/a/ロボット.dat", false), "1 ロボット.dat");
    EXPECT_EQ(RecentFileCaption(7, "/x/R&D.dat", true), "&8 R&&D.dat");
    EXPECT_EQ(RecentFileCaption(1, "plain.dat", true), "&2 plain.dat");
}

}  // namespace
}  // namespace kerumina
