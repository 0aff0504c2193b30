/*
 * Checks the way back from a menu's bytes to entries that can be compared field by field.
 * DecodeMenu takes the bytes in pairs, splits the first into repeat start, condition class and
 * action, and files the second as a condition value or, for a repeat, as its count. DecodeMenus
 * does this for the three menus, each with its own numbering.
 */
#include <gtest/gtest.h>

#include "transfer/menuentries.h"

namespace kerumina {
namespace {

// Takes plain ints so that the expected entries stay short. The casts are needed because a brace
// list does not allow narrowing, and the order must match MenuEntry's fields.
MenuEntry Entry(int number, bool repeatStart, int action, int conditionClass, int conditionValue, int repeatCount,
                int calledMenu) {
    return {number,
            repeatStart,
            action,
            conditionClass,
            static_cast<std::uint8_t>(conditionValue),
            static_cast<std::uint8_t>(repeatCount),
            calledMenu};
}

struct DecodeCase {
    const char* name;
    Bytes bytes;
    std::vector<MenuEntry> expected;
};

class DecodeMenuTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeMenuTest, GivesTheEntries) {
    EXPECT_EQ(DecodeMenu(GetParam().bytes), GetParam().expected);
}

// The split can be followed on 0xFF 0x09: the top bit gives the repeat start, the next three bits
// class 7 and the low four action 15. The last argument of Entry is -1 unless the action calls a
// sub menu.
INSTANTIATE_TEST_SUITE_P(
    Entries, DecodeMenuTest,
    ::testing::Values(
        DecodeCase{"Empty", {}, {}},
        // The worked example: sensor reference, a repeat start with forward
        // for 1.0 s, right turn until the left sensor sees black, stop for
        // 2.0 s, then the repeat with count 5 taking the Step's time class.
        DecodeCase{"WorkedExample",
                   {0x20, 0x08, 0x91, 0x0A, 0x22, 0x05, 0x14, 0x14, 0x15, 0x05},
                   {Entry(1, false, entry::kNoAction, entry::kLight, 8, 0, -1),
                    Entry(2, true, entry::kForward, entry::kTime, 10, 0, -1),
                    Entry(3, false, entry::kRightTurn, entry::kLight, 5, 0, -1),
                    Entry(4, false, entry::kStop, entry::kTime, 20, 0, -1),
                    Entry(5, false, entry::kRepeat, entry::kTime, 0, 5, -1)}},
        DecodeCase{"SubMenuCallsNameTheirMenu",
                   {0x06, 0x00, 0x17, 0x03},
                   {Entry(1, false, entry::kSub1Call, entry::kNoCondition, 0, 0, kMenuSub1),
                    Entry(2, false, entry::kSub2Call, entry::kTime, 3, 0, kMenuSub2)}},
        // Numbers the robot does not know are kept, not dropped or clamped.
        DecodeCase{"UnknownActionAndClassKept",
                   {0xFF, 0x09},
                   {Entry(1, true, 15, 7, 9, 0, -1)}},
        DecodeCase{"LoneTrailingByteIsNoEntry",
                   {0x08, 0x00, 0x01},
                   {Entry(1, false, entry::kTouch, entry::kNoCondition, 0, 0, -1)}}),
    [](const ::testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

TEST(DecodeMenus, EachMenuByItsIndexAndNumberedFromOne) {
    MenuBytes menus;
    menus.main = {0x01, 0x0A};
    menus.sub2 = {0x02, 0x00, 0x05, 0x02};
    const MenuEntries entries = DecodeMenus(menus);
    // The size is asserted first because a failed ASSERT ends the test before an entry that is not
    // there is indexed.
    ASSERT_EQ(entries[kMenuMain].size(), 1u);
    EXPECT_TRUE(entries[kMenuSub1].empty());
    ASSERT_EQ(entries[kMenuSub2].size(), 2u);
    EXPECT_EQ(entries[kMenuSub2][1], Entry(2, false, entry::kRepeat, entry::kNoCondition, 0, 2, -1));
}

// Class and value must both fit: 0x20 0x08 is class 2 with value 8, while 0x10 0x08 has the time
// class. For 0x25 0x08 the 8 goes to the repeat count and the condition value stays 0.
TEST(MenuEntry, SensorReferenceIsTheLightValueEightOnly) {
    EXPECT_TRUE(DecodeMenu({0x20, 0x08})[0].isSensorReference());
    EXPECT_FALSE(DecodeMenu({0x10, 0x08})[0].isSensorReference());  // 0.8 s
    EXPECT_FALSE(DecodeMenu({0x20, 0x07})[0].isSensorReference());
    EXPECT_FALSE(DecodeMenu({0x25, 0x08})[0].isSensorReference());  // a repeat's value byte is its count
}

}  // namespace
}  // namespace kerumina
