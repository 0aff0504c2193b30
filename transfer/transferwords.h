#pragma once
// The words of a running transfer and of the transfer-position panel: the
// overlay's caption and abort button, the time left, the end, and what a
// browser says when it can neither fill the screen nor keep it awake.

#include <cstdint>
#include <string>

namespace kerumina::transferwords {

inline constexpr const char* kNoticeTitle = "メニュー転送";
// The notice's steps line by line (noticewords::kSteps is them as one text).
inline constexpr const char* kHowTo = "メニューの転送方法";
inline constexpr const char* kStepLines[] = {
    "1. 部屋をできるだけ暗くしてください。",
    "2. ロボットの電源が入っている場合は切り、5秒以上待ってください。",
    "3. ロボットの電源を入れ、ビープ音が終わるまで待ってください。",
    "4. 「OK」をクリックすると転送が始まります。",
};

inline constexpr const char* kTransferring = "転送中";
inline constexpr const char* kAbort = "転送中止";
inline constexpr const char* kSent = "転送が終わりました";
inline constexpr const char* kAborted = "転送を中止しました";

// "残り 12.3 秒"
std::string TimeLeftText(std::int64_t ms);

inline constexpr const char* kPositionTitle = "メニュー転送位置";
inline constexpr const char* kPositionName = "転送位置";
inline constexpr const char* kPositionTip = "ロボットのセンサーの間隔に合わせて、2 つの点滅位置の間隔を調節します";
// "画像の間隔 40 / 100。" and the tip: what a reader hears of the scroll bar.
std::string PositionDescription(int position);

// A browser that cannot fill the screen or keep it awake still transfers.
inline constexpr const char* kNoFullScreen =
    "この画面では全画面表示にできません。ほかの表示が点滅する四角に重ならないようにしてください。";
inline constexpr const char* kNoWakeLock =
    "この画面では表示を点けたままにできません。転送が終わるまで画面が暗くならないようにしてください。";

}  // namespace kerumina::transferwords
