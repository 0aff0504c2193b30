#pragma once
// The Japanese words for the robot's actions and conditions, written once:
// the listing prints them, the simulation window shows them and the screen
// reader says them for the palette and the grid (UTF-8).

#include <string>

namespace kerumina::wording {

// "前進", "右折", "左折", "停止", "リピート", "サブ１", "サブ２", "タッチセンサー";
// empty for no action and for numbers the robot does not know.
std::string Action(int action);
// Light-sensor states 0..7 ("両方のセンサーで白色を検出するまで", ...) and the
// sensor reference (8); empty for other values.
std::string Light(int value);
// A time in tenths of a second: "1.0 秒".
std::string Time(int tenths);
// A repeat count: "003 回".
std::string RepeatCount(int count);

inline constexpr const char* kRepeatStart = "リピート開始点";

}  // namespace kerumina::wording
