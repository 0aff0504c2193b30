/*
 * Builds the sentences and titles shown for program files: window titles, questions before
 * overwriting or restoring, and the reasons an open or save failed. Each function works from its
 * arguments alone and returns a new string, so no state is shared and no call order is needed.
 * Error numbers are passed in by the caller; errno itself is not read here. Names go into the
 * sentences uncut, and TitleName is the one place that shortens them.
 */
#include "files/documenttexts.h"

#include <cerrno>
#include <cstdio>
#include <vector>

namespace kerumina::documenttexts {

namespace {

constexpr std::size_t kTitleNameLimit = 60;

// The name's characters (UTF-8 sequences), so a cut never splits one.
std::vector<std::string_view> Characters(std::string_view text) {
    // The pieces are views into the caller's text, so they must not outlive it.
    std::vector<std::string_view> characters;
    for (std::size_t i = 0; i < text.size();) {
        // Starting at 1 keeps the loop moving even on a stray continuation byte. Malformed input
        // is grouped oddly, but no byte is lost.
        std::size_t length = 1;
        while (i + length < text.size() && (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80) ++length;
        characters.push_back(text.substr(i, length));
        i += length;
    }
    return characters;
}

}  // namespace

// Keeps what follows the last slash; a path ending in a slash gives an empty name. The limit
// counts characters, not bytes, so a Japanese name gets as much room as a Latin one.
std::string TitleName(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::vector<std::string_view> characters = Characters(name);
    if (characters.size() <= kTitleNameLimit) return std::string(name);
    // One place is kept for the ellipsis: with a limit of 60, tail is 29 and head 30, so 30 + 1 +
    // 29 = 60. A name of 61 characters loses its 31st and 32nd.
    const std::size_t tail = (kTitleNameLimit - 1) / 2;
    const std::size_t head = kTitleNameLimit - 1 - tail;
    std::string elided;
    for (std::size_t i = 0; i < head; ++i) elided += characters[i];
    elided += "…";
    for (std::size_t i = characters.size() - tail; i < characters.size(); ++i) elided += characters[i];
    return elided;
}

std::string WindowTitle(std::string_view titleName) {
    if (titleName.empty()) return kProduct;
    return std::string(titleName) + " - " + kProduct;
}

std::string OverwriteChangedQuestion(std::string_view name) {
    return "「" + std::string(name) + "」は、ほかのプログラムによって変更されています。上書きしますか？";
}

std::string RestoreQuestion(int year, int month, int day, int hour, int minute, int thisYear) {
    // The time tells several copies apart: each is asked about in turn. A copy
    // of another year names it, or copies a year apart would read alike.
    char clock[8];
    // The remainders bound each number's width, so the text always fits the buffer. Hour 9 and
    // minute 5 give 09:05.
    std::snprintf(clock, sizeof clock, "%02d:%02d", hour % 100, minute % 100);
    std::string when = std::to_string(month) + "月" + std::to_string(day) + "日 " + clock;
    if (year != thisYear) when = std::to_string(year) + "年" + when;
    return when + " に保存されずに終了したプログラムがあります。復元しますか？";
}

// Here content and longer count only for BadContent, and error only for Unreadable.
std::string OpenFailureText(LoadFailure failure, ReadResult content, bool longer, int error, std::string_view name) {
    const std::string named = "「" + std::string(name) + "」";
    const std::string cannot = named + "を開けません: ";
    switch (failure) {
    case LoadFailure::None:
        return {};
    case LoadFailure::Missing:
        return named + "が見つかりません。";
    case LoadFailure::Folder:
        return cannot + "ファイルではなくフォルダーです。";
    case LoadFailure::NotRegular:
        return cannot + "プログラムを入れるふつうのファイルではありません。";
    case LoadFailure::Unreadable:
        if (error == EACCES || error == EPERM) return cannot + "アクセスが許可されていません。";
        // Worded like Missing, since the file is just as absent for the user.
        if (error == ENOENT) return named + "が見つかりません。";
        return cannot + "ファイルを読み込めませんでした。";
    case LoadFailure::BadContent:
        // A program file cut short, or one that goes on past its last
        // field, is of the wrong size; anything else is no program at all.
        if (content == ReadResult::TooShort) return cannot + "ファイルが途中で切れています。";
        // Reached with a bad signature too, so longer counts only when the content itself read as
        // Ok.
        if (content == ReadResult::Ok && longer) return cannot + "ファイルが長すぎます。";
        return cannot + "このエディターのプログラム ファイルではありません。";
    }
    return {};
}

std::string OpenFailureText(const LoadedProgram& loaded, std::string_view name) {
    return OpenFailureText(loaded.failure, loaded.content, loaded.longer, loaded.error, name);
}

std::string SaveFailureText(int error, std::string_view name) {
    const std::string cannot = "「" + std::string(name) + "」に保存できません: ";
    switch (error) {
    case EACCES:
    case EPERM:
        return cannot + "アクセスが許可されていません。";
    case EROFS:
        return cannot + "書き込めない場所にあります。";
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return cannot + "ディスクに空きがありません。";
    case EISDIR:
        return cannot + "同じ名前のフォルダーがあります。";
    case ENOENT:
    case ENOTDIR:
        return cannot + "保存先のフォルダーが見つかりません。";
    default:
        return cannot + "ファイルを書き込めませんでした。";
    }
}

std::string DanglingLinkText(std::string_view link, std::string_view target) {
    return "「" + std::string(link) + "」はリンクですが、リンク先の「" + std::string(target) + "」がありません。";
}

std::string LinkSaveFailureText(int error, std::string_view link, std::string_view target) {
    // Already a full sentence, unlike the openings above that end in a colon, so an unlisted error
    // can return it alone.
    std::string text = "「" + std::string(link) + "」のリンク先「" + std::string(target) + "」に保存できませんでした。";
    switch (error) {
    case EACCES:
    case EPERM:
        return text + "リンク先のフォルダーに書き込む権限がありません。";
    case EROFS:
        return text + "リンク先は書き込めない場所にあります。";
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return text + "リンク先のディスクに空きがありません。";
    default:
        return text;
    }
}

// Empty means the content was accepted.
std::string ReadVerdict(ReadResult result) {
    switch (result) {
    case ReadResult::Ok:
        return {};
    case ReadResult::BadSignature:
        return "not a program file (bad signature)";
    case ReadResult::TooShort:
        return "not a program file (shorter than 739 bytes)";
    }
    return {};
}

}  // namespace kerumina::documenttexts
