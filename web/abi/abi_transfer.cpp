/*
 * Plays a transfer on the page's animation frames with a single FramePlayer, and writes the words
 * and places shown around it to the shared out buffer. kerumina_transfer_start encodes the
 * session's menus and makes the player; each kerumina_transfer_frame then answers the colours, the
 * end and the gauge in one number. The player outlives the end of its transfer, so its time and
 * period can still be asked until the next start.
 */
#include "web/abi/abi_transfer.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "model/picture.h"
#include "model/tabrules.h"
#include "model/windowwords.h"
#include "transfer/frameplan.h"
#include "transfer/frameplayer.h"
#include "transfer/menubytes.h"
#include "transfer/noticewords.h"
#include "transfer/transferwords.h"
#include "web/abi/abi_shared.h"

using namespace kerumina;

namespace {

// Empty before the first start and after one that had nothing to send, so each use checks it
// first.
std::optional<FramePlayer> player;

std::string Field(const char* name, const std::string& text) { return abi::Quoted(name) + ':' + abi::Quoted(text); }

std::string RectJson(int left, int top, int width, int height) {
    return '[' + std::to_string(left) + ',' + std::to_string(top) + ',' + std::to_string(width) + ',' +
           std::to_string(height) + ']';
}

// The page's times are fractions of milliseconds: 16.6667 ms becomes 16666700 ns, rounded to the
// nearest.
std::int64_t Ns(double ms) { return std::llround(ms * 1e6); }

}  // namespace

extern "C" {

// The duration is worked out from the program as it is at the call, so a notice fetched before an
// edit may be out of date.
void kerumina_transfer_notice(void) {
    std::string steps;
    for (const char* line : transferwords::kStepLines) steps += (steps.empty() ? "" : ",") + abi::Quoted(line);
    AbiOut() = '{' + Field("title", transferwords::kNoticeTitle) + ',' + Field("howTo", transferwords::kHowTo) +
               ",\"steps\":[" + steps + "]," + Field("where", noticewords::kWhereRobotStands) + ',' +
               Field("duration", noticewords::DurationText(EncodeMenus(AbiSession().state()))) + ',' +
               Field("ok", "OK") + ',' + Field("cancel", windowwords::kCancel) + '}';
}

void kerumina_transfer_words(void) {
    AbiOut() = '{' + Field("transferring", transferwords::kTransferring) + ',' + Field("abort", transferwords::kAbort) +
               ',' + Field("sent", transferwords::kSent) + ',' + Field("aborted", transferwords::kAborted) + ',' +
               Field("late", kFrameLateMessage) + ',' + Field("positionTitle", transferwords::kPositionTitle) + ',' +
               Field("positionName", transferwords::kPositionName) + ',' +
               Field("positionTip", transferwords::kPositionTip) + ',' +
               Field("noFullScreen", transferwords::kNoFullScreen) + ',' +
               Field("noWakeLock", transferwords::kNoWakeLock) + '}';
}

void kerumina_transfer_places(void) {
    const EditorState& st = AbiSession().state();
    const Rect& r = kTransferImageRect;
    AbiOut() = "{\"position\":" + std::to_string(st.view.transferPosition) +
               ",\"picture\":" + std::to_string(static_cast<int>(Picture::TransferTarget)) +
               ",\"clock\":" + RectJson(r.left, ClockImageTop(st), r.width, r.height) +
               ",\"data\":" + RectJson(r.left, DataImageTop(st), r.width, r.height) + ',' +
               Field("description", transferwords::PositionDescription(st.view.transferPosition)) + '}';
}

int kerumina_transfer_start(double statedPeriodMs) {
    // The old player goes before the empty check; otherwise a refused start would leave the last
    // transfer playing.
    player.reset();
    const MenuBytes encoded = EncodeMenus(AbiSession().state());
    if (encoded.allEmpty()) return -1;
    player.emplace(encoded, Ns(statedPeriodMs), FrameDrops::Possible);
    return 100;  // the gauge is in percent
}

int kerumina_transfer_frame(double timeMs) {
    // Without a player the answer is an end, so a page that loops until the end stops.
    if (!player) return static_cast<int>(FramePlayer::End::Aborted) << 4;
    const FramePlayer::Frame f = player->frame(Ns(timeMs));
    // The gauge is read after frame() has taken the new time. A white clock, black data and a
    // gauge of 37 while running give 1 + (37 << 8) = 9473.
    return (f.clock == Colour::White ? 1 : 0) | (f.data == Colour::White ? 2 : 0) | (f.measuring ? 4 : 0) |
           (static_cast<int>(f.end) << 4) | (player->gauge() << 8);
}

void kerumina_transfer_abort(void) {
    if (player) player->abort();
}

void kerumina_transfer_time_left(void) {
    AbiOut() = player ? transferwords::TimeLeftText(player->timeLeftMs()) : std::string();
}

// Whole microseconds, cut off and not rounded: 16666700 ns answers 16666.
int kerumina_transfer_period_us(void) { return player ? static_cast<int>(player->periodNs() / 1000) : 0; }

}  // extern "C"
