"""Checks of the suite's own receiver and expectations, with no X server:
the decoder against made-up screens, the expected bytes against the worked
figures of the program format."""

import struct
import unittest

import expected_program as ep
import synthetic_signal as syn
from signal_decoder import BLACK, WHITE, Sample, classify, decode, tick_summary




class ExpectedBytes(unittest.TestCase):
    def test_worked_example_menu_bytes_and_checksum(self):
        p = ep.worked_example()
        self.assertEqual(ep.menu_bytes(p, 0), [0x20, 0x08, 0x91, 0x0A, 0x22, 0x05, 0x14, 0x14, 0x15, 0x05])
        self.assertEqual(ep.wire_frames(p),
                         [[0x03], [0x02], [0x01, 0x2C, 0x20, 0x08, 0x91, 0x0A, 0x22, 0x05, 0x14, 0x14, 0x15, 0x05]])

    def test_single_steps(self):
        cases = [
            # (marker, action, condition, value) of MenuMain Step 0 -> bytes
            ((0x50, 0, 0, 0), [0x80, 0x00]),
            ((0x540, 0, 0, 0), [0x05, 0x05]),
            ((0, 0x60, ep.BLOCKED, 0), [0x06, 0x00]),
            ((0, 0x80, ep.BLOCKED, 0), [0x08, 0x00]),
            ((0, 0x11, ep.time_item_code(2, 30), 30), [0x13, 0x1E]),
            ((0x540, 0x10, 0x33, 0), [0x21, 0x03, 0x25, 0x05]),
        ]
        for cells, want in cases:
            with self.subTest(cells=cells):
                p = ep.Program()
                m = p.menus[0]
                m.markers[0], m.actions[0], m.conditions[0], m.values[0] = cells
                self.assertEqual(ep.menu_bytes(p, 0), want)

    def test_checksum_wraps_and_empty_string_has_none(self):
        self.assertEqual(ep.with_checksum([0x80, 0x80]), [0x00, 0x80, 0x80])
        self.assertEqual(ep.with_checksum([]), [])

    @staticmethod
    def write_file(p: ep.Program, top: int = 154) -> bytes:
        out = bytearray(ep.SIGNATURE)
        out += struct.pack("<9i", *p.time_presets) + struct.pack("<i", p.repeat_count)
        for m, menu in enumerate(p.menus):
            words = [(top << 24) + ((31 + 71 * s) << 8) + v for s, v in enumerate(menu.values)]
            for block in (menu.markers, menu.actions, menu.conditions, words):
                out += struct.pack(f"<{len(block)}I", *block)
            out += bytes(ep.value_kind(menu, s) for s in range(ep.STEPS[m]))
        out += bytes([p.palette_tab, p.menu_tab])
        return bytes(out)

    def test_file_check_accepts_the_right_file_and_names_each_fault(self):
        p = ep.worked_example()
        good = self.write_file(p)
        self.assertEqual(len(good), 739)
        self.assertEqual(good[13:53].hex(" "), "0a 00 00 00 14 00 00 00 1e 00 00 00 28 00 00 00 32 00 00 00 "
                                               "3c 00 00 00 46 00 00 00 50 00 00 00 5a 00 00 00 05 00 00 00")
        self.assertEqual(ep.file_differences(good, p), [])
        faults = [
            (0, "signature"),
            (153 + 4 * 2, "menu 0 actions"),       # ActionCell 2 of MenuMain
            (345 + 4 * 3, "menu 0 values"),        # low byte of ValueWord 3
            (441 + 1, "menu 0 value kinds"),
            (345 + 4 * 5 + 1, "menu 0 ValueLabel lefts"),
            (738, "menu tab"),
        ]
        for offset, name in faults:
            with self.subTest(offset=offset):
                bad = bytearray(good)
                bad[offset] ^= 0x01
                diffs = ep.file_differences(bytes(bad), p)
                self.assertEqual(len(diffs), 1, diffs)
                self.assertTrue(diffs[0].startswith(name), diffs)
        self.assertEqual(ep.file_differences(good[:-1], p), ["program file has 738 bytes, not 739"])


