#pragma once
// The transfer notice in words: its four steps (the notice shows them as a
// picture; readers get these), where the robot stands, and how long the
// transfer of a program takes.

#include <string>

#include "transfer/menubytes.h"

namespace kerumina::noticewords {

inline constexpr const char* kSteps =
    "メニューの転送方法。"
    "1. 部屋をできるだけ暗くしてください。"
    "2. ロボットの電源が入っている場合は切り、5秒以上待ってください。"
    "3. ロボットの電源を入れ、ビープ音が終わるまで待ってください。"
    "4. 「OK」をクリックすると転送が始まります。";

inline constexpr const char* kWhereRobotStands =
    "ロボットの光センサーを「メニュー転送位置」の 2 つの円に合わせて置いてください";

// "転送時間: 約 15 秒": the signal's ticks and pauses for these menus (as
// EncodeMenus gives them; sent with their checksums), whole seconds rounded
// up; empty when there is nothing to send.
std::string DurationText(const MenuBytes& encoded);

}  // namespace kerumina::noticewords
