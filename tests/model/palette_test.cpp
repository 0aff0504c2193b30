// The item's row, the marker pictures and the cells' rectangles: each one
// function that the hit test, the drop, the keyboard, the popup commands, the
// refresh from a record and the window all read.

#include "model/palette.h"

#include <gtest/gtest.h>

namespace kerumina {
namespace {

TEST(ItemRow, EveryKindAndTheTwoSpecialCodes) {
    const struct {
        CellCode code;
        std::optional<Row> row;
    } cases[] = {
        {kEmptyCode, std::nullopt},
        {kBlockedCode, std::nullopt},
        {0x0F, std::nullopt},  // kind 0 with an index
        {0x10, Row::Action},
        {0x13, Row::Action},
        {0x1F, Row::Action},  // an index no palette item has
        {TimeItemCode(0), Row::Condition},
        {TimeItemCode(8), Row::Condition},
        {0x2F, Row::Condition},
        {0x30, Row::Condition},
        {kSensorReferenceCode, Row::Condition},
        {kRepeatCode, Row::Marker},
        {0x40, Row::Marker},
        {kRepeatStartCode, Row::Marker},
        {kSub1CallCode, Row::Action},
        {kSub2CallCode, Row::Action},
        {kTouchCode, Row::Action},
        {0x90, std::nullopt},
        {0xA0, std::nullopt},
        {0xE5, std::nullopt},
        {0xF0, std::nullopt},
        {0x12345610, Row::Action},  // the bits above the kind do not count
    };
    for (const auto& c : cases) EXPECT_EQ(ItemRow(c.code), c.row) << std::hex << c.code;
}

TEST(MarkerPicture, EmptyBlockedAndTheTwoMarkersElseTheOtherPicture) {
    constexpr Picture kOther = Picture::TransferTarget;  // a picture no rule gives
    const struct {
        CellCode code;
        Picture picture;
    } cases[] = {
        {kEmptyCode, Picture::EmptyMarker},
        {kBlockedCode, Picture::BlockedMarker},
        {kRepeatCode, Picture::RepeatMarker},
        {0x4F, Picture::RepeatMarker},
        {kRepeatStartCode, Picture::RepeatStartMarker},
        {0x10, kOther},
        {TimeItemCode(2), kOther},
        {kTouchCode, kOther},
        {0xF0, kOther},
    };
    for (const auto& c : cases) EXPECT_EQ(MarkerPicture(c.code, kOther), c.picture) << std::hex << c.code;
}

TEST(DragPicture, MarkerItemsCarryTheSmallPictureOthersTheirOwn) {
    for (const PaletteItem& item : kPaletteItems) {
        const std::string name = item.name;
        const Picture expected = name == "FlatImage23"   ? Picture::RepeatMarker
                                 : name == "FlatImage24" ? Picture::RepeatStartMarker
                                                         : item.picture;
        EXPECT_EQ(DragPicture(item), expected) << name;
    }
}

TEST(CellRect, EachRowAtItsStep) {
    const struct {
        Row row;
        int step;
        Rect rect;
    } cases[] = {
        {Row::Marker, 0, {10, 10, 29, 28}},           {Row::Marker, 24, {1714, 10, 29, 28}},
        {Row::Action, 0, {31, 48, 57, 56}},           {Row::Action, 2, {173, 48, 57, 56}},
        {Row::Condition, 7, {528, 114, 57, 56}},      {Row::Condition, 23, {1664, 114, 57, 56}},
        {static_cast<Row>(0), 1, {102, 114, 57, 56}},  // outside the enum: the condition row
    };
    for (const auto& c : cases)
        EXPECT_EQ(grid::CellRect(c.row, c.step), c.rect) << static_cast<int>(c.row) << ' ' << c.step;
}

}  // namespace
}  // namespace kerumina
