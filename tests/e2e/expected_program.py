"""What a robot program must give, worked out from its cells alone: the menu
bytes with their checksum and headers in wire order, and the fields of the
739-byte program file."""

from __future__ import annotations

import struct
from dataclasses import dataclass, field

BLOCKED = 0x0FFFFFFF
SIGNATURE = b"Tesvorin V1.0"
FILE_SIZE = 739
STEPS = (24, 8, 8)  # MenuMain, MenuSub1, MenuSub2
MARKERS = (25, 8, 8)


def kind(code: int) -> int:
    return (code >> 4) & 0xF


def time_item_code(j: int, preset: int) -> int:
    return 0x20 + j + 256 * preset + 65536 * j


@dataclass
class Menu:
    markers: list[int]
    actions: list[int]
    conditions: list[int]
    values: list[int]  # the ValueLabels' values


def empty_menu(m: int) -> Menu:
    n = STEPS[m]
    return Menu([0] * MARKERS[m], [0] * n, [0] * n, [0] * n)


@dataclass
class Program:
    menus: list[Menu] = field(default_factory=lambda: [empty_menu(m) for m in range(3)])
    time_presets: list[int] = field(default_factory=lambda: [10 * (j + 1) for j in range(9)])
    repeat_count: int = 5
    palette_tab: int = 0
    menu_tab: int = 0


_ACTION_OF_BASIC = {0: 1, 1: 3, 2: 2, 3: 4}  # palette order -> the robot's order


def menu_bytes(p: Program, m: int) -> list[int]:
    menu = p.menus[m]
    out: list[int] = []
    for s in range(STEPS[m]):
        marker, action, cond = menu.markers[s], menu.actions[s], menu.conditions[s]
        if marker == 0 and action == 0 and cond == 0:
            continue
        if kind(cond) == 2 and cond != BLOCKED:
            c, v = 1, menu.values[s] & 0xFF
        elif kind(cond) == 3 and cond != BLOCKED:
            c, v = 2, cond & 0xF
        else:
            c, v = 0, menu.values[s] & 0xFF
        a = 0
        if action != BLOCKED:
            if kind(action) == 1:
                a = _ACTION_OF_BASIC[action & 0xF]
            elif kind(action) in (6, 7, 8):
                a = kind(action)
        f = a + 16 * c + (0x80 if marker != BLOCKED and kind(marker) == 5 else 0)
        if f or v:
            out += [f, v]
        if marker != BLOCKED and kind(marker) == 4:
            out += [0x05 + 16 * c, p.repeat_count & 0xFF]
    if m == 0 and menu.markers[24] != BLOCKED and kind(menu.markers[24]) == 4:
        out += [0x05, p.repeat_count & 0xFF]
    return out


def with_checksum(data: list[int]) -> list[int]:
    return [sum(data) & 0xFF] + data if data else []


def wire_frames(p: Program) -> list[list[int]]:
    """What each start pattern introduces: header and transmitted string, in
    the order MenuSub2, MenuSub1, MenuMain."""
    return [[0x03] + with_checksum(menu_bytes(p, 2)), [0x02] + with_checksum(menu_bytes(p, 1)),
            [0x01] + with_checksum(menu_bytes(p, 0))]


def value_kind(menu: Menu, s: int) -> int:
    if menu.actions[s] != BLOCKED and kind(menu.actions[s]) == 4:
        return 4
    if menu.conditions[s] != BLOCKED and kind(menu.conditions[s]) == 2:
        return 2
    return 0


@dataclass
class FileFields:
    signature: bytes
    time_presets: list[int]
    repeat_count: int
    menus: list[Menu]
    value_words: list[list[int]]
    value_kinds: list[list[int]]
    palette_tab: int
    menu_tab: int


def parse_file(data: bytes) -> FileFields:
    """Splits a program file into its fields (it must be exactly 739 bytes)."""
    if len(data) != FILE_SIZE:
        raise ValueError(f"program file has {len(data)} bytes, not {FILE_SIZE}")
    pos = 13

    def ints(n: int) -> list[int]:
        nonlocal pos
        vals = list(struct.unpack_from(f"<{n}i", data, pos))
        pos += 4 * n
        return [v & 0xFFFFFFFF for v in vals]

    def raw(n: int) -> list[int]:
        nonlocal pos
        vals = list(data[pos:pos + n])
        pos += n
        return vals

    presets = ints(9)
    repeat = ints(1)[0]
    menus, words, kinds = [], [], []
    for m in range(3):
        markers, actions, conds, vw, vk = ints(MARKERS[m]), ints(STEPS[m]), ints(STEPS[m]), ints(STEPS[m]), raw(
            STEPS[m])
        menus.append(Menu(markers, actions, conds, [w & 0xFF for w in vw]))
        words.append(vw)
        kinds.append(vk)
    tabs = raw(2)
    assert pos == FILE_SIZE
    return FileFields(data[:13], presets, repeat, menus, words, kinds, tabs[0], tabs[1])


def file_differences(data: bytes, p: Program, label_left0: int = 31, pitch: int = 71) -> list[str]:
    """Every way the file falls short of the program, in words; empty when it
    is right. A ValueWord carries the label's top (bits 24..31), its left
    (bits 8..23, the ConditionCell's left in the unscrolled grid) and its value."""
    try:
        f = parse_file(data)
    except ValueError as e:
        return [str(e)]
    diffs = []

    def check(name, got, want):
        if got != want:
            diffs.append(f"{name}: got {got!r}, want {want!r}")

    check("signature", f.signature, SIGNATURE)
    check("time presets", f.time_presets, p.time_presets)
    check("repeat count", f.repeat_count, p.repeat_count)
    for m in range(3):
        got, want = f.menus[m], p.menus[m]
        check(f"menu {m} markers", [hex(c) for c in got.markers], [hex(c) for c in want.markers])
        check(f"menu {m} actions", [hex(c) for c in got.actions], [hex(c) for c in want.actions])
        check(f"menu {m} conditions", [hex(c) for c in got.conditions], [hex(c) for c in want.conditions])
        check(f"menu {m} values", got.values, [v & 0xFF for v in want.values])
        check(f"menu {m} value kinds", f.value_kinds[m], [value_kind(want, s) for s in range(STEPS[m])])
        lefts = [(w >> 8) & 0xFFFF for w in f.value_words[m]]
        check(f"menu {m} ValueLabel lefts", lefts, [label_left0 + pitch * s for s in range(STEPS[m])])
        tops = {w >> 24 for w in f.value_words[m]}
        if len(tops) != 1 or not 114 <= next(iter(tops)) < 170:
            diffs.append(f"menu {m} ValueLabel tops: {sorted(tops)}, want one top inside the ConditionCells")
    check("palette tab", f.palette_tab, p.palette_tab)
    check("menu tab", f.menu_tab, p.menu_tab)
    return diffs


def worked_example() -> Program:
    """Sensor reference in Step 0; forward 1.0 s with the repeat start; right
    turn until item 5; stop 2.0 s with the repeat marker; count 5."""
    p = Program()
    main = p.menus[0]
    main.markers[0], main.actions[0], main.conditions[0] = BLOCKED, BLOCKED, 0x38
    main.markers[1], main.actions[1], main.conditions[1], main.values[1] = 0x50, 0x10, time_item_code(0, 10), 10
    main.actions[2], main.conditions[2] = 0x12, 0x35
    main.markers[3], main.actions[3], main.conditions[3], main.values[3] = 0x540, 0x13, time_item_code(1, 20), 20
    return p
