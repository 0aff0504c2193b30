"""The end-to-end scenarios: the real editor on the suite's X server, used
only through pointer, keyboard and screen."""

from __future__ import annotations

import argparse
import os
import pathlib
import re
import subprocess
import sys

import document_life
import end_from_outside
import expected_program as ep
import keys_dialogs
import step_clipboard
import zoom
import layout as L
from editor import Editor, type_file_name, wait_for_dialog, wait_gone
from scenarios import Scenarios
from signal_decoder import decode, read_samples, tick_summary
from xsession import E2EFailure, Image, Screen, visible_windows, wait_for, xdotool

NOTICE_TITLE = "^メニュー転送$"

# What the listing window must show for the composed program: the worked
# example's golden listing, which the CLI's and the core's tests read too.
GOLDEN_LISTING = pathlib.Path(__file__).resolve().parent.parent / "cli" / "cases" / "worked-example" / "list.txt"
EXPECTED_LISTING = GOLDEN_LISTING.read_text(encoding="utf-8").splitlines()
# The light-sensor item 5 (code 0x35) in Step 3, after the sensor reference, as the listing words it.
SENSOR_5_LINE = "03. \tリピート開始点：いいえ\t右折 \t左側のセンサーが黒色を検出するまで"


# The worked example with keys only, from the first palette item that has the
# focus at start: pick up with Return, move along the row, drop with Return.
KEYBOARD_COMPOSITION = [
    "End Return Return",                # sensor reference under Step 1
    "Home Return Right Return",         # forward in Step 2
    "Right Right space Right space",     # right turn in Step 3
    "End Up Return Return",             # light-sensor item 5 under it
    "Home Down Return Right Return",    # stop in Step 4
    "Right Right Return Return",        # time 2 under it
    "ctrl+Next",                        # the advanced page
    "Return Left Left Return",          # repeat start at Step 2
    "Right Return Right Right Return",  # repeat at Step 4
]


def clipboard() -> str | None:
    got = subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True, timeout=10)
    return got.stdout.decode("utf-8") if got.returncode == 0 and got.stdout else None


