"""The editor on a Wayland desktop: scenarios on the stage's headless sway,
with the editor on Qt's native Wayland platform. The compositor is read with
swaymsg (windows) and grim (pixels), keys come from wtype, the pointer and
the patch readings from the suite's own Wayland clients."""

from __future__ import annotations

import argparse
import json
import os
import signal
import statistics
import struct
import subprocess
import sys
import time
import zlib

import expected_program as ep
import layout as L
from editor import ICON_INSET, TITLE, EditorProcess, menu_bar_height, place_dragged_icon
from scenarios import Scenarios
from signal_decoder import decode, read_samples
from synthetic_signal import transmit
from xsession import E2EFailure, Image, wait_for


def run(*args: str) -> str:
    r = subprocess.run(args, capture_output=True, text=True, timeout=60)
    if r.returncode != 0:
        raise E2EFailure(f"{args[0]} failed: {r.stderr.strip() or r.stdout.strip()}")
    return r.stdout


def windows() -> list[dict]:
    """Every window sway manages, tiled or floating."""
    found: list[dict] = []

    def walk(node: dict) -> None:
        if node.get("type") in ("con", "floating_con") and node.get("pid"):
            found.append(node)
        for child in node.get("nodes", []) + node.get("floating_nodes", []):
            walk(child)
    walk(json.loads(run("swaymsg", "-r", "-t", "get_tree")))
    return found


def window_named(title: str, pid: int | None = None) -> dict | None:
    return next((w for w in windows() if w.get("name") == title and (pid is None or w["pid"] == pid)), None)


def grab(x: int, y: int, w: int, h: int) -> Image:
    """The output's pixels, read through the compositor as grim reads them."""
    data = subprocess.run(["grim", "-t", "ppm", "-g", f"{x},{y} {w}x{h}", "-"], capture_output=True,
                          timeout=60, check=True).stdout
    magic, size, _, rgb = data.split(b"\n", 3)
    width, height = map(int, size.split())
    if magic != b"P6" or width != w or height != h:
        raise E2EFailure(f"grim gave a {width} x {height} {magic!r} picture for {w} x {h}")
    return Image(width, height, rgb)


