// The freshly started editor, the codes of the palette items and the captions
// of values.

#include <gtest/gtest.h>

#include <string>

#include "model/captions.h"
#include "model/editorstate.h"
#include "model/palette.h"

namespace kerumina {
namespace {

TEST(Startup, EveryCellEmptyAndEveryValueLabelHidden) {
    const EditorState state = MakeStartupState();
    const int steps[kMenuCount] = {24, 8, 8};
    // MenuMain has one marker more than it has steps, since a marker can also stand behind the
    // last step. The sub menus have as many markers as steps.
    const int markers[kMenuCount] = {25, 8, 8};
    for (int m = 0; m < kMenuCount; ++m) {
        const RobotMenu& menu = state.menus[static_cast<std::size_t>(m)];
        // The loops below run to the menu's own counts, so a wrong count must stop the test here
        // and not lead to cells left unchecked.
        ASSERT_EQ(menu.stepCount, steps[m]);
        ASSERT_EQ(menu.markerCount, markers[m]);
        for (int k = 0; k < menu.markerCount; ++k) {
            EXPECT_EQ(menu.markers[static_cast<std::size_t>(k)].code, 0U);
            // Code and picture are stored side by side and nothing derives one from the other when
            // they are read, so both are checked for each cell.
            EXPECT_EQ(menu.markers[static_cast<std::size_t>(k)].picture, Picture::EmptyMarker);
        }
        for (int s = 0; s < menu.stepCount; ++s) {
            const auto i = static_cast<std::size_t>(s);
            EXPECT_EQ(menu.actions[i].code, 0U);
            EXPECT_EQ(menu.actions[i].picture, Picture::EmptyCell);
            EXPECT_EQ(menu.conditions[i].code, 0U);
            EXPECT_EQ(menu.conditions[i].picture, Picture::EmptyCell);
            EXPECT_EQ(menu.values[i].value, 0);
            EXPECT_FALSE(menu.values[i].visible);
        }
        EXPECT_EQ(menu.scrollPos, 0);
    }
}

// Values are tenths of a second in the presets, 10 for 1.0 up to 90 for 9.0, and a plain number in
// the repeat label. Captions are checked beside the values because they are stored separately.
TEST(Startup, PresetsCountTabsUndoAndTarget) {
    const EditorState state = MakeStartupState();
    const char* captions[] = {"1.0", "2.0", "3.0", "4.0", "5.0", "6.0", "7.0", "8.0", "9.0"};
    for (int j = 0; j < kTimePresetCount; ++j) {
        EXPECT_EQ(state.timeLabels[static_cast<std::size_t>(j)].value, 10 * (j + 1));
        EXPECT_EQ(state.timeLabels[static_cast<std::size_t>(j)].caption, captions[j]);
    }
    EXPECT_EQ(state.repeatLabel.value, 5);
    EXPECT_EQ(state.repeatLabel.caption, "005");
    EXPECT_EQ(kRepeatCode, 0x540U);
    EXPECT_FALSE(state.undoEnabled);
    EXPECT_EQ(state.snapshotCount, 0);
    EXPECT_FALSE(state.dropTarget.valid());
    EXPECT_EQ(ShownMenu(state), kMenuMain);
    EXPECT_TRUE(state.view.basicPageVisible);
    EXPECT_FALSE(state.view.advancedPageVisible);
}

TEST(Startup, GridGeometry) {
    EXPECT_EQ(grid::StepX(23), 1643);
    EXPECT_EQ(grid::MarkerCellRect(23).left, 1643);
    EXPECT_EQ(grid::ActionCellRect(23).left, 1664);
    EXPECT_EQ(grid::ActionCellRect(1).left - grid::ActionCellRect(0).right(), 14);
    // There is no step with index 24, but there is a marker: 71 pixels after the one at 1643. It
    // ends at 1714 + 29 = 1743, just inside the range of 1744 checked next.
    EXPECT_EQ(grid::MarkerCellRect(24), (Rect{1714, 10, 29, 28}));
    EXPECT_EQ(grid::MainMenuRange(), 1744);
    EXPECT_EQ(grid::SubMenuRange(), 585);
    // A grid ValueLabel: 28 wide, its bottom 3 pixels above the ConditionCell's.
    const Rect label = PlaceValueLabel(grid::ConditionCellRect(2), 13, grid::kValueLabelDw, grid::kValueLabelDy);
    // The label reaches from 154 to 167, and its left of 173 is the one that the packed value
    // words of a record hold for this step.
    EXPECT_EQ(label, (Rect{173, 154, 28, 13}));
    EXPECT_EQ(grid::ConditionCellRect(2).bottom() - label.bottom(), 3);
}

// The kind and index expected for one code. In the table the kind is the code's bits 4 to 7 and
// the index its bits 0 to 3: 0x43224 ends in 0x24, which gives kind 2 and index 4.
struct CodeCase {
    CellCode code;
    int kind;
    int index;
    Picture picture;
};

class PaletteCodes : public ::testing::TestWithParam<CodeCase> {};

TEST_P(PaletteCodes, KindIndexAndPicture) {
    const CodeCase& c = GetParam();
    EXPECT_EQ(ItemKind(c.code), c.kind);
    EXPECT_EQ(ItemIndex(c.code), c.index);
    // A time item names its preset twice; the drop reads it from bits 16..23.
    if (c.kind == kind::kTime) {
        // For 0x43224 the bits from 16 up hold 4, the same as the low digit. A time code in which
        // the two differ would show one preset's picture and take another one's value.
        EXPECT_EQ(TimePresetOf(c.code), c.index);
    }
    // No row of the table expects Count, so a call that reports success without setting a picture
    // is caught.
    Picture picture = Picture::Count;
    ASSERT_TRUE(PalettePictureOf(c.code, picture));
    EXPECT_EQ(picture, c.picture);
}

// Kinds 1 to 3 have several items told apart by the index; kinds 4 to 8 have one each with index
// 0. Bits above the low byte, as in 0x540, do not affect kind, index or picture.
INSTANTIATE_TEST_SUITE_P(AllItems, PaletteCodes,
                         ::testing::Values(CodeCase{0x10, 1, 0, Picture::Forward}, CodeCase{0x11, 1, 1, Picture::LeftTurn},
                                           CodeCase{0x12, 1, 2, Picture::RightTurn}, CodeCase{0x13, 1, 3, Picture::Stop},
                                           CodeCase{0x0A20, 2, 0, Picture::Time0}, CodeCase{0x11421, 2, 1, Picture::Time1},
                                           CodeCase{0x21E22, 2, 2, Picture::Time2}, CodeCase{0x32823, 2, 3, Picture::Time3},
                                           CodeCase{0x43224, 2, 4, Picture::Time4}, CodeCase{0x53C25, 2, 5, Picture::Time5},
                                           CodeCase{0x64626, 2, 6, Picture::Time6}, CodeCase{0x75027, 2, 7, Picture::Time7},
                                           CodeCase{0x85A28, 2, 8, Picture::Time8}, CodeCase{0x30, 3, 0, Picture::Sensor0},
                                           CodeCase{0x31, 3, 1, Picture::Sensor1}, CodeCase{0x32, 3, 2, Picture::Sensor2},
                                           CodeCase{0x33, 3, 3, Picture::Sensor3}, CodeCase{0x34, 3, 4, Picture::Sensor4},
                                           CodeCase{0x35, 3, 5, Picture::Sensor5}, CodeCase{0x36, 3, 6, Picture::Sensor6},
                                           CodeCase{0x37, 3, 7, Picture::Sensor7},
                                           CodeCase{0x38, 3, 8, Picture::SensorReference},
                                           CodeCase{0x540, 4, 0, Picture::Repeat}, CodeCase{0x50, 5, 0, Picture::RepeatStart},
                                           CodeCase{0x60, 6, 0, Picture::Sub1Call}, CodeCase{0x70, 7, 0, Picture::Sub2Call},
                                           CodeCase{0x80, 8, 0, Picture::Touch}));

// Goes the other way, from the palette to the codes, so an item whose stored picture disagrees
// with the lookup is found and reported by name.
TEST(PaletteCodes, EveryPaletteItemIsCoveredByTheTable) {
    // The table above lists 27 codes; each palette item's own code and picture agree with it.
    for (const PaletteItem& item : kPaletteItems) {
        Picture picture = Picture::Count;
        ASSERT_TRUE(PalettePictureOf(item.code, picture)) << item.name;
        EXPECT_EQ(picture, item.picture) << item.name;
    }
}

TEST(PaletteCodes, CodesThatNameNoItem) {
    // Besides the empty and the blocked code these are indexes just past or far past the last item
    // of a kind, such as 0x14 after 0x13 and 0x29 after 0x28, and kinds that have no items, 9 and
    // 15.
    const CellCode codes[] = {kEmptyCode, kBlockedCode, 0x14, 0x1F, 0x29, 0x2F, 0x39, 0x90, 0xF0};
    for (CellCode code : codes) {
        // Starts with a real picture that none of these codes may produce, so any write to it
        // shows up.
        Picture picture = Picture::Stop;
        EXPECT_FALSE(PalettePictureOf(code, picture)) << std::hex << code;
        EXPECT_EQ(picture, Picture::Stop) << "a refused code leaves the picture alone";
    }
    // Empty gives kind 0 and blocked gives 15. Both lie outside the kinds 1 to 8 of the palette,
    // so neither can be taken for an item.
    EXPECT_EQ(ItemKind(kEmptyCode), 0);
    EXPECT_EQ(ItemKind(kBlockedCode), 15);
}

// The value is in tenths: 7 reads 0.7, 125 reads 12.5 and 255 reads 25.5. There is no padding in
// front, unlike in a count.
TEST(Captions, TimeOverEveryByte) {
    for (int v = 0; v <= 255; ++v) {
        const std::string expected = std::to_string(v / 10) + "." + std::to_string(v % 10);
        EXPECT_EQ(FormatTime(v), expected);
    }
}

TEST(Captions, CountOverEveryByte) {
    for (int v = 0; v <= 255; ++v) {
        std::string expected = std::to_string(v);
        // A byte has at most three digits, so the subtraction can't go below zero. For 5 it adds
        // two zeros and gives 005.
        expected.insert(0, 3 - expected.size(), '0');
        EXPECT_EQ(FormatCount(v), expected);
    }
    // Three digits is a minimum width for the caption and not a limit to a byte: 300 is neither
    // cut nor wrapped.
    EXPECT_EQ(FormatCount(300), "300");
}

}  // namespace
}  // namespace kerumina
