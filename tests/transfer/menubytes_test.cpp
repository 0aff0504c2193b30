/*
 * Checks the path from an editor program to the bytes on the wire. EncodeMenus turns each menu's
 * grid into two-byte entries, TransmissionBytes puts a checksum in front of each string that is
 * not empty, and WireBytes joins the three strings behind their headers. An entry's first byte
 * holds the repeat start in the top bit, the condition class in the next three and the action in
 * the low four; the second byte is the value or the repeat count. The table-driven cases each
 * start from a new startup state, so they do not depend on one another.
 */
#include <functional>

#include <gtest/gtest.h>

#include "tests/transfer/programs.h"
#include "transfer/menubytes.h"

namespace kerumina {
namespace {

using testing::SetMarker;
using testing::SetStep;
using testing::StepSpec;

TEST(EncodeMenus, WorkedExample) {
    const EditorState state = testing::WorkedExample();
    const MenuBytes encoded = EncodeMenus(state);
    // Each pair is one entry: 0x91 is the repeat start 0x80, the time class 0x10 and forward 0x01,
    // and 0x0A is ten tenths of a second. The last Step gives two pairs, 0x14 0x14 for itself and
    // then 0x15 0x05 for the repeat marker in front of it.
    EXPECT_EQ(encoded.main, (Bytes{0x20, 0x08, 0x91, 0x0A, 0x22, 0x05, 0x14, 0x14, 0x15, 0x05}));
    EXPECT_TRUE(encoded.sub1.empty());
    EXPECT_TRUE(encoded.sub2.empty());

    const MenuBytes menus = TransmissionBytes(state);
    // The ten entry bytes add up to 0x12C, of which the low byte 0x2C goes in front.
    EXPECT_EQ(menus.main, (Bytes{0x2C, 0x20, 0x08, 0x91, 0x0A, 0x22, 0x05, 0x14, 0x14, 0x15, 0x05}));
    EXPECT_TRUE(menus.sub1.empty()) << "an empty string gets no checksum byte";
    // The headers 0x03 and 0x02 are sent even though both sub menus are empty.
    EXPECT_EQ(WireBytes(menus),
              (Bytes{0x03, 0x02, 0x01, 0x2C, 0x20, 0x08, 0x91, 0x0A, 0x22, 0x05, 0x14, 0x14, 0x15, 0x05}));
}

TEST(EncodeMenus, ReadsOnlyTheGrid) {
    const EditorState state = testing::WorkedExample();
    const EditorState before = state;
    (void)EncodeMenus(state);
    for (int m = 0; m < kMenuCount; ++m)
        for (int s = 0; s < kMaxSteps; ++s) {
            EXPECT_EQ(state.menus[m].actions[s].code, before.menus[m].actions[s].code);
            EXPECT_EQ(state.menus[m].values[s].value, before.menus[m].values[s].value);
        }
}

TEST(WireBytes, HeadersInWireOrderAroundEachString) {
    const MenuBytes transmitted{{0xA1}, {0xB1, 0xB2}, {0xC1}};
    EXPECT_EQ(WireBytes(transmitted), (Bytes{0x03, 0xC1, 0x02, 0xB1, 0xB2, 0x01, 0xA1}));
}

struct EncodingCase {
    const char* name;
    std::function<void(EditorState&)> build;
    Bytes main;
    // Defaults to empty so that cases for MenuMain alone can leave it out.
    Bytes sub1 = {};
};

class EncodingEdge : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(EncodingEdge, GivesTheEntries) {
    EditorState state = MakeStartupState();
    GetParam().build(state);
    const MenuBytes menus = EncodeMenus(state);
    EXPECT_EQ(menus.main, GetParam().main);
    EXPECT_EQ(menus.sub1, GetParam().sub1);
    EXPECT_TRUE(menus.sub2.empty());
}

// The startup repeat count is 5, hence the closing 0x05 in most repeat cases. A repeat entry
// follows its Step's own entry and takes over that Step's condition class: after 0x14 it is 0x15,
// after 0x21 it is 0x25, and with no Step behind the marker it is plain 0x05.
const EncodingCase kEncodingCases[] = {
    {"EmptyProgram", [](EditorState&) {}, {}},
    {"EmptyStepIgnoresItsValueLabel", [](EditorState& s) { SetStep(s, kMenuMain, 4, {0, 0, 0, 77}); }, {}},
    {"RepeatStartOnly", [](EditorState& s) { SetMarker(s, 3, kRepeatStartCode); }, {0x80, 0x00}},
    {"Sub1Call", [](EditorState& s) { SetStep(s, kMenuMain, 0, {0, kSub1CallCode, kBlockedCode, 0}); }, {0x06, 0x00}},
    {"Sub2Call", [](EditorState& s) { SetStep(s, kMenuMain, 0, {0, kSub2CallCode, kBlockedCode, 0}); }, {0x07, 0x00}},
    {"TouchSensor", [](EditorState& s) { SetStep(s, kMenuMain, 0, {0, kTouchCode, kBlockedCode, 0}); }, {0x08, 0x00}},
    {"TurnsSwapNumbers",
     [](EditorState& s) {
         // A left turn is sent as action 3 and a right turn as action 2, so the first Step gives
         // 0x13 and the second 0x12.
         SetStep(s, kMenuMain, 0, {0, kLeftTurnCode, TimeItemCode(0), 10});
         SetStep(s, kMenuMain, 1, {0, kRightTurnCode, TimeItemCode(0), 10});
     },
     {0x13, 0x0A, 0x12, 0x0A}},
    {"RepeatMarkerAlone", [](EditorState& s) { SetMarker(s, 5, kRepeatCode); }, {0x05, 0x05}},
    {"RepeatAfterTimeStep",
     [](EditorState& s) { SetStep(s, kMenuMain, 2, {kRepeatCode, kStopCode, TimeItemCode(2), 30}); },
     {0x14, 0x1E, 0x15, 0x05}},
    {"RepeatAfterSensorStep",
     [](EditorState& s) { SetStep(s, kMenuMain, 2, {kRepeatCode, kForwardCode, SensorItemCode(3), 0}); },
     {0x21, 0x03, 0x25, 0x05}},
    {"RepeatAtMarker24AfterLastStep",
     [](EditorState& s) {
         // Index 23 is the last Step of MenuMain, so marker position 24 has no Step behind it. Its
         // repeat therefore carries no class and is 0x05, not 0x15, although the Step before it is
         // timed.
         SetStep(s, kMenuMain, 23, {0, kForwardCode, TimeItemCode(0), 10});
         SetMarker(s, 24, kRepeatCode);
     },
     {0x11, 0x0A, 0x05, 0x05}},
    {"RepeatStartAtMarker24GivesNothing", [](EditorState& s) { SetMarker(s, 24, kRepeatStartCode); }, {}},
    {"CurrentRepeatCountNotTheCode",
     [](EditorState& s) {
         SetMarker(s, 1, kRepeatCode);
         s.repeatLabel.value = 12;
     },
     {0x05, 0x0C}},
    {"TimeFromValueLabelNotStaleCode",
     [](EditorState& s) { SetStep(s, kMenuMain, 0, {0, kForwardCode, TimeItemCode(3), 125}); }, {0x11, 0x7D}},
    {"ValueCutToLowByte",
     [](EditorState& s) { SetStep(s, kMenuMain, 0, {0, kForwardCode, TimeItemCode(3), 0x1FF}); }, {0x11, 0xFF}},
    {"SubMenuLastStep",
     [](EditorState& s) { SetStep(s, kMenuSub1, 7, {0, kStopCode, SensorItemCode(7), 0}); },
     {},
     {0x24, 0x07}},
};

// The name becomes part of the test's name, so it must be unique in the table and free of spaces
// and punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, EncodingEdge, ::testing::ValuesIn(kEncodingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The checksum is the sum of the bytes modulo 256: 0x80 + 0x80 is 0x100 and gives 0x00, and 0xFF +
// 0x02 + 0x01 is 0x102 and gives 0x02.
TEST(TransmissionBytes, ChecksumWrapsAndLeavesEmptyAlone) {
    const struct {
        Bytes in;
        Bytes out;
    } cases[] = {
        {{}, {}},
        {{0x06, 0x00}, {0x06, 0x06, 0x00}},
        {{0x80, 0x80}, {0x00, 0x80, 0x80}},
        {{0xFF, 0x02, 0x01}, {0x02, 0xFF, 0x02, 0x01}},
    };
    // Each string in each of the three places, so no menu is summed with
    // another's bytes or left without its sum.
    for (const auto& c : cases) {
        EXPECT_EQ(TransmissionBytes(MenuBytes{c.in, {}, {}}).main, c.out);
        EXPECT_EQ(TransmissionBytes(MenuBytes{{}, c.in, {}}).sub1, c.out);
        EXPECT_EQ(TransmissionBytes(MenuBytes{{}, {}, c.in}).sub2, c.out);
    }
    const MenuBytes all = TransmissionBytes(MenuBytes{{0x06, 0x00}, {0x80, 0x80}, {0xFF, 0x02, 0x01}});
    EXPECT_EQ(all.main, (Bytes{0x06, 0x06, 0x00}));
    EXPECT_EQ(all.sub1, (Bytes{0x00, 0x80, 0x80}));
    EXPECT_EQ(all.sub2, (Bytes{0x02, 0xFF, 0x02, 0x01}));
}

}  // namespace
}  // namespace kerumina
