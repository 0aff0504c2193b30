#include "transfer/wording.h"

#include <iterator>

#include "model/captions.h"
#include "transfer/entry.h"

namespace kerumina::wording {
namespace {

// By action number, in the robot's order.
constexpr const char* kActions[] = {"", "前進", "右折", "左折", "停止", "リピート", "サブ１", "サブ２", "タッチセンサー"};

// By light-sensor value; the last is the sensor reference.
constexpr const char* kLight[] = {
    "両方のセンサーで白色を検出するまで", "片側のセンサーが白色を検出するまで", "両方のセンサーで黒色を検出するまで",
    "片側のセンサーが黒色を検出するまで", "左側のセンサーが白色を検出するまで", "左側のセンサーが黒色を検出するまで",
    "右側のセンサーが白色を検出するまで", "右側のセンサーが黒色を検出するまで", "センサ－基準の設定",
};
static_assert(std::size(kLight) == entry::kSensorReferenceValue + 1);

}  // namespace

std::string Action(int action) {
    return action >= 0 && action < static_cast<int>(std::size(kActions)) ? kActions[action] : "";
}

std::string Light(int value) {
    return value >= 0 && value < static_cast<int>(std::size(kLight)) ? kLight[value] : "";
}

// "%2.1f" and "%.3d" as the robot's listing writes them, never with the
// user's decimal comma.
std::string Time(int tenths) { return FormatFixed(tenths / 10.0, 1) + " 秒"; }

std::string RepeatCount(int count) { return FormatCount(count) + " 回"; }

}  // namespace kerumina::wording
