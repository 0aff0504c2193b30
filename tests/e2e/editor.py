"""One running editor, seen from outside: its process, its main window, the
client area inside that window, and what a person does with mouse and keys."""

from __future__ import annotations

import os
import subprocess
import time

import layout as L
from xsession import E2EFailure, Image, Screen, visible_windows, wait_for, xdotool

TITLE = "ケルミナ"


class Editor:
    def __init__(self, exe: str, screen: Screen, cwd: str, log_path: str):
        self.screen = screen
        self.log = open(log_path, "w")
        env = dict(os.environ, QT_QPA_PLATFORM="xcb", LANG="C.UTF-8")
        self.proc = subprocess.Popen([exe], cwd=cwd, stdout=self.log, stderr=subprocess.STDOUT, env=env)
        self.win = wait_for(f'the window titled "{TITLE}"', self._find_window, timeout=60)
        _, _, self.width, self.height = self.screen.placement(self.win)
        # The menu bar lies inside the X window above the client area.
        self.menu_bar = self.height - L.CLIENT_HEIGHT

    def _find_window(self) -> int | None:
        if self.proc.poll() is not None:
            raise E2EFailure(f"the editor ended during start-up with exit code {self.proc.returncode}")
        wins = visible_windows(f"^{TITLE}$", self.proc.pid)
        return wins[0] if wins else None

    # -- coordinates -------------------------------------------------------
    def win_xy(self, x: int, y: int) -> tuple[int, int]:
        """Client coordinates to the X window's coordinates."""
        return x, y + self.menu_bar

    def grab(self, r: L.Rect) -> Image:
        return self.screen.grab(self.win, *self.win_xy(r.left, r.top), r.width, r.height)

    def pixel(self, x: int, y: int) -> tuple[int, int, int]:
        return self.grab(L.Rect(x, y, 1, 1)).pixel(0, 0)

    def whole_window(self) -> Image:
        return self.screen.grab(self.win, 0, 0, self.width, self.height)

    def overlay_shown(self) -> bool:
        (x, y), _ = L.WINDOW_BACKGROUND
        return max(self.pixel(x, y)) <= 40

    # -- input -------------------------------------------------------------
    def activate(self) -> None:
        xdotool("windowactivate", "--sync", self.win)

    def park_pointer(self) -> None:
        """Somewhere that shows nothing under the pointer: the palette's empty
        bottom-right corner."""
        xdotool("mousemove", "--window", self.win, *self.win_xy(880, 235))

    def drag(self, press: tuple[int, int], release: tuple[int, int]) -> None:
        """A left-button drag through a few intermediate points, all in client
        coordinates; the first move goes well past the 10-pixel threshold."""
        (px, py), (rx, ry) = press, release
        cmd: list[str | int] = ["mousemove", "--window", self.win, *self.win_xy(px, py), "mousedown", "1"]
        points = [(px + 20, py + 20)] + [(px + (rx - px) * k // 5, py + (ry - py) * k // 5) for k in range(1, 5)]
        for x, y in points + [(rx, ry)]:
            cmd += ["mousemove", "--window", self.win, *self.win_xy(x, y)]
        cmd += ["mouseup", "1"]
        xdotool(*cmd)

    def click(self, x: int, y: int) -> None:
        xdotool("mousemove", "--window", self.win, *self.win_xy(x, y), "click", "1")

    def menu_command(self, menu_key: str, item_key: str) -> None:
        """Opens a menu of the menu bar by its Alt key, waits until it is on the
        screen, then picks the item by its underlined letter."""
        self.activate()
        area = L.Rect(0, -self.menu_bar, 300, 150)
        before = self.grab(area)
        xdotool("key", "--clearmodifiers", f"alt+{menu_key}")
        wait_for(f"the menu of alt+{menu_key}", lambda: self.grab(area).rgb != before.rgb, timeout=20)
        xdotool("key", "--clearmodifiers", item_key)

    # -- lifetime ----------------------------------------------------------
    def request_close(self) -> None:
        self.screen.close(self.win)

    def wait_exit(self, timeout: float = 60) -> int:
        try:
            return self.proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise E2EFailure(f"the editor did not end within {timeout:.0f} s") from None

    def kill(self) -> None:
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        self.log.close()


def wait_for_dialog(title_regex: str, timeout: float = 30) -> int:
    return wait_for(f"a window titled {title_regex}", lambda: (visible_windows(title_regex) or [None])[0],
                    timeout=timeout)


def type_file_name(dialog: int, path: str) -> None:
    """Into the file dialog's name field, which has the focus when it opens."""
    xdotool("windowactivate", "--sync", dialog)
    xdotool("key", "--clearmodifiers", "ctrl+a")
    xdotool("type", "--delay", "10", path)
    xdotool("key", "Return")


def wait_gone(what: str, win: int, timeout: float = 30) -> None:
    def gone() -> bool:
        return win not in visible_windows()
    wait_for(what, gone, timeout=timeout)


def monotonic() -> float:
    return time.monotonic()
