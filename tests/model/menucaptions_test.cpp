// The menus' captions both front ends show: with mnemonics for the desktop, plain for the page.
#include "model/menucaptions.h"

#include <gtest/gtest.h>

namespace kerumina {
namespace {

TEST(MenuCaptions, MnemonicsForTheDesktopPlainForThePage) {
    EXPECT_EQ(MenuCaption("New1"), "新規作成 (&N)");
    EXPECT_EQ(PlainMenuCaption("New1"), "新規作成 (N)");
    EXPECT_EQ(MenuCaption("File1"), "ファイル (&F) ");
    EXPECT_EQ(PlainMenuCaption("File1"), "ファイル (F)");
    EXPECT_EQ(PlainMenuCaption("InitialTime1"), "時間初期化 (T)");
    EXPECT_EQ(PlainMenuCaption("N6"), "１行削除 (Y)");
    EXPECT_EQ(MenuCaption("NoSuchMenu1"), "");
    EXPECT_EQ(PlainMenuCaption("NoSuchMenu1"), "");
    EXPECT_EQ(PlainCaption("はい (&Y)"), "はい (Y)");
    EXPECT_EQ(PlainCaption("R&&D (&R)"), "R&D (R)");
}

}  // namespace
}  // namespace kerumina
