"""Whole Steps by the keys and the mouse on the real window: Ctrl+C of a
Step puts its listing line on the X clipboard, Ctrl+V pastes it in front of
the focused Step, and a Step dragged by its number goes where it is let go;
the saved file holds the result."""

from __future__ import annotations

import os
import subprocess

import expected_program as ep
import layout as L
from xsession import wait_for, xdotool


def step_number(s: int) -> tuple[int, int]:
    """The middle of Step s's number over its MarkerCell, in client coordinates."""
    return L.GRID[0] + 10 + 71 * s + 35 + 14, L.GRID[1] + 10 + 14


def clipboard_text() -> str:
    got = subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True, timeout=10)
    return got.stdout.decode("utf-8") if got.returncode == 0 else ""


def copy_paste_and_drag(suite) -> None:
    e = suite.start_editor("editor-steps")
    e.activate()
    e.park_pointer()
    wait_for("the window to be painted", lambda: suite._painted(e), timeout=30)
    suite.drop(e, L.FORWARD, L.action_cell(0), "forward in Step 1")
    suite.drop(e, L.LEFT_TURN, L.action_cell(1), "left turn in Step 2")

    e.click(*L.action_cell(0).centre)
    xdotool("key", "--clearmodifiers", "ctrl+c")
    text = wait_for("the copied Step's line on the clipboard",
                    lambda: (lambda t: t if "前進" in t else None)(clipboard_text()), timeout=20)
    suite.check(text.startswith("01. \tリピート開始点：いいえ\t前進 \t1.0 秒"), f"the clipboard holds {text!r}")

    third = e.grab(L.action_cell(2))
    e.click(*L.action_cell(1).centre)
    xdotool("key", "--clearmodifiers", "ctrl+v")
    wait_for("the pasted Step to show in Step 3", lambda: e.grab(L.action_cell(2)).rgb != third.rgb, timeout=20)

    # Step 1 by its number to the boundary in front of Step 4, over MarkerCell 4.
    second = e.grab(L.action_cell(1))
    x, y = step_number(0)
    e.move(x, y)
    xdotool("mousedown", "1")
    e.move(x + 15, y)
    e.move(x + 71, y)
    e.move(L.marker_cell(3).centre[0], y)
    xdotool("mouseup", "1")
    wait_for("the dragged Step to leave Step 2 to the left turn", lambda: e.grab(L.action_cell(1)).rgb != second.rgb,
             timeout=20)

    data = suite.save_as(e, os.path.join(suite.work, "steps.dat"), keys="ctrl+s")
    actions = ep.parse_file(data).menus[0].actions
    want = [0x10, 0x11, 0x10] + [0] * 21
    suite.check(actions == want, f"the saved MenuMain actions are {[hex(a) for a in actions[:5]]}, want forward, "
                                 "left turn, forward: pasted in front of Step 2, then Step 1 moved behind Step 3")
    print("   Ctrl+C / Ctrl+V of Step 1 and a drag of its number give forward, left turn, forward")
    e.request_close()
    rc = e.wait_exit()
    suite.check(rc == 0, f"the editor ended with exit code {rc} after its window closed")
