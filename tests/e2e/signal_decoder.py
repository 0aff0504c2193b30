"""Receiver for the editor's optical signal, written from the signal's
description alone: a clock patch and a data patch, each black or white.

* A rising clock edge (black -> white) samples the data patch: white is 1,
  black is 0, most significant bit first. The bit counts once the clock has
  gone black again.
* A data change while the clock is white is a framing mark: black -> white is
  a separator, white -> black a start pattern. Bytes are framed between a
  start pattern and the next separator.
* A data fall in the same white clock phase as a separator's data rise is the
  closing pattern: the transfer is over.
"""

from __future__ import annotations

import statistics
from dataclasses import dataclass, field

WHITE = 1
BLACK = 0


def classify(r: int, g: int, b: int) -> int | None:
    """A patch reading: WHITE, BLACK, or None for anything else (no patch there)."""
    if min(r, g, b) >= 235:
        return WHITE
    if max(r, g, b) <= 40:
        return BLACK
    return None


@dataclass
class Sample:
    t: float  # seconds: when the reading was asked for
    clock: int | None
    data: int | None
    t_answered: float | None = None  # when it came back; the screen was read in between

    @property
    def done(self) -> float:
        return self.t if self.t_answered is None else self.t_answered


@dataclass
class Decoded:
    frames: list[list[int]] = field(default_factory=list)
    closed: bool = False
    cut_bits: list[int] = field(default_factory=list)  # bits of a byte left unfinished
    tick_ms: list[float] = field(default_factory=list)  # on-screen lengths of one-tick stretches
    blurred_ticks: int = 0  # one-tick stretches left out: an edge fell into a long sampling gap
    max_gap_ms: float = 0.0  # longest time between two samples while the signal ran
    simultaneous: int = 0  # sample steps in which both patches changed (order unknown)
    first_t: float | None = None  # first and last edge seen
    last_t: float | None = None

    @property
    def stream(self) -> list[int]:
        return [b for frame in self.frames for b in frame]


def read_samples(path: str) -> list[Sample]:
    """Reads the sampler's lines: asked and answered microseconds, then r g b
    of clock and data."""
    samples = []
    with open(path) as f:
        for line in f:
            parts = line.split()
            if len(parts) != 8:
                continue  # a line being written as we read
            v = [int(p) for p in parts]
            samples.append(Sample(v[0] / 1e6, classify(*v[2:5]), classify(*v[5:8]), v[1] / 1e6))
    return samples


# A one-tick stretch is measured only when both its edges are pinned down to
# within this many milliseconds (the sum of the half-gaps around them).
TICK_UNCERTAINTY_MS = 5.0


def decode(samples: list[Sample]) -> Decoded:
    out = Decoded()

    def stretch(since: tuple[float, float], until: tuple[float, float]) -> None:
        if (since[1] + until[1]) * 1000 <= TICK_UNCERTAINTY_MS:
            out.tick_ms.append((until[0] - since[0]) * 1000)
        else:
            out.blurred_ticks += 1

    prev: Sample | None = None
    in_frame = False
    frame: list[int] = []
    bits: list[int] = []
    pending: int | None = None  # bit sampled at the rising edge, counted at the falling one
    rise = (0.0, 0.0)  # edge times: the middle of the sampling step that saw it, and half that step
    data_change: tuple[float, float] | None = None
    separator_in_this_white = False

    for s in samples:
        if s.clock is None or s.data is None:
            prev = None  # no patches on screen: nothing to compare against
            continue
        if prev is None:
            prev = s
            continue
        if out.first_t is not None:
            out.max_gap_ms = max(out.max_gap_ms, (s.t - prev.t) * 1000)
        # The change fell after the previous reading was asked for and before
        # this one was answered.
        edge = ((s.done + prev.t) / 2, (s.done - prev.t) / 2)
        clock_changed = s.clock != prev.clock
        data_changed = s.data != prev.data
        if clock_changed or data_changed:
            if out.first_t is None:
                out.first_t = s.t
            out.last_t = s.t
        if clock_changed and data_changed:
            out.simultaneous += 1

        if data_changed:
            if prev.clock == WHITE and s.clock == WHITE:
                if s.data == WHITE:  # separator
                    if in_frame:
                        if bits:
                            out.cut_bits = bits
                        out.frames.append(frame)
                    in_frame, frame, bits, pending = False, [], [], None
                    separator_in_this_white = True
                elif separator_in_this_white:  # closing pattern
                    out.closed = True
                    break
                else:  # start pattern
                    if in_frame and bits:
                        out.cut_bits = bits
                    if in_frame:
                        out.frames.append(frame)
                    in_frame, frame, bits, pending = True, [], [], None
            elif not clock_changed:
                data_change = edge

        if clock_changed:
            if s.clock == WHITE:
                pending = s.data
                rise = edge
                separator_in_this_white = False
                if in_frame and data_change is not None:
                    stretch(data_change, edge)
            else:
                if in_frame and pending is not None:
                    bits.append(pending)
                    if not data_changed:
                        stretch(rise, edge)
                    if len(bits) == 8:
                        frame.append(int("".join(map(str, bits)), 2))
                        bits = []
                pending = None
            data_change = None
        prev = s

    if in_frame:
        if bits:
            out.cut_bits = bits
        out.frames.append(frame)  # cut short: no separator came
    return out


def tick_summary(tick_ms: list[float]) -> dict[str, float]:
    """Minimum, median, 99th percentile and maximum of the measured ticks."""
    if not tick_ms:
        return {}
    ordered = sorted(tick_ms)
    p99 = ordered[min(len(ordered) - 1, int(round(0.99 * (len(ordered) - 1))))]
    return {"n": len(ordered), "min": ordered[0], "median": statistics.median(ordered), "p99": p99,
            "max": ordered[-1]}
