"""Ends that come from outside the window, 50 ms after a drop: kill -9 and
SIGTERM each leave the dropped Step in the recovery copy, and the next start
offers it. A lost X connection is not driven here (the suite's X server is
shared by every scenario); the window tests cover the signals and the
session end."""
from __future__ import annotations

import os
import signal
import time

import expected_program as ep
import layout as L
from xsession import wait_for

FORWARD_CODE = 0x10


def end_soon_after_drop(suite, number: int, name: str) -> None:
    e = suite.start_painted(f"{name}-a")
    cell = L.action_cell(0)
    empty = e.grab(cell)
    # Returns once the cell shows the icon: the change has been made by then.
    suite.drop(e, L.FORWARD, cell, "forward")
    time.sleep(0.05)
    os.kill(e.proc.pid, number)
    rc = e.proc.wait(timeout=10)
    e.kill()
    suite.check(rc == -number, f"the editor ended with {rc}, not by signal {number}")
    left = suite.recovery_files()
    suite.check(len(left) == 1, f"50 ms after the drop, {signal.Signals(number).name} left {left}")
    with open(os.path.join(suite.recovery_dir, left[0]), "rb") as f:
        kept = f.read()
    actions = ep.parse_file(kept).menus[0].actions
    suite.check(actions[0] == FORWARD_CODE, f"the copy's first Step is {actions[0]:#x}, not the dropped forward")

    e = suite.start_editor(f"{name}-b")
    suite.answer("復元", "alt+y")
    e.park_pointer()
    wait_for("the restored forward Step to show", lambda: e.grab(cell).rgb != empty.rgb, timeout=20)
    e.request_close()
    suite.answer("確認", "alt+n")
    rc = e.wait_exit()
    suite.check(rc == 0, f"after the restore the editor ended with exit code {rc}")
    suite.check(not suite.recovery_files(), f"recovery files left: {suite.recovery_files()}")
    print(f"   {signal.Signals(number).name} 50 ms after the drop: offered and restored")


def kill_soon_after_drop(suite) -> None:
    end_soon_after_drop(suite, signal.SIGKILL, "editor-kill9")


def term_soon_after_drop(suite) -> None:
    end_soon_after_drop(suite, signal.SIGTERM, "editor-term")
