#pragma once
// Words of the windows' controls that both front ends show (UTF-8): the
// question buttons, the palette's headings, the listing window's and the grid
// scroll bar's names, the plain buttons. '&' marks a mnemonic (PlainCaption drops it).

#include <array>
#include <cstddef>
#include <string>

namespace kerumina::windowwords {

inline constexpr const char* kYes = "はい (&Y)";
inline constexpr const char* kNo = "いいえ (&N)";
inline constexpr const char* kCancel = "キャンセル";

// The basic page's headings over the actions, the times and the light sensors.
inline constexpr std::array<const char*, 3> kPaletteHeadings{"動作", "時間", "光センサー"};

inline constexpr const char* kListingName = "テキスト表示";
// "プログラムの一覧 12 行".
std::string ListingDescription(std::size_t lines);

inline constexpr const char* kGridScrollName = "グリッドのスクロール";

// The plain buttons of messages and dialogs, and the listing window's.
inline constexpr const char* kOk = "OK";
inline constexpr const char* kClose = "閉じる";

// The browser edition's about message: "ケルミナ 1.1 (ブラウザ版)".
std::string BrowserAbout(const std::string& product, const std::string& version);

// The browser edition's notice that a new version is ready, and its button.
inline constexpr const char* kNewVersion = "新しい版があります";
inline constexpr const char* kReload = "再読み込み";

}  // namespace kerumina::windowwords
