#include "model/menucaptions.h"

#include <array>
#include <utility>

namespace kerumina {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 29> kCaptions{{
    {"File1", "ファイル (&F) "},
    {"New1", "新規作成 (&N)"},
    {"Open1", "開く (&O)"},
    {"Recent1", "最近使ったファイル (&R)"},
    {"ClearRecent1", "一覧を消去 (&C)"},
    {"Save1", "上書き保存 (&W)"},
    {"Close1", "名前をつけて保存 (&S)"},
    {"Print1", "印刷 (&P)..."},
    {"ExportPdf1", "PDF に書き出し (&D)..."},
    {"Exit1", "終了 (&X)"},
    {"Edit1", "編集 (&E)"},
    {"Undo1", "元に戻す (&U)"},
    {"Redo1", "やり直し (&R)"},
    {"InitialMenu1", "メニュー初期化 (&P)"},
    {"InitialTime1", "時間初期化(&T)"},
    {"extShow1", "テキスト表示(&Z)"},
    {"View1", "表示 (&V)"},
    {"ZoomIn1", "拡大 (&I)"},
    {"ZoomOut1", "縮小 (&O)"},
    {"ZoomReset1", "100% (&0)"},
    {"ZoomFit1", "画面に合わせる (&F)"},
    {"Perform1", "実行 (&R)"},
    {"DataSend1", "メニュー転送 (&T)"},
    {"Simulate1", "シミュレーション (&S)"},
    {"Help1", "ヘルプ (&H)"},
    {"Abort1", "バージョン情報 (&A)"},
    {"N4", "消去 (&X)"},
    {"N6", "１行削除 (&Y)"},
    {"N7", "１行挿入 (&Z)"},
}};

}  // namespace

std::string_view MenuCaption(std::string_view name) {
    for (const auto& [design, caption] : kCaptions)
        if (design == name) return caption;
    return {};
}

std::string PlainMenuCaption(std::string_view name) { return PlainCaption(MenuCaption(name)); }

std::string PlainCaption(std::string_view caption) {
    std::string plain;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;  // "&N" reads "N", "&&" reads "&"
        plain += caption[i];
    }
    const std::size_t first = plain.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return plain.substr(first, plain.find_last_not_of(' ') - first + 1);
}

}  // namespace kerumina