class Suite:
    def __init__(self, args):
        self.exe, self.art, self.work = args.editor, args.artefacts, args.work
        self.screen = Screen(args.screen, args.work)
        self.run_dir = os.path.join(self.work, "run")  # the editor's working folder
        os.makedirs(self.run_dir, exist_ok=True)
        # The editors keep their recovery files under the suite's own data folder.
        os.environ["XDG_DATA_HOME"] = os.path.join(self.work, "data")
        # ... and their settings (recent files, last folder) under its own configuration folder.
        os.environ["XDG_CONFIG_HOME"] = os.path.join(self.work, "config")
        # The editor's log says which clock each transfer followed and its frame period.
        os.environ["QT_LOGGING_RULES"] = "kerumina.transfer.info=true"
        self.recovery_dir = os.path.join(self.work, "data", "kerumina", "recovery")
        self.editors: list[Editor] = []
        self.program = composed_program()
        self.saved = os.path.join(self.work, "composed.dat")
        self.grid_composed: Image | None = None

    def start_editor(self, name: str, *args: str) -> Editor:
        e = Editor(self.exe, self.screen, self.run_dir, os.path.join(self.art, f"{name}.log"), args)
        self.editors.append(e)
        return e

    def check(self, ok: bool, message: str) -> None:
        if not ok:
            raise E2EFailure(message)

    # 1 ----------------------------------------------------------------------
    def start(self) -> Editor:
        e = self.start_editor("editor1")
        self.check(self.screen.title(e.win) == "ケルミナ", f"window title is {self.screen.title(e.win)!r}")
        self.check(e.width == L.CLIENT_WIDTH and 0 <= e.menu_bar <= 60,
                   f"window is {e.width} x {e.height}: not a 901-wide client area of 507 rows under a menu bar")
        e.park_pointer()
        shot = wait_for("the window to be painted", lambda: self._painted(e), timeout=30)
        shot.save_png(os.path.join(self.art, "start.png"))
        for name, ((x, y), want) in [("window background", L.WINDOW_BACKGROUND),
                                     ("main menu grid", L.GRID_BACKGROUND),
                                     ("transfer-position panel", L.POSITION_PANEL)]:
            got = shot.pixel(x, y + e.menu_bar)
            self.check(all(abs(a - b) <= 6 for a, b in zip(got, want)),
                       f"{name} at client ({x},{y}) is {got}, want {want}: the layout is not where documented")
        print(f"   window {e.width} x {e.height}, client area 901 x 507 under a {e.menu_bar}-pixel menu bar")
        return e

    @staticmethod
    def _painted(e: Editor) -> Image | None:
        shot = e.whole_window()
        (x, y), want = L.GRID_BACKGROUND
        return shot if max(abs(a - b) for a, b in zip(shot.pixel(x, y + e.menu_bar), want)) <= 6 else None

    # 2 ----------------------------------------------------------------------
    def drop(self, e: Editor, item: L.Rect, cell: L.Rect, what: str, marker: bool = False) -> None:
        """Drags a palette item onto a cell and waits until the cell shows it.
        A marker icon travels centred on the pointer; any other is put one
        pixel inside the cell's left edge, wholly over the cell."""
        before = e.grab(cell)
        if marker:
            e.drag_marker(item, cell.centre)
        else:
            e.drag_icon(item, (cell.left + 1, cell.top))
        wait_for(f"{what} to show in its cell", lambda: e.grab(cell).rgb != before.rgb, timeout=20)

    def compose(self, e: Editor) -> None:
        self.drop(e, L.SENSOR_REFERENCE, L.condition_cell(0), "the sensor reference item")
        self.drop(e, L.FORWARD, L.action_cell(1), "forward")
        self.drop(e, L.RIGHT_TURN, L.action_cell(2), "right turn")
        self.drop(e, L.sensor_item(5), L.condition_cell(2), "light-sensor condition 5")
        self.drop(e, L.STOP, L.action_cell(3), "stop")
        # Released over the gap between ActionCells 4 and 5, the icon touches
        # both: no target, nothing may change.
        between = [e.grab(L.action_cell(4)), e.grab(L.action_cell(5))]
        e.drag_icon(L.LEFT_TURN, (L.action_cell(4).left + 37, L.action_cell(4).top))
        # Events are handled in order, so once the next drop shows, the one
        # between the cells has been handled too.
        self.drop(e, L.time_item(1), L.condition_cell(3), "time item 2")
        self.check([e.grab(L.action_cell(4)).rgb, e.grab(L.action_cell(5)).rgb] == [i.rgb for i in between],
                   "a drop released between ActionCells 4 and 5 changed one of them")
        basic_page = e.grab(L.REPEAT_START)
        e.click(*L.ADVANCED_TAB)
        wait_for("the advanced palette page", lambda: e.grab(L.REPEAT_START).rgb != basic_page.rgb, timeout=20)
        self.drop(e, L.REPEAT_START, L.marker_cell(1), "the repeat-start marker", marker=True)
        self.drop(e, L.REPEAT, L.marker_cell(3), "the repeat marker", marker=True)
        e.park_pointer()
        self.grid_composed = e.grab(L.GRID_VIEW)
        self.grid_composed.save_png(os.path.join(self.art, "composed-grid.png"))

    # 2b ---------------------------------------------------------------------
    def listing(self, e: Editor) -> None:
        """The listing window's text, copied out of it as a user would."""
        e.menu_command("e", "z")
        window = wait_for("the listing window", lambda: next(
            (w for w in visible_windows("^ケルミナ$") if w != e.win), None), timeout=30)
        xdotool("windowactivate", "--sync", window)
        xdotool("key", "--clearmodifiers", "ctrl+a")
        xdotool("key", "--clearmodifiers", "ctrl+c")
        text = wait_for("the listing on the clipboard", clipboard, timeout=20)
        xdotool("key", "Escape")
        wait_gone("the listing window to close", window)
        # A line too wide for the window goes on from an entry, on a line that starts with a tab.
        lines = text.replace("\n\t", "\t").split("\n")
        wrong = [f"line {i + 1}: got {got!r}, want {want!r}"
                 for i, (got, want) in enumerate(zip(lines, EXPECTED_LISTING)) if got != want]
        if len(lines) != len(EXPECTED_LISTING):
            wrong.append(f"{len(lines)} lines, want {len(EXPECTED_LISTING)}")
        self.check(not wrong, "the listing window shows another text:\n  " + "\n  ".join(wrong))
        self.check(SENSOR_5_LINE in lines, f"the listing window has no line {SENSOR_5_LINE!r}")

    # 2c ---------------------------------------------------------------------
    def status_bar(self, e: Editor) -> L.Rect:
        """The status bar: the window's rows below the client area."""
        return L.Rect(0, L.CLIENT_HEIGHT, L.CLIENT_WIDTH, e.height - e.menu_bar - L.CLIENT_HEIGHT)

    def status_text_shown(self, e: Editor) -> bool:
        """Whether the status bar shows a message: dark text on its grey."""
        bar = e.grab(self.status_bar(e))
        return sum(1 for i in range(0, len(bar.rgb), 3) if max(bar.rgb[i:i + 3]) < 90) > 20

    def refused_drop(self, e: Editor) -> None:
        """A second repeat (the advanced page shows since the composition) is
        refused, and the status bar says why; the grid stays as it was."""
        self.check(e.height - e.menu_bar - L.CLIENT_HEIGHT >= 10, "the window has no status bar under its client area")
        wait_for("the status bar to be empty", lambda: not self.status_text_shown(e), timeout=30, interval=0.3)
        e.park_pointer()
        grid = e.grab(L.GRID_VIEW)
        e.drag_marker(L.REPEAT, L.marker_cell(6).centre)
        wait_for("the reason of the refused drop in the status bar", lambda: self.status_text_shown(e), timeout=20,
                 interval=0.1)
        e.whole_window().save_png(os.path.join(self.art, "refused-drop.png"))
        # The tip over the cell goes with the message; then the grid is as before.
        self.wait_grid(e, grid, "the grid to look as before the refused drop", "after-refused-drop-grid.png")

    # 3 ----------------------------------------------------------------------
    def save_as(self, e: Editor, path: str, keys: str | None = None) -> bytes:
        """Save As through the menu, or through a shortcut when `keys` is given."""
        if keys:
            e.activate()
            xdotool("key", "--clearmodifiers", keys)
        else:
            e.menu_command("f", "s")
        dialog = wait_for_dialog("^プログラムを保存$")
        type_file_name(dialog, path)
        wait_gone("the save dialog to close", dialog)
        wait_for(f"{path} to be written", lambda: os.path.exists(path) and os.path.getsize(path) >= ep.FILE_SIZE,
                 timeout=30)
        with open(path, "rb") as f:
            return f.read()

    def open_file(self, e: Editor, path: str) -> None:
        e.menu_command("f", "o")
        dialog = wait_for_dialog("^プログラムを開く$")
        type_file_name(dialog, path)
        wait_gone("the open dialog to close", dialog)

    def wait_grid(self, e: Editor, want: Image, what: str, artefact: str) -> None:
        """Waits until the visible grid looks exactly like `want`; keeps what it
        showed instead when it never does."""
        e.park_pointer()
        try:
            wait_for(what, lambda: e.grab(L.GRID_VIEW).rgb == want.rgb, timeout=30, interval=0.2)
        except E2EFailure:
            e.grab(L.GRID_VIEW).save_png(os.path.join(self.art, artefact))
            raise E2EFailure(f"{what}: it looks different (see {artefact})") from None

    def save_and_reopen(self, e1: Editor) -> Editor:
        data = self.save_as(e1, self.saved)
        # The saved file's listing, as the command line tool gives it.
        cli = os.environ.get("E2E_CLI", "")
        self.check(os.access(cli, os.X_OK), f"no kerumina-cli to list the saved file (E2E_CLI={cli!r})")
        listed = subprocess.run([cli, "list", self.saved], capture_output=True, timeout=30)
        lines = listed.stdout.decode("utf-8").splitlines()
        self.check(listed.returncode == 0 and lines == EXPECTED_LISTING,
                   f"kerumina-cli list of the saved file (exit {listed.returncode}) gives {lines}")
        self.check(SENSOR_5_LINE in lines, f"the saved file's listing has no line {SENSOR_5_LINE!r}")
        self.program.palette_tab = 1  # saved while the advanced page was showing
        diffs = ep.file_differences(data, self.program)
        self.check(not diffs, "the saved file is not what the composed program must give:\n  " + "\n  ".join(diffs))
        e1.request_close()
        rc = e1.wait_exit()
        self.check(rc == 0, f"the editor ended with exit code {rc} after its window closed")

        e2 = self.start_editor("editor2")
        self.open_file(e2, self.saved)
        self.wait_grid(e2, self.grid_composed, "the reopened program's grid to look like the composed one",
                       "reopened-grid.png")
        again = self.save_as(e2, os.path.join(self.work, "reopened.dat"))
        self.program.palette_tab = 0  # Open ends on the basic page
        diffs = ep.file_differences(again, self.program)
        self.check(not diffs, "saving the reopened program gives other bytes:\n  " + "\n  ".join(diffs))
        return e2

    # 6 ----------------------------------------------------------------------
    def start_with_file(self) -> None:
        """The editor started as a file manager starts it, with the path of
        the saved program: it shows that program, and saves the same bytes."""
        for e in self.editors:
            if e.proc.poll() is None:
                e.request_close()
                e.wait_exit()
        with open(os.path.join(self.work, "reopened.dat"), "rb") as f:
            reopened = f.read()
        e3 = self.start_editor("editor3", self.saved)
        self.wait_grid(e3, self.grid_composed, "the program named on the command line to show",
                       "command-line-grid.png")
        again = self.save_as(e3, os.path.join(self.work, "from-command-line.dat"))
        self.check(again == reopened, "the program opened from the command line saves other bytes than "
                                      "the one opened through the dialog")
        e3.request_close()
        rc = e3.wait_exit()
        self.check(rc == 0, f"the editor ended with exit code {rc} after its window closed")

        # A text file named like a program: the bad-file message, readable,
        # over a window that keeps its empty start state.
        notes = os.path.join(self.work, "notes.dat")
        with open(notes, "w") as f:
            f.write("milk\nbread\n")
        e4 = self.start_editor("editor-notes", notes)
        message = wait_for_dialog("^エラー$")
        xdotool("windowactivate", "--sync", message)
        self.screen.whole_screen().save_png(os.path.join(self.art, "bad-file-message.png"))
        xdotool("key", "Return")
        wait_gone("the bad-file message to close", message)
        self.check(e4.proc.poll() is None, "the editor ended after refusing the file")
        e4.request_close()  # nothing changed: no question
        rc = e4.wait_exit()
        self.check(rc == 0, f"after the refused file the editor ended with exit code {rc}")

    # 4 and 5 ----------------------------------------------------------------
    def begin_transfer(self, e: Editor, samples: str):
        e.park_pointer()
        sampler = self.screen.start_sampler(e.win, e.win_xy(*L.CLOCK_CENTRE), e.win_xy(*L.DATA_CENTRE), samples)
        e.menu_command("r", "t")
        notice = wait_for_dialog(NOTICE_TITLE)
        self.check(e.overlay_shown(), "the transfer overlay is not over the window while the notice shows")
        xdotool("windowactivate", "--sync", notice)
        xdotool("key", "Return")  # OK has the focus
        wait_gone("the transfer notice to close", notice)
        return sampler

    def transfer(self, e: Editor) -> None:
        # The grid as it rests: two grabs in a row alike, the pointer parked.
        e.park_pointer()
        last = [e.grab(L.GRID_VIEW)]

        def settled():
            now = e.grab(L.GRID_VIEW)
            same = now.rgb == last[0].rgb
            last[0] = now
            return now if same else None
        grid_before = wait_for("the grid to settle before the transfer", settled, timeout=30, interval=0.3)
        grid_before.save_png(os.path.join(self.art, "before-transfer-grid.png"))
        wait_for("the status bar to be empty before the transfer", lambda: not self.status_text_shown(e), timeout=30,
                 interval=0.3)
        samples = os.path.join(self.art, "transfer-samples.txt")
        sampler = self.begin_transfer(e, samples)
        try:
            wait_for("the transfer to end (overlay gone)", lambda: not e.overlay_shown(), timeout=240, interval=0.2)
        finally:
            self.screen.stop_sampler(sampler)
        # The end is told in the status bar ("転送が終わりました").
        wait_for("the transfer's end told in the status bar", lambda: self.status_text_shown(e), timeout=10,
                 interval=0.1)
        e.whole_window().save_png(os.path.join(self.art, "transfer-end.png"))
        got = decode(read_samples(samples))
        want = ep.wire_frames(self.program)
        ticks = tick_summary(got.tick_ms)
        report = (f"   decoded {[bytes(f).hex(' ') for f in got.frames]}, closing pattern seen: {got.closed}\n"
                  f"   longest sampling gap {got.max_gap_ms:.1f} ms, steps with both patches changed: "
                  f"{got.simultaneous}\n")
        if ticks:
            report += (f"   on-screen tick over {ticks['n']} one-tick stretches ({got.blurred_ticks} left out, an "
                       f"edge in a sampling gap): min {ticks['min']:.1f} ms, median {ticks['median']:.1f} ms, "
                       f"p99 {ticks['p99']:.1f} ms, max {ticks['max']:.1f} ms")
        print(report)
        with open(os.path.join(self.art, "ticks.txt"), "w") as f:
            f.write(report + "\n")
        stall = f" (the sampler stalled for {got.max_gap_ms:.0f} ms)" if got.max_gap_ms > 30 else ""
        self.check(got.frames == want,
                   f"bytes read off the screen {[bytes(f).hex(' ') for f in got.frames]} differ from what the "
                   f"program must send {[bytes(f).hex(' ') for f in want]}{stall}")
        self.check(got.closed, "no closing pattern after the last separator")
        # A tick lasts 40 ms or more; each stretch is measured to within 5 ms.
        self.check(bool(ticks) and ticks["min"] >= 35 and ticks["median"] >= 39,
                   f"ticks on screen shorter than 40 ms: {ticks}")
        self.check(self.transfer_clocks(e) == ["colours on timed ticks"],
                   f"with no compositing manager the transfer followed {self.transfer_clocks(e)}")
        self.wait_grid(e, grid_before, "the grid to look as before the transfer", "after-transfer-grid.png")

    @staticmethod
    def transfer_clocks(e: Editor) -> list[str]:
        """What each transfer of `e` so far said it followed, from its log."""
        with open(e.log.name, encoding="utf-8", errors="replace") as f:
            return re.findall(r"colours on (?:the frames|timed ticks)", f.read())

    # 14 ---------------------------------------------------------------------
    def transfer_composited(self) -> None:
        """With a compositing manager the colours follow the frame plan: the
        bytes in order, every one-tick colour on the screen for two frames or
        more, and the ticks 40 ms on average."""
        compositor = subprocess.Popen(["xcompmgr"], stdout=subprocess.DEVNULL, stderr=subprocess.STDOUT)
        try:
            wait_for("the compositing manager to own its selection",
                     lambda: subprocess.run([self.screen.tool, "compositor", "root"], capture_output=True).returncode == 0,
                     timeout=30, interval=0.2)
            e = self.start_editor("editor-composited", self.saved)
            self.wait_grid(e, self.grid_composed, "the program to show under the compositing manager",
                           "composited-grid.png")
            samples = os.path.join(self.art, "composited-samples.txt")
            sampler = self.begin_transfer(e, samples)
            try:
                wait_for("the transfer to end (overlay gone)", lambda: not e.overlay_shown(), timeout=240,
                         interval=0.2)
            finally:
                self.screen.stop_sampler(sampler)
            got = decode(read_samples(samples))
            want = ep.wire_frames(self.program)
            with open(e.log.name, encoding="utf-8", errors="replace") as f:
                log = f.read()
            period = re.search(r"frame period ([0-9.]+) ms", log)
            ticks = tick_summary(got.tick_ms)
            mean = sum(got.tick_ms) / len(got.tick_ms) if got.tick_ms else 0.0
            frames = sorted(round(ms / float(period.group(1))) for ms in got.tick_ms) if period else []
            report = (f"   decoded {[bytes(f).hex(' ') for f in got.frames]}, closing pattern seen: {got.closed}; "
                      f"clock {self.transfer_clocks(e)}, frame period {period.group(1) if period else None} ms\n"
                      f"   one-tick stretches {ticks}, mean {mean:.1f} ms; in frames "
                      f"{ {k: frames.count(k) for k in sorted(set(frames))} }")
            print(report)
            with open(os.path.join(self.art, "composited-ticks.txt"), "w") as f:
                f.write(report + "\n")
            self.check(self.transfer_clocks(e) == ["colours on the frames"],
                       f"under a compositing manager the transfer followed {self.transfer_clocks(e)}")
            self.check(got.frames == want and got.closed,
                       f"bytes read off the composited screen {[bytes(f).hex(' ') for f in got.frames]} (closing "
                       f"pattern: {got.closed}) differ from {[bytes(f).hex(' ') for f in want]}")
            self.check(bool(frames) and frames[0] >= 2, f"a one-tick colour lasted under two frames: {ticks}")
            self.check(abs(mean - 40) <= 1, f"mean one-tick colour {mean:.1f} ms, not 40 ± 1 ms")
            e.request_close()
            self.check(e.wait_exit() == 0, "the editor did not end cleanly after the composited transfer")
        finally:
            compositor.terminate()
            compositor.wait(timeout=30)

    def wait_decoded(self, samples: str, n: int, timeout: float = 120):
        return wait_for(f"{n} bytes on the patches",
                        lambda: (lambda d: d if len(d.stream) >= n else None)(decode(read_samples(samples))),
                        timeout=timeout, interval=0.1)

    def abort(self, e: Editor) -> None:
        samples = os.path.join(self.art, "abort-samples.txt")
        sampler = self.begin_transfer(e, samples)
        try:
            self.wait_decoded(samples, 2)
            x, y = self.find_abort_button(e)
            e.click(x, y)
            wait_for("the overlay to close after the abort", lambda: not e.overlay_shown(), timeout=60, interval=0.1)
        finally:
            self.screen.stop_sampler(sampler)
        got = decode(read_samples(samples))
        want = [b for f in ep.wire_frames(self.program) for b in f]
        print(f"   aborted transfer: {len(got.stream)} of {len(want)} bytes on screen: {bytes(got.stream).hex(' ')}")
        self.check(2 <= len(got.stream) < len(want) and got.stream == want[:len(got.stream)],
                   f"after the abort the screen carried {bytes(got.stream).hex(' ')}, not a shorter start of "
                   f"{bytes(want).hex(' ')}")

    def find_abort_button(self, e: Editor) -> tuple[int, int]:
        button = e.grab(L.ABORT_BUTTON)
        drawn = sum(1 for i in range(0, len(button.rgb), 3) if max(button.rgb[i:i + 3]) > 40)
        self.check(drawn > L.ABORT_BUTTON.width * L.ABORT_BUTTON.height // 20,
                   f"nothing is drawn where the abort button should be ({L.ABORT_BUTTON})")
        return L.ABORT_BUTTON.centre

    def close_during_transfer(self, e: Editor) -> None:
        samples = os.path.join(self.art, "close-samples.txt")
        sampler = self.begin_transfer(e, samples)
        try:
            self.wait_decoded(samples, 1)
            e.request_close()
            rc = e.wait_exit(timeout=60)
        finally:
            self.screen.stop_sampler(sampler)
        self.check(rc == 0, f"closing the window during a transfer ended the editor with exit code {rc}")
        got = decode(read_samples(samples))
        want = [b for f in ep.wire_frames(self.program) for b in f]
        print(f"   closed during the transfer after {len(got.stream)} of {len(want)} bytes; exit code {rc}")
        self.check(len(got.stream) < len(want), "the transfer ran to its end before the window closed")

    # 7 and 8 ----------------------------------------------------------------
    def recovery_files(self) -> list[str]:
        if not os.path.isdir(self.recovery_dir):
            return []
        return sorted(n for n in os.listdir(self.recovery_dir) if n.endswith(".dat"))

    def answer(self, title: str, key: str, artefact: str | None = None) -> None:
        """Answers the question titled `title` with a key: alt and a button's
        underlined letter, or Escape. Keeps the screen with the question as `artefact`."""
        dialog = wait_for_dialog(f"^{title}$")
        xdotool("windowactivate", "--sync", dialog)
        if artefact:
            self.screen.whole_screen().save_png(os.path.join(self.art, artefact))
        xdotool("key", "--clearmodifiers", key)
        wait_gone(f"the question {title} to close", dialog)

    def start_painted(self, name: str) -> Editor:
        """An editor whose window is painted, so the palette's icons can be read."""
        e = self.start_editor(name)
        e.park_pointer()
        wait_for("the window to be painted", lambda: self._painted(e), timeout=30)
        return e

    def close_asks_about_changes(self) -> None:
        e = self.start_painted("editor3")
        self.drop(e, L.FORWARD, L.action_cell(0), "forward")
        e.request_close()
        self.answer("確認", "alt+n", "unsaved-question.png")
        rc = e.wait_exit()
        self.check(rc == 0, f"after いいえ the editor ended with exit code {rc}")
        self.check(not self.recovery_files(), f"a normal end left recovery files: {self.recovery_files()}")

    def kill_and_restore(self) -> None:
        e = self.start_painted("editor4")
        cell = L.action_cell(0)
        empty = e.grab(cell)
        self.drop(e, L.FORWARD, cell, "forward")
        # Within two seconds of the change, plus the time the checks take.
        wait_for("the recovery file", lambda: self.recovery_files() or None, timeout=4)
        e.kill()
        left = self.recovery_files()
        self.check(len(left) == 1, f"after kill -9 the recovery folder holds {left}")
        with open(os.path.join(self.recovery_dir, left[0]), "rb") as f:
            kept = f.read()

        e = self.start_editor("editor5")
        self.answer("復元", "alt+y", "restore-question.png")
        e.park_pointer()
        wait_for("the restored forward Step to show", lambda: e.grab(cell).rgb != empty.rgb, timeout=20)
        # Restored, not saved: a close request asks; Escape keeps the window.
        e.request_close()
        self.answer("確認", "Escape")
        self.check(e.proc.poll() is None, "the editor ended although the question was cancelled")
        again = self.save_as(e, os.path.join(self.work, "restored.dat"))
        self.check(again == kept, "the restored program saves to other bytes than the recovery file held")
        print(f"   restored after kill -9 from {left[0]}; saved again, {len(again)} equal bytes")
        e.request_close()
        rc = e.wait_exit()
        self.check(rc == 0, f"after the restore and a save the editor ended with exit code {rc}")
        self.check(not self.recovery_files(), f"recovery files left: {self.recovery_files()}")

    # 9 ----------------------------------------------------------------------
    def scroll_and_drop(self) -> None:
        """Keys and the wheel, then a drop onto the third ActionCell wholly in
        view: the icon shows in the cell the user saw, and the file has it in
        that Step."""
        e = self.start_editor("editor3")
        e.activate()
        e.park_pointer()
        wait_for("the window to be painted", lambda: self._painted(e), timeout=30)
        unscrolled = e.grab(L.GRID_VIEW)
        # At start the keys move over the palette; the grid stays where it is.
        xdotool("key", "--delay", "40", *["Right"] * 7, "Left", "Down", "End", "Home", "Next", "Prior")
        e.park_pointer()
        still = e.grab(L.GRID_VIEW)
        self.check(still.rgb == unscrolled.rgb, "keys pressed at start moved the grid")

        # Each notch moves the grid by one Step, 71 pixels.
        e.move(*L.action_cell(3).centre)
        xdotool("click", "--repeat", "3", "--delay", "40", "5")  # wheel down: right
        xdotool("click", "--repeat", "1", "--delay", "40", "7")  # tilt right
        xdotool("click", "--repeat", "2", "--delay", "40", "6")  # tilt left
        offset = (3 + 1 - 2) * 71
        width = L.GRID_VIEW.width - offset

        def shifted():
            e.park_pointer()
            now = e.grab(L.GRID_VIEW)
            return now if now.crop(0, 0, width, now.height).rgb == unscrolled.crop(
                offset, 0, width, now.height).rgb else None
        try:
            wait_for(f"the grid to show its area from {offset} pixels on", shifted, timeout=20, interval=0.2)
        except E2EFailure:
            e.grab(L.GRID_VIEW).save_png(os.path.join(self.art, "scrolled-grid.png"))
            raise

        first = next(s for s in range(24) if L.action_cell(s).left - L.GRID[0] >= offset)
        target = first + 2
        cell = L.action_cell(target).at(-offset, 0)
        neighbours = [L.action_cell(s).at(-offset, 0) for s in (target - 1, target + 1)]
        before = [e.grab(n).rgb for n in neighbours]
        self.drop(e, L.FORWARD, cell, f"forward in ActionCell {target + 1} as shown")
        self.check([e.grab(n).rgb for n in neighbours] == before, "a cell beside the drop changed")

        path = os.path.join(self.work, "scrolled.dat")
        data = self.save_as(e, path, keys="ctrl+s")
        actions = ep.parse_file(data).menus[0].actions
        want = [0x10 if s == target else 0 for s in range(24)]
        self.check(actions == want, f"the saved MenuMain actions are {[hex(a) for a in actions]}: forward is not "
                                    f"in Step {target + 1}, the third ActionCell shown")
        print(f"   scrolled {offset} px by the wheel; forward dropped into Step {target + 1}")
        e.activate()
        xdotool("key", "--clearmodifiers", "ctrl+q")
        rc = e.wait_exit()
        self.check(rc == 0, f"Ctrl+Q ended the editor with exit code {rc}")

    # 10 ---------------------------------------------------------------------
    def compose_with_keys(self) -> None:
        """The worked example with key presses only, saved with Ctrl+S: the same
        file as the mouse's."""
        e = self.start_editor("editor4")
        e.activate()
        e.park_pointer()
        wait_for("the window to be painted", lambda: self._painted(e), timeout=30)
        for keys in KEYBOARD_COMPOSITION:
            xdotool("key", "--delay", "60", *keys.split())
        path = os.path.join(self.work, "keys.dat")
        data = self.save_as(e, path, keys="ctrl+s")
        with open(self.saved, "rb") as f:
            mouse = f.read()
        if data != mouse:
            self.program.palette_tab = 1
            diffs = ep.file_differences(data, self.program)
            raise E2EFailure("the keyboard-composed file differs from the mouse-composed one:\n  " +
                             "\n  ".join(diffs or ["(bytes differ outside the program's fields)"]))
        print(f"   {len(data)} bytes, equal to the mouse-composed file")
        e.activate()
        xdotool("key", "--clearmodifiers", "ctrl+q")
        rc = e.wait_exit()
        self.check(rc == 0, f"Ctrl+Q ended the editor with exit code {rc}")

    def cleanup(self) -> None:
        for e in self.editors:
            e.kill()


