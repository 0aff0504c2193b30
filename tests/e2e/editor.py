"""One running editor, seen from outside: its process, its main window, the
client area inside that window, and what a person does with mouse and keys."""

from __future__ import annotations

import os
import subprocess
from typing import Callable, TypeVar

import layout as L
from xsession import E2EFailure, Image, Screen, visible_windows, wait_for, xdotool

TITLE = "ケルミナ"
# The main window's title: "ケルミナ", or with the program's file "NAME - ケルミナ",
# each with "*" in front while the program is changed.
MAIN_TITLE = r"^\*?(.+ - )?ケルミナ$"
ICON_INSET = 6  # pixels of a palette item's edge left out when its icon is looked for
T = TypeVar("T")


# A column of the client area between the transfer panel and the palette:
# the window's own grey from its top to its bottom.
CLIENT_GREY_COLUMN, CLIENT_GREY = 228, (230, 230, 230)


def menu_bar_height(window: Image) -> int | None:
    """Rows of the window above the client area. A status bar may lie below
    it, so the client area is found by its grey, not counted from the bottom;
    None until the window has been painted."""
    run = 0
    for y in range(window.height):
        grey = all(abs(a - b) <= 2 for a, b in zip(window.pixel(CLIENT_GREY_COLUMN, y), CLIENT_GREY))
        run = run + 1 if grey else 0
        if run == 40:  # no glyph of the menu bar is that tall
            return y - run + 1
    return None


class EditorProcess:
    """The editor's process on one of Qt's platforms, with its log: the wait
    for its main window and its end, the same on every stage."""

    def __init__(self, exe: str, platform: str, cwd: str, log_path: str, args: tuple[str, ...] = ()):
        self.log = open(log_path, "w")
        env = dict(os.environ, QT_QPA_PLATFORM=platform, LANG="C.UTF-8")
        self.proc = subprocess.Popen([exe, *args], cwd=cwd, stdout=self.log, stderr=subprocess.STDOUT, env=env)

    def wait_window(self, find: Callable[[], T | None]) -> T:
        """What `find` returns once it finds the main window; an editor that
        ends before fails the wait at once."""
        def probe() -> T | None:
            if self.proc.poll() is not None:
                raise E2EFailure(f"the editor ended during start-up with exit code {self.proc.returncode}")
            return find()
        return wait_for(f'the window titled "{TITLE}"', probe, timeout=60)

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


