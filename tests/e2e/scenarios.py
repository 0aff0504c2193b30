"""The scenarios of one end-to-end stage, run by name in order: each one's
result, the first failure reported with a picture of the screen, and the
summary the stage ends with."""

from __future__ import annotations

import os
import traceback
from typing import Callable

from xsession import E2EFailure, Image


class Scenarios:
    """Runs a stage's scenarios by name and keeps their results. A failure is
    reported with a picture of the whole screen, `whole_screen()`, saved
    under `art`, then raised again: the stage stops at its first failure."""

    def __init__(self, names: list[str], whole_screen: Callable[[], Image], art: str):
        self.names, self.whole_screen, self.art = names, whole_screen, art
        self.results: list[tuple[str, str]] = []

    def __call__(self, name: str, fn, *args):
        print(f"== {name}", flush=True)
        try:
            value = fn(*args)
            self.results.append((name, "pass"))
            return value
        except Exception as ex:  # noqa: BLE001 - every failure is reported, then the run stops
            self.results.append((name, "FAIL"))
            print(f"   FAIL: {ex}", flush=True)
            try:
                self.whole_screen().save_png(os.path.join(self.art, "failure.png"))
                print(f"   the screen at the failure: {os.path.join(self.art, 'failure.png')}")
            except Exception as shot_failure:  # noqa: BLE001 - the failure itself matters more
                print(f"   (no screenshot: {shot_failure})")
            if not isinstance(ex, E2EFailure):
                traceback.print_exc()
            raise

    def summary(self, title: str) -> int:
        """Prints every scenario's result, "not run" after a failure; the
        stage's exit status."""
        done = {n for n, _ in self.results}
        self.results += [(n, "not run") for n in self.names if n not in done]
        print(f"\n== {title}")
        for n, r in self.results:
            print(f"   {r:8} {n}")
        return 0 if all(r == "pass" for _, r in self.results) else 1
