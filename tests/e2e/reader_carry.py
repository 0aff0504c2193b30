"""Carrying an item with the keys as a screen reader hears it on the
accessibility bus: the cell the focus lands on says what is carried and
whether it may be dropped there, a refused drop is told again, and after a
drop the palette item that takes the focus back names the filled cell; the
flat scroll bars and the value dialog's buttons have names. Runs inside its
own D-Bus session (dbus-run-session) with Debian's Python and its Atspi
bindings, like reader_tabs.py.

    reader_carry.py --editor <kerumina> --work <folder>
"""

from __future__ import annotations

import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

import reader_bus
from reader_bus import Failure

KEYS = {"Return": 0xFF0D, "Escape": 0xFF1B, "Right": 0xFF53, "Home": 0xFF50, "F2": 0xFFBF, "Tab": 0xFF09}
heard: list[tuple[str, str, str]] = []  # (event, name, description)


def pump_until(what: str, probe):
    """A timeout tells this scenario's last events."""
    return reader_bus.pump_until(what, probe, heard)


def listen(event) -> None:
    try:
        heard.append((event.type, event.source.get_name() or "", event.source.get_description() or ""))
    except GLib.Error:
        pass  # the source went away


def find(node, name: str, depth: int = 0):
    if node is None or depth > 14:
        return None
    try:
        if node.get_name() == name:
            return node
        for i in range(node.get_child_count()):
            found = find(node.get_child_at_index(i), name, depth + 1)
            if found is not None:
                return found
    except GLib.Error:
        return None
    return None


def press(*names: str) -> None:
    for name in names:
        Atspi.generate_keyboard_event(KEYS[name], None, Atspi.KeySynthType.SYM)
        time.sleep(0.08)


def focus_heard(name: str, description: str):
    return ("focus:", name, description) in heard


def expect(what: str, ok: bool) -> None:
    if not ok:
        raise Failure(f"{what}; heard {heard[-12:]}")
    print(f"ok  {what}")


def scenario(app, listener) -> None:
    for name, description in (("グリッドのスクロール", "ステップ 1 から表示"), ("転送位置", "画像の間隔 0 / 100。ロボットのセンサーの間隔に合わせて、2 つの点滅位置の間隔を調節します")):
        bar = pump_until(f"the bar {name}", lambda n=name: find(app, n))
        expect(f"the bar {name} is a scroll bar", bar.get_role() == Atspi.Role.SCROLL_BAR)
        expect(f"the bar {name} tells {description}", bar.get_description() == description)
        expect(f"the bar {name} reads its value 0", Atspi.Value.get_current_value(bar) == 0)

    for event in ("focus:", "object:property-change:accessible-description"):
        listener.register(event)
    # The window of the editor takes the keys; the first palette item has the focus.
    found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^ケルミナ$"], check=True,
                           timeout=30, capture_output=True, text=True)
    subprocess.run(["xdotool", "windowactivate", "--sync", found.stdout.split()[0]], check=True, timeout=30,
                   capture_output=True)
    time.sleep(0.5)

    press("Return")  # 前進 over Step 1's action
    pump_until("a carried 前進 that may go into Step 1",
               lambda: focus_heard("メニュー ステップ 1 動作: 空き", "前進を置けます"))
    press("Escape", "Right", "Right", "Right", "Right", "Return")  # time ① over Step 1's condition
    refused = ("メニュー ステップ 1 条件: 空き", "時間① 1.0 秒はここには置けません。条件は、先に動作を置いたステップに置けます")
    pump_until("a carried time ① refused in Step 1", lambda: focus_heard(*refused))
    heard.clear()
    press("Return")
    pump_until("the refused drop told again",
               lambda: ("object:property-change:accessible-description",) + refused in heard)
    press("Escape", "Home", "Return", "Return")
    pump_until("the palette item naming the filled cell",
               lambda: focus_heard("前進", "置きました: メニュー ステップ 1 動作: 前進"))
    print("ok  carrying is heard: may go, refused, refused again at the drop, placed")

    # The value dialog's buttons tell their digit, and the value after a press.
    press("Right", "Right", "Right", "Right", "F2")
    pump_until("the first button of ①'s dialog", lambda: focus_heard("10 秒の位 +", "1.0 秒"))
    press("Tab", "Tab", "Return")
    heard.clear()
    press("F2", "Tab", "Tab")
    pump_until("the seconds' plus", lambda: focus_heard("1 秒の位 +", "1.0 秒"))
    Atspi.generate_keyboard_event(0x20, None, Atspi.KeySynthType.SYM)  # Space
    pump_until("the new value on the focused button",
               lambda: ("object:property-change:accessible-description", "1 秒の位 +", "2.0 秒") in heard)
    press("Escape")
    print("ok  the value dialog's buttons are named and read the value")


if __name__ == "__main__":
    sys.exit(reader_bus.run("reader-carry-data", listen, scenario))
