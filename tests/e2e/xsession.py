"""The suite's hands and eyes on the X server: xdotool for the pointer and
keyboard (XTEST, as a person's input), kerumina_e2e_screen for what the
screen shows, and polling helpers that wait for states instead of sleeping."""

from __future__ import annotations

import os
import signal
import struct
import subprocess
import time
import zlib
from dataclasses import dataclass
from typing import Callable, TypeVar

T = TypeVar("T")


class E2EFailure(AssertionError):
    pass


def wait_for(what: str, probe: Callable[[], T], timeout: float = 30.0, interval: float = 0.05) -> T:
    """Polls `probe` until it returns something true; fails naming `what`."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise E2EFailure(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(interval)


def xdotool(*args: str | int, check: bool = True) -> str:
    r = subprocess.run(["xdotool", *map(str, args)], capture_output=True, text=True, timeout=60)
    if check and r.returncode != 0:
        raise E2EFailure(f"xdotool {' '.join(map(str, args))} failed: {r.stderr.strip()}")
    return r.stdout


def visible_windows(name_regex: str | None = None, pid: int | None = None) -> list[int]:
    args = ["search", "--onlyvisible"]
    if pid is not None:
        args += ["--pid", str(pid)]
    args += ["--name", name_regex if name_regex is not None else ""]
    out = xdotool(*args, check=False)
    return [int(w) for w in out.split()]


@dataclass
class Image:
    width: int
    height: int
    rgb: bytes

    def pixel(self, x: int, y: int) -> tuple[int, int, int]:
        i = 3 * (y * self.width + x)
        return self.rgb[i], self.rgb[i + 1], self.rgb[i + 2]

    def crop(self, x: int, y: int, w: int, h: int) -> Image:
        rows = [self.rgb[3 * ((y + r) * self.width + x):3 * ((y + r) * self.width + x + w)] for r in range(h)]
        return Image(w, h, b"".join(rows))

    def find(self, tpl: Image) -> tuple[int, int] | None:
        """Top-left of the first place where `tpl` appears pixel for pixel."""
        row0 = tpl.rgb[:3 * tpl.width]
        stride = 3 * self.width
        for y in range(self.height - tpl.height + 1):
            line = self.rgb[y * stride:(y + 1) * stride]
            start = 0
            while (i := line.find(row0, start)) >= 0:
                start = i + 1
                if i % 3:
                    continue
                x = i // 3
                if x + tpl.width <= self.width and self.crop(x, y, tpl.width, tpl.height).rgb == tpl.rgb:
                    return x, y
        return None

    def save_png(self, path: str) -> None:
        raw = b"".join(b"\0" + self.rgb[3 * self.width * r:3 * self.width * (r + 1)] for r in range(self.height))

        def chunk(tag: bytes, data: bytes) -> bytes:
            return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data))

        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n")
            f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)))
            f.write(chunk(b"IDAT", zlib.compress(raw, 6)))
            f.write(chunk(b"IEND", b""))


class Screen:
    """kerumina_e2e_screen, the separate X client that reads the screen."""

    def __init__(self, tool: str, work: str):
        self.tool, self.work = tool, work
        self._n = 0

    def _run(self, *args: str | int) -> str:
        r = subprocess.run([self.tool, *map(str, args)], capture_output=True, text=True, timeout=60)
        if r.returncode != 0:
            raise E2EFailure(f"screen tool {args[0]} failed: {r.stderr.strip()}")
        return r.stdout

    def whole_screen(self) -> Image:
        _, _, w, h = map(int, self._run("origin", "root").split())
        return self.grab("root", 0, 0, w, h)

    def cursor_is_black_arrow(self) -> bool:
        """The drag cursor is a black arrow: every opaque pixel of it dark.
        Neither the white palette arrow nor the usual outlined arrow is."""
        _, _, light, dark = map(int, self._run("cursor", "root").split())
        return light == 0 and dark > 0

    def placement(self, win: int) -> tuple[int, int, int, int]:
        x, y, w, h = map(int, self._run("origin", win).split())
        return x, y, w, h

    def title(self, win: int) -> str:
        return self._run("title", win).rstrip("\n")

    def close(self, win: int) -> None:
        self._run("close", win)

    def grab(self, win: int | str, x: int, y: int, w: int, h: int) -> Image:
        self._n += 1
        path = os.path.join(self.work, f"grab{self._n}.ppm")
        self._run("grab", win, x, y, w, h, path)
        with open(path, "rb") as f:
            data = f.read()
        os.unlink(path)
        header, rgb = data.split(b"\n", 3)[:3], data.split(b"\n", 3)[3]
        width, height = map(int, header[1].split())
        return Image(width, height, rgb)

    def start_sampler(self, win: int, p1: tuple[int, int], p2: tuple[int, int], out: str,
                      period_ms: int = 3, max_seconds: float = 240) -> subprocess.Popen:
        return subprocess.Popen([self.tool, "sample", str(win), str(p1[0]), str(p1[1]), str(p2[0]), str(p2[1]),
                                 str(period_ms), str(max_seconds), out])

    @staticmethod
    def stop_sampler(proc: subprocess.Popen) -> None:
        if proc.poll() is None:
            proc.send_signal(signal.SIGTERM)
        proc.wait(timeout=30)
