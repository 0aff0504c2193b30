#pragma once
// The document's words that both front ends show: the window title and the
// messages of a file that cannot be opened or saved (UTF-8), in Japanese for
// the classroom; the reasons for the command line are English.

#include <string>
#include <string_view>

#include "files/loadprogram.h"
#include "files/programfile.h"

namespace kerumina::documenttexts {

inline constexpr const char* kProduct = "ケルミナ";

// The file's own name (the part after the last '/') as the title shows it:
// a name over 60 characters loses its middle to "…".
std::string TitleName(std::string_view path);
// The title without the changed mark, of a TitleName: "NAME.dat - ケルミナ",
// or "ケルミナ" without a file.
std::string WindowTitle(std::string_view titleName);

inline constexpr const char* kErrorTitle = "エラー";

// The message of a file that could not be opened, naming it (`name` as the
// user reads it) and saying why in plain words, from what the reading found:
// "「NAME」が見つかりません。", "「NAME」を開けません: アクセスが許可されていません。"…
// `error` is the system's errno of an Unreadable file (0 when unknown).
std::string OpenFailureText(LoadFailure failure, ReadResult content, bool longer, int error, std::string_view name);
std::string OpenFailureText(const LoadedProgram& loaded, std::string_view name);
// The message of a file that could not be saved; `error` is the errno of the
// failed step (EISDIR for a folder, 0 when unknown).
std::string SaveFailureText(int error, std::string_view name);
// A save through a symbolic link: one whose target is gone, and one whose
// target could not be written (with the reason, for the common errnos).
std::string DanglingLinkText(std::string_view link, std::string_view target);
std::string LinkSaveFailureText(int error, std::string_view link, std::string_view target);

// The question before the program is replaced while it has changes
// (はい saves first, いいえ discards, キャンセル keeps it).
inline constexpr const char* kConfirmTitle = "確認";
inline constexpr const char* kSaveChanges = "プログラムが変更されています。保存しますか？";

// A plain save over a file that another program changed since it was opened
// or saved here: "「NAME」は、ほかのプログラムによって変更されています。上書きしますか？"
// (いいえ is the default).
std::string OverwriteChangedQuestion(std::string_view name);

// The question for a copy of a program that ended unsaved, written at that
// local time: "3月5日 09:07 に保存されずに…"; a copy of another year than
// `thisYear` names its year first ("2025年3月5日 09:07 …").
inline constexpr const char* kRestoreTitle = "復元";
std::string RestoreQuestion(int year, int month, int day, int hour, int minute, int thisYear);
// The notice, titled kRestoreTitle, while the copy cannot be written.
inline constexpr const char* kCopyNotSaved = "復元用のコピーを保存できません。";

// Why bytes are not a program file, as kerumina-cli says it:
// "not a program file (bad signature)"; empty for Ok.
std::string ReadVerdict(ReadResult result);

}  // namespace kerumina::documenttexts
