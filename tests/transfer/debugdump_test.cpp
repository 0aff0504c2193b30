/*
 * Pins the exact text DebugDumpText makes from a transmission's three menus: CRLF line ends, ten
 * bytes to a line, and a blank line between menus.
 */
#include <gtest/gtest.h>

#include "tests/transfer/programs.h"
#include "transfer/debugdump.h"

namespace kerumina {
namespace {

TEST(DebugDump, WorkedExampleGivesFourLines) {
    EXPECT_EQ(DebugDumpText(TransmissionBytes(testing::WorkedExample())), "0x2C,0x20,0x08,0x91,0x0A,0x22,0x05,0x14,0x14,0x15\r\n0x05\r\n\r\n\r\n");
}

TEST(DebugDump, MenusInListingOrderWithUppercaseDigits) {
    // The ten-byte last menu fills its line exactly, so a second line break after it would fail.
    const MenuBytes t{{0x1B, 0x11, 0x0A}, {0xAB}, Bytes(10, 0xEF)};
    EXPECT_EQ(DebugDumpText(t),
              "0x1B,0x11,0x0A\r\n"
              "\r\n"
              "0xAB\r\n"
              "\r\n"
              "0xEF,0xEF,0xEF,0xEF,0xEF,0xEF,0xEF,0xEF,0xEF,0xEF\r\n");
}

TEST(DebugDump, FullMainMenuBreaksEveryTenBytes) {
    Bytes main(51);
    for (std::size_t i = 0; i < main.size(); ++i) main[i] = static_cast<std::uint8_t>(i);
    const std::string text = DebugDumpText(MenuBytes{main, {}, {}});
    // Ten bytes take 49 characters; CRLF and the next "0x" make 53.
    EXPECT_EQ(text.substr(0, 53), "0x00,0x01,0x02,0x03,0x04,0x05,0x06,0x07,0x08,0x09\r\n0x");
    // Byte 51 (0x32) stands alone; the empty menus leave only their two separators.
    EXPECT_NE(text.find("\r\n0x32\r\n\r\n\r\n"), std::string::npos);
    EXPECT_EQ(text.find(",\r\n"), std::string::npos) << "no comma ends a line";
    EXPECT_EQ(text.find(' '), std::string::npos);
}

}  // namespace
}  // namespace kerumina
