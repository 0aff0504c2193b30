"""The editor zoomed to 200 % by Ctrl++ four times: the window grows to twice
the design, one Step composed by a drag at that size lands in the Step it
was dropped on, and the saved file holds the design's places. Back at 100 %
with Ctrl+0 afterwards, so the next editors start at the design's size."""

from __future__ import annotations

import os

import expected_program as ep
import layout as L
from xsession import E2EFailure, wait_for, xdotool

ZOOM = 2  # 200 %


def zoomed(r: L.Rect) -> L.Rect:
    return L.Rect(r.left * ZOOM, r.top * ZOOM, r.width * ZOOM, r.height * ZOOM)


def menu_bar_at(e, column: int) -> int | None:
    """Rows above the client area: where the window's grey runs 40 rows down
    the given column (one between the position panel and the palette)."""
    strip = e.screen.grab(e.win, column, 0, 1, 200)
    run = 0
    for y in range(strip.height):
        grey = all(abs(a - b) <= 2 for a, b in zip(strip.pixel(0, y), (230, 230, 230)))
        run = run + 1 if grey else 0
        if run == 40:
            return y - run + 1
    return None


def keys(*presses: str) -> None:
    xdotool("key", "--clearmodifiers", "--delay", "150", *presses)


def run(suite) -> None:
    e = suite.start_editor("editor-zoom")
    e.activate()
    keys("ctrl+plus", "ctrl+plus", "ctrl+plus", "ctrl+plus")

    def grown():
        _, _, w, h = suite.screen.placement(e.win)
        return (w, h) if w == L.CLIENT_WIDTH * ZOOM else None

    e.width, e.height = wait_for("the window to be 1802 wide at 200 %", grown, timeout=20)
    e.menu_bar = wait_for("the client area at 200 % to be painted", lambda: menu_bar_at(e, 228 * ZOOM), timeout=20)
    print(f"   window {e.width} x {e.height} at 200 %, a {e.menu_bar}-pixel menu bar")

    item, cell = zoomed(L.FORWARD), zoomed(L.action_cell(0))
    before = e.grab(cell)
    press = item.centre
    e.begin_drag(press)
    # The icon keeps the pointer's offset from where the drag began, 15
    # pixels right of the press: its top-left goes one design pixel inside the cell.
    offset = (press[0] + 15 - item.left, press[1] - item.top)
    e.move(cell.left + ZOOM + offset[0], cell.top + ZOOM + offset[1])
    xdotool("mouseup", "1")
    wait_for("forward to show in Step 1 at 200 %", lambda: e.grab(cell).rgb != before.rgb, timeout=20)
    e.move(*zoomed(L.Rect(880, 235, 1, 1)).centre)
    e.grab(L.Rect(0, 0, 1200, 900)).save_png(  # what the screen shows of it
        os.path.join(suite.art, "zoom-200.png"))

    data = suite.save_as(e, os.path.join(suite.work, "zoomed.dat"))
    want = ep.Program()
    main = want.menus[0]
    main.actions[0], main.conditions[0], main.values[0] = 0x10, ep.time_item_code(0, 10), 10
    diffs = ep.file_differences(data, want)
    if diffs:
        raise E2EFailure("the program composed at 200 % saves other bytes:\n  " + "\n  ".join(diffs))

    e.activate()
    keys("ctrl+0")

    def design_size():
        _, _, w, _ = suite.screen.placement(e.win)
        return w if w == L.CLIENT_WIDTH else None

    wait_for("the window back at 901 wide", design_size, timeout=20)
    e.request_close()
    rc = e.wait_exit()
    if rc != 0:
        raise E2EFailure(f"the editor ended with exit code {rc} after its window closed")
