"""Where things are in the editor's 901 x 507 client area, in client
coordinates, as the window's documented layout places them."""

from __future__ import annotations

from dataclasses import dataclass

CLIENT_WIDTH, CLIENT_HEIGHT = 901, 507


@dataclass(frozen=True)
class Rect:
    left: int
    top: int
    width: int
    height: int

    def at(self, dx: int, dy: int) -> Rect:
        return Rect(self.left + dx, self.top + dy, self.width, self.height)

    @property
    def centre(self) -> tuple[int, int]:
        return self.left + self.width // 2, self.top + self.height // 2


# The palette's pages fill the tab control (232,4) from (31,1) on.
PAGE = (232 + 31, 4 + 1)
# The second palette tab ("応 用 動 作"): the lower of two 120-pixel tabs on the
# tab control's left edge.
ADVANCED_TAB = (232 + 15, 4 + 1 + 120 + 1 + 60)


def _page(x: int, y: int, w: int, h: int) -> Rect:
    return Rect(x, y, w, h).at(*PAGE)


FORWARD = _page(72, 40, 55, 54)
LEFT_TURN = _page(24, 104, 55, 55)
RIGHT_TURN = _page(120, 104, 55, 55)
STOP = _page(72, 168, 55, 55)


def time_item(j: int) -> Rect:
    return _page(192 + 64 * (j % 3), 40 + 64 * (j // 3), 56, 56)


def sensor_item(j: int) -> Rect:
    return _page(384 + 64 * (j % 3), 40 + 64 * (j // 3), 55, 55)


SENSOR_REFERENCE = sensor_item(8)
REPEAT_START = _page(72, 87, 55, 56)
REPEAT = _page(152, 87, 55, 56)

# The grid: the menu tab control (263,261), its scroll boxes from (1,21) on.
GRID = (263 + 1, 261 + 21)
GRID_VIEW = Rect(GRID[0], GRID[1], 623, 215 - 17)  # above the flat scroll bar


def marker_cell(s: int) -> Rect:
    return Rect(10 + 71 * s, 10, 29, 28).at(*GRID)


def action_cell(s: int) -> Rect:
    return Rect(31 + 71 * s, 48, 57, 56).at(*GRID)


def condition_cell(s: int) -> Rect:
    return Rect(31 + 71 * s, 114, 57, 56).at(*GRID)


# The transfer-position panel at (6,4); at position 0 its pictures, and with
# them the patches, are 110 x 109 at left 48, tops 120 and 220.
CLOCK_PATCH = Rect(6 + 48, 4 + 120, 110, 109)
DATA_PATCH = Rect(6 + 48, 4 + 220, 110, 109)
CLOCK_CENTRE = (6 + 48 + 55, 4 + 120 + 54)
DATA_CENTRE = (6 + 48 + 55, 4 + 220 + 54)

# Plain places whose colour the layout fixes: the window between the position
# panel and the palette, the main menu's grid left of its first cell, and the
# position panel left of its pictures.
WINDOW_BACKGROUND = ((228, 250), (230, 230, 230))
GRID_BACKGROUND = ((GRID[0] + 4, GRID[1] + 4), (201, 229, 253))
# A place of the palette that no dialog centred on the window covers; the
# transfer overlay turns it black.
OVERLAY_PROBE = (895, 10)
POSITION_PANEL = ((6 + 20, 4 + 100), (255, 255, 255))  # its paint handler starts from white

# The transfer overlay's abort button ("転送中止"): below the progress gauge,
# 262,250 140 x 56. Its place is the window's design, not a documented
# figure, so the suite checks that something is drawn there before clicking.
ABORT_BUTTON = Rect(262, 250, 140, 56)
