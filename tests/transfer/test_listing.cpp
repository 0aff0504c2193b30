#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "tests/transfer/programs.h"
#include "transfer/listing.h"
#include "model/palette.h"
#include "transfer/menubytes.h"
#include "transfer/menuentries.h"
#include "transfer/wording.h"

namespace kerumina {
namespace {

using Lines = std::vector<std::string>;

const std::string kNo = "リピート開始点：いいえ\t";
const std::string kYes = "リピート開始点：はい  \t";

// The frame every listing has around the lines of MenuMain.
Lines Program(const Lines& mainLines) {
    Lines lines{"動作開始!", "", "基本動作!"};
    lines.insert(lines.end(), mainLines.begin(), mainLines.end());
    lines.push_back("");
    lines.push_back("動作終了!");
    return lines;
}

// The lines an expanded sub menu adds after its call line.
Lines Expansion(const std::string& heading, const Lines& subLines) {
    Lines lines{"", heading};
    lines.insert(lines.end(), subLines.begin(), subLines.end());
    lines.push_back("");
    lines.push_back("基本動作!");
    return lines;
}

Lines Join(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(ListProgram, WorkedExampleLineForLine) {
    MenuBytes menus;
    menus.main = {0x20, 0x08, 0x91, 0x0A, 0x22, 0x05, 0x14, 0x14, 0x15, 0x05};
    EXPECT_EQ(ListProgram(menus), testing::WorkedExampleListing());
}

TEST(ListProgram, EmptyProgramGivesFiveLines) {
    const Lines expected = {"動作開始!", "", "基本動作!", "", "動作終了!"};
    EXPECT_EQ(ListProgram(MenuBytes{}), expected);
}

TEST(ListProgram, EmptySubMenusAreNotListedUnlessCalled) {
    MenuBytes menus;
    menus.sub1 = {0x11, 0x0A};
    menus.sub2 = {0x12, 0x0A};
    EXPECT_EQ(ListProgram(menus), Program({}));
}

TEST(ListProgram, DoubleCallOfSubMenu1ListsItTwiceWithOwnNumbering) {
    MenuBytes menus;
    menus.main = {0x06, 0x00, 0x11, 0x0A, 0x06, 0x00};
    menus.sub1 = {0x13, 0x05, 0x04, 0x00};
    const Lines sub = {"01. \t" + kNo + "左折 \t0.5 秒", "02. \t" + kNo + "停止 \t"};
    const Lines expected = Program(Join({
        {"01. \t" + kNo + "サブ１\t"},
        Expansion("サブ１", sub),
        {"02. \t" + kNo + "前進 \t1.0 秒"},
        {"03. \t" + kNo + "サブ１\t"},
        Expansion("サブ１", sub),
    }));
    EXPECT_EQ(ListProgram(menus), expected);
}

TEST(ListProgram, CallOfEmptySubMenuGivesHeadingAndReturn) {
    MenuBytes menus;
    menus.main = {0x07, 0x00};
    const Lines expected = Program(Join({
        {"01. \t" + kNo + "サブ２\t"},
        Expansion("サブ２", {}),
    }));
    EXPECT_EQ(ListProgram(menus), expected);
}

// A program read from a file can make a sub menu call itself: the call inside
// its own expansion is listed but not expanded again.
TEST(ListProgram, SelfCallingSubMenuIsExpandedOnce) {
    MenuBytes menus;
    menus.main = {0x06, 0x00};
    menus.sub1 = {0x11, 0x0A, 0x06, 0x00};
    const Lines expected = Program(Join({
        {"01. \t" + kNo + "サブ１\t"},
        Expansion("サブ１", {"01. \t" + kNo + "前進 \t1.0 秒", "02. \t" + kNo + "サブ１\t"}),
    }));
    EXPECT_EQ(ListProgram(menus), expected);
}

// Sub 1 calls sub 2 which calls sub 1: the inner expansion of sub 2 is full,
// its call back to sub 1 stays a plain line. Called from MenuMain directly,
// sub 2 is expanded again with the mirror image.
TEST(ListProgram, MutuallyCallingSubMenusTerminate) {
    MenuBytes menus;
    menus.main = {0x06, 0x00, 0x07, 0x00};
    menus.sub1 = {0x07, 0x00, 0x11, 0x0A};
    menus.sub2 = {0x06, 0x00};
    const Lines sub2Inner = {"01. \t" + kNo + "サブ１\t"};
    const Lines sub1Inner = {"01. \t" + kNo + "サブ２\t", "02. \t" + kNo + "前進 \t1.0 秒"};
    const Lines expected = Program(Join({
        {"01. \t" + kNo + "サブ１\t"},
        Expansion(
            "サブ１",
            Join({{"01. \t" + kNo + "サブ２\t"}, Expansion("サブ２", sub2Inner), {"02. \t" + kNo + "前進 \t1.0 秒"}})),
        {"02. \t" + kNo + "サブ２\t"},
        Expansion("サブ２", Join({{"01. \t" + kNo + "サブ１\t"}, Expansion("サブ１", sub1Inner)})),
    }));
    EXPECT_EQ(ListProgram(menus), expected);
}

TEST(ListMenu, SubMenuListedOnItsOwnEndsWithMainFlow) {
    MenuBytes menus;
    menus.sub2 = {0x08, 0x00, 0x07, 0x00};
    Lines lines;
    ListMenu(3, menus, lines);
    const Lines expected = {"01. \t" + kNo + "タッチセンサー \t", "02. \t" + kNo + "サブ２\t", "", "基本動作!"};
    EXPECT_EQ(lines, expected);
}

// One entry of MenuMain and the line it gives; "" means no line.
struct EntryCase {
    const char* name;
    std::uint8_t first;
    std::uint8_t value;
    std::string line;
};

class ListEntry : public ::testing::TestWithParam<EntryCase> {};

TEST_P(ListEntry, GivesItsLine) {
    const EntryCase& c = GetParam();
    MenuBytes menus;
    // A forward entry after it shows the number was used up either way.
    menus.main = {c.first, c.value, 0x01, 0x00};
    Lines mainLines;
    if (!c.line.empty()) mainLines.push_back(c.line);
    mainLines.push_back("02. \t" + kNo + "前進 \t");
    EXPECT_EQ(ListProgram(menus), Program(mainLines));
}

INSTANTIATE_TEST_SUITE_P(
    Entries, ListEntry,
    ::testing::Values(
        EntryCase{"RepeatStartOnly", 0x80, 0x00, "01. \t" + kYes},
        EntryCase{"RepeatWithLightClass", 0x25, 0x07, "01. \t" + kNo + "リピート \t007 回"},
        EntryCase{"RepeatWithTimeClass", 0x15, 0xFF, "01. \t" + kNo + "リピート \t255 回"},
        EntryCase{"TimeHalfSecond", 0x11, 0x05, "01. \t" + kNo + "前進 \t0.5 秒"},
        EntryCase{"TimeLongest", 0x12, 0xFF, "01. \t" + kNo + "右折 \t25.5 秒"},
        EntryCase{"LightBothWhite", 0x23, 0x00, "01. \t" + kNo + "左折 \t両方のセンサーで白色を検出するまで"},
        EntryCase{"LightRightBlack", 0x24, 0x07, "01. \t" + kNo + "停止 \t右側のセンサーが黒色を検出するまで"},
        EntryCase{"LightWithoutAction", 0x20, 0x01, "01. \t" + kNo + "片側のセンサーが白色を検出するまで"},
        EntryCase{"SensorReferenceReplacesAction", 0x21, 0x08, "01. \t" + kNo + "\tセンサ－基準の設定"},
        EntryCase{"SensorValueAboveReference", 0x21, 0x09, "01. \t" + kNo + "前進 \t"},
        EntryCase{"TouchSensor", 0x08, 0x00, "01. \t" + kNo + "タッチセンサー \t"},
        EntryCase{"UnknownClassAddsNothing", 0x31, 0x0A, "01. \t" + kNo + "前進 \t"},
        EntryCase{"UnknownActionNoLine", 0x09, 0x00, ""}, EntryCase{"ActionZeroWithValueNoLine", 0x00, 0x0A, ""},
        EntryCase{"UnknownActionWithUnknownClassNoLine", 0x7F, 0xFF, ""}),
    [](const ::testing::TestParamInfo<EntryCase>& info) { return info.param.name; });

TEST(ListProgram, TimeConditionOnUnknownActionStillGivesLine) {
    MenuBytes menus;
    menus.main = {0x10, 0x14};
    EXPECT_EQ(ListProgram(menus), Program({"01. \t" + kNo + "2.0 秒"}));
}

TEST(ListProgram, LoneTrailingByteIsIgnored) {
    MenuBytes menus;
    menus.main = {0x11, 0x0A, 0x91};
    menus.sub1 = {0x06};
    EXPECT_EQ(ListProgram(menus), Program({"01. \t" + kNo + "前進 \t1.0 秒"}));
}


// What a light-sensor picture shows, read as the listing words it: "両方" and
// "片側" speak of both sensors' colour, "左" and "右" of the one not hatched.
std::string LookWords(const SensorLook& look) {
    const auto colour = [](SensorPatch p) { return p == SensorPatch::White ? std::string("白色") : std::string("黒色"); };
    const std::string caption = look.caption;
    if (caption == "両方") return "両方のセンサーで" + colour(look.left) + "を検出するまで";
    if (caption == "片側") return "片側のセンサーが" + colour(look.left) + "を検出するまで";
    if (caption == "左") return "左側のセンサーが" + colour(look.left) + "を検出するまで";
    return "右側のセンサーが" + colour(look.right) + "を検出するまで";
}

// For every light-sensor item the palette's code, its picture, the picture's
// squares and word, the byte sent and the listing line say the same thing.
TEST(LightSensorItems, PictureCaptionByteAndListingAgree) {
    for (int j = 0; j < 8; ++j) {
        SCOPED_TRACE(j);
        const PaletteItem& item = kPaletteItems[static_cast<std::size_t>(13 + j)];
        ASSERT_EQ(item.code, SensorItemCode(j));
        EXPECT_EQ(item.picture, SensorPicture(j));
        const SensorLook& look = kSensorLooks[j];
        // Both squares alike for "両方" / "片側", one hatched for "左" / "右".
        const bool oneSide = std::string(look.caption) == "左" || std::string(look.caption) == "右";
        EXPECT_EQ(oneSide, look.left == SensorPatch::Hatched || look.right == SensorPatch::Hatched);
        if (!oneSide) {
            EXPECT_EQ(look.left, look.right);
        }
        EXPECT_EQ(LookWords(look), wording::Light(j));

        EditorState state = MakeStartupState();
        testing::SetStep(state, kMenuMain, 0, {kBlockedCode, kBlockedCode, kSensorReferenceCode, 0});
        testing::SetStep(state, kMenuMain, 1, {kEmptyCode, kForwardCode, item.code, 0});
        const MenuBytes menus = EncodeMenus(state);
        const std::vector<MenuEntry> entries = DecodeMenu(menus.main);
        ASSERT_EQ(entries.size(), 2u);
        EXPECT_EQ(entries[1].conditionClass, entry::kLight);
        EXPECT_EQ(entries[1].conditionValue, j);
        const Lines lines = ListProgram(menus);
        ASSERT_GE(lines.size(), 5u);
        EXPECT_EQ(lines[4], "02. \t" + kNo + "前進 \t" + LookWords(look));
    }
}

}  // namespace
}  // namespace kerumina
