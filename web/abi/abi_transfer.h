#pragma once
// The facade's transfer: the notice's words, the transfer-position panel and
// a transfer played on the page's animation frames by the core's frame plan.

#include "web/abi/kerumina_abi.h"

#ifdef __cplusplus
extern "C" {
#endif

// The notice (JSON): title, howTo, steps, where, duration, ok, cancel.
void KERUMINA_EXPORT(kerumina_transfer_notice)(void);
// The overlay's and the position panel's words, the end messages (JSON).
void KERUMINA_EXPORT(kerumina_transfer_words)(void);
// The two target pictures where the transfer position has them, in the
// transfer panel's coordinates, with the position and its reader's words
// (JSON: position, picture, clock, data, description).
void KERUMINA_EXPORT(kerumina_transfer_places)(void);
// After the notice's OK: the gauge's maximum (100, the gauge being the share
// of the time gone in percent), or -1 when there is nothing to send (nothing runs then). `statedPeriodMs` is the
// display's frame period as far as the page knows it.
int KERUMINA_EXPORT(kerumina_transfer_start)(double statedPeriodMs);
// The frame at `timeMs` (an animation frame's time): bit 0 the ClockPatch
// white, bit 1 the DataPatch white, bit 2 still measuring, bits 4..5 the end
// (0 running, 1 sent, 2 aborted, 3 the display was late), bits 8.. the gauge
// (GaugePercent: 100 with 残り 0.0 秒, only at the end).
int KERUMINA_EXPORT(kerumina_transfer_frame)(double timeMs);
void KERUMINA_EXPORT(kerumina_transfer_abort)(void);
// "残り 12.3 秒" of the running transfer, into the buffer.
void KERUMINA_EXPORT(kerumina_transfer_time_left)(void);
// The frame period the plan was made for, in microseconds (0 before).
int KERUMINA_EXPORT(kerumina_transfer_period_us)(void);

#ifdef __cplusplus
}
#endif