def composed_program() -> ep.Program:
    """What the drags of `compose` must build: the worked example."""
    return ep.worked_example()


NAMES_AND_LINKS = "13 a Shift-JIS name and a link, saved in place"
COMPOSITED = "14 a transfer under a compositing manager"
STEPS = "15 Ctrl+C / Ctrl+V of a Step and a drag by its number"
ZOOMED = "16 zoomed to 200 % by Ctrl++, a Step composed by a drag"
# The scenarios that need none before them, for a run of one (run.sh with E2E_ONLY).
STANDALONE = {NAMES_AND_LINKS: document_life.names_and_links, STEPS: step_clipboard.copy_paste_and_drag,
              ZOOMED: zoom.run}


def run_only(suite: Suite, start: str) -> int:
    names = [n for n in STANDALONE if n.startswith(start)]
    if len(names) != 1:
        print(f"--only {start!r}: one of {list(STANDALONE)}", file=sys.stderr)
        return 2
    scenario = Scenarios(names, suite.screen.whole_screen, suite.art)
    try:
        scenario(names[0], STANDALONE[names[0]], suite)
    except Exception:  # noqa: BLE001 - reported by the scenario
        pass
    finally:
        suite.cleanup()
    return scenario.summary("summary")


def main() -> int:
    ap = argparse.ArgumentParser()
    for a in ("--editor", "--screen", "--artefacts", "--work"):
        ap.add_argument(a, required=True)
    ap.add_argument("--only", help="run one scenario that needs no other, by the start of its name")
    args = ap.parse_args()
    suite = Suite(args)
    if args.only:
        return run_only(suite, args.only)
    scenario = Scenarios(["1 start", "2 compose by dragging", "2b the listing window shows it",
                          "2c a refused drop tells why in the status bar", "3 save, restart, open",
                          "4 transfer read off the screen", "5a abort a transfer",
                          "5b close the window during a transfer", "6 start with a program file",
                          "7 closing a changed program asks first", "8 kill -9, restart, restore",
                          "8b kill -9 50 ms after a drop", "8c SIGTERM 50 ms after a drop",
                          "9 scroll by keys and the wheel, drop where seen",
                          "10 compose with keys only, save with Ctrl+S",
                          "11 a value dialog and the questions by keys",
                          "12 a file's life: title, Ctrl+S, Undo/Redo, New, recent, PDF",
                          NAMES_AND_LINKS, COMPOSITED, STEPS, ZOOMED],
                         suite.screen.whole_screen, suite.art)
    try:
        e1 = scenario("1 start", suite.start)
        scenario("2 compose by dragging", suite.compose, e1)
        scenario("2b the listing window shows it", suite.listing, e1)
        scenario("2c a refused drop tells why in the status bar", suite.refused_drop, e1)
        e2 = scenario("3 save, restart, open", suite.save_and_reopen, e1)
        scenario("4 transfer read off the screen", suite.transfer, e2)
        scenario("5a abort a transfer", suite.abort, e2)
        scenario("5b close the window during a transfer", suite.close_during_transfer, e2)
        scenario("6 start with a program file", suite.start_with_file)
        scenario("7 closing a changed program asks first", suite.close_asks_about_changes)
        scenario("8 kill -9, restart, restore", suite.kill_and_restore)
        scenario("8b kill -9 50 ms after a drop", end_from_outside.kill_soon_after_drop, suite)
        scenario("8c SIGTERM 50 ms after a drop", end_from_outside.term_soon_after_drop, suite)
        scenario("9 scroll by keys and the wheel, drop where seen", suite.scroll_and_drop)
        scenario("10 compose with keys only, save with Ctrl+S", suite.compose_with_keys)
        scenario("11 a value dialog and the questions by keys", keys_dialogs.value_dialog_and_questions, suite)
        scenario("12 a file's life: title, Ctrl+S, Undo/Redo, New, recent, PDF", document_life.run, suite)
        scenario(NAMES_AND_LINKS, document_life.names_and_links, suite)
        scenario(COMPOSITED, suite.transfer_composited)
        scenario(STEPS, step_clipboard.copy_paste_and_drag, suite)
        scenario(ZOOMED, zoom.run, suite)
    except Exception:  # noqa: BLE001
        pass
    finally:
        suite.cleanup()
        status = scenario.summary("summary")
    return status


if __name__ == "__main__":
    sys.exit(main())
