// What the time and repeat dialogs allow: which items open one, their titles and limits.
#include "model/valuedialog.h"

#include <gtest/gtest.h>

namespace kerumina {
namespace {

TEST(ValueDialog, TimeAndRepeatDialogsKeepTheirLimits) {
    EXPECT_TRUE(HasValueDialog(TimeItemCode(3)));
    EXPECT_TRUE(HasValueDialog(kRepeatCode));
    EXPECT_FALSE(HasValueDialog(kForwardCode));
    EXPECT_FALSE(HasValueDialog(kRepeatStartCode));
    const ValueDialogRules time = ValueDialogRulesFor(TimeItemCode(2));
    EXPECT_EQ(time.title, "③時間設定");
    EXPECT_EQ(time.minimum, 5);
    EXPECT_EQ(time.maximum, 255);
    EXPECT_TRUE(time.tenths);
    const ValueDialogRules repeat = ValueDialogRulesFor(kRepeatCode);
    EXPECT_EQ(repeat.title, "リピート回数");
    EXPECT_EQ(repeat.minimum, 1);
    EXPECT_EQ(repeat.maximum, 255);
    EXPECT_FALSE(repeat.tenths);
}

}  // namespace
}  // namespace kerumina