def read_png(path: str) -> Image:
    """The X11 stage's screenshots: 8-bit RGB, every row unfiltered."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(data):
        length, tag = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if tag == b"IHDR":
            width, height = struct.unpack(">II", body[:8])
        elif tag == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = 3 * width + 1
    if any(raw[r * stride] != 0 for r in range(height)):
        raise E2EFailure(f"{path} has filtered rows: not one of the X11 stage's screenshots")
    return Image(width, height, b"".join(raw[r * stride + 1:(r + 1) * stride] for r in range(height)))


def keys(*args: str) -> None:
    """wtype: text, -k KEY, -M/-m modifiers, -s pause in ms."""
    run("wtype", *args)


class Pointer:
    """The suite's virtual pointer client, one line per event."""

    def __init__(self, tool: str):
        self.proc = subprocess.Popen([tool], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def _say(self, line: str) -> None:
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        if self.proc.stdout.readline().strip() != "ok":
            raise E2EFailure(f"the pointer client did not take '{line}'")

    def move(self, x: int, y: int) -> None:
        self._say(f"move {x} {y}")

    def press(self) -> None:
        self._say("press")

    def release(self) -> None:
        self._say("release")

    def close(self) -> None:
        self.proc.stdin.close()
        self.proc.wait(timeout=10)


class WaylandEditor(EditorProcess):
    def __init__(self, exe: str, cwd: str, log_path: str, pointer: Pointer):
        super().__init__(exe, "wayland", cwd, log_path)
        self.pointer = pointer
        node = self.wait_window(self._find)
        rect, inner = node["rect"], node["window_rect"]
        self.x, self.y = rect["x"] + inner["x"], rect["y"] + inner["y"]
        self.width, self.height = inner["width"], inner["height"]
        self.menu_bar = wait_for("the client area to be painted", lambda: menu_bar_height(self.whole_window()),
                                 timeout=30)

    def _find(self) -> dict | None:
        node = window_named(TITLE, self.proc.pid)
        return node if node and node["window_rect"]["width"] > 0 else None

    def at(self, x: int, y: int) -> tuple[int, int]:
        """Client coordinates to output pixels."""
        return self.x + x, self.y + self.menu_bar + y

    def grab(self, r: L.Rect) -> Image:
        return grab(*self.at(r.left, r.top), r.width, r.height)

    def whole_window(self) -> Image:
        return grab(self.x, self.y, self.width, self.height)

    def pixel(self, x: int, y: int) -> tuple[int, int, int]:
        return self.grab(L.Rect(x, y, 1, 1)).pixel(0, 0)

    def overlay_shown(self) -> bool:
        return max(self.pixel(*L.OVERLAY_PROBE)) <= 40

    def move(self, x: int, y: int) -> None:
        self.pointer.move(*self.at(x, y))

    def park_pointer(self) -> None:
        self.move(880, 235)

    def drag_icon(self, item: L.Rect, icon_at: tuple[int, int]) -> None:
        """As the X11 stage drags: the icon's offset from the pointer is read
        off the screen once the drag has begun, then the icon is put with its
        top-left at `icon_at` and released. The compositor draws the pointer
        into its frames, right of and below the pointer's tip, so only the
        icon's left half is looked for: the pointer is 15 pixels right of
        the icon's middle."""
        icon = self.grab(item).crop(ICON_INSET, ICON_INSET, item.width // 2 - ICON_INSET,
                                    item.height - 2 * ICON_INSET)

        def icon_top_left(near: tuple[int, int], reach: int = 120) -> tuple[int, int] | None:
            left, top = max(0, near[0] - reach), max(0, near[1] - reach)
            right, bottom = min(L.CLIENT_WIDTH, near[0] + reach), min(L.CLIENT_HEIGHT, near[1] + reach)
            at = self.grab(L.Rect(left, top, right - left, bottom - top)).find(icon)
            return (left + at[0] - ICON_INSET, top + at[1] - ICON_INSET) if at else None

        press = item.centre
        self.move(*press)
        self.pointer.press()
        for dx in (5, 10, 15):  # past the drag distance in steps, as a hand moves
            self.move(press[0] + dx, press[1])
            time.sleep(0.05)
        place_dragged_icon(self.move, icon_top_left, item, icon_at)
        self.pointer.release()

    def request_close(self) -> None:
        # The title may name the saved file and have "*" in front.
        run("swaymsg", f"[pid={self.proc.pid} title=\"^[*]?(.+ - )?{TITLE}$\"] kill")


def wait_for_dialog(title: str, timeout: float = 30) -> dict:
    return wait_for(f"a window titled {title}", lambda: window_named(title), timeout=timeout)


def wait_gone(title: str, timeout: float = 30) -> None:
    wait_for(f"the window {title} to close", lambda: window_named(title) is None, timeout=timeout)


def colour_runs(samples, refresh_ms: float) -> list[tuple[tuple[int, int], float, bool]]:
    """The patches' states as the frames showed them: (clock, data), how long
    each lasted, from its first frame to the next state's first frame, and
    whether both of those edges are pinned to a frame (the frame before each
    was read too; the sampler can miss a frame on a busy machine)."""
    runs: list[list] = []
    prev = None
    for s in samples:
        if s.clock is None or s.data is None:
            continue
        state = (s.clock, s.data)
        pinned = prev is not None and (s.t - prev.t) * 1000 <= 1.5 * refresh_ms
        if not runs or runs[-1][0] != state:
            if runs:
                runs[-1][1] = (s.t - runs[-1][1]) * 1000
                runs[-1][2] = runs[-1][2] and pinned
            runs.append([state, s.t, pinned])
        prev = s
    return [(state, ms, pinned) for state, ms, pinned in runs]


def expected_runs(frames: list[list[int]]) -> list[tuple[tuple[int, int], int, bool]]:
    """The signal's states in order with the number of ticks each lasts and
    whether a pause falls into it, from the signal's description."""
    tick = 0.040
    changes = transmit(frames, tick=tick, jitter=0.0).changes
    runs: list[list] = []
    for t, clock, data in changes:
        if runs and runs[-1][0] == (clock, data):
            runs[-1][1] += 1
        else:
            runs.append([(clock, data), 1, t])
    out = []
    for i, (state, n, t) in enumerate(runs):
        end = runs[i + 1][2] if i + 1 < len(runs) else None
        paused = end is not None and abs((end - t) - n * tick) > 1e-6
        out.append((state, n, paused))
    return out


class Suite:
    def __init__(self, args):
        self.exe, self.art, self.work = args.editor, args.artefacts, args.work
        self.x11_start = args.x11_start
        self.sampler_tool = args.sampler
        self.pointer = Pointer(args.pointer)
        # A keyboard that stays: Qt takes the seat's keyboard only once one is
        # there, so the keys of a wtype that brought the first one with it
        # could be gone before the editor listens.
        self.keyboard = subprocess.Popen(["wtype", "-s", "2000000000"])
        time.sleep(0.5)
        self.run_dir = os.path.join(self.work, "run")
        os.makedirs(self.run_dir, exist_ok=True)
        os.makedirs(self.art, exist_ok=True)
        os.environ["XDG_DATA_HOME"] = os.path.join(self.work, "data")
        # The editor's log says which clock the transfer followed and its frame period.
        os.environ["QT_LOGGING_RULES"] = "kerumina.transfer.info=true"
        self.program = ep.Program()
        main = self.program.menus[0]
        main.actions[0], main.conditions[0], main.values[0] = 0x10, ep.time_item_code(0, 10), 10
        self.editor: WaylandEditor | None = None
        self.empty_grid: Image | None = None

    def check(self, ok: bool, message: str) -> None:
        if not ok:
            raise E2EFailure(message)

    def painted(self) -> Image | None:
        e = self.editor
        shot = e.whole_window()
        (x, y), want = L.GRID_BACKGROUND
        return shot if max(abs(a - b) for a, b in zip(shot.pixel(x, y + e.menu_bar), want)) <= 6 else None

    # 1 ----------------------------------------------------------------------
    def start(self) -> None:
        e = self.editor = WaylandEditor(self.exe, self.run_dir, os.path.join(self.art, "editor.log"), self.pointer)
        self.check(e.width == L.CLIENT_WIDTH and 0 <= e.menu_bar <= 60,
                   f"window is {e.width} x {e.height}: not a 901-wide client area of 507 rows under a menu bar")
        # The compositor draws the pointer into its frames: off the window
        # for the picture.
        self.pointer.move(2, 2)
        wait_for("the window to be painted", self.painted, timeout=30)
        time.sleep(0.5)  # the pointer's hover effects, if any, have settled
        shot = e.whole_window()
        shot.save_png(os.path.join(self.art, "start.png"))
        if not os.path.exists(self.x11_start):
            raise E2EFailure(f"no X11 screenshot to compare with: {self.x11_start}")
        x11 = read_png(self.x11_start)
        x11_bar = menu_bar_height(x11)
        if x11_bar is None:
            raise E2EFailure(f"no client area found in the X11 screenshot {self.x11_start}")
        mine = shot.crop(0, e.menu_bar, L.CLIENT_WIDTH, L.CLIENT_HEIGHT)
        theirs = x11.crop(0, x11_bar, L.CLIENT_WIDTH, L.CLIENT_HEIGHT)
        differ = [(x, y) for y in range(L.CLIENT_HEIGHT) for x in range(L.CLIENT_WIDTH)
                  if mine.rgb[3 * (y * L.CLIENT_WIDTH + x):3 * (y * L.CLIENT_WIDTH + x) + 3]
                  != theirs.rgb[3 * (y * L.CLIENT_WIDTH + x):3 * (y * L.CLIENT_WIDTH + x) + 3]]
        print(f"   window {e.width} x {e.height} at {e.x},{e.y}, a {e.menu_bar}-pixel menu bar "
              f"(X11: {x11_bar}); {len(differ)} client pixels differ from the X11 stage")
        if differ:
            left, top = min(x for x, _ in differ), min(y for _, y in differ)
            right, bottom = max(x for x, _ in differ), max(y for _, y in differ)
            box = L.Rect(left, top, right - left + 1, bottom - top + 1)
            # The keyboard focus frame of one palette item may show in one
            # stage and not the other: nothing else may differ.
            items = [L.FORWARD, L.LEFT_TURN, L.RIGHT_TURN, L.STOP] + [L.time_item(j) for j in range(9)] + \
                    [L.sensor_item(j) for j in range(9)]
            inside = [i for i in items if i.left <= box.left and i.top <= box.top and
                      box.left + box.width <= i.left + i.width and box.top + box.height <= i.top + i.height]
            if not inside:
                mine.save_png(os.path.join(self.art, "client-wayland.png"))
                theirs.save_png(os.path.join(self.art, "client-x11.png"))
                raise E2EFailure(f"the client area differs from the X11 stage's within {box}, not only in a "
                                 f"palette item's focus frame (see client-wayland.png, client-x11.png)")
            print(f"   they differ only within {box}: the focus frame of the palette item at {inside[0]}")

    # 2 ----------------------------------------------------------------------
    def drop(self, item: L.Rect, cell: L.Rect, what: str) -> None:
        e = self.editor
        before = e.grab(cell)
        e.drag_icon(item, (cell.left + 1, cell.top))
        wait_for(f"{what} to show in its cell", lambda: e.grab(cell).rgb != before.rgb, timeout=20)

    def compose_and_save(self) -> None:
        e = self.editor
        e.park_pointer()
        self.empty_grid = e.grab(L.GRID_VIEW)
        # Forward brings ① into its Step's condition cell, so the drop of ①
        # there changes nothing and leaves no Undo step.
        self.drop(L.FORWARD, L.action_cell(0), "forward")
        self.drop(L.time_item(0), L.condition_cell(0), "stopwatch ①")
        path = os.path.join(self.work, "wayland.dat")
        if os.path.exists(path):
            os.unlink(path)  # only the file this save writes counts
        keys("-M", "ctrl", "s", "-m", "ctrl")
        wait_for_dialog("プログラムを保存")
        time.sleep(0.3)  # the name field takes the keys once the dialog has the focus
        keys("-M", "ctrl", "a", "-m", "ctrl")
        keys(path)
        keys("-k", "Return")
        wait_gone("プログラムを保存")
        wait_for(f"{path} to be written", lambda: os.path.exists(path) and os.path.getsize(path) >= ep.FILE_SIZE,
                 timeout=30)
        with open(path, "rb") as f:
            data = f.read()
        diffs = ep.file_differences(data, self.program)
        self.check(not diffs, "the saved file is not forward and ① in Step 1:\n  " + "\n  ".join(diffs))
        print(f"   forward and ① dragged into Step 1; {len(data)} bytes saved as expected")

    # 3 ----------------------------------------------------------------------
    def transfer(self) -> None:
        e = self.editor
        e.park_pointer()
        samples = os.path.join(self.art, "transfer-samples.txt")
        clock, data = e.at(*L.CLOCK_CENTRE), e.at(*L.DATA_CENTRE)
        sampler = subprocess.Popen([self.sampler_tool, *map(str, clock + data), samples])
        try:
            keys("-M", "alt", "r", "-m", "alt")
            time.sleep(0.3)
            keys("t")
            wait_for_dialog("メニュー転送")
            time.sleep(0.3)
            keys("-k", "Return")  # OK has the focus
            wait_gone("メニュー転送")
            wait_for("the transfer to end (overlay gone)", lambda: not e.overlay_shown(), timeout=240, interval=0.2)
        finally:
            if sampler.poll() is None:
                sampler.send_signal(signal.SIGTERM)
            sampler.wait(timeout=30)
        got_samples = read_samples(samples)
        got = decode(got_samples)
        want = ep.wire_frames(self.program)
        self.check(got.frames == want and got.closed,
                   f"bytes read off the compositor's frames {[bytes(f).hex(' ') for f in got.frames]} "
                   f"(closing pattern: {got.closed}) differ from {[bytes(f).hex(' ') for f in want]}")
        self.tick_figures(got_samples, want, got.last_t)

    def tick_figures(self, samples, frames: list[list[int]], closed_at: float) -> None:
        """Frames per colour and the mean tick, the on-screen states matched
        one for one with the states the signal must show, up to the closing
        pattern (after it the panel's own picture shows there)."""
        samples = [s for s in samples if s.t <= closed_at]
        gaps = [(b.t - a.t) * 1000 for a, b in zip(samples, samples[1:])]
        refresh = statistics.median(gaps)
        missed = sum(1 for g in gaps if g > 1.5 * refresh)
        shown = colour_runs(samples, refresh)[1:-1]  # without the pre-roll and the closing state
        want = expected_runs(frames)[1:-1]
        self.check([s for s, _, _ in shown] == [s for s, _, _ in want],
                   f"the frames showed {len(shown)} colour states, the signal has {len(want)}: a phase was "
                   f"missed or split")
        pairs = list(zip(shown, want))
        one_tick = [round(ms / refresh) for (_, ms, pinned), (_, n, paused) in pairs
                    if pinned and n == 1 and not paused]
        frames_per = {k: one_tick.count(k) for k in sorted(set(one_tick))}
        unpinned = sum(1 for _, _, pinned in shown if not pinned)
        ticks = sum(n for _, n, paused in want if not paused)
        mean_tick = sum(ms for (_, ms, _), (_, _, paused) in pairs if not paused) / ticks
        self.shortest = min(round(ms / refresh) for _, ms, pinned in shown if pinned)
        report = (f"   a frame every {refresh:.1f} ms (median), {len(samples)} frames read, {missed} gaps over 1.5 "
                  f"frames ({unpinned} states not measured to the frame); one-tick colours lasted "
                  f"{frames_per} frames (frames: count); mean tick {mean_tick:.1f} ms over {ticks} ticks; "
                  f"shortest state {self.shortest} frames")
        print(report)
        with open(os.path.join(self.art, "ticks.txt"), "w") as f:
            f.write(report + "\n")
        self.check(self.shortest >= 2, f"a colour lasted {self.shortest} frame: the robot could miss it")
        self.check(set(one_tick) <= {2, 3}, f"one-tick colours lasted {frames_per} frames, not 2 or 3")
        self.check(abs(mean_tick - 40) <= 1, f"mean tick {mean_tick:.1f} ms, not the signal's 40 ± 1 ms")

    # 4 ----------------------------------------------------------------------
    def undo(self) -> None:
        e = self.editor
        keys("-M", "ctrl", "z", "-m", "ctrl")
        e.park_pointer()
        try:
            wait_for("Ctrl+Z to take forward away again", lambda: e.grab(L.GRID_VIEW).rgb == self.empty_grid.rgb,
                     timeout=20, interval=0.2)
        except E2EFailure:
            e.grab(L.GRID_VIEW).save_png(os.path.join(self.art, "after-undo-grid.png"))
            raise

    # 5 ----------------------------------------------------------------------
    def close_asks(self) -> None:
        """An edit after the save (stop into Step 2), then the compositor's
        close request: the editor asks before it goes."""
        e = self.editor
        self.drop(L.STOP, L.action_cell(1), "stop")
        e.request_close()
        wait_for_dialog("確認")
        time.sleep(0.3)
        grab(0, 0, 1280, 1024).save_png(os.path.join(self.art, "unsaved-question.png"))
        keys("-M", "alt", "n", "-m", "alt")
        rc = e.wait_exit()
        self.check(rc == 0, f"after いいえ the editor ended with exit code {rc}")

    def cleanup(self) -> None:
        if self.editor:
            self.editor.kill()
        self.pointer.close()
        self.keyboard.kill()
        self.keyboard.wait()


def main() -> int:
    ap = argparse.ArgumentParser()
    for a in ("--editor", "--pointer", "--sampler", "--x11-start", "--artefacts", "--work"):
        ap.add_argument(a, required=True)
    suite = Suite(ap.parse_args())
    names = ["W1 start: the client area as on X11", "W2 drag forward and ① into Step 1, save",
             "W3 transfer read off the compositor's frames", "W4 Ctrl+Z takes forward away",
             "W5 closing after an edit asks first"]
    steps = [suite.start, suite.compose_and_save, suite.transfer, suite.undo, suite.close_asks]
    scenario = Scenarios(names, lambda: grab(0, 0, 1280, 1024), suite.art)
    try:
        for name, step in zip(names, steps):
            scenario(name, step)
    except Exception:  # noqa: BLE001 - reported by the scenario; the stage stops there
        pass
    finally:
        suite.cleanup()
    return scenario.summary("Wayland summary")


if __name__ == "__main__":
    sys.exit(main())
