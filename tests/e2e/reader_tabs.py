"""The two tab controls as a screen reader meets them on the desktop's
accessibility bus: page tab lists whose first children are the shown tabs;
a reader's press selects a tab, the tab losing the selection is told so, the
keyboard's current tab gets the focus. Runs inside its own D-Bus session
(dbus-run-session) with Debian's Python, which holds the Atspi bindings.

    reader_tabs.py --editor <kerumina> --work <folder>
"""

from __future__ import annotations

import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

import reader_bus
from reader_bus import Failure

KEY_TAB, KEY_RIGHT = 0xFF09, 0xFF53
heard: list[tuple[str, str, int]] = []  # (event, tab caption or "list <name>", detail1)


def pump_until(what: str, probe):
    """A timeout tells this scenario's last events."""
    return reader_bus.pump_until(what, probe, heard)


def listen(event) -> None:
    try:
        role = event.source.get_role()
        if role == Atspi.Role.PAGE_TAB:
            heard.append((event.type, event.source.get_name(), event.detail1))
        elif role == Atspi.Role.PAGE_TAB_LIST:
            heard.append((event.type, "list " + event.source.get_name(), event.detail1))
    except GLib.Error:
        pass  # the source went away


def tab_lists(node, found, depth=0):
    if node is None or depth > 12:
        return found
    if node.get_role() == Atspi.Role.PAGE_TAB_LIST:
        found.append(node)
        return found
    for i in range(node.get_child_count()):
        tab_lists(node.get_child_at_index(i), found, depth + 1)
    return found


def tabs_of(tab_list) -> list:
    kids = [tab_list.get_child_at_index(i) for i in range(tab_list.get_child_count())]
    return [k for k in kids if k.get_role() == Atspi.Role.PAGE_TAB]


def captions(tab_list) -> list[str]:
    return [t.get_name() for t in tabs_of(tab_list)]


def expect(what: str, got, wanted) -> None:
    if got != wanted:
        raise Failure(f"{what}: got {got!r}, wanted {wanted!r}")
    print(f"ok  {what}")


def heard_it(event: str, caption: str, detail: int) -> bool:
    return (event, caption, detail) in heard


def scenario(app, listener) -> None:
    lists = pump_until("two tab lists", lambda: (found := tab_lists(app, [])) and len(found) == 2 and found)
    palette, menus = sorted(lists, key=lambda node: captions(node)[0] != "基本動作")
    expect("palette tabs at start", captions(palette), ["基本動作", "応用動作"])
    expect("menu tabs at start", captions(menus), ["メニュー", "サブメニュー 1", "サブメニュー２"])
    pages = menus.get_child_count() - len(tabs_of(menus))
    expect("the menu pages follow the tabs", pages, 3)

    for event in ("object:state-changed:selected", "object:state-changed:focused", "focus:"):
        listener.register(event)

    # A reader presses サブメニュー 1: it is selected, メニュー is not any more,
    # and the palette keeps its basic tab only.
    tab = tabs_of(menus)[1]
    expect("the tab's action", Atspi.Action.get_action_name(tab, 0), "Press")
    Atspi.Action.do_action(tab, 0)
    pump_until("サブメニュー 1 selected", lambda: heard_it("object:state-changed:selected", "サブメニュー 1", 1))
    pump_until("メニュー deselected", lambda: heard_it("object:state-changed:selected", "メニュー", 0))
    expect("palette tabs beside a sub menu", captions(palette), ["基本動作"])
    Atspi.Action.do_action(tabs_of(menus)[0], 0)
    pump_until("メニュー selected again", lambda: heard_it("object:state-changed:selected", "メニュー", 1))
    expect("palette tabs beside the main menu", captions(palette), ["基本動作", "応用動作"])

    # The keyboard: Tab from the palette reaches the menu tabs, whose current
    # tab takes the focus; the right arrow moves focus and selection on.
    extents = menus.get_extents(Atspi.CoordType.SCREEN)
    Atspi.generate_mouse_event(extents.x + extents.width // 2, extents.y + extents.height // 2, "abs")
    heard.clear()
    Atspi.generate_keyboard_event(KEY_TAB, None, Atspi.KeySynthType.SYM)
    pump_until("focus on メニュー", lambda: heard_it("focus:", "メニュー", 0))
    # Qt tells the list of its focus too; the reader must end on the tab.
    settle = time.monotonic() + 0.5
    pump_until("a moment", lambda: time.monotonic() > settle)
    expect("the last focus after Tab", [h for h in heard if h[0] == "focus:"][-1][1], "メニュー")
    heard.clear()
    Atspi.generate_keyboard_event(KEY_RIGHT, None, Atspi.KeySynthType.SYM)
    pump_until("focus on サブメニュー 1", lambda: heard_it("focus:", "サブメニュー 1", 0))
    pump_until("サブメニュー 1 selected by the key", lambda: heard_it("object:state-changed:selected", "サブメニュー 1", 1))
    expect("the focused tab's state",
           tabs_of(menus)[1].get_state_set().contains(Atspi.StateType.FOCUSED), True)


if __name__ == "__main__":
    sys.exit(reader_bus.run("reader-data", listen, scenario))