class Decoder(unittest.TestCase):
    FULL = [[0x03] + ep.with_checksum(list(range(1, 17))), [0x02] + ep.with_checksum([0x80] * 16),
            [0x01] + ep.with_checksum([0xFF, 0x00] * 25)]

    def test_classify(self):
        # the panel under the patches is a pale yellow and must not pass for white
        for rgb, want in [((255, 255, 255), WHITE), ((240, 236, 250), WHITE), ((0, 0, 0), BLACK),
                          ((40, 30, 0), BLACK), ((253, 251, 218), None), ((201, 229, 253), None),
                          ((230, 230, 230), None), ((128, 128, 128), None), ((255, 0, 0), None)]:
            with self.subTest(rgb=rgb):
                self.assertEqual(classify(*rgb), want)

    def test_recovers_frames_from_sampled_screens(self):
        cases = [
            # frames, tick s, tick jitter s, sampling period s
            (ep.wire_frames(ep.worked_example()), 0.040, 0.004, 0.003),
            ([[0x03], [0x02], [0x01, 0xA5]], 0.040, 0.0, 0.002),
            (self.FULL, 0.040, 0.010, 0.005),
            ([[0x03], [0x02], [0x01, 0x06, 0x06, 0x00]], 0.070, 0.030, 0.004),
        ]
        for frames, tick, jitter, period in cases:
            with self.subTest(frames=frames[2][:3], tick=tick, period=period):
                got = decode(syn.sample(syn.transmit(frames, tick, jitter), period))
                self.assertEqual(got.frames, frames)
                self.assertTrue(got.closed)
                self.assertEqual(got.cut_bits, [])
                self.assertEqual(got.simultaneous, 0)

    def test_measures_one_tick_stretches(self):
        frames = ep.wire_frames(ep.worked_example())
        got = decode(syn.sample(syn.transmit(frames, 0.040, 0.0), 0.003, 0.0))
        summary = tick_summary(got.tick_ms)
        # one white clock phase per bit, plus the lead of every data change
        self.assertGreaterEqual(summary["n"], 8 * 14)
        self.assertEqual(got.blurred_ticks, 0)
        self.assertGreater(summary["min"], 40 - 3.1)
        self.assertLess(summary["max"], 40 + 3.1)
        slow = decode(syn.sample(syn.transmit(frames, 0.060, 0.0), 0.003, 0.0))
        self.assertAlmostEqual(tick_summary(slow.tick_ms)["median"], 60, delta=3.5)

    def test_abort_gives_a_shorter_prefix(self):
        frames = ep.wire_frames(ep.worked_example())
        stream = [b for f in frames for b in f]
        full_rows = len(syn.transmit(frames).changes) - 1
        for cut in (40, 120, full_rows - 60):
            with self.subTest(cut=cut):
                got = decode(syn.sample(syn.transmit(frames, abort_after_rows=cut)))
                self.assertLess(len(got.stream), len(stream))
                self.assertEqual(got.stream, stream[:len(got.stream)])

    def test_ticks_seen_through_a_sampling_gap_are_left_out(self):
        frames = ep.wire_frames(ep.worked_example())
        samples = syn.sample(syn.transmit(frames, 0.040, 0.0), 0.003, 0.0)
        mid = len(samples) // 2
        edge = next(i for i in range(mid, len(samples)) if samples[i].clock != samples[i - 1].clock)
        t0 = samples[edge].t
        holed = [s for s in samples if not t0 - 0.006 <= s.t < t0 + 0.006]  # too short to lose an edge
        got = decode(holed)
        self.assertEqual(got.frames, frames)
        self.assertGreaterEqual(got.blurred_ticks, 1)
        self.assertGreater(min(got.tick_ms), 40 - 3.1)

    def test_a_sampling_stall_is_seen_and_not_papered_over(self):
        frames = ep.wire_frames(ep.worked_example())
        samples = syn.sample(syn.transmit(frames))
        t0 = samples[len(samples) // 2].t
        holed = [s for s in samples if not t0 <= s.t < t0 + 0.150]
        got = decode(holed)
        self.assertGreaterEqual(got.max_gap_ms, 150)
        self.assertNotEqual(got.frames, frames)

    def test_nothing_on_screen_decodes_to_nothing(self):
        got = decode([Sample(i * 0.003, None, None) for i in range(100)] +
                     [Sample(0.3 + i * 0.003, BLACK, BLACK) for i in range(100)])
        self.assertEqual(got.frames, [])
        self.assertFalse(got.closed)


if __name__ == "__main__":
    unittest.main()
