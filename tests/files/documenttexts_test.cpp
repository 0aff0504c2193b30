// The window title of both front ends and the reasons a file is refused.
#include "files/documenttexts.h"

#include <gtest/gtest.h>
#include <string>

namespace kerumina {
namespace {

TEST(DocumentTexts, TitleNamesTheFileOrTheProductAlone) {
    using documenttexts::TitleName;
    using documenttexts::WindowTitle;
    // An empty path gives an empty name, and then the separator is dropped as well.
    EXPECT_EQ(WindowTitle(TitleName("")), "ケルミナ");
    EXPECT_EQ(WindowTitle(TitleName("/home/a/ロボット.dat")), "ロボット.dat - ケルミナ");
    EXPECT_EQ(WindowTitle(TitleName("NAME.dat")), "NAME.dat - ケルミナ");
    // 60 characters stay whole; more lose their middle, counted in characters, not bytes.
    const std::string sixty = std::string(56, 'c') + ".dat";
    // 56 letters and the four of the extension make exactly 60, the longest name left alone.
    EXPECT_EQ(TitleName("/x/" + sixty), sixty);
    std::string kana;
    for (int i = 0; i < 40; ++i) kana += "あ";
    for (int i = 0; i < 40; ++i) kana += "い";
    std::string expected;
    // 80 characters shrink to 60: the first 30, the ellipsis, and the last 29. Each kana takes
    // three bytes in UTF-8, so a cut counted in bytes would give another result.
    for (int i = 0; i < 30; ++i) expected += "あ";
    expected += "…";
    for (int i = 0; i < 29; ++i) expected += "い";
    EXPECT_EQ(TitleName(kana), expected);
}

TEST(DocumentTexts, RestoreQuestionNamesTheTimeAndAnotherYear) {
    // Within the current year the year is left out. Hours and minutes are padded to two digits,
    // month and day are not.
    EXPECT_EQ(documenttexts::RestoreQuestion(2026, 3, 5, 9, 7, 2026),
              "3月5日 09:07 に保存されずに終了したプログラムがあります。復元しますか？");
    EXPECT_EQ(documenttexts::RestoreQuestion(2025, 12, 31, 23, 59, 2026),
              "2025年12月31日 23:59 に保存されずに終了したプログラムがあります。復元しますか？");
}

TEST(DocumentTexts, VerdictsSayWhyBytesAreRefused) {
    EXPECT_EQ(documenttexts::ReadVerdict(ReadResult::Ok), "");
    EXPECT_EQ(documenttexts::ReadVerdict(ReadResult::BadSignature), "not a program file (bad signature)");
    EXPECT_EQ(documenttexts::ReadVerdict(ReadResult::TooShort), "not a program file (shorter than 739 bytes)");
}

}  // namespace
}  // namespace kerumina
