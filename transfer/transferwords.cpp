#include "transfer/transferwords.h"

#include <algorithm>
#include <cstdio>

namespace kerumina::transferwords {

std::string TimeLeftText(std::int64_t ms) {
    char text[64];
    // Tenths rounded up, so 残り 0.0 秒 shows only at the end, with the full
    // gauge; by integers, so no locale's decimal comma.
    const std::int64_t tenths = (std::max<std::int64_t>(ms, 0) + 99) / 100;
    std::snprintf(text, sizeof text, "残り %lld.%lld 秒", static_cast<long long>(tenths / 10),
                  static_cast<long long>(tenths % 10));
    return text;
}

std::string PositionDescription(int position) {
    return "画像の間隔 " + std::to_string(position) + " / 100。" + kPositionTip;
}

}  // namespace kerumina::transferwords
