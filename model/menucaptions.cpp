/*
 * Finds captions by a linear search through one constant table and derives the form without
 * mnemonics from them. PlainMenuCaption chains MenuCaption and PlainCaption, so an unknown name
 * comes out as an empty string. The returned views point at string literals and stay valid for the
 * whole run.
 */
#include "model/menucaptions.h"

#include <array>
#include <utility>
#include <vector>

namespace kerumina {

namespace {

// The size is written out: a new entry needs it raised, and a size too large would add empty
// captions to AllMenuCaptions.
constexpr std::array<std::pair<std::string_view, std::string_view>, 39> kCaptions{{
    {"File1", "ファイル (&F) "},
    {"New1", "新規作成 (&N)"},
    {"Open1", "開く (&O)"},
    {"Recent1", "最近使ったファイル (&R)"},
    {"ClearRecent1", "一覧を消去 (&C)"},
    {"Save1", "上書き保存 (&W)"},
    {"Close1", "名前を付けて保存 (&S)"},
    {"Print1", "印刷 (&P)..."},
    {"ExportPdf1", "PDF に書き出し (&D)..."},
    {"Exit1", "終了 (&X)"},
    {"Edit1", "編集 (&E)"},
    {"Undo1", "元に戻す (&U)"},
    {"Redo1", "やり直し (&R)"},
    {"InitialMenu1", "メニュー初期化 (&P)"},
    {"InitialTime1", "時間初期化 (&T)"},
    {"extShow1", "テキスト表示 (&Z)"},
    {"View1", "表示 (&V)"},
    {"ZoomIn1", "拡大 (&I)"},
    {"ZoomOut1", "縮小 (&O)"},
    {"ZoomReset1", "100% (&0)"},
    {"ZoomFit1", "画面に合わせる (&F)"},
    {"Perform1", "実行 (&R)"},
    {"DataSend1", "メニュー転送 (&T)"},
    {"Simulate1", "シミュレーション (&S)"},
    {"Help1", "ヘルプ (&H)"},
    {"Usage1", "使い方 (&U)"},
    {"Abort1", "バージョン情報 (&A)"},
    {"N4", "消去 (&X)"},
    {"N6", "１行削除 (&Y)"},
    {"N7", "１行挿入 (&Z)"},
    {"Cut1", "切り取り (&T)"},
    {"Copy1", "コピー (&C)"},
    {"Paste1", "貼り付け (&P)"},
    {"Duplicate1", "複製 (&D)"},
    {"Cut2", "切り取り (&T)"},
    {"Copy2", "コピー (&C)"},
    {"Paste2", "貼り付け (&P)"},
    {"Duplicate2", "複製 (&D)"},
    {"CopyMenu2", "メニュー全体をコピー"},
}};

}  // namespace

std::string_view MenuCaption(std::string_view name) {
    for (const auto& [design, caption] : kCaptions)
        if (design == name) return caption;
    return {};
}

std::vector<std::string_view> AllMenuCaptions() {
    std::vector<std::string_view> all;
    for (const auto& entry : kCaptions) all.push_back(entry.second);
    return all;
}

std::string PlainMenuCaption(std::string_view name) { return PlainCaption(MenuCaption(name)); }

// Works byte by byte, which UTF-8 allows because '&' and ' ' do not occur inside a multi-byte
// character. "ファイル (&F) " becomes "ファイル (F)"; a lone '&' at the very end is kept.
std::string PlainCaption(std::string_view caption) {
    std::string plain;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;  // "&N" reads "N", "&&" reads "&"
        plain += caption[i];
    }
    const std::size_t first = plain.find_first_not_of(' ');
    // An empty or all-space caption stops here, since substr would throw for a start of npos.
    if (first == std::string::npos) return {};
    return plain.substr(first, plain.find_last_not_of(' ') - first + 1);
}

}  // namespace kerumina
