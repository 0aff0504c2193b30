"""A made-up screen for checking the receiver without an editor: the colour
timeline that the signal's description gives for a list of frames, and the
readings a sampler would take of it."""

from __future__ import annotations

import random

from signal_decoder import BLACK, WHITE, Sample

Row = tuple[int | None, int | None]  # (clock, data); None leaves a patch as it is

SEPARATOR: list[Row] = [(BLACK, None), (None, BLACK), (WHITE, None), (None, WHITE)]
START: list[Row] = [(BLACK, WHITE), (WHITE, None), (None, BLACK), (BLACK, None)]
CLOSING: list[Row] = [(WHITE, None), (None, BLACK)]


def byte_rows(value: int) -> list[Row]:
    rows: list[Row] = []
    for i in range(7, -1, -1):
        rows += [(None, (value >> i) & 1), (WHITE, None), (BLACK, None)]
    return rows


class Timeline:
    """Colour changes with the time each takes effect."""

    def __init__(self, tick: float, jitter: float, rng: random.Random):
        self.tick, self.jitter, self.rng = tick, jitter, rng
        self.t = 0.0
        self.clock, self.data = BLACK, BLACK
        self.changes: list[tuple[float, int, int]] = [(0.0, BLACK, BLACK)]
        self.aborted_after_rows: int | None = None
        self.rows_done = 0

    def row(self, row: Row) -> None:
        clock, data = row
        self.clock = self.clock if clock is None else clock
        self.data = self.data if data is None else data
        self.changes.append((self.t, self.clock, self.data))
        self.rows_done += 1
        aborted = self.aborted_after_rows is not None and self.rows_done > self.aborted_after_rows
        if not aborted:  # after an abort the ticks return at once
            self.t += self.tick + self.rng.uniform(0, self.jitter)

    def hold(self, seconds: float) -> None:
        self.t += seconds


def transmit(frames: list[list[int]], tick: float = 0.040, jitter: float = 0.004, seed: int = 1,
             abort_after_rows: int | None = None) -> Timeline:
    """The whole sequence: pre-roll, separator, then per frame a start pattern,
    its bytes, a separator and a pause (none after the last), then closing."""
    tl = Timeline(tick, jitter, random.Random(seed))
    tl.aborted_after_rows = abort_after_rows
    tl.hold(0.3)  # pre-roll: both black
    for r in SEPARATOR:
        tl.row(r)
    for i, frame in enumerate(frames):
        for r in START:
            tl.row(r)
        for b in frame:
            if abort_after_rows is not None and tl.rows_done >= abort_after_rows:
                break  # no further byte once aborted
            for r in byte_rows(b):
                tl.row(r)
        for r in SEPARATOR:
            tl.row(r)
        if i < len(frames) - 1:
            tl.hold((20 - (len(frame) - 1)) * 0.004)
    for r in CLOSING:
        tl.row(r)
    tl.hold(0.2)
    return tl


def sample(tl: Timeline, period: float = 0.003, jitter: float = 0.001, seed: int = 2,
           lead_in: float = 0.2) -> list[Sample]:
    """Readings every `period` (+- jitter), starting `lead_in` before the patches
    show (readings of something else: None) and ending after the timeline."""
    rng = random.Random(seed)
    out: list[Sample] = []
    t = -lead_in + rng.uniform(0, period)
    i = 0
    while t < tl.t:
        if t < 0:
            out.append(Sample(t, None, None))
        else:
            while i + 1 < len(tl.changes) and tl.changes[i + 1][0] <= t:
                i += 1
            _, clock, data = tl.changes[i]
            out.append(Sample(t, clock, data))
        t += period + rng.uniform(-jitter, jitter)
    return out
