#pragma once
// Words of the simulation window that both front ends show (UTF-8).

#include <array>

namespace kerumina::simwords {

inline constexpr const char* kTitle = "シミュレーション";

// The built-in tracks' names in the track choice, in the order of
// BuiltInTrackNames(), then the entry that opens a picture.
inline constexpr std::array<const char*, 3> kTrackNames{"楕円コース", "T字コース", "壁の箱"};
inline constexpr const char* kOpenPicture = "PNG を開く…";
inline constexpr const char* kOpenPictureTitle = "コースを開く";
// Put before the reader's reason when a picture cannot be read.
inline constexpr const char* kUnreadablePicture = "コースを読めません: ";

inline constexpr const char* kRun = "実行";
inline constexpr const char* kPause = "一時停止";
inline constexpr const char* kStep = "ステップ";
inline constexpr const char* kReset = "リセット";
inline constexpr const char* kTouch = "タッチ";
inline constexpr const char* kSpeed1 = "×1";
inline constexpr const char* kSpeed4 = "×4";
inline constexpr const char* kClose = "閉じる";

// The listing's headings of MenuMain, MenuSub1 and MenuSub2.
inline constexpr std::array<const char*, 3> kMenuHeadings{"メニュー", "サブメニュー 1", "サブメニュー２"};

}  // namespace kerumina::simwords
