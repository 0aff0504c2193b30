/*
 * Works out the notice's duration line by adding up the ticks and pauses of the signal recorded
 * for the checksummed menu bytes.
 */
#include "transfer/noticewords.h"

#include <cstdint>

#include "transfer/signal.h"

namespace kerumina::noticewords {

std::string DurationText(const MenuBytes& encoded) {
    if (encoded.allEmpty()) return {};
    std::int64_t ms = 0;
    for (const SignalStep& step : RecordSignal(TransmissionBytes(encoded))) {
        if (step.kind == SignalStep::Kind::Tick) ms += kTickMs;
        if (step.kind == SignalStep::Kind::Pause) ms += step.pauseMs;
    }
    if (ms == 0) return {};
    // Adding 999 before the division rounds up: 14001 ms gives 15.
    return "転送時間: 約 " + std::to_string((ms + 999) / 1000) + " 秒";
}

}  // namespace kerumina::noticewords
