"""The editor on a private accessibility bus, as the reader scenarios
(reader_tabs.py, reader_carry.py) meet it: starts the bus launcher and the
editor with accessibility on, hands the scenario the editor's application and
an event listener, and stops both again. Runs inside the scenario's own D-Bus
session (dbus-run-session) with Debian's Python, which holds the Atspi
bindings.

Each scenario keeps the command line `--editor <kerumina> --work <folder>`."""

from __future__ import annotations

import argparse
import os
import subprocess
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# Bookworm's bindings call get_action_name deprecated and offer nothing in its place.
warnings.simplefilter("ignore", DeprecationWarning)


class Failure(AssertionError):
    pass


def pump_until(what: str, probe, heard: list, timeout: float = 20.0):
    """Lets the bus deliver until `probe` returns something true; a timeout
    tells the last events of `heard`."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + timeout
    while True:
        while context.iteration(False):
            pass
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"timed out waiting for {what}; heard {heard[-12:]}")
        time.sleep(0.05)


def editor_app(pid: int):
    """The application the editor with process `pid` shows on the bus, if it is there yet."""
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def run(data_folder: str, listen, scenario) -> int:
    """Runs `scenario(app, listener)` against an editor whose data lives in
    `data_folder` under --work; `listen` gets the events the scenario
    registers with `listener`. Returns the exit status."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--editor", required=True)
    parser.add_argument("--work", required=True)
    args = parser.parse_args()
    bus = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
    editor = None
    try:
        time.sleep(0.5)  # the launcher registers the bus's address
        # Its own data folder: no recovery file of another run asks first.
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb", LANG="C.UTF-8",
                   XDG_DATA_HOME=os.path.join(args.work, data_folder))
        editor = subprocess.Popen([args.editor], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        Atspi.init()
        listener = Atspi.EventListener.new(listen)
        app = pump_until("the editor on the accessibility bus", lambda: editor_app(editor.pid), [])
        scenario(app, listener)
        return 0
    except Failure as failure:
        print(f"FAIL {failure}", file=sys.stderr)
        return 1
    finally:
        if editor is not None:
            editor.kill()
            editor.wait()
        bus.terminate()
        bus.wait()
