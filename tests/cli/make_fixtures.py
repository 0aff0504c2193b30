#!/usr/bin/env python3
"""Writes the program files under cases/ straight from the file layout
(739 bytes: signature, then the record's fields, little-endian), so that the
fixtures do not depend on the code they test. Run it from this folder."""
import pathlib
import struct

BLOCKED = 0x0FFFFFFF


def time_item(j):
    return (j << 16) + ((10 * (j + 1)) << 8) + 0x20 + j


def empty_menu(steps, markers):
    return {"markers": [0] * markers, "actions": [0] * steps, "conditions": [0] * steps,
            "values": [0] * steps, "kinds": [0] * steps}


def program():
    return {"presets": [10, 20, 30, 40, 50, 60, 70, 80, 90], "count": 5,
            "menus": [empty_menu(24, 25), empty_menu(8, 8), empty_menu(8, 8)], "tabs": (0, 0)}


def step(menu, s, action, condition, value=0, kind=0):
    menu["actions"][s], menu["conditions"][s] = action, condition
    menu["values"][s], menu["kinds"][s] = value, kind


def write(name, p):
    def ints(values):
        return struct.pack("<%di" % len(values), *[v - (1 << 32) if v >= 1 << 31 else v for v in values])
    data = b"Tesvorin V1.0" + ints(p["presets"]) + ints([p["count"]])
    for m in p["menus"]:
        data += ints(m["markers"]) + ints(m["actions"]) + ints(m["conditions"]) + ints(m["values"])
        data += bytes(m["kinds"])
    data += bytes(p["tabs"])
    assert len(data) == 739
    folder = pathlib.Path("cases") / name
    folder.mkdir(parents=True, exist_ok=True)
    (folder / "program.dat").write_bytes(data)


# The worked example of the encoding: sensor reference, forward 1.0 s behind
# the repeat-start marker, right turn until the left sensor sees black, stop
# 2.0 s with the repeat marker.
p = program()
main = p["menus"][0]
step(main, 0, BLOCKED, 0x38)
main["markers"][0] = BLOCKED
step(main, 1, 0x10, time_item(0), 10, 2)
main["markers"][1] = 0x50
step(main, 2, 0x12, 0x35)
step(main, 3, 0x13, time_item(1), 20, 2)
main["markers"][3] = 0x540
write("worked-example", p)

write("empty", program())

# MenuMain calls each sub menu twice.
p = program()
main, sub1, sub2 = p["menus"]
step(main, 0, 0x60, BLOCKED)
step(main, 1, 0x10, time_item(1), 20, 2)
step(main, 2, 0x70, BLOCKED)
step(main, 3, 0x60, BLOCKED)
step(main, 4, 0x70, BLOCKED)
step(sub1, 0, 0x11, time_item(2), 30, 2)
step(sub2, 0, 0x13, time_item(0), 10, 2)
step(sub2, 1, 0x12, time_item(8), 90, 2)
p["tabs"] = (0, 1)
write("sub-menus-called-twice", p)

# A foreign file: codes and values no edit produces.
p = program()
main, sub1, sub2 = p["menus"]
p["presets"][1] = 0
p["count"] = 300
step(main, 0, 0x99, time_item(0), 10, 2)
step(main, 1, 0x10, time_item(3), 3, 2)
step(main, 2, 0x30, 0)
step(main, 3, 0x60, BLOCKED)
main["markers"][4] = 0x540
main["markers"][5] = 0x50
main["markers"][6] = 0x540
step(sub1, 0, 0x60, 0)
sub2["markers"][1] = 0x50
p["tabs"] = (1, 7)
write("foreign", p)
