// The window title of both front ends and the reasons a file is refused.
#include "files/documenttexts.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <string>

namespace kerumina {
namespace {

// TitleName reduces a path to the name to show, and WindowTitle joins that name to the product
// name.
TEST(DocumentTexts, TitleNamesTheFileOrTheProductAlone) {
    using documenttexts::TitleName;
    using documenttexts::WindowTitle;
    // An empty name drops the separator too, so no stray dash stands before the product name.
    EXPECT_EQ(WindowTitle(TitleName("")), "ケルミナ");
    EXPECT_EQ(WindowTitle(TitleName("/home/a/ロボット.dat")), "ロボット.dat - ケルミナ");
    EXPECT_EQ(WindowTitle(TitleName("NAME.dat")), "NAME.dat - ケルミナ");
    // 60 characters stay whole; more lose their middle, counted in characters, not bytes.
    const std::string sixty = std::string(56, 'c') + ".dat";
    // 56 + 4 is exactly the limit of 60; the folder part is cut off first and does not count
    // towards it.
    EXPECT_EQ(TitleName("/x/" + sixty), sixty);
    std::string kana;
    for (int i = 0; i < 40; ++i) kana += "あ";
    for (int i = 0; i < 40; ++i) kana += "い";
    // The 80 kana take 240 bytes in UTF-8. The ellipsis counts as one of the 60 characters kept:
    // 30 from the front, 1 for the ellipsis, 29 from the end.
    std::string expected;
    for (int i = 0; i < 30; ++i) expected += "あ";
    expected += "…";
    for (int i = 0; i < 29; ++i) expected += "い";
    EXPECT_EQ(TitleName(kana), expected);
}

TEST(DocumentTexts, RestoreQuestionNamesTheTimeAndAnotherYear) {
    // The last argument is the year to compare with: an equal year is left out. Hour and minute
    // are padded to two digits (9, 7 gives 09:07), month and day are not.
    EXPECT_EQ(documenttexts::RestoreQuestion(2026, 3, 5, 9, 7, 2026),
              "3月5日 09:07 に保存されずに終了したプログラムがあります。復元しますか？");
    EXPECT_EQ(documenttexts::RestoreQuestion(2025, 12, 31, 23, 59, 2026),
              "2025年12月31日 23:59 に保存されずに終了したプログラムがあります。復元しますか？");
}

TEST(DocumentTexts, VerdictsSayWhyBytesAreRefused) {
    // Success gives an empty text, as it does in the None row of the open failures below.
    EXPECT_EQ(documenttexts::ReadVerdict(ReadResult::Ok), "");
    EXPECT_EQ(documenttexts::ReadVerdict(ReadResult::BadSignature), "not a program file (bad signature)");
    EXPECT_EQ(documenttexts::ReadVerdict(ReadResult::TooShort), "not a program file (shorter than 739 bytes)");
}

// What the reading or the write found → the sentence that names the file and says why.
TEST(DocumentTexts, FailureSentencesNameTheFileAndTheReason) {
    using documenttexts::OpenFailureText;
    using documenttexts::SaveFailureText;
    // The doubled backslash makes four plain characters (a backslash, x, F, F), not the byte 0xFF.
    // The name arrives already escaped and has to appear in each sentence unchanged.
    const std::string_view name = "ロボ\\xFF.dat";  // as the window shows a name that is not UTF-8
    struct Open {
        LoadFailure failure;
        // The reader's result and the too-long flag vary only in the BadContent rows. A bad
        // signature outranks excess length: with both, the sentence is about the signature.
        ReadResult content;
        bool longer;
        // An errno value, set only in the Unreadable rows. EACCES and EPERM share the sentence
        // about permission; EIO and ELOOP get the general one.
        int error;
        const char* sentence;
    };
    const Open opens[] = {
        {LoadFailure::None, ReadResult::Ok, false, 0, ""},
        {LoadFailure::Missing, ReadResult::Ok, false, 0, "「ロボ\\xFF.dat」が見つかりません。"},
        {LoadFailure::Folder, ReadResult::Ok, false, 0,
         "「ロボ\\xFF.dat」を開けません: ファイルではなくフォルダーです。"},
        {LoadFailure::NotRegular, ReadResult::Ok, false, 0,
         "「ロボ\\xFF.dat」を開けません: プログラムを入れるふつうのファイルではありません。"},
        {LoadFailure::Unreadable, ReadResult::Ok, false, EACCES,
         "「ロボ\\xFF.dat」を開けません: アクセスが許可されていません。"},
        {LoadFailure::Unreadable, ReadResult::Ok, false, EPERM,
         "「ロボ\\xFF.dat」を開けません: アクセスが許可されていません。"},
        {LoadFailure::Unreadable, ReadResult::Ok, false, EIO,
         "「ロボ\\xFF.dat」を開けません: ファイルを読み込めませんでした。"},
        {LoadFailure::Unreadable, ReadResult::Ok, false, ELOOP,
         "「ロボ\\xFF.dat」を開けません: ファイルを読み込めませんでした。"},
        {LoadFailure::BadContent, ReadResult::BadSignature, false, 0,
         "「ロボ\\xFF.dat」を開けません: このエディターのプログラム ファイルではありません。"},
        {LoadFailure::BadContent, ReadResult::BadSignature, true, 0,
         "「ロボ\\xFF.dat」を開けません: このエディターのプログラム ファイルではありません。"},
        {LoadFailure::BadContent, ReadResult::TooShort, false, 0,
         "「ロボ\\xFF.dat」を開けません: ファイルが途中で切れています。"},
        {LoadFailure::BadContent, ReadResult::Ok, true, 0, "「ロボ\\xFF.dat」を開けません: ファイルが長すぎます。"},
    };
    // The rows have no names, so a mismatch prints the failure's number and the errno to identify
    // its row.
    for (const Open& open : opens)
        EXPECT_EQ(OpenFailureText(open.failure, open.content, open.longer, open.error, name), open.sentence)
            << static_cast<int>(open.failure) << " " << open.error;

    // An errno without a sentence of its own, 0 included, falls back to the general write failure;
    // a used-up quota reads like a full disk.
    const std::pair<int, const char*> saves[] = {
        {EACCES, "「ロボ\\xFF.dat」に保存できません: アクセスが許可されていません。"},
        {EPERM, "「ロボ\\xFF.dat」に保存できません: アクセスが許可されていません。"},
        {ENOSPC, "「ロボ\\xFF.dat」に保存できません: ディスクに空きがありません。"},
        {EDQUOT, "「ロボ\\xFF.dat」に保存できません: ディスクに空きがありません。"},
        {EROFS, "「ロボ\\xFF.dat」に保存できません: 書き込めない場所にあります。"},
        {EISDIR, "「ロボ\\xFF.dat」に保存できません: 同じ名前のフォルダーがあります。"},
        {ENOTDIR, "「ロボ\\xFF.dat」に保存できません: 保存先のフォルダーが見つかりません。"},
        {EIO, "「ロボ\\xFF.dat」に保存できません: ファイルを書き込めませんでした。"},
        {0, "「ロボ\\xFF.dat」に保存できません: ファイルを書き込めませんでした。"},
    };
    for (const auto& [error, sentence] : saves) EXPECT_EQ(SaveFailureText(error, name), sentence) << error;

    EXPECT_EQ(documenttexts::DanglingLinkText("link.dat", "real/prog.dat"),
              "「link.dat」はリンクですが、リンク先の「real/prog.dat」がありません。");
    // A std::string rather than a literal, so that the reasons below can be appended with +.
    const std::string through = "「link.dat」のリンク先「/mnt/p.dat」に保存できませんでした。";
    EXPECT_EQ(documenttexts::LinkSaveFailureText(EACCES, "link.dat", "/mnt/p.dat"),
              through + "リンク先のフォルダーに書き込む権限がありません。");
    EXPECT_EQ(documenttexts::LinkSaveFailureText(EROFS, "link.dat", "/mnt/p.dat"),
              through + "リンク先は書き込めない場所にあります。");
    EXPECT_EQ(documenttexts::LinkSaveFailureText(ENOSPC, "link.dat", "/mnt/p.dat"),
              through + "リンク先のディスクに空きがありません。");
    // Unlike SaveFailureText, which has a general reason for EIO, the link's sentence then stands
    // without one.
    EXPECT_EQ(documenttexts::LinkSaveFailureText(EIO, "link.dat", "/mnt/p.dat"), through);
}

}  // namespace
}  // namespace kerumina
