#include "transfer/wording.h"

#include <cstdio>
#include <iterator>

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

std::string Time(int tenths) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%2.1f ", tenths / 10.0);
    return std::string(buffer) + "秒";
}

std::string RepeatCount(int count) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%.3d ", count);
    return std::string(buffer) + "回";
}

}  // namespace kerumina::wording
