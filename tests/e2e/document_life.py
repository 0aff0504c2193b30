"""The editor's file handling as a teacher meets it: the file named on the
command line in the real window title, "*" after a drop, Ctrl+S writing into
that file with no window, Undo and Redo, New, the recent list and a PDF."""

from __future__ import annotations

import os
import shutil
import subprocess
import time

import layout as L
from editor import Editor, type_file_name, wait_for_dialog, wait_gone
from xsession import E2EFailure, visible_windows, wait_for, xdotool


def run(suite) -> None:
    path = os.path.join(suite.work, "lesson.dat")
    shutil.copyfile(suite.saved, path)
    with open(path, "rb") as f:
        original = f.read()
    e: Editor = suite.start_editor("editor-document", path)

    def title() -> str:
        return suite.screen.title(e.win)

    def wait_title(want: str, what: str) -> None:
        try:
            wait_for(f"the title {want!r} ({what})", lambda: title() == want, timeout=20, interval=0.1)
        except E2EFailure:
            raise E2EFailure(f"{what}: the window title is {title()!r}, want {want!r}") from None

    wait_title("lesson.dat - ケルミナ", "the file named on the command line")
    suite.wait_grid(e, suite.grid_composed, "the program named on the command line to show", "document-grid.png")

    suite.drop(e, L.FORWARD, L.action_cell(5), "forward in Step 6")
    e.park_pointer()
    dropped = e.grab(L.GRID_VIEW)
    wait_title("*lesson.dat - ケルミナ", "after a drop")

    # Ctrl+S: written at once, and no new window of this editor meanwhile.
    e.activate()
    before = set(visible_windows(None, e.proc.pid))
    xdotool("key", "--clearmodifiers", "ctrl+s")
    wait_title("lesson.dat - ケルミナ", "after Ctrl+S")
    deadline = time.monotonic() + 1.5
    while time.monotonic() < deadline:
        new = set(visible_windows(None, e.proc.pid)) - before
        suite.check(not new, f"Ctrl+S opened a window: {[suite.screen.title(w) for w in new]}")
        time.sleep(0.1)
    with open(path, "rb") as f:
        saved = f.read()
    suite.check(len(saved) == len(original) and saved != original, "Ctrl+S did not write the program into its file")

    xdotool("key", "--clearmodifiers", "ctrl+z")
    wait_title("*lesson.dat - ケルミナ", "after Undo")
    suite.wait_grid(e, suite.grid_composed, "Undo to take the drop away", "document-undo-grid.png")
    xdotool("key", "--clearmodifiers", "ctrl+y")
    wait_title("lesson.dat - ケルミナ", "after Redo")
    suite.wait_grid(e, dropped, "Redo to put the drop back", "document-redo-grid.png")

    xdotool("key", "--clearmodifiers", "ctrl+n")
    wait_title("ケルミナ", "after New")
    wait_for("New to empty the grid", lambda: e.grab(L.GRID_VIEW).rgb != dropped.rgb, timeout=20)

    # 最近使ったファイル (&R) ▸ &1 lesson.dat
    e.menu_command("f", "r")
    time.sleep(0.5)
    xdotool("key", "--clearmodifiers", "1")
    wait_title("lesson.dat - ケルミナ", "reopened from the recent list")
    suite.wait_grid(e, dropped, "the recent file to show", "document-recent-grid.png")

    pdf = os.path.join(suite.work, "lesson.pdf")
    e.menu_command("f", "d")
    dialog = wait_for_dialog("^PDF に書き出し$")
    type_file_name(dialog, pdf)
    wait_gone("the PDF dialog to close", dialog)
    wait_for(f"{pdf} to be written", lambda: os.path.exists(pdf) and os.path.getsize(pdf) > 1000, timeout=30)
    time.sleep(0.5)
    text = subprocess.run(["pdftotext", "-enc", "UTF-8", pdf, "-"], capture_output=True, text=True,
                          check=True).stdout
    suite.check("lesson.dat" in text and "動作終了!" in text, f"the PDF does not read as the program:\n{text}")
    subprocess.run(["pdftoppm", "-r", "100", "-png", "-singlefile", pdf, os.path.join(suite.art, "lesson-page")],
                   check=True)
    print(f"   title, Ctrl+S, Undo/Redo, New, the recent list; PDF page: {suite.art}/lesson-page.png")

    e.activate()
    xdotool("key", "--clearmodifiers", "ctrl+q")
    rc = e.wait_exit()
    suite.check(rc == 0, f"Ctrl+Q ended the editor with exit code {rc}")


