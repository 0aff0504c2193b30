"""Keys alone through the value dialog and the two questions: ② set to 3.5
seconds in its dialog and composed into the grid, then saved over the same
file while the overwrite question is answered by N, by Alt+N, by a stray
Enter and at last by Y; the unsaved-changes question answered by N."""

from __future__ import annotations

import os
import time

import expected_program as ep
from editor import type_file_name, wait_for_dialog, wait_gone
from xsession import wait_for, xdotool

OVERWRITE_TITLE = "名前を付けて保存の確認"


def keys(*presses: str) -> None:
    xdotool("key", "--delay", "60", *presses)


def set_time_two_by_keys(suite, e) -> None:
    """From the palette's first item to ②, F2, then Tab and the arrows only."""
    keys("Right", "Right", "Right", "Right", "Right", "F2")
    dialog = wait_for_dialog("^②時間設定$")
    xdotool("windowactivate", "--sync", dialog)
    suite.screen.whole_screen().save_png(os.path.join(suite.art, "time-dialog-focus.png"))
    # The focus starts on the tens of seconds' plus: two Tabs reach the
    # seconds' plus, two more the tenths'.
    keys("Tab", "Tab", "Up", "Tab", "Tab", "Up", "Up", "Up", "Up", "Up")  # 2.0 s: 3.0 s, then 3.5 s
    suite.screen.whole_screen().save_png(os.path.join(suite.art, "time-dialog-3.5.png"))
    keys("Return")
    wait_gone("the time dialog to close", dialog)


def save_over(suite, e, path: str, answer: str, artefact: str | None = None) -> bytes:
    """Save As onto an existing file; the overwrite question is answered by `answer`.
    Ctrl+S would write the current file without asking: Save As is Ctrl+Shift+S."""
    e.activate()
    xdotool("key", "--clearmodifiers", "ctrl+shift+s")
    dialog = wait_for_dialog("^プログラムを保存$")
    type_file_name(dialog, path)
    wait_gone("the save dialog to close", dialog)
    suite.answer(OVERWRITE_TITLE, answer, artefact)
    time.sleep(0.5)  # a write would come at once after the answer
    with open(path, "rb") as f:
        return f.read()


def value_dialog_and_questions(suite) -> None:
    e = suite.start_painted("editor-keys-dialogs")
    e.activate()
    set_time_two_by_keys(suite, e)
    # Forward into Step 1's action, then ② under it; the focus comes back to ②.
    keys("Home", "Return", "Return")
    keys("Right", "Right", "Right", "Right", "Right", "Return", "Return")

    path = os.path.join(suite.work, "time-by-keys.dat")
    data = suite.save_as(e, path, keys="ctrl+s")
    program = ep.Program()
    program.time_presets[1] = 35
    main = program.menus[0]
    main.actions[0] = 0x10
    main.conditions[0] = ep.time_item_code(1, 20)  # the code keeps the design-time preset
    main.values[0] = 35
    diffs = ep.file_differences(data, program)
    suite.check(not diffs, "the file composed with ② at 3.5 s differs:\n  " + "\n  ".join(diffs))
    print("   ② set to 3.5 s by keys alone and composed; the file has it")

    # Another value for ②, so that an overwrite would show in the file.
    keys("F2")
    dialog = wait_for_dialog("^②時間設定$")
    xdotool("windowactivate", "--sync", dialog)
    keys("Up", "Return")  # tens of seconds: 13.5 s
    wait_gone("the time dialog to close", dialog)
    for answer, artefact in (("n", "overwrite-question.png"), ("alt+n", None), ("Return", None)):
        kept = save_over(suite, e, path, answer, artefact)
        suite.check(kept == data, f"the overwrite question answered by {answer} replaced the file")
        print(f"   {answer}: the file is kept")
    replaced = save_over(suite, e, path, "y")
    suite.check(replaced != data and ep.parse_file(replaced).time_presets[1] == 135,
                "the overwrite question answered by y did not write the new program")
    print("   y: the file is replaced")

    # A change, then closing: the unsaved-changes question takes N alone.
    e.activate()
    keys("F2")
    dialog = wait_for_dialog("^②時間設定$")
    xdotool("windowactivate", "--sync", dialog)
    keys("Down", "Return")
    wait_gone("the time dialog to close", dialog)
    e.request_close()
    suite.answer("確認", "n")
    rc = e.wait_exit()
    suite.check(rc == 0, f"after N on 確認 the editor ended with exit code {rc}")
    with open(path, "rb") as f:
        suite.check(f.read() == replaced, "N on 確認 wrote the file")
