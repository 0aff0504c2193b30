// Numbers read the same in a locale that writes decimal commas. The editor's
// toolkit adopts the user's LC_NUMERIC at start and the core runs inside it,
// so nothing of the core may take its decimal point from the locale.

#include <clocale>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "model/captions.h"
#include "model/editorstate.h"
#include "model/presets.h"
#include "sim/robotsim.h"
#include "tests/transfer/programs.h"
#include "transfer/listing.h"
#include "transfer/menubytes.h"
#include "transfer/menuentries.h"

namespace kerumina {
namespace {

class CommaLocale : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 is not available here";
        ASSERT_EQ(Printf("%.1f", 2.5), "2,5")
            << "the locale must write decimal commas for these tests to mean anything";
    }
    void TearDown() override { std::setlocale(LC_ALL, "C"); }

    static std::string Printf(const char* format, double value, int decimals = -1) {
        char text[400];
        if (decimals < 0)
            std::snprintf(text, sizeof text, format, value);
        else
            std::snprintf(text, sizeof text, format, decimals, value);
        return text;
    }
};

TEST_F(CommaLocale, Captions) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {FormatTime(10), "1.0"},     {FormatTime(25), "2.5"},   {FormatTime(5), "0.5"},  {FormatTime(255), "25.5"},
        {FormatTime(0), "0.0"},      {FormatTime(-7), "-0.7"},  {FormatCount(5), "005"}, {FormatCount(255), "255"},
        {FormatCount(1000), "1000"}, {FormatCount(-5), "-005"}, {FormatCount(0), "000"},
    };
    for (const auto& [shown, expected] : cases) EXPECT_EQ(shown, expected);
}

// The C locale's "%.*f" with the comma put back is the reference: same digits,
// same rounding (ties of binary values, negative zero), only the point differs.
TEST_F(CommaLocale, FixedAgreesWithPrintfButForThePoint) {
    const double values[] = {0.0,   -0.0,    0.04,    -0.04,     0.05,    0.25,   1.25,
                             2.675, 123.456, -98.765, 1e6 + 0.5, 3.14159, 359.95, -0.001};
    for (const double v : values) {
        for (const int decimals : {0, 1, 2, 3}) {
            std::string expected = Printf("%.*f", v, decimals);
            for (char& c : expected)
                if (c == ',') c = '.';
            EXPECT_EQ(FormatFixed(v, decimals), expected) << v << " with " << decimals << " decimals";
        }
    }
}

TEST_F(CommaLocale, StartAndChangedPresets) {
    EditorState state = MakeStartupState();
    for (int j = 0; j < 9; ++j)
        EXPECT_EQ(state.timeLabels[static_cast<std::size_t>(j)].caption, std::to_string(j + 1) + ".0");
    EXPECT_EQ(state.repeatLabel.caption, "005");
    SetTimePreset(state, 0, 25);
    EXPECT_EQ(state.timeLabels[0].caption, "2.5");
}

TEST_F(CommaLocale, ListingAndSimulatorWords) {
    EXPECT_EQ(ListProgram(EncodeMenus(testing::WorkedExample())), testing::WorkedExampleListing());

    MenuBytes leftTurn;
    leftTurn.main = {0x13, 25};  // left turn for 25 tenths
    EXPECT_EQ(ListProgram(leftTurn).at(3), "01. \tリピート開始点：いいえ\t左折 \t2.5 秒");
    EXPECT_EQ(DescribeEntry(DecodeMenu({0x11, 25}).at(0)), "forward for 2.5 s");
}

}  // namespace
}  // namespace kerumina