# プログラム.dat in Shift-JIS: bytes that are not UTF-8.
SJIS_NAME = b"\x83v\x83\x8d\x83O\x83\x89\x83\x80.dat"
SJIS_SHOWN = "\\x83v\\x83\\x8D\\x83O\\x83\\x89\\x83\\x80.dat"


def names_and_links(suite) -> None:
    """A file whose name is Shift-JIS bytes, named on the command line, is
    saved back in place by Ctrl+S under that very name; a save through a
    symbolic link writes the link's target and leaves the link a link."""
    folder = os.path.join(suite.work, "names")
    os.makedirs(folder, exist_ok=True)

    def wait_title(e: Editor, want: str, what: str) -> None:
        try:
            wait_for(f"the title {want!r} ({what})", lambda: suite.screen.title(e.win) == want, timeout=20,
                     interval=0.1)
        except E2EFailure:
            raise E2EFailure(f"{what}: the window title is {suite.screen.title(e.win)!r}, want {want!r}") from None

    def change_and_save(e: Editor, shown: str, cell, what: str) -> None:
        suite.drop(e, L.STOP, cell, what)
        e.park_pointer()
        wait_title(e, f"*{shown} - ケルミナ", f"after a drop into {shown}")
        e.activate()
        xdotool("key", "--clearmodifiers", "ctrl+s")
        wait_title(e, f"{shown} - ケルミナ", f"after Ctrl+S into {shown}")

    def close(e: Editor) -> None:
        e.request_close()
        rc = e.wait_exit()
        suite.check(rc == 0, f"the editor ended with exit code {rc} after its window closed")

    # A program file to start from, then given its Shift-JIS name.
    e = suite.start_editor("editor-names")
    suite.drop(e, L.FORWARD, L.action_cell(1), "forward in Step 2")
    first = suite.save_as(e, os.path.join(folder, "plain.dat"))
    close(e)
    sjis = os.path.join(os.fsencode(folder), SJIS_NAME)
    os.rename(os.path.join(folder, "plain.dat"), sjis)

    e = suite.start_editor("editor-sjis", sjis)
    wait_title(e, f"{SJIS_SHOWN} - ケルミナ", "the Shift-JIS name given on the command line")
    change_and_save(e, SJIS_SHOWN, L.action_cell(2), "stop in Step 3")
    with open(sjis, "rb") as f:
        saved = f.read()
    suite.check(len(saved) == len(first) and saved != first, "Ctrl+S did not write the program into its file")
    names = os.listdir(os.fsencode(folder))
    suite.check(names == [SJIS_NAME], f"the folder holds {names}, want the one file under its Shift-JIS name")
    close(e)

    # Through a link: the target takes the program, the link stays a link.
    real = os.path.join(folder, "real")
    os.makedirs(real)
    target = os.path.join(real, "prog.dat")
    shutil.copyfile(sjis, target)
    link = os.path.join(folder, "link.dat")
    os.symlink("real/prog.dat", link)
    e = suite.start_editor("editor-link", link)
    wait_title(e, "link.dat - ケルミナ", "the link given on the command line")
    change_and_save(e, "link.dat", L.action_cell(3), "stop in Step 4")
    suite.check(os.path.islink(link) and os.readlink(link) == "real/prog.dat",
                "the save replaced the link instead of writing its target")
    with open(target, "rb") as f:
        through = f.read()
    suite.check(len(through) == 739 and through != saved,
                f"the link's target holds {len(through)} bytes of the old program, want 739 of the new one")
    suite.check(sorted(os.listdir(real)) == ["prog.dat"], f"the target's folder holds {os.listdir(real)}")
    close(e)
    print(f"   {SJIS_SHOWN} saved in place; link.dat -> real/prog.dat written through ({len(through)} bytes)")