class Editor(EditorProcess):
    def __init__(self, exe: str, screen: Screen, cwd: str, log_path: str, args: tuple[str, ...] = ()):
        self.screen = screen
        super().__init__(exe, "xcb", cwd, log_path, args)
        self.win = self.wait_window(self._find_window)
        _, _, self.width, self.height = self.screen.placement(self.win)
        # The menu bar lies inside the X window above the client area.
        self.menu_bar = wait_for("the client area to be painted", lambda: menu_bar_height(self.whole_window()),
                                 timeout=30)

    def _find_window(self) -> int | None:
        wins = visible_windows(MAIN_TITLE, self.proc.pid)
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
        return max(self.pixel(*L.OVERLAY_PROBE)) <= 40

    # -- input -------------------------------------------------------------
    def activate(self) -> None:
        xdotool("windowactivate", "--sync", self.win)

    def park_pointer(self) -> None:
        """Somewhere that shows nothing under the pointer: the palette's empty
        bottom-right corner."""
        xdotool("mousemove", "--window", self.win, *self.win_xy(880, 235))

    def move(self, x: int, y: int) -> None:
        xdotool("mousemove", "--window", self.win, *self.win_xy(x, y))

    def find_icon(self, icon: Image, near: tuple[int, int], reach: int = 120) -> tuple[int, int] | None:
        """Client top-left of `icon` where it shows within `reach` pixels of `near`."""
        left, top = max(0, near[0] - reach), max(-self.menu_bar, near[1] - reach)
        right = min(L.CLIENT_WIDTH, near[0] + reach)
        bottom = min(L.CLIENT_HEIGHT, near[1] + reach)
        at = self.grab(L.Rect(left, top, right - left, bottom - top)).find(icon)
        return (left + at[0], top + at[1]) if at else None

    def drag_icon(self, item: L.Rect, icon_at: tuple[int, int]) -> None:
        """Drags a palette item so that its icon ends with its top-left at
        `icon_at`, then releases. The icon keeps the pointer's offset from the
        moment the drag began, more than 10 pixels after the press, so the
        offset is read off the screen rather than assumed."""
        # The icon's inside only: an item with the keyboard focus shows a frame
        # near its edge that the dragged icon does not carry.
        icon = self.grab(item).crop(ICON_INSET, ICON_INSET, item.width - 2 * ICON_INSET,
                                    item.height - 2 * ICON_INSET)

        def icon_top_left(near: tuple[int, int], reach: int = 120) -> tuple[int, int] | None:
            at = self.find_icon(icon, near, reach)
            return (at[0] - ICON_INSET, at[1] - ICON_INSET) if at else None

        press = (item.left + item.width // 2, item.top + item.height // 2)
        self.begin_drag(press)
        place_dragged_icon(self.move, icon_top_left, item, icon_at)
        xdotool("mouseup", "1")

    def drag_marker(self, item: L.Rect, centre: tuple[int, int]) -> None:
        """The repeat and repeat-start icons travel centred on the pointer."""
        self.begin_drag((item.left + item.width // 2, item.top + item.height // 2))
        self.move(*centre)
        xdotool("mouseup", "1")

    def begin_drag(self, press: tuple[int, int]) -> None:
        """Press, then 15 pixels to the right, and wait for the drag cursor:
        until the drag has begun, further moves could merge with this one and
        the icon would keep another offset from the pointer."""
        wait_for("the drag cursor of the last drag to go", lambda: not self.screen.cursor_is_black_arrow(),
                 timeout=20)
        self.move(*press)
        xdotool("mousedown", "1")
        self.move(press[0] + 15, press[1])
        wait_for("the drag cursor (a black arrow)", self.screen.cursor_is_black_arrow, timeout=20)

    def click(self, x: int, y: int) -> None:
        xdotool("mousemove", "--window", self.win, *self.win_xy(x, y), "click", "1")

    def menu_command(self, menu_key: str, item_key: str) -> None:
        """Opens a menu of the menu bar by its Alt key, waits until it is on the
        screen, then picks the item by its underlined letter."""
        self.activate()
        area = L.Rect(0, 0, 300, 120)  # where the menus drop down, under the menu bar
        before = self.grab(area)
        xdotool("key", "--clearmodifiers", f"alt+{menu_key}")
        wait_for(f"the menu of alt+{menu_key}", lambda: self.grab(area).rgb != before.rgb, timeout=20)
        xdotool("key", "--clearmodifiers", item_key)

    # -- lifetime ----------------------------------------------------------
    def request_close(self) -> None:
        self.screen.close(self.win)


def place_dragged_icon(move: Callable[[int, int], None],
                       icon_top_left: Callable[..., tuple[int, int] | None], item: L.Rect,
                       icon_at: tuple[int, int]) -> None:
    """Moves the pointer of a begun drag of `item` until its icon, found by
    `icon_top_left(near, reach)`, has its top-left at `icon_at`. The icon's
    offset from the pointer is read off the screen, not assumed."""
    guess = (icon_at[0] + item.width // 2 + 15, icon_at[1] + item.height // 2)
    move(*guess)
    seen = wait_for("the dragged icon to follow the pointer", lambda: icon_top_left(guess), timeout=20)
    offset = (guess[0] - seen[0], guess[1] - seen[1])
    release = (icon_at[0] + offset[0], icon_at[1] + offset[1])
    if release != guess:
        move(*release)
        wait_for("the dragged icon to reach its place",
                 lambda: icon_top_left(release, reach=max(offset) + 5) == icon_at, timeout=20)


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

